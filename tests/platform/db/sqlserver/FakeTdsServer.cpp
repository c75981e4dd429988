/*
 * Runs a small TDS server on its own thread and answers one client from a handler's scripted
 * replies. The constructor starts run(), which listens, accepts a connection, answers the login
 * and then loops: a message is read, parsed into a Request, recorded and handed to the handler,
 * whose Reply bytes go back in packets. The put functions append values in wire form, and Reader
 * takes incoming ones apart. m_login and m_requests are shared with the test's thread under
 * m_mutex, while the handler itself runs on the server thread, so whatever it touches in a test
 * needs its own synchronisation.
 */
#include "FakeTdsServer.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTime>
#include <QtEndian>
#include <cstring>

namespace tds {

namespace {

// Includes the 8-byte header, so one packet carries at most 4088 bytes of payload.
constexpr int kPacketSize = 4096;
// Day 0 of datetime values in both directions; earlier dates have negative day numbers, which is
// why the count is signed.
const QDate kEpoch1900(1900, 1, 1);
const QByteArray kCollation = QByteArray::fromHex("0904d00034");  // Latin1_General_CI_AS

// T sets the width on the wire, so callers name it: put<quint8>(out, 4) appends one byte, where a
// deduced int would append four.
template <typename T>
void put(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

void putUtf16(QByteArray& out, const QString& text) {
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The prefix counts UTF-16 units, not bytes: "master" gives 6 and then 12 bytes. One byte holds
// the count, so text must stay within 255 units.
void putBVarChar(QByteArray& out, const QString& text) {
    put<quint8>(out, quint8(text.size()));
    putUtf16(out, text);
}

void putUsVarChar(QByteArray& out, const QString& text) {
    put<quint16>(out, quint16(text.size()));
    putUtf16(out, text);
}

// The lengths declared here must agree with what putValue writes for the same type, because the
// client sizes its columns by them. The 8000 for NVarChar is in bytes, so 4000 UTF-16 units.
void putTypeInfo(QByteArray& out, Type type) {
    put<quint8>(out, type);
    switch (type) {
    case IntN: put<quint8>(out, 4); break;
    case BitN: put<quint8>(out, 1); break;
    case FloatN: put<quint8>(out, 8); break;
    case DateTimeN: put<quint8>(out, 8); break;
    case NVarChar:
        put<quint16>(out, 8000);
        out.append(kCollation);
        break;
    }
}

void putValue(QByteArray& out, Type type, const QVariant& value) {
    const bool null = !value.isValid() || value.isNull();
    if (type == NVarChar) {
        if (null) {
            // Length 0 is an empty text here, so NULL needs a marker of its own.
            put<quint16>(out, 0xFFFF);
        } else {
            const QString s = value.toString();
            // Unlike the name prefixes, this length is in bytes: "abc" writes 6.
            put<quint16>(out, quint16(s.size() * 2));
            putUtf16(out, s);
        }
        return;
    }
    // The remaining types have no empty value, so length 0 can stand for NULL.
    if (null) {
        put<quint8>(out, 0);
        return;
    }
    switch (type) {
    case IntN:
        put<quint8>(out, 4);
        put<qint32>(out, value.toInt());
        break;
    case BitN:
        put<quint8>(out, 1);
        put<quint8>(out, value.toBool() ? 1 : 0);
        break;
    case FloatN:
        put<quint8>(out, 8);
        put<double>(out, value.toDouble());
        break;
    case DateTimeN: {
        const QDateTime dt = value.toDateTime();
        put<quint8>(out, 8);
        put<qint32>(out, qint32(kEpoch1900.daysTo(dt.date())));
        // Time of day goes out in 1/300 second: 1500 ms becomes 450. The product is taken in 64
        // bits because a late hour times 300 overflows 32. The division truncates, so 123 ms
        // becomes 36 ticks, which read back as 120 ms.
        put<quint32>(out, quint32(qint64(dt.time().msecsSinceStartOfDay()) * 300 / 1000));
        break;
    }
    case NVarChar: break;
    }
}

// The token chooses which kind of DONE is written; the layout is the same. A negative row count is
// written as 0, and the status tells the client whether the count means anything.
void putDone(QByteArray& out, quint8 token, quint16 status, qint64 rows) {
    put<quint8>(out, token);
    put<quint16>(out, status);
    put<quint16>(out, 0xC1);
    put<quint64>(out, quint64(rows < 0 ? 0 : rows));
}

// A message cut into packets of the negotiated size.
void sendMessage(QTcpSocket& s, quint8 type, const QByteArray& payload) {
    qsizetype at = 0;
    quint8 id = 1;
    // The loop body runs at least once, so an empty payload still sends a header marked last. A
    // payload of 5000 bytes goes out as 4088 and 912.
    do {
        const qsizetype n = std::min<qsizetype>(payload.size() - at, kPacketSize - 8);
        const bool last = at + n >= payload.size();
        QByteArray header(8, 0);
        header[0] = char(type);
        header[1] = char(last ? 1 : 0);
        // The packet length is big-endian, unlike the payload's numbers, and includes the header:
        // 912 bytes of payload give 920.
        qToBigEndian<quint16>(quint16(n + 8), header.data() + 2);
        header[6] = char(id++);
        s.write(header + payload.mid(at, n));
        at += n;
    } while (at < payload.size());
    // The server thread runs no event loop, so the socket's buffer is pushed out by waiting here.
    s.waitForBytesWritten(5000);
}

// A forward cursor over one message. Reading past the end gives zeros or short data instead of
// failing, and leaves the cursor at or beyond the end, so loops that test atEnd() finish on a
// truncated message.
class Reader {
public:
    explicit Reader(const QByteArray& data) : m_data(data) {}
    bool atEnd() const { return m_at >= m_data.size(); }
    bool has(qsizetype n) const { return m_at + n <= m_data.size(); }
    template <typename T>
    T get() {
        if (!has(sizeof(T))) {
            m_at = m_data.size();
            return T{};
        }
        const T v = qFromLittleEndian<T>(m_data.constData() + m_at);
        m_at += sizeof(T);
        return v;
    }
    // The result may be shorter than n, yet the cursor moves by the full n; this is why atEnd()
    // compares with >=.
    QByteArray bytes(qsizetype n) {
        const QByteArray b = m_data.mid(m_at, n);
        m_at += n;
        return b;
    }
    QString utf16(qsizetype chars) {
        const QByteArray b = bytes(chars * 2);
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData()), b.size() / 2);
    }
    // The first four bytes give the length of the header block, themselves included. An impossible
    // length leaves the cursor where it is, so a batch without headers still reads: text starting
    // with "SE" would give 4522067, more than the payload holds.
    void skipAllHeaders() {
        if (!has(4)) return;
        const quint32 total = qFromLittleEndian<quint32>(m_data.constData() + m_at);
        if (total >= 4 && total <= quint32(m_data.size() - m_at)) m_at += total;
    }

private:
    QByteArray m_data;
    qsizetype m_at = 0;
};

// Reverses the DateTimeN encoding of putValue: 450 ticks become 1500 ms after midnight.
QDateTime fromDays1900(qint32 days, quint32 ticks) {
    return QDateTime(kEpoch1900.addDays(days), QTime(0, 0).addMSecs(int(qint64(ticks) * 1000 / 300)));
}

// Builds the number from the last byte down, then restores the sign of short values: FE FF gives
// 65534, its top bit is set, and subtracting 65536 leaves -2. Eight bytes fill the result and must
// skip that step, since a shift by 64 is undefined.
qint64 littleEndian(const QByteArray& b) {
    qint64 v = 0;
    for (qsizetype i = b.size() - 1; i >= 0; --i) v = (v << 8) | quint8(b.at(i));
    if (b.size() < 8 && !b.isEmpty() && (quint8(b.back()) & 0x80)) v -= qint64(1) << (8 * b.size());
    return v;
}

// One parameter value of an RPC; false when the type is not one we read.
bool readParam(Reader& r, quint8 type, QVariant& value) {
    // Eight bytes become a qlonglong and shorter integers an int, so a test comparing variants
    // sees the width the driver chose.
    auto number = [&](qsizetype n) -> QVariant {
        const QByteArray b = r.bytes(n);
        if (type == BitN || type == 0x32) return QVariant(bool(b.at(0)));
        if (n == 8) return QVariant(qlonglong(littleEndian(b)));
        return QVariant(int(littleEndian(b)));
    };
    auto real = [&](qsizetype n) -> QVariant {
        const QByteArray b = r.bytes(n);
        if (n == 4) {
            float f;
            std::memcpy(&f, b.constData(), 4);
            return double(f);
        }
        double d;
        std::memcpy(&d, b.constData(), 8);
        return d;
    };
    // The 4-byte form counts minutes, scaled here to ticks so that both forms share one
    // conversion: 90 minutes become 1620000 ticks, or 01:30.
    auto dateTime = [&](qsizetype n) -> QVariant {
        Reader v(r.bytes(n));
        if (n == 4) {
            const quint16 days = v.get<quint16>();
            const quint16 minutes = v.get<quint16>();
            return fromDays1900(days, quint32(minutes) * 60 * 300);
        }
        // Read in a statement of its own, because C++ does not fix the order in which two get()
        // calls inside one argument list would run.
        const qint32 days = v.get<qint32>();
        return fromDays1900(days, v.get<quint32>());
    };
    switch (type) {
    case 0x30: value = number(1); return true;  // tinyint
    case 0x32: value = number(1); return true;  // bit
    case 0x34: value = number(2); return true;
    case 0x38: value = number(4); return true;
    case 0x7F: value = number(8); return true;
    case 0x3B: value = real(4); return true;
    case 0x3E: value = real(8); return true;
    case 0x3D: value = dateTime(8); return true;
    case IntN:
    case BitN:
    case FloatN:
    case DateTimeN: {
        r.get<quint8>();  // declared length
        const quint8 n = r.get<quint8>();
        // Length 0 is NULL. The variant keeps its type, so a handler can still tell a null int
        // from a null date.
        if (n == 0) {
            value = QVariant(type == BitN    ? QMetaType::fromType<bool>()
                             : type == FloatN ? QMetaType::fromType<double>()
                             : type == IntN   ? QMetaType::fromType<int>()
                                              : QMetaType::fromType<QDateTime>());
            return true;
        }
        value = type == FloatN ? real(n) : type == DateTimeN ? dateTime(n) : number(n);
        return true;
    }
    case 0x2A: {  // datetime2: time in 10^-scale seconds, then days since 0001-01-01
        const quint8 scale = r.get<quint8>();
        const quint8 n = r.get<quint8>();
        if (n == 0) {
            value = QVariant(QMetaType::fromType<QDateTime>());
            return true;
        }
        const QByteArray b = r.bytes(n);
        qint64 units = 0;
        // The last three bytes are the date and those before them the time, so an 8-byte value has
        // five bytes of time. Both loops start at the most significant byte.
        for (int i = n - 4; i >= 0; --i) units = (units << 8) | quint8(b.at(i));
        qint64 days = 0;
        for (int i = n - 1; i >= n - 3; --i) days = (days << 8) | quint8(b.at(i));
        qint64 ms = units;
        // At scale 7, 01:02:03.5 arrives as 37235000000 units. Seven divisions leave 3723 seconds;
        // four leave 3723500, whose last three digits are the 500 ms; together they make 3723500
        // ms.
        for (int i = 0; i < scale; ++i) ms /= 10;  // whole seconds first
        qint64 rest = units;
        for (int i = 0; i < scale - 3; ++i) rest /= 10;
        ms = ms * 1000 + rest % 1000;
        value = QDateTime(QDate(1, 1, 1).addDays(days), QTime(0, 0).addMSecs(int(ms)));
        return true;
    }
    case NVarChar:
    case 0xEF:    // nchar
    case 0xA7:    // varchar
    case 0xAF: {  // char
        const quint16 max = r.get<quint16>();
        // The collation's five bytes stand between the declared size and the data, and must be
        // passed over even though they are not used.
        r.bytes(5);
        const bool wide = type == NVarChar || type == 0xEF;
        // Bytes are gathered first and decoded once at the end, so a UTF-16 unit split between two
        // chunks still comes out whole.
        QByteArray data;
        bool null = false;
        if (max == 0xFFFF) {  // (max): chunks
            // All ones mean NULL. Any other total is ignored, since the chunks carry their own
            // sizes and a chunk of size 0 ends the list.
            const quint64 total = r.get<quint64>();
            null = total == ~quint64(0);
            if (!null)
                for (quint32 n = r.get<quint32>(); n != 0 && !r.atEnd(); n = r.get<quint32>()) data += r.bytes(n);
        } else {
            // In bytes for wide and narrow text alike; 0 is an empty text and 0xFFFF is NULL.
            const quint16 n = r.get<quint16>();
            null = n == 0xFFFF;
            if (!null) data = r.bytes(n);
        }
        if (null)
            value = QVariant(QMetaType::fromType<QString>());
        else
            value = wide ? QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2)
                         : QString::fromLatin1(data);
        return true;
    }
    // Differs from the other text types in its 4-byte lengths and in having no chunked form.
    case 0x63: {  // ntext
        r.get<quint32>();
        r.bytes(5);
        const quint32 n = r.get<quint32>();
        if (n == 0xFFFFFFFFu) {
            value = QVariant(QMetaType::fromType<QString>());
        } else {
            const QByteArray data = r.bytes(n);
            value = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
        }
        return true;
    }
    // The length of an unknown type's value is unknown too, so nothing after it can be read and
    // the caller has to stop.
    default: return false;
    }
}

// Picks the layout by message type. A type not handled here gives a Request of kind Other with
// empty text, which is still recorded and passed to the handler.
Request parse(quint8 type, const QByteArray& payload) {
    Request req;
    Reader r(payload);
    if (type == 0x01) {
        req.kind = Request::Batch;
        r.skipAllHeaders();
        // Asks for as many characters as the whole payload could hold; the read ends with the
        // data, so the skipped headers need no subtraction.
        req.text = r.utf16(payload.size() / 2);
        return req;
    }
    if (type == 0x0E) {
        req.kind = Request::Transaction;
        r.skipAllHeaders();
        const quint16 kind = r.get<quint16>();
        req.text = kind == 5 ? QStringLiteral("BEGIN") : kind == 7 ? QStringLiteral("COMMIT")
                 : kind == 8 ? QStringLiteral("ROLLBACK") : QString::number(kind);
        return req;
    }
    if (type != 0x03) return req;
    req.kind = Request::Rpc;
    r.skipAllHeaders();
    const quint16 nameLength = r.get<quint16>();
    // In place of a name's length, 0xFFFF announces a numeric procedure id. It indexes the table,
    // so 13 gives sp_prepexec; the table's order and spelling matter, as statement() and
    // firstArgument() compare against these names.
    if (nameLength == 0xFFFF) {
        static const char* const names[] = {"",          "sp_cursor",      "sp_cursoropen",
                                            "sp_cursorprepare", "sp_cursorexecute", "sp_cursorprepexec",
                                            "sp_cursorunprepare", "sp_cursorfetch", "sp_cursoroption",
                                            "sp_cursorclose", "sp_executesql", "sp_prepare",
                                            "sp_execute", "sp_prepexec", "sp_prepexecrpc",
                                            "sp_unprepare"};
        const quint16 id = r.get<quint16>();
        req.text = id < 16 ? QString::fromLatin1(names[id]) : QString::number(id);
    } else {
        req.text = r.utf16(nameLength);
    }
    r.get<quint16>();  // option flags
    while (!r.atEnd()) {
        const quint8 length = r.get<quint8>();
        const QString name = r.utf16(length);
        const quint8 status = r.get<quint8>();
        const quint8 t = r.get<quint8>();
        QVariant value;
        // Parameters read before an unreadable one are kept. The four lists grow together and only
        // after a value was read, so one index fits them all.
        if (!readParam(r, t, value)) break;
        req.paramNames.append(name);
        req.paramTypes.append(t);
        req.paramOutput.append(status & 0x01);
        req.params.append(value);
    }
    return req;
}

// Each field is described by a 2-byte offset from the start of the body and a 2-byte character
// count: offset 94 and count 4 mean the 8 bytes from 94 on.
Login parseLogin(const QByteArray& body) {
    // Offset and length in characters of each field, at fixed places of the fixed part.
    auto field = [&](int at, bool password = false) {
        Reader r(body.mid(at, 4));
        const quint16 offset = r.get<quint16>();
        const quint16 chars = r.get<quint16>();
        QByteArray bytes = body.mid(offset, chars * 2);
        if (password)  // nibbles swapped, then XOR 0xA5
            for (char& c : bytes) {
                // Decoding reverses the client's order, so XOR comes first: 0xB3 becomes 0x16 and,
                // swapped, 0x61, the letter a. The unsigned cast keeps sign bits out of the shift.
                const auto x = static_cast<unsigned char>(c) ^ 0xA5u;
                c = static_cast<char>(((x & 0x0Fu) << 4) | (x >> 4));
            }
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    };
    // The last descriptor used starts at 68 and takes 4 bytes, so a shorter body yields an empty
    // Login.
    if (body.size() < 72) return {};
    return {field(36), field(40), field(44, true), field(48), field(52), field(68)};
}

// Every block is built in an array of its own, because its length in bytes has to be written ahead
// of it. The closing DONE ends the login answer.
QByteArray loginAck() {
    QByteArray out;
    // Database, then collation, then the acknowledgement itself.
    QByteArray env;
    put<quint8>(env, 1);
    putBVarChar(env, QStringLiteral("TESVIRA"));
    putBVarChar(env, QStringLiteral("master"));
    put<quint8>(out, 0xE3);
    put<quint16>(out, quint16(env.size()));
    out += env;
    env.clear();
    put<quint8>(env, 7);
    // The new collation is preceded by its length of 5 bytes and followed by an empty old value.
    put<quint8>(env, 5);
    env += kCollation;
    put<quint8>(env, 0);
    put<quint8>(out, 0xE3);
    put<quint16>(out, quint16(env.size()));
    out += env;
    QByteArray ack;
    put<quint8>(ack, 1);
    ack += QByteArray::fromHex("730b0003");  // TDS 7.3
    putBVarChar(ack, QStringLiteral("Microsoft SQL Server"));
    ack += QByteArray::fromHex("0e000c1c");
    put<quint8>(out, 0xAD);
    put<quint16>(out, quint16(ack.size()));
    out += ack;
    putDone(out, 0xFD, 0, 0);
    return out;
}

}  // namespace

QString freeTdsDriver() {
    const QString library = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so");
    return QFileInfo::exists(library) ? library : QStringLiteral("FreeTDS");
}

// sp_prepexec passes handle, declarations and text, so the text is at index 2; sp_executesql
// passes the text first. A missing parameter gives an empty string.
QString Request::statement() const {
    if (kind == Rpc && text == QLatin1String("sp_prepexec")) return params.value(2).toString();
    if (kind == Rpc && text == QLatin1String("sp_executesql")) return params.value(0).toString();
    return text;
}

// An index into params that can lie beyond the end: sp_executesql with nothing but its text gives
// 2 for a list of one. Compare it with the list's size before use.
qsizetype Request::firstArgument() const {
    if (kind == Rpc && text == QLatin1String("sp_prepexec")) return 3;
    if (kind == Rpc && text == QLatin1String("sp_executesql")) return 2;
    return 0;
}

// Must come before row(), which encodes its values by the types remembered here. Another call
// replaces them and starts a new result set.
Reply& Reply::columns(const QList<Column>& columns) {
    m_columns = columns;
    put<quint8>(bytes, 0x81);
    put<quint16>(bytes, quint16(columns.size()));
    for (const Column& c : columns) {
        put<quint32>(bytes, 0);
        put<quint16>(bytes, 0x0001);  // nullable
        putTypeInfo(bytes, c.type);
        putBVarChar(bytes, c.name);
    }
    return *this;
}

// The columns decide how many values are written: missing ones go out as NULL and surplus ones are
// dropped.
Reply& Reply::row(const QList<QVariant>& values) {
    put<quint8>(bytes, 0xD1);
    for (qsizetype i = 0; i < m_columns.size(); ++i) putValue(bytes, m_columns[i].type, values.value(i));
    return *this;
}

// A negative count means none was given and leaves its status bit clear. done(3, true) gives
// status 0x0011 with 3 rows; pass more for each result that another one follows.
Reply& Reply::done(qint64 rowCount, bool more, bool inProc) {
    quint16 status = more ? 0x0001 : 0;
    if (rowCount >= 0) status |= 0x0010;
    putDone(bytes, inProc ? 0xFF : 0xFD, status, rowCount);
    return *this;
}

Reply& Reply::returnStatus(int status) {
    put<quint8>(bytes, 0x79);
    put<qint32>(bytes, status);
    return *this;
}

// Uses the same type description and value encoding as a column, so an invalid variant is sent as
// NULL here as well.
Reply& Reply::returnValue(int ordinal, const QString& name, Type type, const QVariant& value) {
    put<quint8>(bytes, 0xAC);
    put<quint16>(bytes, quint16(ordinal));
    putBVarChar(bytes, name);
    put<quint8>(bytes, 0x01);
    put<quint32>(bytes, 0);
    put<quint16>(bytes, 0x0001);
    putTypeInfo(bytes, type);
    putValue(bytes, type, value);
    return *this;
}

Reply& Reply::doneProc(bool error) {
    putDone(bytes, 0xFE, error ? 0x0002 : 0, 0);
    return *this;
}

// Adds the message but does not end the answer. The script has to follow it with done() or
// doneProc(), because run() supplies a DONE only when the reply is entirely empty.
Reply& Reply::error(int number, int severity, const QString& message) {
    QByteArray body;
    put<qint32>(body, number);
    put<quint8>(body, 1);
    put<quint8>(body, quint8(severity));
    putUsVarChar(body, message);
    putBVarChar(body, QStringLiteral("fake"));
    putBVarChar(body, QString());
    put<qint32>(body, 1);
    put<quint8>(bytes, 0xAA);
    put<quint16>(bytes, quint16(body.size()));
    bytes += body;
    return *this;
}

// The connection stays open and run() goes on reading, so the client's cancel is still
// acknowledged.
Reply Reply::hang() {
    Reply r;
    r.action = Hang;
    return r;
}

Reply Reply::hangUp() {
    Reply r;
    r.action = HangUp;
    return r;
}

// The future is taken before the promise moves into the thread, and shared so that port() can be
// called repeatedly. The lambda is mutable because run() changes the promise it owns.
Server::Server(Handler handler) : m_handler(std::move(handler)) {
    std::promise<quint16> port;
    m_port = port.get_future().share();
    m_thread = std::thread([this, p = std::move(port)]() mutable { run(p); });
}

// The thread uses this object's members, so it must end before they go. Socket waits notice m_stop
// within about 100 ms, but a handler that blocks also blocks this join.
Server::~Server() {
    m_stop = true;
    m_thread.join();
}

// Blocks until the thread has tried to listen, so a test can connect as soon as it has the number.
quint16 Server::port() { return m_port.get(); }

// Returns a copy made under the lock, as the server thread may be writing the login meanwhile.
Login Server::login() const {
    QMutexLocker lock(&m_mutex);
    return m_login;
}

QList<Request> Server::requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void Server::run(std::promise<quint16>& port) {
    QTcpServer server;
    // With no port given, the system picks a free one, so tests running side by side do not
    // collide.
    server.listen(QHostAddress::LocalHost);
    port.set_value(server.serverPort());
    bool accepted = false;
    // Waits in steps of 100 ms, ten seconds at most, to notice m_stop when no client ever
    // connects.
    for (int i = 0; i < 100 && !m_stop && !accepted; ++i) accepted = server.waitForNewConnection(100);
    if (!accepted) return;
    QTcpSocket* s = server.nextPendingConnection();

    // One whole message: packets up to the one marked last.
    auto readMessage = [&](quint8& type, QByteArray& payload) -> bool {
        payload.clear();
        for (;;) {
            QByteArray header;
            // Collects exactly size bytes, however TCP splits them. A time-out alone is no
            // failure: waiting goes on until the server stops or the connection is lost.
            auto fill = [&](QByteArray& into, qsizetype size) {
                while (into.size() < size) {
                    if (s->bytesAvailable() == 0 && !s->waitForReadyRead(100)) {
                        if (m_stop || s->state() != QAbstractSocket::ConnectedState) return false;
                        continue;
                    }
                    into += s->read(size - into.size());
                }
                return true;
            };
            if (!fill(header, 8)) return false;
            type = quint8(header.at(0));
            QByteArray body;
            // The length in the header covers the header's own 8 bytes, so 920 means a body of
            // 912.
            if (!fill(body, qFromBigEndian<quint16>(header.constData() + 2) - 8)) return false;
            payload += body;
            if (header.at(1) & 0x01) return true;
        }
    };

    quint8 type = 0;
    QByteArray payload;
    if (!readMessage(type, payload)) return;
    // This exchange may be absent, but the message after it has to be the login, or the thread
    // ends.
    if (type == 0x12) {
        // Version 14.0, encryption not supported.
        sendMessage(*s, 0x04, QByteArray::fromHex("00000b000601001100""01ff0e000000000002"));
        if (!readMessage(type, payload)) return;
    }
    if (type != 0x10) return;
    {
        QMutexLocker lock(&m_mutex);
        m_login = parseLogin(payload);
    }
    sendMessage(*s, 0x04, loginAck());

    while (readMessage(type, payload)) {
        // Handled before parsing, so a cancel reaches neither the handler nor requests().
        if (type == 0x06) {  // attention: acknowledge the cancel
            QByteArray ack;
            putDone(ack, 0xFD, 0x0020, 0);
            sendMessage(*s, 0x04, ack);
            continue;
        }
        const Request req = parse(type, payload);
        {
            QMutexLocker lock(&m_mutex);
            m_requests.append(req);
        }
        // Called after the lock is released, so a handler may call requests() without a deadlock;
        // the list already contains this request.
        Reply reply = m_handler ? m_handler(req) : Reply();
        if (reply.action == Reply::HangUp) {
            s->abort();
            return;
        }
        if (reply.action == Reply::Hang) continue;
        if (reply.bytes.isEmpty()) reply.done();
        sendMessage(*s, 0x04, reply.bytes);
    }
}

}  // namespace tds
