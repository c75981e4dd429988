#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// A read-only result: column names and rows of values. Copies share the rows.
// Columns are found by name case-insensitively; when a name occurs twice (t.* beside
// other columns) the first occurrence answers, as the server's client libraries do.
class DataSet {
public:
    DataSet();
    explicit DataSet(const QStringList& columns, const QList<QMetaType>& types = {});

    int rowCount() const;
    int columnCount() const;
    bool isEmpty() const { return rowCount() == 0; }

    const QStringList& columns() const;
    QString columnName(int column) const;
    // Declared kind of a column (QMetaType::UnknownType when the backend could not tell).
    QMetaType columnType(int column) const;
    // -1 when there is no such column.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    QVariant value(int row, int column) const;
    // Throws DbError when the column does not exist: a misspelt field must not read as NULL.
    QVariant value(int row, const QString& column) const;

    // Building, for backends and test doubles.
    void reserveRows(int rows);
    // Appends a row of columnCount() null values and returns its first cell.
    QVariant* appendRow();
    void appendRow(const QList<QVariant>& row);
    void setColumnType(int column, QMetaType type);

private:
    struct Data : QSharedData {
        QStringList columns;
        QList<QMetaType> types;
        QHash<QString, int> index;  // folded name -> first column
        QList<QVariant> values;     // row-major
    };
    QSharedDataPointer<Data> d;
};

}  // namespace db
