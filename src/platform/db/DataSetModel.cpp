/*
 * Adapts a DataSet to Qt's model interface without editing: views ask for counts, cells and
 * headers, and each request is answered from the held result.
 */
#include "DataSetModel.h"

namespace db {

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSetModel::DataSetModel(const DataSet& data, QObject* parent)
    : QAbstractTableModel(parent), m_data(data) {}

void DataSetModel::setDataSet(const DataSet& data) {
    // The swap happens inside a reset, so attached views discard their indexes and read the new
    // counts.
    beginResetModel();
    m_data = data;
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : m_data.rowCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_data.columnCount();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_data.value(index.row(), index.column());
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return m_data.columnName(section);
    // Row headers count from 1.
    return section + 1;
}

}  // namespace db
