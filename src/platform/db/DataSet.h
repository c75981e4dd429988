#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <climits>
#include <utility>
#include <vector>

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

    // A cell read in place, without a QVariant: for loops over every cell (exports). Only
    // the member of its kind is set; the pointers stay valid while the DataSet is unchanged.
    // A cell past the end is Null.
    enum class CellKind : quint8 { Null, Text, Integer, Real, Boolean, DateTime, Other };
    struct CellView {
        CellKind kind = CellKind::Null;
        const QString* text = nullptr;
        qint64 integer = 0;
        double real = 0;
        const QDateTime* dateTime = nullptr;
        const QVariant* other = nullptr;  // any other value (dates, bytes, ...)
    };
    CellView cell(int row, int column) const;
    // Throws DbError when the column does not exist: a misspelt field must not read as NULL.
    QVariant value(int row, const QString& column) const;

    // Typed reads; NULL (and a cell past the end) reads as the empty text, 0, false or an
    // invalid date-time. By name they throw DbError for an unknown column, as value() does.
    // text: dates in ISO form. integer: a real is rounded, a numeric text is read.
    // boolean: bit and number columns (not zero), and the texts "true" and "1"; any other
    // text is false (the program's "E"/"H" flags are read where they are used).
    // dateTime: date-time and date columns, and texts in the form the servers give
    // ("yyyy-MM-dd[ HH:mm[:ss[.zzz]]]", also with 'T').
    QString text(int row, int column) const;
    QString text(int row, const QString& column) const;
    qint64 integer(int row, int column) const;
    qint64 integer(int row, const QString& column) const;
    double real(int row, int column) const;
    double real(int row, const QString& column) const;
    bool boolean(int row, int column) const;
    bool boolean(int row, const QString& column) const;
    QDateTime dateTime(int row, int column) const;
    QDateTime dateTime(int row, const QString& column) const;

    // Building, for backends and test doubles.
    void reserveRows(int rows);
    // Appends a row of columnCount() null values and returns its first cell.
    QVariant* appendRow();
    void appendRow(const QList<QVariant>& row);
    void setColumnType(int column, QMetaType type);

    // Typed building, for a backend's fetch: each column keeps its values as their own type,
    // with no QVariant per cell. Start a row with appendTypedRow(), then set every column
    // once, in order. A value that does not fit its column's kind (put() of a QVariant)
    // turns that column into one of QVariants. Reads are the same as for any DataSet.
    enum class StoredAs : quint8 { Variant, Text, Int, BigInt, Real, Boolean, DateTime };
    // Before any row: how each column keeps its values (Variant where unknown).
    void storeColumnsAs(const QList<StoredAs>& kinds);
    void appendTypedRow();
    void putNull(int column);
    void putText(int column, QString value);
    void putInteger(int column, qint64 value);
    void putReal(int column, double value);
    void putBoolean(int column, bool value);
    void putDateTime(int column, QDateTime value);
    void put(int column, const QVariant& value);

private:
    int requireColumn(const QString& name) const;

    struct TypedColumn {
        StoredAs kind = StoredAs::Variant;
        std::vector<bool> nulls;
        QList<QString> texts;
        std::vector<qint64> integers;  // Int, BigInt, Boolean
        std::vector<double> reals;
        QList<QDateTime> dateTimes;
        QList<QVariant> variants;
        QVariant value(qsizetype row) const;
        void toVariants();
    };

    struct Data : QSharedData {
        QStringList columns;
        QList<QMetaType> types;
        QHash<QString, int> index;  // folded name -> first column
        QList<QVariant> values;     // row-major
        // Typed storage (then `values` is unused): one entry per column.
        std::vector<TypedColumn> typed;
        int typedRows = 0;
    };
    // Typed storage turned into rows of QVariants, for the builders that hand out cells.
    void untype();
    QSharedDataPointer<Data> d;
};

// The typed puts run once per fetched cell: inline, the mismatch path out of line.
inline void DataSet::putText(int column, QString value) {
    TypedColumn& c = d->typed[size_t(column)];
    if (c.kind != StoredAs::Text) return put(column, value);
    c.nulls.push_back(false);
    c.texts.emplaceBack(std::move(value));
}

inline void DataSet::putInteger(int column, qint64 value) {
    TypedColumn& c = d->typed[size_t(column)];
    if (c.kind != StoredAs::Int && c.kind != StoredAs::BigInt) {
        if (value >= INT_MIN && value <= INT_MAX) return put(column, int(value));
        return put(column, qlonglong(value));
    }
    c.nulls.push_back(false);
    c.integers.push_back(value);
}

inline void DataSet::putReal(int column, double value) {
    TypedColumn& c = d->typed[size_t(column)];
    if (c.kind != StoredAs::Real) return put(column, value);
    c.nulls.push_back(false);
    c.reals.push_back(value);
}

inline void DataSet::putBoolean(int column, bool value) {
    TypedColumn& c = d->typed[size_t(column)];
    if (c.kind != StoredAs::Boolean) return put(column, value);
    c.nulls.push_back(false);
    c.integers.push_back(value ? 1 : 0);
}

inline void DataSet::putDateTime(int column, QDateTime value) {
    TypedColumn& c = d->typed[size_t(column)];
    if (c.kind != StoredAs::DateTime) return put(column, value);
    c.nulls.push_back(false);
    c.dateTimes.emplaceBack(std::move(value));
}

}  // namespace db
