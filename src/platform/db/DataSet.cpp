#include "DataSet.h"

#include "DbError.h"

#include <QDate>
#include <cmath>
#include <limits>

namespace db {

namespace {

QString fold(const QString& name) { return name.toCaseFolded(); }

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

qint64 roundedInteger(double d) {
    if (!std::isfinite(d)) return 0;
    const double r = std::round(d);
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
        if (s.size() > 10 && s.at(10) == QLatin1Char(' ')) s[10] = QLatin1Char('T');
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

const QVariant& DataSet::cell(int row, int column) const {
    static const QVariant null;
    const int cols = columnCount();
    if (row < 0 || column < 0 || column >= cols || row >= rowCount()) return null;
    return d->values.at(qsizetype(row) * cols + column);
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
