#include "OdbcApi.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cstring>

namespace db {

namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC wide characters are UTF-16 here");

// Longest text SQL Server takes as a sized NVARCHAR parameter.
constexpr qsizetype kMaxSizedText = 4000;
// Counted in bytes, while the text limit counts UTF-16 units: 4000 units of two bytes make the
// same 8000.
constexpr qsizetype kMaxSizedBinary = 8000;

// The length is in UTF-16 units, not bytes, and the text needs no terminator.
QString fromWide(const SQLWCHAR* text, qsizetype length) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

QMetaType metaTypeOf(ParamType type) {
    switch (type) {
    case ParamType::Integer: return QMetaType::fromType<int>();
    case ParamType::Boolean: return QMetaType::fromType<bool>();
    case ParamType::Float: return QMetaType::fromType<double>();
    case ParamType::DateTime: return QMetaType::fromType<QDateTime>();
    case ParamType::String: break;
    }
    return QMetaType::fromType<QString>();
}

// The buffer ends up exactly as large as the type, because add() reports that size as the
// indicator of a fixed-width value.
template <typename T>
void store(std::vector<unsigned char>& buffer, const T& value) {
    buffer.assign(sizeof(T), 0);
    std::memcpy(buffer.data(), &value, sizeof(T));
}

// Copying avoids reading a typed value through a byte pointer. A buffer that is too short gives
// the zero value.
template <typename T>
T load(const std::vector<unsigned char>& buffer) {
    T value{};
    if (buffer.size() >= sizeof(T)) std::memcpy(&value, buffer.data(), sizeof(T));
    return value;
}

}  // namespace

// A null keeps its type here: a null QDate becomes a null QDateTime, so the parameter is still
// declared as a timestamp.
void OdbcBinding::addInput(const QVariant& value) {
    const QVariant v = odbcBindValue(value);
    add(v, v.metaType(), SQL_PARAM_INPUT, 0);
}

void OdbcBinding::addProcedureParam(const ProcedureParam& param) {
    const QMetaType type = metaTypeOf(param.type);
    SQLSMALLINT io = SQL_PARAM_INPUT;
    switch (param.direction) {
    case ParamDirection::Input: break;
    // An output created with a value passes it in, as T-SQL OUTPUT parameters are in/out.
    case ParamDirection::Output:
        io = isNullValue(param.value) ? SQL_PARAM_OUTPUT : SQL_PARAM_INPUT_OUTPUT;
        break;
    case ParamDirection::InputOutput: io = SQL_PARAM_INPUT_OUTPUT; break;
    }
    // A null text for a text parameter goes in as ''; an output keeps its null.
    const bool textInput = param.type == ParamType::String && param.direction != ParamDirection::Output;
    add(odbcConvert(textInput ? inputValue(param.value) : param.value, type), type, io, param.size);
}

// Each branch allocates storage even for a null, since an output needs a place for the driver to
// write to. The indicator, not the buffer content, says whether the value is null.
void OdbcBinding::add(const QVariant& value, QMetaType type, SQLSMALLINT io, int outputLength) {
    Slot s;
    s.io = io;
    s.type = type;
    s.outputLength = std::max(outputLength, 0);
    const bool null = isNullValue(value);
    const bool output = io != SQL_PARAM_INPUT;
    switch (type.id()) {
    case QMetaType::Bool:
        s.cType = SQL_C_BIT;
        s.sqlType = SQL_BIT;
        s.columnSize = 1;
        store(s.buffer, static_cast<unsigned char>(!null && value.toBool() ? 1 : 0));
        break;
    case QMetaType::Int:
        s.cType = SQL_C_SLONG;
        s.sqlType = SQL_INTEGER;
        s.columnSize = 10;
        store(s.buffer, static_cast<SQLINTEGER>(null ? 0 : value.toInt()));
        break;
    case QMetaType::LongLong:
        s.cType = SQL_C_SBIGINT;
        s.sqlType = SQL_BIGINT;
        s.columnSize = 19;
        store(s.buffer, static_cast<SQLBIGINT>(null ? 0 : value.toLongLong()));
        break;
    case QMetaType::Double:
        s.cType = SQL_C_DOUBLE;
        s.sqlType = SQL_DOUBLE;
        s.columnSize = 15;
        store(s.buffer, static_cast<SQLDOUBLE>(null ? 0.0 : value.toDouble()));
        break;
    case QMetaType::QDateTime: {
        s.cType = SQL_C_TYPE_TIMESTAMP;
        s.sqlType = SQL_TYPE_TIMESTAMP;
        s.columnSize = 23;  // yyyy-mm-dd hh:mm:ss.fff
        s.digits = 3;
        SQL_TIMESTAMP_STRUCT ts{};
        if (!null) {
            const QDateTime dt = value.toDateTime();
            const QDate d = dt.date();
            const QTime t = dt.time();
            ts.year = SQLSMALLINT(d.year());
            ts.month = SQLUSMALLINT(d.month());
            ts.day = SQLUSMALLINT(d.day());
            ts.hour = SQLUSMALLINT(t.hour());
            ts.minute = SQLUSMALLINT(t.minute());
            ts.second = SQLUSMALLINT(t.second());
            // The fraction is in nanoseconds: 250 ms becomes 250000000. value() divides by the
            // same factor.
            ts.fraction = SQLUINTEGER(t.msec()) * 1000000u;
        }
        store(s.buffer, ts);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = null ? QByteArray() : value.toByteArray();
        s.cType = SQL_C_BINARY;
        s.columnSize = SQLULEN(std::max<qsizetype>(bytes.size(), 1));
        s.sqlType = bytes.size() > kMaxSizedBinary ? SQL_LONGVARBINARY : SQL_VARBINARY;
        s.buffer.assign(bytes.begin(), bytes.end());
        // An empty vector may have a null data pointer, so one unused byte is kept. The indicator
        // stays 0 for empty bytes, which sets them apart from NULL.
        if (s.buffer.empty()) s.buffer.push_back(0);
        if (!null) s.indicator = SQLLEN(bytes.size());
        break;
    }
    default: {
        const QString text = null ? QString() : value.toString();
        qsizetype capacity = text.size();
        if (output) {
            // With a declared length of 50 and the value "abc", capacity is 50 and the buffer 102
            // bytes. With no declared length it is 4000 units, or 8002 bytes.
            const qsizetype room = s.outputLength > 0 ? s.outputLength : kOdbcUnsizedTextOutput;
            capacity = std::min(std::max(capacity, room), kMaxSizedText);
        }
        s.cType = SQL_C_WCHAR;
        s.columnSize = SQLULEN(std::max<qsizetype>(capacity, 1));
        // An input of 4001 units goes as long text. An output keeps the sized type, as its
        // capacity was capped above.
        s.sqlType = !output && capacity > kMaxSizedText ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
        // Room for the terminator the driver writes after an output.
        s.buffer.assign(size_t(std::max(capacity, text.size()) + 1) * sizeof(SQLWCHAR), 0);
        std::memcpy(s.buffer.data(), text.utf16(), size_t(text.size()) * sizeof(SQLWCHAR));
        if (!null) s.indicator = SQLLEN(text.size() * qsizetype(sizeof(SQLWCHAR)));
        break;
    }
    }
    // A pure output starts as NULL, so it reads back as null if the driver never sets its
    // indicator. The text and binary branches have already set their lengths in bytes; fixed-width
    // values use the buffer size.
    if (null || io == SQL_PARAM_OUTPUT) s.indicator = SQL_NULL_DATA;
    else if (s.cType != SQL_C_WCHAR && s.cType != SQL_C_BINARY) s.indicator = SQLLEN(s.buffer.size());
    m_slots.push_back(std::move(s));
}

// The driver keeps the addresses of the buffer and the indicator, so neither this object nor its
// slots may move or be resized afterwards. ODBC numbers parameters from 1.
SQLRETURN OdbcBinding::bind(SQLHSTMT statement) {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        Slot& s = m_slots[i];
        const SQLRETURN r = SQLBindParameter(statement, SQLUSMALLINT(i + 1), s.io, s.cType, s.sqlType,
                                             s.columnSize, s.digits, s.buffer.data(),
                                             SQLLEN(s.buffer.size()), &s.indicator);
        if (!SQL_SUCCEEDED(r)) return r;
    }
    return SQL_SUCCESS;
}

QVariant OdbcBinding::value(qsizetype i) const {
    const Slot& s = slot(i);
    if (s.indicator == SQL_NULL_DATA) return QVariant(s.type);
    switch (s.type.id()) {
    case QMetaType::Bool: return load<unsigned char>(s.buffer) != 0;
    case QMetaType::Int: return int(load<SQLINTEGER>(s.buffer));
    case QMetaType::LongLong: return qlonglong(load<SQLBIGINT>(s.buffer));
    case QMetaType::Double: return double(load<SQLDOUBLE>(s.buffer));
    case QMetaType::QDateTime: {
        const auto ts = load<SQL_TIMESTAMP_STRUCT>(s.buffer);
        return QDateTime(QDate(ts.year, ts.month, ts.day),
                         QTime(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000u)));
    }
    case QMetaType::QByteArray: {
        // The indicator can exceed the buffer when the value was cut, or be negative when the
        // length is unknown, so it is clamped to the bytes held.
        const size_t n = std::min(size_t(std::max<SQLLEN>(s.indicator, 0)), s.buffer.size());
        return QByteArray(reinterpret_cast<const char*>(s.buffer.data()), qsizetype(n));
    }
    default: break;
    }
    const auto* text = reinterpret_cast<const SQLWCHAR*>(s.buffer.data());
    // One unit is set aside for the terminator: a 102-byte buffer holds at most 50 units of text.
    const qsizetype room = qsizetype(s.buffer.size() / sizeof(SQLWCHAR)) - 1;
    qsizetype length = room;
    if (s.indicator >= 0) {
        // A longer value was cut to the buffer; the indicator still tells the full length.
        length = std::min<qsizetype>(qsizetype(s.indicator / SQLLEN(sizeof(SQLWCHAR))), room);
    } else {
        // A negative indicator other than SQL_NULL_DATA gives no length, so the text ends at the
        // first zero unit or at the end of the room.
        for (qsizetype k = 0; k < room; ++k)
            if (text[k] == 0) {
                length = k;
                break;
            }
    }
    QString out = fromWide(text, std::max<qsizetype>(length, 0));
    // The buffer can be larger than the declared length: an in/out value of 8 units declared as 5
    // gets room for 8, and the result is cut to 5 here.
    if (s.outputLength > 0 && out.size() > s.outputLength) out.truncate(s.outputLength);
    return out;
}

bool setOdbcQueryTimeout(SQLHSTMT statement, int seconds) {
    // ODBC passes this integer attribute in the pointer argument itself, not through an address.
    // Negative seconds count as 0.
    const SQLULEN value = SQLULEN(std::max(seconds, 0));
    const SQLRETURN r = SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT,
                                       reinterpret_cast<SQLPOINTER>(value), SQL_IS_UINTEGER);
    return SQL_SUCCEEDED(r);
}

QList<OdbcDiagnostic> odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    QList<OdbcDiagnostic> records;
    if (!handle) return records;
    // A driver in trouble can repeat itself; the first records carry the cause.
    for (SQLSMALLINT i = 1; i <= 50; ++i) {
        SQLWCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        std::vector<SQLWCHAR> message(SQL_MAX_MESSAGE_LENGTH + 1, 0);
        SQLSMALLINT length = 0;
        SQLRETURN r = SQLGetDiagRecW(handleType, handle, i, state, &native, message.data(),
                                     SQLSMALLINT(message.size()), &length);
        // The reported length leaves out the terminator, so a length equal to the buffer size
        // already means a cut message. The same record is then read again with room for all of it.
        if (r == SQL_SUCCESS_WITH_INFO && length >= SQLSMALLINT(message.size())) {
            message.assign(size_t(length) + 1, 0);
            r = SQLGetDiagRecW(handleType, handle, i, state, &native, message.data(),
                               SQLSMALLINT(message.size()), &length);
        }
        // This is the normal way out, as the call returns SQL_NO_DATA past the last record. An
        // error also ends the loop and keeps the records read so far.
        if (!SQL_SUCCEEDED(r)) break;
        const qsizetype n = std::clamp<qsizetype>(length, 0, qsizetype(message.size()) - 1);
        qsizetype stateLength = 0;
        while (stateLength < SQL_SQLSTATE_SIZE && state[stateLength] != 0) ++stateLength;
        records.append({fromWide(state, stateLength), int(native), fromWide(message.data(), n)});
    }
    return records;
}

}  // namespace db
