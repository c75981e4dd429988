#pragma once

#include "DataSet.h"

#include <QAbstractTableModel>

namespace db {

// Shows a DataSet in any view: one column per result column, headers are the names.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);
    explicit DataSetModel(const DataSet& data, QObject* parent = nullptr);

    const DataSet& dataSet() const { return m_data; }
    void setDataSet(const DataSet& data);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    DataSet m_data;
};

}  // namespace db
