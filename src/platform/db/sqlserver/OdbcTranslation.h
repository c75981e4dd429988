#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Params.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the SQL Server backend turns into ODBC and back, kept free of Qt SQL and of driver
// handles so that it can be checked without a server.
namespace db {

// Login time-out unless the connection text asks for another ("Connect Timeout=").
inline constexpr int kOdbcLoginTimeout = 5;

// FreeTDS and the Microsoft drivers read different keys and escape braces differently.
enum class OdbcDriverKind { FreeTds, Microsoft };

// The driver is a name registered with the driver manager or a path to its library.
OdbcDriverKind odbcDriverKind(const QString& driver);

// "host", "host,port", "host\instance", "tcp:host,port"; port 0 when none is given.
struct SqlServerAddress {
    QString host;
    QString instance;
    int port = 0;
};
// Throws DbError (a connection failure) for a port that is not a number from 1 to 65535.
SqlServerAddress parseSqlServerAddress(const QString& dataSource);

// One value of an ODBC connection string, braced when the driver needs it. Throws DbError
// for a value FreeTDS cannot carry ("};" inside). The value itself never enters the message.
QString odbcConnectionValue(const QString& key, const QString& value, OdbcDriverKind kind);

struct OdbcConnectInfo {
    QString connectionString;  // for SQLDriverConnect; carries the password
    QString password;          // to keep it out of every message
    int loginTimeout = kOdbcLoginTimeout;
};

// Translates the program's ADO-style text ("Provider=SQLOLEDB.1;...;User ID=..;Initial
// Catalog=..;Data Source=host,port;Password=..;Application Name=..") for the driver.
OdbcConnectInfo odbcConnectInfo(const QString& adoText, const QString& driver);

// A statement as ODBC takes it: '?' markers and the values in marker order.
struct OdbcStatement {
    QString sql;
    QList<QVariant> values;
};

// :NAME parameters outside literals and comments become '?', bound in order of appearance
// (a name used twice binds twice, a name missing from params binds NULL). "EXEC proc" with
// no markers takes every bound parameter, in bind order, as its positional arguments.
// Comments are dropped: drivers may count a '?' inside them.
OdbcStatement odbcStatement(const QString& sql, const Params& params);

// A parameter value in the form the binding takes: Unicode text, int, qlonglong, bool,
// double, QDateTime or bytes; NULL as a null of that type (text when nothing tells).
// NULL only where the caller asks for it (isNullInput); a null QString goes as ''.
QVariant odbcBindValue(const QVariant& value);
// A value going in as NULL: QVariant(), a null of a type (QVariant(QMetaType::fromType<
// QString>())) and an invalid date or time, which have no empty form. A null QString or
// QByteArray is an empty text or empty bytes, as on the embedded server.
bool isNullInput(const QVariant& value);
// The same value with a null text or null bytes made empty; anything else as it is.
QVariant inputValue(const QVariant& value);
// NULL as it comes back (fetched columns, outputs, a converted value): a null variant and
// the null text, bytes and dates.
bool isNullValue(const QVariant& value);

// "{CALL name(?,?,...)}". Throws DbError for a name that is not a plain procedure name.
QString odbcCallText(const QString& procedure, qsizetype parameterCount);

// The type a result column gets from its ODBC SQL type (SQL_BIT -> bool, numeric -> double,
// datetime -> QDateTime, ...); the type Qt reported when the SQL type says nothing.
QMetaType odbcColumnType(int sqlType, QMetaType reported);
// A value in the given type (a fetched value in its column's, a parameter in its declared
// one); NULL becomes a null of that type.
QVariant odbcConvert(const QVariant& value, QMetaType type);

// One diagnostic record of a failed call.
struct OdbcDiagnostic {
    QString sqlState;
    int nativeCode = 0;
    QString message;
};

// Driver message texts that mean the link to the server is gone or never came up.
const QStringList& odbcConnectionFailureTexts();
bool isOdbcTimeoutState(const QString& sqlState);

// The DbError for a failed call: the driver's messages as they came (distinct records joined
// by a blank), the first native code that is not zero, and a connection failure for SQLSTATE
// class 08 or a connection message. A time-out is never a connection failure.
DbError odbcError(const QList<OdbcDiagnostic>& records, const QString& statement = {});

// The first code that is not zero in a list such as "20009;0".
int firstNativeCode(const QString& codes);

// Opening failed: always a connection failure. The codes may be a list ("20009;0").
// The password is cut out of the text should a driver ever echo it.
DbError odbcOpenError(const QString& message, const QString& nativeCodes, const QString& password);

}  // namespace db
