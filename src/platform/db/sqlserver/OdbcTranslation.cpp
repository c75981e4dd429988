#include "OdbcTranslation.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/SqlLexer.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QUuid>

namespace db {

namespace {

// ODBC SQL type codes (sql.h / sqlext.h), spelt out so this file needs no driver headers.
enum : int {
    // The numbers must equal those of the ODBC headers, since odbcColumnType compares them with
    // the codes a driver reports.
    kChar = 1, kNumeric = 2, kDecimal = 3, kInteger = 4, kSmallInt = 5, kFloat = 6, kReal = 7,
    kDouble = 8, kDate = 9, kTime = 10, kTimestamp = 11, kVarChar = 12,
    kTypeDate = 91, kTypeTime = 92, kTypeTimestamp = 93,
    kLongVarChar = -1, kBinary = -2, kVarBinary = -3, kLongVarBinary = -4, kBigInt = -5,
    kTinyInt = -6, kBit = -7, kWChar = -8, kWVarChar = -9, kWLongVarChar = -10, kGuid = -11,
    kSsTime2 = -154,
};

// The order of the keys is their priority. The first key present ends the search even if its value
// is blank, so a later synonym does not fill the gap.
QString firstValue(const ConnectionString& cs, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QString k = QString::fromLatin1(key);
        if (cs.contains(k)) return cs.value(k).trimmed();
    }
    return {};
}

// Any other text counts as false, including an empty one, so callers test for an absent setting
// first.
bool isTrue(const QString& text) {
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("1");
}

// No native code exists at this stage, hence the 0. The flag marks the error as a connection
// failure.
DbError connectionSettingError(const QString& text) { return DbError(text, 0, true); }

bool isSkippable(const SqlToken& t) {
    return t.kind == SqlToken::Whitespace || t.kind == SqlToken::Comment;
}

// "EXEC proc" (also "EXECUTE [dbo].[proc];") with nothing after the name.
bool isBareExec(const QList<SqlToken>& tokens) {
    qsizetype i = 0;
    const qsizetype n = tokens.size();
    while (i < n && isSkippable(tokens.at(i))) ++i;
    if (i >= n || !(tokens.at(i).isWord(QLatin1StringView("EXEC")) ||
                    tokens.at(i).isWord(QLatin1StringView("EXECUTE"))))
        return false;
    ++i;
    // The keyword must be followed directly by whitespace; a comment in that place makes the
    // answer false.
    if (i >= n || tokens.at(i).kind != SqlToken::Whitespace) return false;
    while (i < n && isSkippable(tokens.at(i))) ++i;
    bool name = false;
    while (i < n && (tokens.at(i).kind == SqlToken::Word ||
                     tokens.at(i).kind == SqlToken::QuotedName ||
                     tokens.at(i).isSymbol(QLatin1StringView(".")))) {
        name = true;
        ++i;
    }
    while (i < n && (isSkippable(tokens.at(i)) || tokens.at(i).isSymbol(QLatin1StringView(";"))))
        ++i;
    return name && i == n;
}

// Drivers can report one message in several records, so exact repeats are dropped and the order of
// first appearance is kept.
QString joinedMessages(const QList<OdbcDiagnostic>& records) {
    QStringList parts;
    for (const auto& r : records) {
        const QString m = r.message.trimmed();
        if (!m.isEmpty() && !parts.contains(m)) parts.append(m);
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

OdbcDriverKind odbcDriverKind(const QString& driver) {
    // "FreeTDS", "TDS", ".../libtdsodbc.so"; the Microsoft names never contain it.
    return driver.contains(QLatin1String("tds"), Qt::CaseInsensitive) ? OdbcDriverKind::FreeTds
                                                                        : OdbcDriverKind::Microsoft;
}

// Splits "tcp:db1\SQLX,1444" into host "db1", instance "SQLX" and port 1444. The port is cut off
// first, because it follows the instance name. Without a comma the port keeps its initial value,
// and odbcConnectInfo reads 0 as not given. The host may come out empty; the caller checks that.
SqlServerAddress parseSqlServerAddress(const QString& dataSource) {
    SqlServerAddress a;
    QString text = dataSource.trimmed();
    if (text.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive)) text = text.mid(4).trimmed();
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) {
        const QString portText = text.mid(comma + 1).trimmed();
        bool ok = false;
        const int port = portText.toInt(&ok);
        // "db1," fails here too: a comma promises a port, and an empty text is not a number.
        if (!ok || port < 1 || port > 65535)
            throw connectionSettingError(
                QStringLiteral("Sunucu adresinde geçersiz port: %1").arg(portText));
        a.port = port;
        text = text.left(comma).trimmed();
    }
    const qsizetype slash = text.indexOf(QLatin1Char('\\'));
    if (slash >= 0) {
        a.instance = text.mid(slash + 1).trimmed();
        text = text.left(slash).trimmed();
    }
    a.host = text;
    return a;
}

// Returns the value bare where the driver can read it so, otherwise in braces. For the Microsoft
// driver "a;b}c" becomes "{a;b}}c}". Blanks at either end also call for braces, so that they stay
// part of the value.
QString odbcConnectionValue(const QString& key, const QString& value, OdbcDriverKind kind) {
    const bool edgeBlank = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    // A lone '}' can stay bare here: "a}b" is returned unchanged, and "a;b" becomes "{a;b}".
    if (kind == OdbcDriverKind::FreeTds) {
        // FreeTDS ends a braced value at the first "};" and does not undouble "}}".
        if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('{')) && !edgeBlank)
            return value;
        // Braces cannot carry this sequence, since the value would end early and its rest would be
        // read as further keywords. Failing here gives a clear message instead of a puzzling login
        // error.
        if (value.contains(QLatin1String("};")))
            throw connectionSettingError(
                QStringLiteral("%1 değeri FreeTDS ile kullanılamayan \"};\" içeriyor").arg(key));
        return QLatin1Char('{') + value + QLatin1Char('}');
    }
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) &&
        !value.contains(QLatin1Char('}')) && !edgeBlank)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

// Reads all settings first, then checks driver and address, and only then builds the text, so a
// bad setting throws before any part is written. The password is also returned on its own in the
// result.
OdbcConnectInfo odbcConnectInfo(const QString& adoText, const QString& driver) {
    const ConnectionString cs(adoText);
    const OdbcDriverKind kind = odbcDriverKind(driver);
    const QString user = firstValue(cs, {"User ID", "UID", "User"});
    // Read without firstValue, which trims: blanks at the ends of a password belong to it.
    const QString password = cs.contains(QStringLiteral("Password"))
                                 ? cs.value(QStringLiteral("Password"))
                                 : cs.value(QStringLiteral("PWD"));
    const QString database = firstValue(cs, {"Initial Catalog", "Database"});
    const QString app = firstValue(cs, {"Application Name", "App"});
    const QString dataSource = firstValue(cs, {"Data Source", "Server", "Address", "Addr"});
    const QString timeoutText = firstValue(cs, {"Connect Timeout", "Connection Timeout"});
    const QString encrypt = firstValue(cs, {"Encrypt", "Use Encryption for Data"});
    const QString trust = firstValue(cs, {"TrustServerCertificate", "Trust Server Certificate"});

    if (driver.trimmed().isEmpty()) throw connectionSettingError(QStringLiteral("ODBC sürücüsü belirtilmemiş"));
    SqlServerAddress address = parseSqlServerAddress(dataSource);
    if (address.host.isEmpty()) throw connectionSettingError(QStringLiteral("Sunucu adresi boş"));
    // "." and "(local)" are SQL Server's own names for the local machine. FreeTDS would look them
    // up as host names.
    if (kind == OdbcDriverKind::FreeTds &&
        (address.host == QLatin1String(".") || address.host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0))
        address.host = QStringLiteral("localhost");

    OdbcConnectInfo info;
    info.password = password;
    if (!timeoutText.isEmpty()) {
        bool ok = false;
        const int t = timeoutText.toInt(&ok);
        // Text that is not a number, or a negative one, is ignored and leaves the default time-out
        // in place.
        if (ok && t >= 0) info.loginTimeout = t;
    }

    QStringList parts;
    auto add = [&](const char* key, const QString& value) {
        const QString k = QString::fromLatin1(key);
        parts.append(k + QLatin1Char('=') + odbcConnectionValue(k, value, kind));
    };
    // An empty setting is left out altogether, so the driver applies its own default instead of an
    // empty value.
    auto addIfGiven = [&](const char* key, const QString& value) {
        if (!value.isEmpty()) add(key, value);
    };

    // The driver manager reads DRIVER itself and wants it braced.
    parts.append(QLatin1String("DRIVER={") + QString(driver.trimmed()).replace(QLatin1Char('}'), QLatin1String("}}")) +
                 QLatin1Char('}'));
    if (kind == OdbcDriverKind::FreeTds) {
        // An explicit port wins over the instance name: "db1\SQLX,1444" gives Server=db1 and
        // Port=1444. With neither, the port is 1433, SQL Server's default.
        if (address.port == 0 && !address.instance.isEmpty()) {
            // FreeTDS asks the browser service for the instance's port.
            add("Server", address.host + QLatin1Char('\\') + address.instance);
        } else {
            add("Server", address.host);
            add("Port", QString::number(address.port ? address.port : 1433));
        }
    } else {
        // The same choice in the Microsoft form, where the port follows the host after a comma:
        // Server=db1,1444.
        if (address.port == 0 && !address.instance.isEmpty())
            add("Server", address.host + QLatin1Char('\\') + address.instance);
        else
            add("Server", address.host + QLatin1Char(',') + QString::number(address.port ? address.port : 1433));
    }
    addIfGiven("Database", database);
    addIfGiven("UID", user);
    addIfGiven("PWD", password);
    addIfGiven("APP", app);
    if (kind == OdbcDriverKind::FreeTds) {
        parts.append(QStringLiteral("TDS_Version=7.3"));
        // Makes FreeTDS exchange 8-bit text as UTF-8, so characters outside the system's code page
        // survive.
        parts.append(QStringLiteral("ClientCharset=UTF-8"));
        if (!encrypt.isEmpty() && isTrue(encrypt)) parts.append(QStringLiteral("Encryption=require"));
    } else {
        // The ADO spellings true, yes and 1 all become "yes". An absent setting writes nothing and
        // leaves the choice to the driver.
        if (!encrypt.isEmpty()) parts.append(QLatin1String("Encrypt=") + QLatin1String(isTrue(encrypt) ? "yes" : "no"));
        if (!trust.isEmpty())
            parts.append(QLatin1String("TrustServerCertificate=") + QLatin1String(isTrue(trust) ? "yes" : "no"));
    }
    // A trailing ';' so that FreeTDS sees the end of a braced last value.
    info.connectionString = parts.join(QLatin1Char(';')) + QLatin1Char(';');
    return info;
}

// ODBC marks have no names, so a placeholder used twice needs its value twice: "A = :X OR B = :X"
// becomes "A = ? OR B = ?" with two values. Values are therefore appended in the order of the
// tokens, not of the parameters.
OdbcStatement odbcStatement(const QString& sql, const Params& params) {
    const QList<SqlToken> tokens = tokenizeSql(sql);
    OdbcStatement out;
    out.sql.reserve(sql.size());
    bool markers = false;
    for (const SqlToken& t : tokens) {
        switch (t.kind) {
        case SqlToken::Parameter:
            markers = true;
            out.sql += QLatin1Char('?');
            out.values.append(odbcBindValue(params.value(t.parameterName())));
            break;
        case SqlToken::Comment:
            out.sql += QLatin1Char(' ');
            break;
        default:
            out.sql += t.text;
            break;
        }
    }
    // A procedure call without placeholders gets all parameters by position, in the order they
    // were added: "EXEC dbo.P;" with two of them becomes "EXEC dbo.P ?,?;". The test for markers
    // keeps values from being appended twice.
    if (!markers && !params.isEmpty() && isBareExec(tokens)) {
        // Starts from the rewritten text, where a trailing "-- note" is already a blank. In the
        // original text the marks would land inside that comment.
        QString text = out.sql.trimmed();
        const bool semicolon = text.endsWith(QLatin1Char(';'));
        if (semicolon) text.chop(1);
        text = text.trimmed();
        QStringList marks;
        for (qsizetype i = 0; i < params.size(); ++i) {
            marks.append(QStringLiteral("?"));
            out.values.append(odbcBindValue(params.valueAt(i)));
        }
        out.sql = text + QLatin1Char(' ') + marks.join(QLatin1Char(','));
        if (semicolon) out.sql += QLatin1Char(';');
    }
    return out;
}

bool isNullInput(const QVariant& value) {
    if (value.isNull()) return true;
    switch (value.typeId()) {
    case QMetaType::QDateTime: return !value.toDateTime().isValid();
    case QMetaType::QDate: return !value.toDate().isValid();
    case QMetaType::QTime: return !value.toTime().isValid();
    default: return false;
    }
}

QVariant inputValue(const QVariant& value) {
    if (isNullInput(value)) return value;
    if (value.typeId() == QMetaType::QString && value.toString().isNull()) return QStringLiteral("");
    if (value.typeId() == QMetaType::QByteArray && value.toByteArray().isNull()) return QByteArray("");
    return value;
}

// QVariant::isNull() in Qt 6 does not look into the value, so a variant holding a null QString
// would pass as set. Invalid dates and times count as null too, which keeps them out of the
// timestamp fields. An empty but non-null string is a value, not NULL.
bool isNullValue(const QVariant& value) {
    if (value.isNull()) return true;
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString().isNull();
    case QMetaType::QByteArray: return value.toByteArray().isNull();
    case QMetaType::QDateTime: return !value.toDateTime().isValid();
    case QMetaType::QDate: return !value.toDate().isValid();
    case QMetaType::QTime: return !value.toTime().isValid();
    default: return false;
    }
}

QVariant odbcBindValue(const QVariant& value) {
    QMetaType type;
    switch (value.typeId()) {
    case QMetaType::Bool: type = QMetaType::fromType<bool>(); break;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: type = QMetaType::fromType<int>(); break;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: type = QMetaType::fromType<qlonglong>(); break;
    case QMetaType::Double:
    case QMetaType::Float: type = QMetaType::fromType<double>(); break;
    case QMetaType::QDateTime:
    case QMetaType::QDate: type = QMetaType::fromType<QDateTime>(); break;
    case QMetaType::QByteArray: type = QMetaType::fromType<QByteArray>(); break;
    default: type = QMetaType::fromType<QString>(); break;
    }
    return odbcConvert(inputValue(value), type);
}

// Builds the ODBC escape for a call: "dbo.P" with two parameters gives "{CALL dbo.P(?,?)}". The
// name becomes part of the text as it stands, so a blank, quote, semicolon or brace in it is
// refused, and so is an empty name.
QString odbcCallText(const QString& procedure, qsizetype parameterCount) {
    const QString name = procedure.trimmed();
    bool plain = !name.isEmpty();
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') ||
              c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('#') ||
              c == QLatin1Char('$') || c == QLatin1Char('@')))
            plain = false;
    if (!plain) throw DbError(QStringLiteral("Geçersiz yordam adı: %1").arg(procedure));
    // Without parameters the parentheses are left out as well.
    if (parameterCount == 0) return QLatin1String("{CALL ") + name + QLatin1Char('}');
    QStringList marks;
    for (qsizetype i = 0; i < parameterCount; ++i) marks.append(QStringLiteral("?"));
    return QLatin1String("{CALL ") + name + QLatin1Char('(') + marks.join(QLatin1Char(',')) +
           QLatin1String(")}");
}

// Settles the type by the SQL code, so a column reads the same whichever type the driver proposed.
// DECIMAL and NUMERIC map to double, which holds about 15 significant digits. Unknown codes keep
// the reported type.
QMetaType odbcColumnType(int sqlType, QMetaType reported) {
    switch (sqlType) {
    case kBit: return QMetaType::fromType<bool>();
    case kTinyInt:
    case kSmallInt:
    case kInteger: return QMetaType::fromType<int>();
    case kBigInt: return QMetaType::fromType<qlonglong>();
    case kDecimal:
    case kNumeric:
    case kFloat:
    case kReal:
    case kDouble: return QMetaType::fromType<double>();
    case kTimestamp:
    case kTypeTimestamp: return QMetaType::fromType<QDateTime>();
    case kDate:
    case kTypeDate: return QMetaType::fromType<QDate>();
    case kTime:
    case kTypeTime:
    case kSsTime2: return QMetaType::fromType<QTime>();
    case kChar:
    case kVarChar:
    case kLongVarChar:
    case kWChar:
    case kWVarChar:
    case kWLongVarChar:
    case kGuid: return QMetaType::fromType<QString>();
    case kBinary:
    case kVarBinary:
    case kLongVarBinary: return QMetaType::fromType<QByteArray>();
    default: return reported;
    }
}

// Null is settled first and keeps the target type, because the conversions below would turn it
// into 0, false or an empty text. Text that cannot be read as a number gives 0, as Qt's
// conversions do.
QVariant odbcConvert(const QVariant& value, QMetaType type) {
    if (isNullValue(value)) return QVariant(type);
    switch (type.id()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int: return value.toInt();
    case QMetaType::LongLong: return value.toLongLong();
    case QMetaType::Double: return value.toDouble();
    case QMetaType::QDateTime:
        // A date alone becomes the start of that day in local time.
        return value.typeId() == QMetaType::QDate ? QVariant(value.toDate().startOfDay())
                                                  : QVariant(value.toDateTime());
    case QMetaType::QDate: return value.toDate();
    case QMetaType::QTime: return value.toTime();
    case QMetaType::QByteArray: return value.toByteArray();
    case QMetaType::QString:
        // Times travel as text the server converts ("14:30:00.000").
        if (value.typeId() == QMetaType::QTime) return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
        if (value.typeId() == QMetaType::QUuid) return value.toUuid().toString(QUuid::WithoutBraces);
        return value.toString();
    default: return value;
    }
}

// Takes a list joined by ';' and skips zeros and parts that are not numbers: "0;18456" gives
// 18456. The result is 0 when no code is left.
int firstNativeCode(const QString& codes) {
    for (const QString& part : codes.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const int code = part.trimmed().toInt()) return code;
    return 0;
}

// Phrases that odbcError looks for inside messages, ignoring case, for drivers whose SQLSTATE does
// not show that the connection is gone. An entry must be specific, since one match marks the whole
// error as a connection failure.
const QStringList& odbcConnectionFailureTexts() {
    static const QStringList texts = {
        QStringLiteral("Unable to connect"),
        QStringLiteral("Adaptive Server connection failed"),
        QStringLiteral("Adaptive Server is unavailable"),
        QStringLiteral("Unexpected EOF from the server"),
        QStringLiteral("Communication link failure"),
        QStringLiteral("Write to the server failed"),
        QStringLiteral("Read from the server failed"),
        QStringLiteral("Server closed the connection"),
        QStringLiteral("General network error"),
        QStringLiteral("connection is broken"),
        QStringLiteral("TCP Provider"),
        QStringLiteral("Named Pipes Provider"),
        QStringLiteral("Shared Memory Provider"),
        QStringLiteral("SSL Provider"),
        QStringLiteral("SQL Server Network Interfaces"),
    };
    return texts;
}

bool isOdbcTimeoutState(const QString& sqlState) {
    // S1T00 is the same time-out under ODBC 2 behaviour.
    return sqlState == QLatin1String("HYT00") || sqlState == QLatin1String("HYT01") ||
           sqlState == QLatin1String("S1T00");
}

DbError odbcError(const QList<OdbcDiagnostic>& records, const QString& statement) {
    int code = 0;
    bool connection = false;
    bool busy = false;
    for (const auto& r : records) {
        if (code == 0) code = r.nativeCode;
        // 1222: lock request time-out; 1205: chosen as deadlock victim.
        if (r.nativeCode == 1222 || r.nativeCode == 1205) busy = true;
        if (isOdbcTimeoutState(r.sqlState)) continue;
        if (r.sqlState.startsWith(QLatin1String("08"))) connection = true;
        for (const QString& text : odbcConnectionFailureTexts())
            if (r.message.contains(text, Qt::CaseInsensitive)) connection = true;
    }
    QString message = joinedMessages(records);
    if (message.isEmpty()) message = QStringLiteral("Veritabanı hatası (ayrıntı yok)");
    DbError error(message, code, connection, statement);
    if (busy) error.markBusy();
    return error;
}

// Errors while opening are connection failures by definition, so the flag is fixed and the message
// is not searched. The password is masked because a driver may repeat parts of the connection
// string in its message.
DbError odbcOpenError(const QString& message, const QString& nativeCodes, const QString& password) {
    QString text = message.trimmed();
    // Short passwords would cut ordinary words out of the message.
    if (password.size() >= 4) text.replace(password, QStringLiteral("***"));
    if (text.isEmpty()) text = QStringLiteral("Veritabanına bağlanılamadı");
    return DbError(text, firstNativeCode(nativeCodes), true);
}

}  // namespace db
