#include "ProcedureValues.h"

#include "SqliteValues.h"

#include <QDateTime>
#include <climits>

namespace db {

QVariant coerceInput(const QVariant& v, ParamType type) {
    if (!v.isValid() || v.isNull()) return QVariant();
    const int id = v.typeId();
    bool ok = false;
    switch (type) {
    case ParamType::String:
        if (id == QMetaType::Bool) return QString(v.toBool() ? QLatin1Char('1') : QLatin1Char('0'));
        if (id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QByteArray) return v;
        return v.toString();
    case ParamType::Integer: {
        if (id == QMetaType::Bool) return v.toBool() ? 1 : 0;
        const qlonglong n = v.toLongLong(&ok);
        return ok ? QVariant(n) : v;
    }
    case ParamType::Float: {
        const double f = v.toDouble(&ok);
        return ok ? QVariant(f) : v;
    }
    case ParamType::Boolean:
        if (id == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            const qlonglong n = s.toLongLong(&ok);
            if (ok) return n != 0;
            return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        }
        return v.toBool();
    case ParamType::DateTime:
        return v;
    }
    return v;
}

QVariant convertOutput(const QVariant& v, const ProcedureParam& p, int declaredSize) {
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (p.type) {
    case ParamType::String: {
        QString s = v.typeId() == QMetaType::QDateTime
                        ? QString::fromLatin1(canonicalDateTimeText(v.toDateTime()))
                        : v.toString();
        int size = p.size > 0 ? p.size : declaredSize;
        if (p.size > 0 && declaredSize > 0) size = qMin(p.size, declaredSize);
        if (size > 0 && s.size() > size) s.truncate(size);
        return s;
    }
    case ParamType::Integer: {
        const qlonglong n = v.toLongLong();
        if (n >= INT_MIN && n <= INT_MAX) return int(n);
        return n;
    }
    case ParamType::Float: return v.toDouble();
    case ParamType::Boolean: return v.toBool();
    case ParamType::DateTime: {
        if (v.typeId() == QMetaType::QDateTime) return v;
        const QByteArray text = v.toString().toUtf8();
        const QDateTime dt = parseDateTimeText(text.constData(), int(text.size()));
        return dt.isValid() ? QVariant(dt) : v;
    }
    }
    return v;
}

bool isWindowParameter(const char* name, const Window& window, QVariant* value) {
    if (qstricmp(name, "@FETCH_AFTER") == 0) {
        *value = window.after;
        return true;
    }
    if (qstricmp(name, "@FETCH_COUNT") == 0) {
        *value = window.count;
        return true;
    }
    return false;
}

}  // namespace db
