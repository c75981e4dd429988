#include "DataSet.h"

#include "DbError.h"

namespace db {

namespace {
QString fold(const QString& name) { return name.toCaseFolded(); }
}  // namespace

DataSet::DataSet() : d(new Data) {}

DataSet::DataSet(const QStringList& columns, const QList<QMetaType>& types) : d(new Data) {
    d->columns = columns;
    d->types = types;
    d->types.resize(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        const QString key = fold(columns.at(i));
        if (!d->index.contains(key)) d->index.insert(key, i);
    }
}

int DataSet::rowCount() const {
    const int cols = columnCount();
    return cols == 0 ? 0 : int(d->values.size() / cols);
}

int DataSet::columnCount() const { return int(d->columns.size()); }

const QStringList& DataSet::columns() const { return d->columns; }

QString DataSet::columnName(int column) const { return d->columns.value(column); }

QMetaType DataSet::columnType(int column) const {
    return column >= 0 && column < d->types.size() ? d->types.at(column) : QMetaType();
}

int DataSet::columnIndex(const QString& name) const {
    return d->index.value(fold(name), -1);
}

QVariant DataSet::value(int row, int column) const {
    const int cols = columnCount();
    if (row < 0 || column < 0 || column >= cols || row >= rowCount()) return {};
    return d->values.at(qsizetype(row) * cols + column);
}

QVariant DataSet::value(int row, const QString& column) const {
    const int c = columnIndex(column);
    if (c < 0) throw DbError(QStringLiteral("%1: alan bulunamadı").arg(column));
    return value(row, c);
}

void DataSet::reserveRows(int rows) { d->values.reserve(qsizetype(rows) * columnCount()); }

QVariant* DataSet::appendRow() {
    const qsizetype start = d->values.size();
    d->values.resize(start + columnCount());
    return d->values.data() + start;
}

void DataSet::appendRow(const QList<QVariant>& row) {
    QVariant* cells = appendRow();
    for (int i = 0; i < columnCount() && i < row.size(); ++i) cells[i] = row.at(i);
}

void DataSet::setColumnType(int column, QMetaType type) {
    if (column >= 0 && column < d->types.size()) d->types[column] = type;
}

}  // namespace db
