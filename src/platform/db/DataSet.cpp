#include "DataSet.h"

#include "DbError.h"

#include <QDate>
#include <cmath>
#include <limits>

namespace db {

namespace {

QString fold(const QString& name) { return name.toCaseFolded(); }

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Rounds halves away from zero (2.5 to 3, -2.5 to -3) and clamps to the ends of the range, because
// casting a double that qint64 cannot hold is undefined. NaN and infinities give 0.
qint64 roundedInteger(double d) {
    if (!std::isfinite(d)) return 0;
    const double r = std::round(d);
    // The largest qint64 has no exact double; the nearest is one above it, so equality must clamp
    // too.
    if (r >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
    if (r <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
    return qint64(r);
}

QString textOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODateWithMs);
    default: return v.toString();
    }
}

// Text is trimmed before parsing, and what does not parse as a number reads as 0.
double realOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

qint64 integerOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float: return roundedInteger(v.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString s = v.toString().trimmed();
        bool ok = false;
        const qint64 n = s.toLongLong(&ok);
        // Whole numbers are parsed directly because a double would lose digits beyond 2^53. Other
        // text takes the detour: "12.6" fails as an integer and becomes 13.
        return ok ? n : roundedInteger(realOf(v));
    }
    default: {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        return ok ? n : 0;
    }
    }
}

bool booleanOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        // Text holding any nonzero number counts as true: "2" is true, "0" and "abc" are false.
        return ok && d != 0.0;
    }
    default: return realOf(v) != 0.0;
    }
}

QDateTime dateTimeOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return v.toDate().startOfDay();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        QString s = v.toString().trimmed();
        // Index 10 is the place right after yyyy-MM-dd; a blank there becomes the ISO separator,
        // so "2024-05-01 13:45" is parsed as "2024-05-01T13:45".
        if (s.size() > 10 && s.at(10) == QLatin1Char(' ')) s[10] = QLatin1Char('T');
        // Ten characters can only be a bare date, which reads as the start of that day.
        if (s.size() == 10) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            return d.isValid() ? d.startOfDay() : QDateTime();
        }
        return QDateTime::fromString(s, Qt::ISODateWithMs);
    }
    default: return {};
    }
}

}  // namespace

DataSet::DataSet() : d(new Data) {}

DataSet::DataSet(const QStringList& columns, const QList<QMetaType>& types) : d(new Data) {
    d->columns = columns;
    d->types = types;
    // Keeps one type per column: missing ones become the unknown type, surplus ones are cut off.
    d->types.resize(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        const QString key = fold(columns.at(i));
        // Only the first of equal names is entered: with ID, NAME, id the name "id" finds column
        // 0.
        if (!d->index.contains(key)) d->index.insert(key, i);
    }
}

int DataSet::rowCount() const {
    if (!d->typed.empty()) return d->typedRows;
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
    if (!d->typed.empty()) return d->typed[size_t(column)].value(row);
    return d->values.at(qsizetype(row) * cols + column);
}

DataSet::CellView DataSet::cell(int row, int column) const {
    CellView view;
    const int cols = columnCount();
    if (row < 0 || column < 0 || column >= cols || row >= rowCount()) return view;
    if (!d->typed.empty()) {
        const TypedColumn& c = d->typed[size_t(column)];
        if (c.nulls[size_t(row)]) return view;
        switch (c.kind) {
        case StoredAs::Text: view.kind = CellKind::Text; view.text = &c.texts.at(row); return view;
        case StoredAs::Int:
        case StoredAs::BigInt: view.kind = CellKind::Integer; view.integer = c.integers[size_t(row)]; return view;
        case StoredAs::Boolean: view.kind = CellKind::Boolean; view.integer = c.integers[size_t(row)]; return view;
        case StoredAs::Real: view.kind = CellKind::Real; view.real = c.reals[size_t(row)]; return view;
        case StoredAs::DateTime: view.kind = CellKind::DateTime; view.dateTime = &c.dateTimes.at(row); return view;
        case StoredAs::Variant: break;
        }
        view.other = &c.variants.at(row);
    } else {
        view.other = &d->values.at(qsizetype(row) * cols + column);
    }
    const QVariant& v = *view.other;
    if (isNull(v)) {
        view.other = nullptr;
        return view;
    }
    switch (v.typeId()) {
    case QMetaType::QString: view.kind = CellKind::Text; view.text = static_cast<const QString*>(v.constData()); break;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        view.kind = CellKind::Integer; view.integer = v.toLongLong(); break;
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
        view.kind = CellKind::Real; view.real = v.toDouble(); break;
    case QMetaType::Bool: view.kind = CellKind::Boolean; view.integer = v.toBool() ? 1 : 0; break;
    case QMetaType::QDateTime:
        view.kind = CellKind::DateTime; view.dateTime = static_cast<const QDateTime*>(v.constData()); break;
    default: view.kind = CellKind::Other; break;
    }
    return view;
}

QVariant DataSet::TypedColumn::value(qsizetype row) const {
    if (nulls[size_t(row)]) return {};
    switch (kind) {
    case StoredAs::Text: return texts.at(row);
    case StoredAs::Int: {
        const qint64 n = integers[size_t(row)];
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return int(n);
        return qlonglong(n);
    }
    case StoredAs::BigInt: return qlonglong(integers[size_t(row)]);
    case StoredAs::Boolean: return integers[size_t(row)] != 0;
    case StoredAs::Real: return reals[size_t(row)];
    case StoredAs::DateTime: return dateTimes.at(row);
    case StoredAs::Variant: return variants.at(row);
    }
    return {};
}

void DataSet::TypedColumn::toVariants() {
    if (kind == StoredAs::Variant) return;
    QList<QVariant> out;
    out.reserve(qsizetype(nulls.size()));
    for (size_t r = 0; r < nulls.size(); ++r) out.append(value(qsizetype(r)));
    kind = StoredAs::Variant;
    texts.clear();
    integers.clear();
    reals.clear();
    dateTimes.clear();
    variants = std::move(out);
}

void DataSet::storeColumnsAs(const QList<StoredAs>& kinds) {
    if (rowCount() > 0) return;
    d->values.clear();
    d->typed.assign(size_t(columnCount()), TypedColumn{});
    for (int c = 0; c < columnCount() && c < kinds.size(); ++c) d->typed[size_t(c)].kind = kinds.at(c);
    d->typedRows = 0;
}

void DataSet::appendTypedRow() { ++d->typedRows; }

void DataSet::putNull(int column) {
    TypedColumn& c = d->typed[size_t(column)];
    c.nulls.push_back(true);
    switch (c.kind) {
    case StoredAs::Text: c.texts.append(QString()); break;
    case StoredAs::Int:
    case StoredAs::BigInt:
    case StoredAs::Boolean: c.integers.push_back(0); break;
    case StoredAs::Real: c.reals.push_back(0); break;
    case StoredAs::DateTime: c.dateTimes.append(QDateTime()); break;
    case StoredAs::Variant: c.variants.append(QVariant()); break;
    }
}

void DataSet::put(int column, const QVariant& value) {
    TypedColumn& c = d->typed[size_t(column)];
    if (isNull(value)) return putNull(column);
    c.toVariants();
    c.nulls.push_back(false);
    c.variants.append(value);
}

void DataSet::untype() {
    if (d->typed.empty()) return;
    const int cols = columnCount();
    const int rows = d->typedRows;
    QList<QVariant> values;
    values.reserve(qsizetype(rows) * cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) values.append(d->typed[size_t(c)].value(r));
    d->typed.clear();
    d->typedRows = 0;
    d->values = std::move(values);
}

int DataSet::requireColumn(const QString& name) const {
    const int c = columnIndex(name);
    if (c < 0) throw DbError(QStringLiteral("%1: alan bulunamadı").arg(name));
    return c;
}

QVariant DataSet::value(int row, const QString& column) const { return value(row, requireColumn(column)); }

QString DataSet::text(int row, int column) const {
    const QVariant v = value(row, column);
    return isNull(v) ? QString() : textOf(v);
}

qint64 DataSet::integer(int row, int column) const {
    const QVariant v = value(row, column);
    return isNull(v) ? 0 : integerOf(v);
}

double DataSet::real(int row, int column) const {
    const QVariant v = value(row, column);
    return isNull(v) ? 0.0 : realOf(v);
}

bool DataSet::boolean(int row, int column) const {
    const QVariant v = value(row, column);
    return !isNull(v) && booleanOf(v);
}

QDateTime DataSet::dateTime(int row, int column) const {
    const QVariant v = value(row, column);
    return isNull(v) ? QDateTime() : dateTimeOf(v);
}

QString DataSet::text(int row, const QString& column) const { return text(row, requireColumn(column)); }
qint64 DataSet::integer(int row, const QString& column) const { return integer(row, requireColumn(column)); }
double DataSet::real(int row, const QString& column) const { return real(row, requireColumn(column)); }
bool DataSet::boolean(int row, const QString& column) const { return boolean(row, requireColumn(column)); }
QDateTime DataSet::dateTime(int row, const QString& column) const {
    return dateTime(row, requireColumn(column));
}

void DataSet::reserveRows(int rows) {
    if (d->typed.empty()) {
        d->values.reserve(qsizetype(rows) * columnCount());
        return;
    }
    for (TypedColumn& c : d->typed) {
        c.nulls.reserve(size_t(rows));
        switch (c.kind) {
        case StoredAs::Text: c.texts.reserve(rows); break;
        case StoredAs::Int:
        case StoredAs::BigInt:
        case StoredAs::Boolean: c.integers.reserve(size_t(rows)); break;
        case StoredAs::Real: c.reals.reserve(size_t(rows)); break;
        case StoredAs::DateTime: c.dateTimes.reserve(rows); break;
        case StoredAs::Variant: c.variants.reserve(rows); break;
        }
    }
}

QVariant* DataSet::appendRow() {
    untype();
    const qsizetype start = d->values.size();
    d->values.resize(start + columnCount());
    return d->values.data() + start;
}

void DataSet::appendRow(const QList<QVariant>& row) {
    QVariant* cells = appendRow();
    // A short row leaves its remaining cells null; values beyond the last column are ignored.
    for (int i = 0; i < columnCount() && i < row.size(); ++i) cells[i] = row.at(i);
}

void DataSet::setColumnType(int column, QMetaType type) {
    if (column >= 0 && column < d->types.size()) d->types[column] = type;
}

}  // namespace db
