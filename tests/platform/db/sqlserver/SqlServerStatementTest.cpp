// Statements through Qt's ODBC driver and FreeTDS against a loopback TDS endpoint: what the
// driver puts on the wire for our bindings, and what comes back out of scripted answers.
#include "FakeTdsServer.h"
#include "platform/db/PositionalExec.h"
#include "platform/db/SqlQuote.h"
#include "platform/db/Transaction.h"
#include "platform/db/sqlserver/SqlServerConnection.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>
#include <memory>

using namespace db;
using tds::Reply;
using tds::Request;

namespace {


// Each test calls start() with a handler that plays the server, runs statements on the connection,
// and then looks at what arrived. Until start() has run the server pointer is null, so neither
// sent() nor a statement may come before it.
class SqlServerStatement : public ::testing::Test {
protected:
    // Starts the endpoint with the answers of one test and logs in to it.
    void start(tds::Server::Handler handler) {
        // The endpoint has to exist first, because its port goes into the connection text.
        server = std::make_unique<tds::Server>(std::move(handler));
        connection.open(QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;"
                                       "Auto Translate=False;User ID=b2b;Initial Catalog=TESVIRA;"
                                       "Data Source=127.0.0.1,%1;Password=x;Application Name=test")
                            .arg(server->port()));
    }

    // The first request whose SQL text (or procedure name) contains the text.
    Request sent(const QString& text) const {
        for (const Request& r : server->requests())
            if (r.statement().contains(text)) return r;
        // Returns an empty request after marking the failure, so a test that goes on to index its
        // parameters needs a size check first, as the ASSERT_EQ on params.size() does.
        ADD_FAILURE() << "nothing sent with " << text.toStdString();
        return {};
    }

    static bool is(const Request& r, const char* text) { return r.statement().contains(QLatin1String(text)); }

    std::unique_ptr<tds::Server> server;  // outlives the connection below
    SqlServerConnection connection{SqlServerOptions{tds::freeTdsDriver()}};
};

}  // namespace

// Follows a query in both directions: seven markers from six names go out with their types, and
// five typed columns come back with one full row and one row of NULLs.
TEST_F(SqlServerStatement, QuerySendsTypedParametersAndReadsTypedColumns) {
    // 10 ms is exactly three ticks of SQL Server's datetime, which counts in 1/300 s, so the value
    // returns without rounding.
    const QDateTime stamp(QDate(2024, 5, 6), QTime(7, 8, 9, 10));
    // The handler refers to the local stamp but belongs to the fixture's server, which outlives
    // the test body. It reads stamp only for the tb_stok request, which is over by then.
    start([&](const Request& r) {
        if (!is(r, "tb_stok")) return Reply();
        return Reply()
            .columns({{"STOK_KODU", tds::NVarChar}, {"ADET", tds::IntN}, {"AKTIF", tds::BitN},
                      {"FIYAT", tds::FloatN}, {"TARIH", tds::DateTimeN}})
            .row({"Ş-1", 3, true, 12.5, stamp})
            .row({QVariant(), QVariant(), QVariant(), QVariant(), QVariant()})
            .done(2);
    });
    // 6 ms is not a whole number of datetime ticks and would be rounded there; sent as datetime2
    // it arrives exactly.
    const QDateTime since(QDate(2024, 1, 2), QTime(3, 4, 5, 6));
    const DataSet d = connection.query(
        "SELECT * FROM tb_stok WHERE ACIKLAMA LIKE :ARA AND ADET > :ADET AND AKTIF = :AKTIF "
        "AND FIYAT < :FIYAT AND TARIH >= :TARIH AND KILIT = :KILIT OR ACIKLAMA = :ara",
        {{"ara", "Şiş%"}, {"ADET", 2}, {"AKTIF", true}, {"FIYAT", 99.5}, {"TARIH", since}});

    const Request r = sent("tb_stok");
    EXPECT_TRUE(r.statement().contains("ACIKLAMA LIKE @P1 AND ADET > @P2")) << r.statement().toStdString();
    // Our values start at this index, so entries the request holds before them are not mistaken
    // for bindings.
    const qsizetype a = r.firstArgument();
    ASSERT_EQ(r.params.size(), a + 7);
    // The sixth type belongs to :KILIT, which has no value and goes out as a text NULL. The
    // seventh is :ara, bound again from the same parameter as :ARA, because each marker needs its
    // own value.
    const QList<quint8> types = {tds::NVarChar, tds::IntN, tds::BitN, tds::FloatN, 0x2A /* datetime2 */,
                                 tds::NVarChar, tds::NVarChar};
    // An invalid variant stands for an expected NULL and selects the other branch in the loop.
    const QList<QVariant> values = {QString("Şiş%"), 2, true, 99.5, since, QVariant(), QString("Şiş%")};
    for (qsizetype i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.paramTypes[a + i], types[i]);
        if (values[i].isValid()) {
            EXPECT_EQ(r.params[a + i], values[i]);
        } else {
            EXPECT_TRUE(r.params[a + i].isNull());  // :KILIT is not bound: NULL
        }
    }

    ASSERT_EQ(d.rowCount(), 2);
    EXPECT_EQ(d.columns(), QStringList({"STOK_KODU", "ADET", "AKTIF", "FIYAT", "TARIH"}));
    const QList<QMetaType> columnTypes = {QMetaType::fromType<QString>(), QMetaType::fromType<int>(),
                                          QMetaType::fromType<bool>(), QMetaType::fromType<double>(),
                                          QMetaType::fromType<QDateTime>()};
    const QList<QVariant> first = {QString("Ş-1"), 3, true, 12.5, stamp};
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(d.columnType(c), columnTypes[c]);
        EXPECT_EQ(d.value(0, c), first[c]);
        // Row 1 is all NULL, yet each cell must still carry its column's type.
        EXPECT_EQ(d.value(1, c).metaType(), columnTypes[c]);
        EXPECT_TRUE(d.value(1, c).isNull());
    }
}

// The text has no names, so the bind order alone decides which value becomes which procedure
// argument. Swapping two entries of the list would call the procedure with swapped arguments.
TEST_F(SqlServerStatement, BareExecTakesTheParametersInBindOrder) {
    start([](const Request&) { return Reply(); });
    connection.query("EXEC ap_LoginKontrol", {{"GIRISKODU", "120.001"}, {"PASS", "c4ca4238"},
                                              {"TERMINALNO", 2}, {"ISPLASIYER", false}, {"ISKONTROL", true}});
    const Request r = sent("ap_LoginKontrol");
    // Each '?' of the translated text appears as a numbered @P parameter on the wire.
    EXPECT_EQ(r.statement(), "EXEC ap_LoginKontrol @P1,@P2,@P3,@P4,@P5");
    const QList<QVariant> args = r.params.mid(r.firstArgument());
    EXPECT_EQ(args, QList<QVariant>({QString("120.001"), QString("c4ca4238"), 2, false, true}));
}

TEST_F(SqlServerStatement, NullTextsArriveEmptyAndOnlyNullVariantsArriveNull) {
    start([](const Request&) { return Reply(); });
    const QList<QVariant> given = {QString(), QString(""), QVariant(), QVariant(QMetaType::fromType<QString>())};
    const QList<bool> null = {false, false, true, true};
    connection.execute("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO",
                       {{"CARIKOD", given[0]}, {"PLASIYERMI", given[1]}, {"PLASIYERKODU", given[2]},
                        {"TERMINALNO", given[3]}});
    ProcedureCommand c("ap_Sepet");
    c.addInput("CARIKOD", ParamType::String, given[0])
        .addInput("PLASIYERMI", ParamType::String, given[1])
        .addInput("PLASIYERKODU", ParamType::String, given[2])
        .addInput("TERMINALNO", ParamType::String, given[3]);
    connection.callProcedure(c);

    Request call;
    for (const Request& r : server->requests())
        if (r.kind == Request::Rpc && r.text == "ap_Sepet") call = r;
    for (const Request& r : {sent("ap_SepetDelete"), call}) {
        SCOPED_TRACE(r.text.toStdString());
        const qsizetype a = r.firstArgument();
        ASSERT_EQ(r.params.size(), a + 4);
        for (qsizetype i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.paramTypes[a + i], tds::NVarChar);
            EXPECT_EQ(r.params[a + i].isNull(), null[i]);
            if (!null[i]) {
                EXPECT_EQ(r.params[a + i].toString(), "");
            }
        }
    }
}

// With ODBC, output parameters are only filled in once the result sets have been read to the end.
// callProcedure therefore has to collect the rows first and fetch the outputs afterwards, and both
// must be there when it returns.
TEST_F(SqlServerStatement, ProcedureOutputsAreReadAfterItsRows) {
    start([](const Request& r) {
        // A procedure call arrives as the bare name, not as SQL text, hence the exact comparison.
        if (r.text != "ap_Sepet") return Reply();
        // The answer keeps the server's order: rows, return status, then output values. The
        // numbers 2 to 5 are parameter positions, since position 1 is the input CARIKOD.
        return Reply()
            .columns({{"STOK_KODU", tds::NVarChar}, {"MIKTAR", tds::FloatN}})
            .row({"A-1", 2.0})
            .row({"B-2", 5.0})
            .done(2, true, true)
            .returnStatus(0)
            .returnValue(2, "@BRUTTUTAR", tds::FloatN, 1234.5)
            .returnValue(3, "@ODEMENO", tds::IntN, 77)
            .returnValue(4, "@CARIISIM", tds::NVarChar, "Çağrı Otomotiv Ltd.")
            .returnValue(5, "@CARITEL", tds::NVarChar, QVariant())
            .doneProc();
    });
    // CARIISIM is declared with length 5, but the server returns a longer name; "Çağrı" is five
    // characters although it takes eight bytes in UTF-8, so the limit counts characters. CARITEL
    // starts as "eski" and must end as NULL, which shows that the old value does not linger.
    ProcedureCommand c("ap_Sepet");
    c.addInput("CARIKOD", ParamType::String, "120.001")
        .addOutput("BRUTTUTAR", ParamType::Float, 0, 0.0)
        .addOutput("ODEMENO", ParamType::Integer)
        .addOutput("CARIISIM", ParamType::String, 5)
        .addOutput("CARITEL", ParamType::String, 30, QString("eski"));
    const DataSet rows = connection.callProcedure(c);

    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(1, "STOK_KODU").toString(), "B-2");
    EXPECT_EQ(rows.value(1, "MIKTAR").toDouble(), 5.0);
    EXPECT_EQ(c.output("BRUTTUTAR"), QVariant(1234.5));
    EXPECT_EQ(c.output("ODEMENO"), QVariant(77));
    EXPECT_EQ(c.output("CARIISIM"), QVariant(QString("Çağrı")));  // cut to the declared length
    EXPECT_EQ(c.output("CARITEL").metaType(), QMetaType::fromType<QString>());
    EXPECT_TRUE(c.output("CARITEL").isNull());

    const Request r = sent("ap_Sepet");
    // The arguments of a procedure call start at index 0, so no firstArgument() offset is used
    // here.
    EXPECT_EQ(r.params.first(), QVariant(QString("120.001")));
    EXPECT_EQ(r.paramOutput, QList<bool>({false, true, true, true, true}));
    // An output created with a value passes it in.
    EXPECT_EQ(r.params[4], QVariant(QString("eski")));
}

// The dialect pieces the program writes into its own statements reach the server as written:
// quoted values as N'' literals with every letter intact, a LIKE value with its '[' written
// "[[]", and a null-safe comparison whose parameter is sent twice, NULL both times.
TEST_F(SqlServerStatement, UnicodeLiteralsBracketsAndNullSafeMatchesGoOutAsWritten) {
    start([](const Request& r) {
        if (is(r, "TB_ZIYARET")) return Reply().done(1);
        if (is(r, "TBLSIPAMAS")) return Reply().columns({{"CARI_KODU", tds::NVarChar}}).row({"120.002"}).done(1);
        return Reply();
    });
    const QString literal = SqlQuote("ŞİĞÜÖÇ şığüöç 'x'");
    const DataSet rows = connection.query(
        "SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND CARI_KODU = " + literal,
        {{"BELGENO", LikeBracketEscaped("SIP[1]%")}});
    EXPECT_EQ(rows.rowCount(), 1);
    const Request q = sent("TBLSIPAMAS");
    EXPECT_TRUE(q.statement().endsWith("FATIRS_NO LIKE @P1 AND CARI_KODU = N'ŞİĞÜÖÇ şığüöç ''x'''"))
        << q.statement().toStdString();
    EXPECT_EQ(q.paramTypes[q.firstArgument()], tds::NVarChar);
    EXPECT_EQ(q.params[q.firstArgument()], QVariant(QString("SIP[[]1]%")));

    EXPECT_EQ(connection.execute("UPDATE TB_ZIYARET SET notlar=:notlar WHERE cari_kod=:cari_kod "
                                 "AND (giristarih=:giristarih OR (giristarih IS NULL AND :giristarih IS NULL))",
                                 {{"notlar", "not"}, {"cari_kod", "120.001"}, {"giristarih", QDateTime()}}),
              1);
    const Request u = sent("TB_ZIYARET");
    EXPECT_TRUE(u.statement().contains("(giristarih=@P3 OR (giristarih IS NULL AND @P4 IS NULL))"))
        << u.statement().toStdString();
    const QList<QVariant> args = u.params.mid(u.firstArgument());
    ASSERT_EQ(args.size(), 4);
    EXPECT_TRUE(args[2].isNull());
    EXPECT_TRUE(args[3].isNull());
}

// A batch or trigger can answer with several counts. execute returns the first one, but has to
// read on through the remaining results, because an error may follow a count that looked like
// success.
TEST_F(SqlServerStatement, ExecuteCountsTheFirstStatementAndStillSeesLaterErrors) {
    start([](const Request& r) {
        if (is(r, "UPDATE tb_sepet")) return Reply().done(3, true).done(1);
        if (is(r, "DELETE FROM tb_sepet"))
            return Reply().done(2, true).error(547, 16, "The DELETE statement conflicted with the REFERENCE constraint.").done(0);
        return Reply();
    });
    // The answer holds the counts 3 and 1; the result is the first, not the last and not the sum
    // of 4.
    EXPECT_EQ(connection.execute("UPDATE tb_sepet SET onay = :ONAY", {{"ONAY", true}}), 3);
    try {
        // The count 2 comes before error 547, so returning at the first count would report success
        // for a failed delete.
        connection.execute("DELETE FROM tb_sepet");
        ADD_FAILURE() << "the error after the first count was lost";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), 547);
        EXPECT_FALSE(e.isConnectionFailure());
    }
}

// An error raised by a procedure is a statement error: the user's text and code 50000 pass
// through, the connection flag stays false, and the same connection goes on working.
TEST_F(SqlServerStatement, ServerErrorKeepsItsTextCodeAndStatement) {
    start([](const Request& r) {
        if (is(r, "ap_SiparisKilit")) return Reply().error(50000, 16, "Bu sipariş kilitli, işlem yapılamaz.").done(0);
        return Reply();
    });
    const QString sql = QStringLiteral("EXEC ap_SiparisKilit :SIPARISNO");
    try {
        connection.query(sql, {{"SIPARISNO", 12}});
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        // Only contains() is used, since the driver puts its own prefix before the server's text.
        EXPECT_TRUE(e.message().contains("Bu sipariş kilitli, işlem yapılamaz.")) << e.message().toStdString();
        EXPECT_EQ(e.code(), 50000);
        EXPECT_FALSE(e.isConnectionFailure());
        // The error keeps the SQL as the caller wrote it, with :SIPARISNO, not the translated text
        // with '?'.
        EXPECT_EQ(e.statement(), sql);
    }
    // The connection is still good for the next statement.
    EXPECT_NO_THROW(connection.query("SELECT 1"));
}

TEST_F(SqlServerStatement, ALockTimeOutIsABusyErrorNotAConnectionFailure) {
    start([](const Request& r) {
        if (is(r, "tb_sepet")) return Reply().error(1222, 16, "Lock request time out period exceeded.").done(0);
        return Reply();
    });
    try {
        connection.execute("UPDATE tb_sepet SET sp_onay = 1 WHERE cari_kodu = :K", {{"K", "120.001"}});
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isBusy()) << e.message().toStdString();
        EXPECT_EQ(e.code(), 1222);
        EXPECT_FALSE(e.isConnectionFailure());
    }
}

// Running out of time concerns only the one statement. The error must not be flagged as a
// connection failure, or a caller could give up a connection that still works.
TEST_F(SqlServerStatement, TimeOutCancelsTheStatementButKeepsTheConnection) {
    start([](const Request& r) {
        if (is(r, "ap_Yavas")) return Reply::hang();
        if (is(r, "ap_Hizli")) return Reply().columns({{"N", tds::IntN}}).row({1}).done(1);
        return Reply();
    });
    try {
        // The last argument is the time-out for this one call; the second call below gives none.
        connection.query("EXEC ap_Yavas", {}, 1);
        ADD_FAILURE() << "no time-out";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.isConnectionFailure()) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("timeout", Qt::CaseInsensitive)) << e.message().toStdString();
    }
    // Reading the value as well as running the query shows that the cancelled request left nothing
    // behind that could be taken for the new answer.
    EXPECT_EQ(connection.query("EXEC ap_Hizli").value(0, "N"), QVariant(1));
}

// The counterpart of the time-out test: here the server goes away in the middle of a statement, so
// the error has to carry the connection flag.
TEST_F(SqlServerStatement, LostServerIsAConnectionFailure) {
    start([](const Request& r) { return is(r, "tb_sepet") ? Reply::hangUp() : Reply(); });
    try {
        connection.query("SELECT * FROM tb_sepet");
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnectionFailure()) << e.message().toStdString();
    }
}

TEST_F(SqlServerStatement, TransactionsGoThroughTheDriver) {
    start([](const Request&) { return Reply(); });
    connection.begin();
    EXPECT_TRUE(connection.inTransaction());
    // A second begin() throws instead of nesting, and the open transaction stays usable: the
    // update and commit() below still succeed.
    EXPECT_THROW(connection.begin(), DbError);
    connection.execute("UPDATE tb_siparis SET onaylanmis = 'E'");
    connection.commit();
    EXPECT_FALSE(connection.inTransaction());
    connection.begin();
    connection.rollback();
    EXPECT_FALSE(connection.inTransaction());
    // The driver may add requests of its own when it switches back to autocommit; what
    // counts is the order around our statement.
    QStringList events;
    for (const Request& r : server->requests()) {
        // Transaction requests and our UPDATE go into one list, so their order relative to each
        // other can be checked.
        if (r.kind == Request::Transaction) events.append(r.text);
        if (is(r, "UPDATE tb_siparis")) events.append("UPDATE");
    }
    EXPECT_EQ(events.mid(0, 3), QStringList({"BEGIN", "UPDATE", "COMMIT"})) << events.join(",").toStdString();
    // The search starts after the first three events, so it finds the BEGIN of the second
    // transaction, or -1 if none was sent.
    const qsizetype again = events.indexOf("BEGIN", 3);
    ASSERT_GE(again, 0) << events.join(",").toStdString();
    // A missing ROLLBACK gives -1, which is below the index of BEGIN, so this one comparison
    // covers both absence and wrong order.
    EXPECT_GT(events.indexOf("ROLLBACK", again), again) << events.join(",").toStdString();
}

// A Transaction opened while another is active sets a savepoint instead of a second BEGIN. Its
// commit sends nothing, its rollback returns to the savepoint, and only the outer unit sends the
// real COMMIT.
TEST_F(SqlServerStatement, NestedUnitsOfWorkAreSavedTransactions) {
    start([](const Request&) { return Reply(); });
    {
        Transaction outer(connection);
        connection.execute("UPDATE tb_siparis SET onaylanmis = 'E'");
        {
            Transaction inner(connection);
            connection.execute("UPDATE tb_sepet SET sp_onay = 1");
            inner.commit();
        }
        {
            // Leaving this block without commit() is what triggers the rollback: the destructor
            // undoes the DELETE but keeps both earlier updates.
            Transaction inner(connection);
            connection.execute("DELETE FROM tb_sepet");
        }
        outer.commit();
    }
    EXPECT_FALSE(connection.inTransaction());
    QStringList events;
    for (const Request& r : server->requests()) {
        const QString text = r.statement();
        if (r.kind == Request::Transaction) events.append(r.text);
        else if (text.startsWith("SAVE TRANSACTION ")) events.append("SAVE");
        else if (text.startsWith("ROLLBACK TRANSACTION ")) events.append("ROLLBACK TO");
        else if (is(r, "UPDATE tb_siparis")) events.append("UPDATE 1");
        else if (is(r, "UPDATE tb_sepet")) events.append("UPDATE 2");
        else if (is(r, "DELETE FROM tb_sepet")) events.append("DELETE");
    }
    // The first SAVE belongs to the committed inner unit, and nothing stands between UPDATE 2 and
    // the second SAVE, because that commit sent nothing. Only eight events are compared, since the
    // driver may add its own afterwards.
    EXPECT_EQ(events.mid(0, 8), QStringList({"BEGIN", "UPDATE 1", "SAVE", "UPDATE 2", "SAVE", "DELETE",
                                             "ROLLBACK TO", "COMMIT"}))
        << events.join(",").toStdString();
    // The rollback goes back to the mark of its own unit.
    QStringList marks;
    // The third word is the name of the mark: "SAVE TRANSACTION abc" gives abc. Two saves and one
    // rollback make three entries.
    for (const Request& r : server->requests()) {
        const QString text = r.statement();
        if (text.startsWith("SAVE TRANSACTION ") || text.startsWith("ROLLBACK TRANSACTION "))
            marks.append(text.section(' ', 2, 2));
    }
    ASSERT_EQ(marks.size(), 3);
    // The names must differ within one transaction, since SQL Server would otherwise go back to
    // the latest mark of that name.
    EXPECT_NE(marks[0], marks[1]);
    EXPECT_EQ(marks[2], marks[1]);
}

// The order of the arg() calls decides the argument order, and the names do not appear in the
// statement text. The values travel as markers, so they keep their own types: text for the first,
// integer for the second.
TEST_F(SqlServerStatement, APositionalExecSendsItsArgumentsAsMarkersInOrder) {
    start([](const Request& r) {
        if (!is(r, "ap_CariYetkiGetir")) return Reply();
        return Reply().columns({{"ARAMA_YAPSIN", tds::BitN}}).row({true}).done(1);
    });
    const DataSet d =
        PositionalExec("ap_CariYetkiGetir").arg("TERMINALNO", "120.001").arg("CARIKOD", 3).query(connection);
    EXPECT_TRUE(d.boolean(0, "ARAMA_YAPSIN"));
    const Request r = sent("ap_CariYetkiGetir");
    EXPECT_TRUE(r.statement().contains("EXEC ap_CariYetkiGetir @P1, @P2")) << r.statement().toStdString();
    const qsizetype a = r.firstArgument();
    // Stops the test before the lines below index two arguments that may not be there.
    ASSERT_EQ(r.params.size(), a + 2);
    EXPECT_EQ(r.paramTypes[a], tds::NVarChar);
    EXPECT_EQ(r.params[a], QVariant(QStringLiteral("120.001")));
    EXPECT_EQ(r.paramTypes[a + 1], tds::IntN);
    EXPECT_EQ(r.params[a + 1], QVariant(3));
}

// The search's call read as a cursor: the same text and markers as a query, the rows a
// window at a time, the count after reading the rest, which the later fetches hand out;
// then the connection answers the next statement.
TEST_F(SqlServerStatement, ACursorReadsItsRowsAsFetchedAndCountsThemByReadingTheRest) {
    start([](const Request& r) {
        if (is(r, "TB_ARAMA")) return Reply().done(1);
        if (!is(r, "ap_Liste")) return Reply();
        Reply reply;
        reply.columns({{"stok_kodu", tds::NVarChar}, {"LISTE_FIAT", tds::FloatN}});
        for (int i = 0; i < 250; ++i) reply.row({QString("STK%1").arg(i, 3, 10, QChar('0')), i * 1.5});
        return reply.done(250);
    });
    const PositionalExec call = PositionalExec("ap_Liste").arg("METIN", "FREN").arg("MARKA", "");
    const std::unique_ptr<RowSource> cursor = connection.openCursor(call.sql(), call.params());
    DataSet rows;
    EXPECT_EQ(cursor->fetch(rows, 100), 100);
    EXPECT_EQ(rows.columns(), QStringList({"stok_kodu", "LISTE_FIAT"}));
    EXPECT_FALSE(cursor->atEnd());
    EXPECT_EQ(cursor->rowCount(), 250);
    EXPECT_EQ(cursor->fetch(rows, 100), 100);
    EXPECT_EQ(cursor->fetch(rows, 100), 50);
    EXPECT_TRUE(cursor->atEnd());
    ASSERT_EQ(rows.rowCount(), 250);
    EXPECT_EQ(rows.text(249, "stok_kodu"), "STK249");
    EXPECT_EQ(rows.real(101, "LISTE_FIAT"), 151.5);
    EXPECT_EQ(cursor->rowCount(), 250);
    const Request r = sent("ap_Liste");
    EXPECT_TRUE(r.statement().contains("EXEC ap_Liste @P1, @P2")) << r.statement().toStdString();

    EXPECT_EQ(connection.execute("INSERT INTO TB_ARAMA(KULLID) VALUES(:K)", {{"K", "120.001"}}), 1);
}
