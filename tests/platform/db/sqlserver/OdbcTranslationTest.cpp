#include "platform/db/sqlserver/OdbcTranslation.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Port 1435 differs from the 1433 that is filled in when a text names no port, so a port lost in
// parsing shows up in the result.
const char* const kProgramText =
    "Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=b2b;"
    "Initial Catalog=TESVIRA;Data Source=10.0.0.5,1435;Password=gizli;"
    "Application Name=120.001.t2.v1.0.0.1";

// Both values are pasted in raw, so a password with ';' must bring its own ADO quotes, as in "a;b"
// with the quotes included. The extra text is appended straight after the application name and
// therefore has to start with ';'. The two-argument arg() replaces both places in one pass, so a
// '%2' inside the data source would stay as it is.
QString ado(const QString& dataSource, const QString& password, const QString& extra = {}) {
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;"
                          "User ID=b2b;Initial Catalog=TESVIRA;Data Source=%1;Password=%2;"
                          "Application Name=B2B")
               .arg(dataSource, password) +
           extra;
}

// Odbc SQL type codes as the driver reports them.
constexpr int kSqlBit = -7, kSqlTinyInt = -6, kSqlBigInt = -5, kSqlNumeric = 2, kSqlInteger = 4,
              kSqlTypeTimestamp = 93, kSqlTypeDate = 91, kSqlWVarChar = -9, kSqlGuid = -11;

}  // namespace

// The driver name selects the dialect. FreeTDS, given by name or as the path of libtdsodbc.so,
// gets Server and Port as separate keys, while the Microsoft drivers get "Server=host,port".
// Without a port and without an instance name 1433 is filled in; an instance name alone gets no
// port, and an explicit port replaces the instance.
TEST(OdbcConnectInfo, TranslatesTheProgramsTextForEachDriver) {
    struct Case {
        const char* what;
        QString ado;
        QString driver;
        QString expected;
    };
    // The FreeTDS rows expect these two keys at the very end; the Microsoft rows must not have
    // them.
    const QString tail = QStringLiteral("TDS_Version=7.3;ClientCharset=UTF-8;");
    // Quoting differs by driver. The password a;b}c becomes {a;b}c} for FreeTDS, which leaves the
    // inner '}' single, while a;b}c{ becomes {a;b}}c{} for the Microsoft driver, which doubles it.
    // FreeTDS needs braces for a ';', a leading '{' or blanks at the edges, but p}w{ goes out
    // bare. ADO quotes are removed before any of this is decided.
    const QList<Case> cases = {
        {"main connection, FreeTDS by name", QString::fromLatin1(kProgramText), "FreeTDS",
         "DRIVER={FreeTDS};Server=10.0.0.5;Port=1435;Database=TESVIRA;UID=b2b;PWD=gizli;"
         "APP=120.001.t2.v1.0.0.1;" + tail},
        {"FreeTDS as a library path", QString::fromLatin1(kProgramText),
         "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so",
         "DRIVER={/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so};Server=10.0.0.5;Port=1435;"
         "Database=TESVIRA;UID=b2b;PWD=gizli;APP=120.001.t2.v1.0.0.1;" + tail},
        {"ERP text without a port", ado("erp-sunucu", "x1"), "FreeTDS",
         "DRIVER={FreeTDS};Server=erp-sunucu;Port=1433;Database=TESVIRA;UID=b2b;PWD=x1;APP=B2B;" + tail},
        {"named instance, FreeTDS", ado("SRV\\SQLEXPRESS", "x1"), "FreeTDS",
         "DRIVER={FreeTDS};Server=SRV\\SQLEXPRESS;Database=TESVIRA;UID=b2b;PWD=x1;APP=B2B;" + tail},
        {"instance and port: the port wins", ado("SRV\\SQLEXPRESS,1500", "x1"), "FreeTDS",
         "DRIVER={FreeTDS};Server=SRV;Port=1500;Database=TESVIRA;UID=b2b;PWD=x1;APP=B2B;" + tail},
        {"tcp: prefix and (local)", ado("tcp:(local),1433", "x1"), "FreeTDS",
         "DRIVER={FreeTDS};Server=localhost;Port=1433;Database=TESVIRA;UID=b2b;PWD=x1;APP=B2B;" + tail},
        {"Microsoft driver", QString::fromLatin1(kProgramText), "ODBC Driver 18 for SQL Server",
         "DRIVER={ODBC Driver 18 for SQL Server};Server=10.0.0.5,1435;Database=TESVIRA;UID=b2b;"
         "PWD=gizli;APP=120.001.t2.v1.0.0.1;"},
        {"Microsoft driver, default port and certificate options",
         ado("srv", "x1", ";Encrypt=no;Trust Server Certificate=True"), "ODBC Driver 18 for SQL Server",
         "DRIVER={ODBC Driver 18 for SQL Server};Server=srv,1433;Database=TESVIRA;UID=b2b;PWD=x1;"
         "APP=B2B;Encrypt=no;TrustServerCertificate=yes;"},
        {"Microsoft driver, named instance", ado("SRV\\SQLEXPRESS", "x1"), "SQL Server",
         "DRIVER={SQL Server};Server=SRV\\SQLEXPRESS;Database=TESVIRA;UID=b2b;PWD=x1;APP=B2B;"},
        {"FreeTDS braces ';' and a leading '{' but never doubles '}'", ado("srv", "\"a;b}c\""),
         "FreeTDS",
         "DRIVER={FreeTDS};Server=srv;Port=1433;Database=TESVIRA;UID=b2b;PWD={a;b}c};APP=B2B;" + tail},
        {"FreeTDS leaves a lone '}' unbraced", ado("srv", "p}w{"), "FreeTDS",
         "DRIVER={FreeTDS};Server=srv;Port=1433;Database=TESVIRA;UID=b2b;PWD=p}w{;APP=B2B;" + tail},
        {"FreeTDS braces a value starting with '{'", ado("srv", "{x"), "FreeTDS",
         "DRIVER={FreeTDS};Server=srv;Port=1433;Database=TESVIRA;UID=b2b;PWD={{x};APP=B2B;" + tail},
        {"Microsoft driver doubles '}' inside braces", ado("srv", "\"a;b}c{\""), "ODBC Driver 17 for SQL Server",
         "DRIVER={ODBC Driver 17 for SQL Server};Server=srv,1433;Database=TESVIRA;UID=b2b;"
         "PWD={a;b}}c{};APP=B2B;"},
        {"blanks at the edges of a password are kept", ado("srv", "' pw '"), "FreeTDS",
         "DRIVER={FreeTDS};Server=srv;Port=1433;Database=TESVIRA;UID=b2b;PWD={ pw };APP=B2B;" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(odbcConnectInfo(c.ado, c.driver).connectionString, c.expected);
    }
}

// The password is returned as the plain secret a;b, with neither the ADO quotes it was written in
// nor the braces the connection string puts around it.
TEST(OdbcConnectInfo, KeepsThePasswordAndTheLoginTimeOut) {
    const OdbcConnectInfo plain = odbcConnectInfo(ado("srv", "\"a;b\""), "FreeTDS");
    EXPECT_EQ(plain.password, "a;b");
    // Without a Connect Timeout in the text the default constant applies; the next check shows
    // that a value in the text, here 2, replaces it.
    EXPECT_EQ(plain.loginTimeout, kOdbcLoginTimeout);
    EXPECT_EQ(odbcConnectInfo(ado("srv", "x", ";Connect Timeout=2"), "FreeTDS").loginTimeout, 2);
}

// A text that cannot be turned into a usable connection string must throw a DbError flagged as a
// connection failure, so callers handle it like a server they cannot reach. The message must not
// give away the password.
TEST(OdbcConnectInfo, RejectsWhatCannotBeSentWithoutShowingThePassword) {
    struct Case {
        const char* what;
        QString ado;
        QString driver;
    };
    // 70000 is numeric but lies above 65535, the highest TCP port. The '};' row follows from
    // FreeTDS not doubling '}': {Si};fre123} would end after Si and leave the rest as a stray key.
    // An empty data source or driver name is refused too, not replaced by a default.
    const QList<Case> cases = {
        {"port is not a number", ado("srv,14x3", "Sifre123"), "FreeTDS"},
        {"port out of range", ado("srv,70000", "Sifre123"), "FreeTDS"},
        {"no server", ado("", "Sifre123"), "FreeTDS"},
        {"'};' cannot be braced for FreeTDS", ado("srv", "\"Si};fre123\""), "FreeTDS"},
        {"no driver", ado("srv", "Sifre123"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            odbcConnectInfo(c.ado, c.driver);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test through gtest.
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isConnectionFailure());
            // "fre123" is the part that both Sifre123 and Si};fre123 contain, so one check covers
            // each row, even if a message quoted only the piece after the ';'.
            EXPECT_FALSE(e.message().contains("fre123")) << e.message().toStdString();
        }
    }
    // The Microsoft driver can carry the same password.
    EXPECT_NO_THROW(odbcConnectInfo(ado("srv", "\"Si};fre123\""), "ODBC Driver 18 for SQL Server"));
}

TEST(OdbcStatement, TurnsNamedParametersIntoMarkersInOrderOfAppearance) {
    struct Case {
        const char* what;
        QString sql;
        Params params;
        QString expectedSql;
        QList<QVariant> expectedValues;
    };
    const QVariant nullText{QMetaType::fromType<QString>()};
    const QList<Case> cases = {
        {"names case-insensitive, order of the text",
         "SELECT * FROM tb_sepet WHERE cari_kodu=:CARIKOD AND terminal_no=:TerminalNo",
         {{"TERMINALNO", 2}, {"carikod", "120.001"}},
         "SELECT * FROM tb_sepet WHERE cari_kodu=? AND terminal_no=?",
         {"120.001", 2}},
        {"a name used twice binds twice", "UPDATE t SET a=:K WHERE b=:k OR c=:K", {{"K", "x"}},
         "UPDATE t SET a=? WHERE b=? OR c=?", {"x", "x", "x"}},
        {"a missing name binds NULL", "SELECT * FROM t WHERE a=:A AND b=:KILIT", {{"A", 1}},
         "SELECT * FROM t WHERE a=? AND b=?", {1, nullText}},
        {"a null text binds empty, a null variant NULL", "EXEC ap_SepetDelete :CARIKOD,:PLASIYERKODU,:NOT",
         {{"CARIKOD", "120.001"}, {"PLASIYERKODU", QString()}, {"NOT", QVariant()}},
         "EXEC ap_SepetDelete ?,?,?", {"120.001", QString(""), nullText}},
        {"literals, quoted names and comments are left alone",
         "SELECT ':X', [a:b] FROM t -- :Y don't\nWHERE k=:K /* :Z */", {{"K", 5}, {"X", 1}},
         "SELECT ':X', [a:b] FROM t  \nWHERE k=?  ", {5}},
        {"EXEC with markers binds by position of the text",
         "EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH",
         {{"SONTARIH", 3}, {"CARKODS", 1}, {"ILKTARIH", 2}},
         "EXEC ap_MSiparisBak ?,?,?", {1, 2, 3}},
        {"EXEC continued on a second line", "EXEC ap_SiparisKaydetDepo :CARIKOD,\n:SEVKTIPI",
         {{"CARIKOD", "c"}, {"SEVKTIPI", 1}}, "EXEC ap_SiparisKaydetDepo ?,\n?", {"c", 1}},
        {"bare EXEC takes the parameters in bind order", "EXEC ap_LoginKontrol",
         {{"GIRISKODU", "120.001"}, {"PASS", "d41d8"}, {"TERMINALNO", 2}, {"ISPLASIYER", false},
          {"ISKONTROL", true}},
         "EXEC ap_LoginKontrol ?,?,?,?,?", {"120.001", "d41d8", 2, false, true}},
        {"bare exec with owner and trailing blank", "exec dbo.ap_SiparisDetayKalem ", {{"NO", 7}},
         "exec dbo.ap_SiparisDetayKalem ?", {7}},
        {"EXEC without arguments and without parameters", "EXEC ap_Marka", {}, "EXEC ap_Marka", {}},
        {"EXEC with literal arguments takes nothing more", "EXEC ap_X 'a'", {{"A", 1}},
         "EXEC ap_X 'a'", {}},
        {"a statement without markers ignores the parameters", "SELECT 1", {{"A", 1}}, "SELECT 1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OdbcStatement s = odbcStatement(c.sql, c.params);
        EXPECT_EQ(s.sql, c.expectedSql);
        ASSERT_EQ(s.values.size(), c.expectedValues.size());
        for (qsizetype i = 0; i < s.values.size(); ++i) {
            EXPECT_EQ(s.values[i].metaType(), c.expectedValues[i].metaType()) << "value " << i;
            EXPECT_EQ(isNullValue(s.values[i]), isNullValue(c.expectedValues[i])) << "value " << i;
            EXPECT_EQ(s.values[i], c.expectedValues[i]) << "value " << i;
        }
    }
}

TEST(OdbcBindValue, GivesEachValueAKindTheDriverBinds) {
    struct Case {
        const char* what;
        QVariant in;
        QMetaType type;
        bool null;
        QVariant out;
    };
    const QDate day(2024, 3, 5);
    const QList<Case> cases = {
        {"no value is a text NULL", QVariant(), QMetaType::fromType<QString>(), true, {}},
        {"a null of the text type is NULL", QVariant(QMetaType::fromType<QString>()), QMetaType::fromType<QString>(),
         true, {}},
        {"null text is an empty text", QVariant(QString()), QMetaType::fromType<QString>(), false, QString("")},
        {"empty text is not NULL", QVariant(QString("")), QMetaType::fromType<QString>(), false, QString("")},
        {"Unicode text", QString("Şişli İğne"), QMetaType::fromType<QString>(), false, QString("Şişli İğne")},
        {"bit", true, QMetaType::fromType<bool>(), false, true},
        {"int", 42, QMetaType::fromType<int>(), false, 42},
        {"unsigned widens", QVariant(4000000000u), QMetaType::fromType<qlonglong>(), false, qlonglong(4000000000u)},
        {"float widens", QVariant(1.5f), QMetaType::fromType<double>(), false, 1.5},
        {"typed NULL keeps its kind", QVariant(QMetaType::fromType<int>()), QMetaType::fromType<int>(), true, {}},
        {"date becomes midnight", day, QMetaType::fromType<QDateTime>(), false, day.startOfDay()},
        {"null date is a date-time NULL", QDate(), QMetaType::fromType<QDateTime>(), true, {}},
        {"time travels as text", QTime(14, 30, 5), QMetaType::fromType<QString>(), false, QString("14:30:05.000")},
        {"bytes", QByteArray("\x01\x02", 2), QMetaType::fromType<QByteArray>(), false, QByteArray("\x01\x02", 2)},
        {"null bytes are empty bytes", QByteArray(), QMetaType::fromType<QByteArray>(), false, QByteArray("")},
        {"a null of the bytes type is NULL", QVariant(QMetaType::fromType<QByteArray>()),
         QMetaType::fromType<QByteArray>(), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant v = odbcBindValue(c.in);
        EXPECT_EQ(v.metaType(), c.type);
        EXPECT_EQ(isNullValue(v), c.null);
        if (!c.null) {
            EXPECT_EQ(v, c.out);
        }
    }
}

// Four parameters give ap_Sepet(?,?,?,?), and zero drops the parentheses altogether instead of
// leaving an empty pair.
TEST(OdbcCallText, NamesTheProcedureWithOneMarkerPerParameter) {
    EXPECT_EQ(odbcCallText("ap_Sepet", 4), "{CALL ap_Sepet(?,?,?,?)}");
    EXPECT_EQ(odbcCallText("dbo.ap_OdemeIstekKaydet", 1), "{CALL dbo.ap_OdemeIstekKaydet(?)}");
    EXPECT_EQ(odbcCallText("ap_Marka", 0), "{CALL ap_Marka}");
    // The name is put into the call text as it is and cannot be sent as a marker. Text that would
    // close the {CALL} escape early must therefore throw, as must an empty name; an owner prefix
    // such as dbo. is accepted.
    EXPECT_THROW(odbcCallText("ap_Sepet(1)}; DROP TABLE tb_sepet --", 0), DbError);
    EXPECT_THROW(odbcCallText("", 0), DbError);
}

// Conversion takes two steps: odbcColumnType picks the column's type from the SQL type code, with
// Qt's reported type as the fallback, and odbcConvert then brings each fetched value to that type.
// Both are checked together, since the type found in the first step is the input of the second.
TEST(OdbcColumns, ConvertValuesByTheirSqlType) {
    struct Case {
        const char* what;
        int sqlType;
        QMetaType reported;
        QVariant fetched;
        QMetaType type;
        QVariant value;  // invalid = a null of the type
    };
    // The 997 milliseconds must survive the conversion; a step that cut the value to whole seconds
    // would fail the datetime row.
    const QDateTime when(QDate(2024, 1, 31), QTime(23, 59, 58, 997));
    // The reported type is overruled where it is misleading: a bit arrives as int or uint but must
    // become bool, and a tinyint arrives as uint but must become int. The bigint value 2^40 does
    // not fit 32 bits. Code -155 has no mapping, so the column keeps the QByteArray that Qt
    // reported.
    const QList<Case> cases = {
        {"bit is bool", kSqlBit, QMetaType::fromType<int>(), 1, QMetaType::fromType<bool>(), true},
        {"bit zero", kSqlBit, QMetaType::fromType<uint>(), 0u, QMetaType::fromType<bool>(), false},
        {"null bit", kSqlBit, QMetaType::fromType<int>(), QVariant(), QMetaType::fromType<bool>(), {}},
        {"numeric is double", kSqlNumeric, QMetaType::fromType<double>(), 12.25, QMetaType::fromType<double>(), 12.25},
        {"tinyint is int", kSqlTinyInt, QMetaType::fromType<uint>(), 7u, QMetaType::fromType<int>(), 7},
        {"int", kSqlInteger, QMetaType::fromType<int>(), -3, QMetaType::fromType<int>(), -3},
        {"bigint", kSqlBigInt, QMetaType::fromType<qlonglong>(), qlonglong(1) << 40,
         QMetaType::fromType<qlonglong>(), qlonglong(1) << 40},
        {"datetime", kSqlTypeTimestamp, QMetaType::fromType<QDateTime>(), when, QMetaType::fromType<QDateTime>(), when},
        {"date", kSqlTypeDate, QMetaType::fromType<QDate>(), QDate(2024, 2, 1), QMetaType::fromType<QDate>(), QDate(2024, 2, 1)},
        {"Unicode text", kSqlWVarChar, QMetaType::fromType<QString>(), QString("Çağrı"), QMetaType::fromType<QString>(), QString("Çağrı")},
        {"null text", kSqlWVarChar, QMetaType::fromType<QString>(), QVariant(), QMetaType::fromType<QString>(), {}},
        {"guid as text", kSqlGuid, QMetaType::fromType<QString>(), QString("6F9619FF-8B86-D011-B42D-00C04FC964FF"),
         QMetaType::fromType<QString>(), QString("6F9619FF-8B86-D011-B42D-00C04FC964FF")},
        {"unknown type keeps Qt's", -155, QMetaType::fromType<QByteArray>(), QByteArray("x"),
         QMetaType::fromType<QByteArray>(), QByteArray("x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QMetaType type = odbcColumnType(c.sqlType, c.reported);
        EXPECT_EQ(type, c.type);
        const QVariant v = odbcConvert(c.fetched, type);
        // Checked before the null test because a NULL must carry the column's type too; a null bit
        // is a null bool, not an untyped variant.
        EXPECT_EQ(v.metaType(), c.type);
        if (c.value.isValid()) {
            EXPECT_EQ(v, c.value);
        } else {
            EXPECT_TRUE(isNullValue(v));
        }
    }
}

TEST(OdbcError, ClassifiesDiagnosticsAndKeepsTheirText) {
    struct Case {
        const char* what;
        QList<OdbcDiagnostic> records;
        QString message;
        int code;
        bool connection;
        bool busy = false;
    };
    const QList<Case> cases = {
        {"link failure by SQLSTATE",
         {{"08S01", 0, "[FreeTDS][SQL Server]Communication link failure"}},
         "[FreeTDS][SQL Server]Communication link failure", 0, true},
        {"server error: records joined, first code",
         {{"42S02", 208, "[FreeTDS][SQL Server]Invalid object name 'tb_yok'."},
          {"42000", 8180, "[FreeTDS][SQL Server]Statement(s) could not be prepared."}},
         "[FreeTDS][SQL Server]Invalid object name 'tb_yok'. [FreeTDS][SQL Server]Statement(s) could not be prepared.",
         208, false},
        {"procedure message in Turkish kept exactly",
         {{"42000", 50000, "[FreeTDS][SQL Server]Bu sipariş kilitli, işlem yapılamaz."}},
         "[FreeTDS][SQL Server]Bu sipariş kilitli, işlem yapılamaz.", 50000, false},
        {"query time-out is not a connection failure",
         {{"HYT00", 0, "[Microsoft][ODBC Driver 17 for SQL Server]Query timeout expired"}},
         "[Microsoft][ODBC Driver 17 for SQL Server]Query timeout expired", 0, false},
        {"FreeTDS time-out that names the connection",
         {{"HYT00", 20003, "[FreeTDS][SQL Server]Adaptive Server connection timed out"}},
         "[FreeTDS][SQL Server]Adaptive Server connection timed out", 20003, false},
        {"read failure reported as information",
         {{"01000", 20004, "[FreeTDS][SQL Server]Read from the server failed"},
          {"HY000", 0, "[FreeTDS][SQL Server]Unknown error"}},
         "[FreeTDS][SQL Server]Read from the server failed [FreeTDS][SQL Server]Unknown error", 20004, true},
        {"write failure by text", {{"HY000", 20006, "[FreeTDS][SQL Server]Write to the server failed"}},
         "[FreeTDS][SQL Server]Write to the server failed", 20006, true},
        {"TCP provider message of the Microsoft driver",
         {{"HY000", 10054, "[Microsoft][ODBC Driver 17 for SQL Server]TCP Provider: An existing connection was forcibly closed by the remote host."}},
         "[Microsoft][ODBC Driver 17 for SQL Server]TCP Provider: An existing connection was forcibly closed by the remote host.",
         10054, true},
        {"repeated record shown once",
         {{"23000", 2627, "Violation of PRIMARY KEY constraint 'PK_tb_sepet'."},
          {"23000", 2627, "Violation of PRIMARY KEY constraint 'PK_tb_sepet'."}},
         "Violation of PRIMARY KEY constraint 'PK_tb_sepet'.", 2627, false},
        {"lock time-out is busy",
         {{"HY000", 1222, "[FreeTDS][SQL Server]Lock request time out period exceeded."}},
         "[FreeTDS][SQL Server]Lock request time out period exceeded.", 1222, false, true},
        {"deadlock victim is busy, also behind another record",
         {{"01000", 3621, "The statement has been terminated."},
          {"40001", 1205, "Transaction (Process ID 57) was deadlocked on lock resources with another process and "
                          "has been chosen as the deadlock victim. Rerun the transaction."}},
         "The statement has been terminated. Transaction (Process ID 57) was deadlocked on lock resources with "
         "another process and has been chosen as the deadlock victim. Rerun the transaction.",
         3621, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DbError e = odbcError(c.records, "SELECT 1");
        EXPECT_EQ(e.message(), c.message);
        EXPECT_EQ(e.code(), c.code);
        EXPECT_EQ(e.isConnectionFailure(), c.connection);
        EXPECT_EQ(e.isBusy(), c.busy);
        EXPECT_EQ(e.statement(), "SELECT 1");
    }
    for (const QString& text : odbcConnectionFailureTexts()) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(odbcError({{"HY000", 1, "[drv]" + text + " (detail)"}}).isConnectionFailure());
    }
}

// A failed open counts as a connection failure whatever its code, even for a login the server
// refused. The native codes arrive as one text separated by ';', and the first that is not zero is
// used: "18456;0" gives 18456 and "0;20009" gives 20009.
TEST(OdbcOpenError, IsAlwaysAConnectionFailureAndNeverShowsThePassword) {
    const DbError login = odbcOpenError(
        "[FreeTDS][SQL Server]Login failed for user 'b2b'. (Gizli;Sifre)", "18456;0", "Gizli;Sifre");
    EXPECT_TRUE(login.isConnectionFailure());
    EXPECT_EQ(login.code(), 18456);
    // The password contains a ';' itself and must be masked as a whole, not piece by piece. The
    // refused case below does not contain its password, so that message has to come through
    // unchanged.
    EXPECT_EQ(login.message(), "[FreeTDS][SQL Server]Login failed for user 'b2b'. (***)");
    const DbError refused = odbcOpenError(
        "[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist", "0;20009", "abc");
    EXPECT_EQ(refused.code(), 20009);
    EXPECT_EQ(refused.message(),
              "[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist");
}
