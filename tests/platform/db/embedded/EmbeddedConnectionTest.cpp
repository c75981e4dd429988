#include "BlankDatabase.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace db;

namespace {

using EmbeddedConnectionTest = BlankDatabase;

// Row 7 fills every column and row 8 only k and b, so one result shows both the typed values and
// the nulls. A column's type comes from its declaration and must hold although row 8 has no value
// there.
TEST_F(EmbeddedConnectionTest, StoresAndReadsEveryValueKindByDeclaredType) {
    c.execute("CREATE TABLE tb_tipler (k INT, b BIT, d DATETIME, g DATE, f FLOAT, m MONEY, "
              "big BIGINT, s NVARCHAR(40) COLLATE NOCASE, blob IMAGE)");
    c.execute("CREATE VIEW vw_tipler AS SELECT k, b, d, s FROM tb_tipler");
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 5, 9, 42));
    // The explicit length of 3 is needed because the first byte is zero; without it the array
    // would end at that byte and be empty.
    const QByteArray bytes("\x00\x01\xff", 3);
    // Some values are chosen to stress the mapping: 1 << 40 does not fit in 32 bits, the integer
    // 10 goes into a MONEY column and must come back as a double, and the text has letters outside
    // ASCII.
    EXPECT_EQ(c.execute("INSERT INTO tb_tipler VALUES (:K, :B, :D, :G, :F, :M, :BIG, :S, :BLOB)",
                        {{"K", 7}, {"B", true}, {"D", when}, {"G", QDate(2024, 3, 1)}, {"F", 2.5},
                         {"M", 10}, {"BIG", qlonglong(1) << 40}, {"S", QStringLiteral("Dişli Şaft")},
                         {"BLOB", bytes}}),
              1);
    c.execute("INSERT INTO tb_tipler (k, b) VALUES (:K, :B)", {{"K", 8}, {"B", false}});

    const DataSet t = c.query("SELECT * FROM tb_tipler ORDER BY k");
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.value(0, "k").typeId(), QMetaType::Int);
    EXPECT_EQ(t.value(0, "b"), QVariant(true));
    EXPECT_EQ(t.value(1, "b"), QVariant(false));
    EXPECT_EQ(t.value(0, "d"), QVariant(when));
    // A DATE column is read as a QDateTime at midnight, not as a QDate, so callers handle both
    // date types alike.
    EXPECT_EQ(t.value(0, "g"), QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0))));
    EXPECT_EQ(t.value(0, "f"), QVariant(2.5));
    EXPECT_EQ(t.value(0, "m").typeId(), QMetaType::Double);
    EXPECT_EQ(t.value(0, "big"), QVariant(qlonglong(1) << 40));
    EXPECT_EQ(t.value(0, "s"), QVariant(QStringLiteral("Dişli Şaft")));
    EXPECT_EQ(t.value(0, "blob"), QVariant(bytes));
    EXPECT_TRUE(t.value(1, "d").isNull());
    EXPECT_TRUE(t.value(1, "s").isNull());
    EXPECT_EQ(t.columnType(t.columnIndex("b")), QMetaType::fromType<bool>());
    EXPECT_EQ(t.columnType(t.columnIndex("d")), QMetaType::fromType<QDateTime>());
    EXPECT_EQ(t.columnType(t.columnIndex("s")), QMetaType::fromType<QString>());

    // The declared types are followed through a view; expressions go by their values.
    const DataSet v = c.query("SELECT b, d, k * 2 AS iki, s || '!' AS unlem, 1.5 AS bucuk, "
                              "d || '' AS metin FROM vw_tipler WHERE k = 7");
    EXPECT_EQ(v.value(0, "b"), QVariant(true));
    EXPECT_EQ(v.value(0, "d"), QVariant(when));
    // k * 2 has no declared type, so the type follows the value: 7 * 2 = 14 is reported as int,
    // for the cell and for the column.
    EXPECT_EQ(v.value(0, "iki"), QVariant(14));
    EXPECT_EQ(v.value(0, "unlem").toString(), QStringLiteral("Dişli Şaft!"));
    EXPECT_EQ(v.value(0, "bucuk"), QVariant(1.5));
    EXPECT_EQ(v.columnType(v.columnIndex("iki")), QMetaType::fromType<int>());
    // The one stored text of a date-time: local time with milliseconds; dates at midnight.
    EXPECT_EQ(v.value(0, "metin").toString(), "2024-02-29 13:05:09.042");
    // Appending '' turns the column into an expression without a declared type, so the stored text
    // itself comes back instead of a converted date-time.
    EXPECT_EQ(c.query("SELECT g || '' FROM tb_tipler WHERE k = 7").value(0, 0).toString(),
              "2024-03-01 00:00:00.000");
    // A UTC value is stored as the same moment in local time.
    c.execute("UPDATE tb_tipler SET d = :D WHERE k = 8", {{"D", when.toUTC()}});
    // QDateTime compares moments, so the UTC value that was bound and the local one that is read
    // are equal when no offset was lost on the way.
    EXPECT_EQ(c.query("SELECT d FROM tb_tipler WHERE k = 8").value(0, 0).toDateTime(), when);
    // Equality on a date-time parameter matches the stored value.
    EXPECT_EQ(c.query("SELECT k FROM tb_tipler WHERE d = :D AND g = :G",
                      {{"D", when}, {"G", QDate(2024, 3, 1)}}).rowCount(),
              1);
}

TEST_F(EmbeddedConnectionTest, ManyRowsEachKeepTheirOwnValues) {
    // Repeated and distinct texts and dates side by side, past the point where the reader
    // stops sharing the texts of a column that rarely repeats.
    c.execute("CREATE TABLE tb_cok (no INT, kod NVARCHAR(20), marka NVARCHAR(20), tarih DATETIME)");
    // The recursion tests i before adding one, so it yields 0 to 1199, which is 1200 rows. kod is
    // different in each row, marka repeats seven texts with a NULL at every hundredth row, and
    // tarih cycles through ten values. Row 8, for example, gets 'K8', 'MARKA 1' and 2024-01-04
    // 08:30:00.000.
    c.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1199) "
              "INSERT INTO tb_cok SELECT i, 'K' || i, CASE WHEN i % 100 = 0 THEN NULL ELSE 'MARKA ' || (i % 7) END, "
              "printf('2024-01-%02d 08:30:00.%03d', 1 + i % 5, i % 2) FROM n");
    for (int round = 0; round < 2; ++round) {  // the second run reuses the cached statement
        const DataSet d = c.query("SELECT no, kod, marka, tarih FROM tb_cok ORDER BY no");
        // Asserted before the loop, because the loop reads rows by index up to 1199.
        ASSERT_EQ(d.rowCount(), 1200);
        for (int i = 0; i < 1200; ++i) {
            // The assertions stop at the first wrong row and print its index; a text shared with
            // the wrong row would show up here.
            ASSERT_EQ(d.value(i, 1).toString(), QStringLiteral("K%1").arg(i)) << i;
            if (i % 100 == 0)
                ASSERT_TRUE(d.value(i, 2).isNull()) << i;
            else
                ASSERT_EQ(d.value(i, 2).toString(), QStringLiteral("MARKA %1").arg(i % 7)) << i;
            ASSERT_EQ(d.value(i, 3).toDateTime(), QDateTime(QDate(2024, 1, 1 + i % 5), QTime(8, 30, 0, i % 2))) << i;
        }
    }
}

// Both spellings of CariKod are filled from the single value bound as CARIKOD, and a parameter may
// be called NOT although that is an SQL keyword. :YOK has no bound value and reads as null instead
// of raising an error.
TEST_F(EmbeddedConnectionTest, BindsParametersByNameIgnoringCaseAndMissingOnesAsNull) {
    const DataSet d = c.query("SELECT :CariKod AS a, :carikod AS b, :YOK AS c, :NOT AS d",
                              {{"CARIKOD", "120.001"}, {"not", 3}});
    EXPECT_EQ(d.value(0, "a").toString(), "120.001");
    EXPECT_EQ(d.value(0, "b").toString(), "120.001");
    EXPECT_TRUE(d.value(0, "c").isNull());
    EXPECT_EQ(d.value(0, "d"), QVariant(3));
    // The same text again (a cached statement) must not keep the earlier values.
    const DataSet again = c.query("SELECT :CariKod AS a, :carikod AS b, :YOK AS c, :NOT AS d");
    EXPECT_TRUE(again.value(0, "a").isNull());
    EXPECT_TRUE(again.value(0, "d").isNull());
}

TEST_F(EmbeddedConnectionTest, ReportsColumnsOfEmptyResultsAndRowsAffected) {
    c.execute("CREATE TABLE tb_sepet (inckeyno INTEGER PRIMARY KEY, cari_kodu NVARCHAR(35) COLLATE NOCASE, "
              "miktar FLOAT, sp_onay BIT)");
    // The condition is false for every row, yet the column names must still be there: they come
    // from the statement, not from the first row.
    const DataSet none = c.query("SELECT inckeyno, miktar FROM tb_sepet WHERE 1=0");
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_EQ(none.columns(), QStringList({"inckeyno", "miktar"}));
    for (int i = 0; i < 3; ++i)
        c.execute("INSERT INTO tb_sepet (cari_kodu, miktar) VALUES (:C, :M)", {{"C", "120.001"}, {"M", i}});
    EXPECT_EQ(c.execute("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu",
                        {{"onay", true}, {"cari_kodu", "120.001"}}),
              3);
    // Codes compare without case, as the server's collation does.
    EXPECT_EQ(c.query("SELECT * FROM tb_sepet WHERE cari_kodu = 'ABC'").rowCount(), 0);
    c.execute("INSERT INTO tb_sepet (cari_kodu) VALUES ('abc')");
    // Finds the row stored as 'abc' because the column is declared COLLATE NOCASE; the comparison
    // takes its collation from the column.
    EXPECT_EQ(c.query("SELECT * FROM tb_sepet WHERE cari_kodu = 'ABC'").rowCount(), 1);
    // Statements that change nothing report nothing, not the last statement's count.
    EXPECT_EQ(c.execute("CREATE INDEX ix_sepet ON tb_sepet(cari_kodu)"), 0);
    EXPECT_EQ(c.execute("SELECT * FROM tb_sepet"), 0);
    // query() also runs statements that return no rows; the result then has no columns at all,
    // which differs from an empty SELECT.
    const DataSet update = c.query("UPDATE tb_sepet SET miktar = 1");
    EXPECT_EQ(update.columnCount(), 0);
    // Four rows are the three from the loop plus 'abc', so the UPDATE sent through query() really
    // took effect.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM tb_sepet WHERE miktar = 1").value(0, 0), QVariant(4));
}

TEST_F(EmbeddedConnectionTest, RunsTheProgramsTsqlStatements) {
    c.execute("CREATE TABLE tb_ayarlar (VERSIYON NVARCHAR(20), PROGRAMPASSIVE BIT, BANNER_SURE INT)");
    c.execute("INSERT INTO tb_ayarlar VALUES ('1.0.0.1', 1, 15)");
    const DataSet ayar = c.query("select * from tb_ayarlar");
    EXPECT_EQ(ayar.value(0, "PROGRAMPASSIVE"), QVariant(true));
    EXPECT_EQ(ayar.value(0, "BANNER_SURE"), QVariant(15));

    // Taken as written, the doubled quotes drop NULL and apostrophe brands and keep the empty one.
    c.execute("CREATE TABLE tb_stok (STOK_KODU NVARCHAR(35), MARKA NVARCHAR(30) COLLATE NOCASE)");
    c.execute("CREATE VIEW VW_LISTE AS SELECT STOK_KODU, MARKA FROM tb_stok");
    c.execute("INSERT INTO tb_stok VALUES ('1', 'VALEO'), ('2', NULL), ('3', ''''), ('4', ''), "
              "('5', 'BOSCH'), ('6', 'VALEO')");
    // '''' is a text of one apostrophe. ISNULL turns the NULL of row 2 into that apostrophe, so
    // rows 2 and 3 both fail the <> test, while the empty text of row 4 differs from it and stays.
    // Grouping merges the two VALEO rows, and the empty text sorts first.
    const DataSet marka = c.query(
        "SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA");
    QStringList names;
    for (int r = 0; r < marka.rowCount(); ++r) names.append(marka.value(r, 0).toString());
    EXPECT_EQ(names, QStringList({"", "BOSCH", "VALEO"}));

    c.execute("CREATE TABLE TBLEVRAK (KOD NVARCHAR(35), DOSYAADI NVARCHAR(100), BILGI IMAGE)");
    c.execute("INSERT INTO TBLEVRAK VALUES ('A', 'resim.jpeg', x'01'), ('B', 'x.png', NULL), ('C', 'ab', NULL)");
    auto uzanti = [&](const char* kod) {
        // RIGHT counts characters and knows nothing of the dot, so 'resim.jpeg' gives 'peg' and
        // then PEG.
        return c.query("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD",
                       {{"KOD", kod}})
            .value(0, "UZANTI")
            .toString();
    };
    EXPECT_EQ(uzanti("A"), "PEG");
    EXPECT_EQ(uzanti("B"), "PNG");
    EXPECT_EQ(uzanti("C"), "AB");  // shorter than asked: the whole text
    // The edges of the two functions: a length of 0 must give an empty text and a length beyond
    // the end the whole text. SQLite's substr(x, -n) would return the whole text for n = 0, so
    // that case needs its own handling.
    const DataSet parts = c.query("SELECT RIGHT('abc', 0) AS r0, LEFT('abc', 2) AS l2, LEFT('abc', 9) AS l9");
    EXPECT_EQ(parts.value(0, "r0").toString(), "");
    EXPECT_EQ(parts.value(0, "l2").toString(), "ab");
    EXPECT_EQ(parts.value(0, "l9").toString(), "abc");

    c.execute("CREATE TABLE TBLCASABIT (CARI_IL NVARCHAR(30), CARI_ILCE NVARCHAR(30), N INT)");
    c.execute("INSERT INTO TBLCASABIT VALUES ('İstanbul', 'Kadıköy', 4), (NULL, 'Merkez', 5)");
    // The + between texts has to join them, since SQLite's own + would add them as numbers, while
    // MAX(N) + 1 in the same statement must remain an addition. Each group holds one row, so ORDER
    // BY N puts the row with 4 first and SONRAKI is 5.
    const DataSet adres = c.query(
        "SELECT ISNULL(dbo.TBLCASABIT.CARI_ILCE, '') + ' / ' + ISNULL(dbo.TBLCASABIT.CARI_IL, '') AS "
        "CARI_ILILCE, MAX(N) + 1 AS SONRAKI FROM dbo.TBLCASABIT WITH (NOLOCK) GROUP BY CARI_IL ORDER BY N");
    EXPECT_EQ(adres.value(0, "CARI_ILILCE").toString(), "Kadıköy / İstanbul");
    // The NULL CARI_IL becomes an empty text through ISNULL; without that the whole joined value
    // would be null.
    EXPECT_EQ(adres.value(1, "CARI_ILILCE").toString(), "Merkez / ");
    EXPECT_EQ(adres.value(0, "SONRAKI"), QVariant(5));
}

TEST_F(EmbeddedConnectionTest, ComparesDatesWithGetdateAndTheMidnightIdiom) {
    const QString now = c.query("SELECT GETDATE()").value(0, 0).toString();
    // 23 is the length of yyyy-MM-dd HH:mm:ss.zzz, the layout in which date-times are stored. Its
    // fields have fixed widths and run from year to millisecond, so ordering the texts orders the
    // moments.
    ASSERT_EQ(now.size(), 23) << now.toStdString();
    const QDateTime parsed = QDateTime::fromString(now, "yyyy-MM-dd HH:mm:ss.zzz");
    ASSERT_TRUE(parsed.isValid());
    // GETDATE() must give local time; the five seconds only absorb the delay between the two clock
    // readings.
    EXPECT_LT(qAbs(parsed.secsTo(QDateTime::currentDateTime())), 5);

    c.execute("CREATE TABLE TB_BANNER (BASLAMA_ZAMANI DATETIME, BITIS_ZAMANI DATETIME, KONUM INT)");
    const QDate today = QDate::currentDate();
    const QDateTime midnight(today, QTime(0, 0));
    auto add = [&](QDateTime from, QDateTime to, int konum) {
        c.execute("INSERT INTO TB_BANNER VALUES (:A, :B, :K)", {{"A", from}, {"B", to}, {"K", konum}});
    };
    add(midnight.addDays(-3), midnight, 1);                   // ends today: shown
    add(midnight.addDays(-3), midnight.addMSecs(-1), 1);      // ended yesterday
    add(midnight.addDays(1), midnight.addDays(2), 1);         // starts tomorrow
    add(midnight.addDays(-1), midnight.addDays(5), 2);        // other place
    // DATEDIFF counts whole days up to now and DATEADD turns that count back into a date, which
    // cuts off the time of day: 13:05 today becomes 00:00 today. An end at midnight today
    // therefore still passes, and one a millisecond earlier does not.
    const QString sql = "SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() \n"
                        "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM";
    EXPECT_EQ(c.query(sql, {{"KONUM", 1}}).value(0, 0), QVariant(1));
    EXPECT_EQ(c.query(sql, {{"KONUM", 2}}).value(0, 0), QVariant(1));
}

TEST_F(EmbeddedConnectionTest, FailuresKeepSqlitesTextAndTheStatement) {
    const char* const statements[] = {"SELECT * FROM tb_yok", "SELECT FROM WHERE", "SELECT yok()"};
    const char* const messages[] = {"no such table: tb_yok", "near \"FROM\": syntax error",
                                    "no such function: yok"};
    // The two arrays run in parallel: statements[i] must fail with messages[i].
    for (int i = 0; i < 3; ++i) {
        try {
            c.query(statements[i]);
            ADD_FAILURE() << statements[i];
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), messages[i]);
            EXPECT_EQ(e.statement(), statements[i]);
            // A faulty statement must not look like a lost connection, so that callers can tell
            // the two apart.
            EXPECT_FALSE(e.isConnectionFailure());
        }
    }
    // An untranslatable construct is refused, not run in some other form.
    c.execute("CREATE TABLE t (a INT)");
    c.execute("INSERT INTO t VALUES (1), (2)");
    EXPECT_THROW(c.query("SELECT TOP 50 PERCENT a FROM t"), DbError);
    EXPECT_THROW(c.execute("DELETE FROM t WHERE a = CONVERT(int, '1')"), DbError);
    // Both rows are still there, so the refused DELETE removed nothing, not even the row with a =
    // 1 that it was aimed at.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM t").value(0, 0), QVariant(2));
}

TEST_F(EmbeddedConnectionTest, TimesOutALongStatementAndStaysUsable) {
    // The recursion has no stopping condition and no value is below 0, so the count never finishes
    // by itself and only the limit passed to query() can end it.
    const QString slow = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                         "SELECT COUNT(*) FROM n WHERE i < 0";
    try {
        c.query(slow, {}, 1);
        ADD_FAILURE() << "no time-out";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "Query timeout expired");
        EXPECT_EQ(e.statement(), slow);
        EXPECT_FALSE(e.isConnectionFailure());
    }
    // Interrupting one statement must not leave the connection in a state that also stops the next
    // one.
    EXPECT_EQ(c.query("SELECT 1").value(0, 0), QVariant(1));
}

TEST_F(EmbeddedConnectionTest, TransactionsCommitAndRollBackAndOthersSeeOnlyCommittedRows) {
    c.execute("CREATE TABLE tb_siparis (siparis_no INTEGER PRIMARY KEY, onaylanmis NVARCHAR(1))");
    auto other = open();
    auto count = [](Connection& x) { return x.query("SELECT COUNT(*) FROM tb_siparis").value(0, 0).toInt(); };

    EXPECT_FALSE(c.inTransaction());
    c.begin();
    EXPECT_TRUE(c.inTransaction());
    c.execute("INSERT INTO tb_siparis (onaylanmis) VALUES ('H')");
    EXPECT_EQ(count(c), 1);
    // The open write transaction neither shows its row to the other connection nor makes that
    // connection's read fail.
    EXPECT_EQ(count(*other), 0);
    c.rollback();
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(count(c), 0);

    c.begin();
    c.execute("INSERT INTO tb_siparis (onaylanmis) VALUES ('E')");
    c.commit();
    // The same second connection sees the row on its next query, so its earlier count has not left
    // it holding an old snapshot.
    EXPECT_EQ(count(*other), 1);
    // Rolling back with nothing open is harmless (the error path of a transfer does it).
    EXPECT_NO_THROW(c.rollback());
    // Unlike rollback(), commit() with no open transaction is an error: the caller believes that
    // work was saved.
    EXPECT_THROW(c.commit(), DbError);
}

TEST_F(EmbeddedConnectionTest, ReaderThreadsWithTheirOwnConnectionsWorkBesideTheWriter) {
    c.execute("CREATE TABLE TB_FOOTER (ID INTEGER PRIMARY KEY, METIN NVARCHAR(50))");
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::atomic<int> reads{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        // The lambdas capture the counters and the flag by reference, so all threads must be
        // joined before this test returns. DbError is caught inside the thread because an
        // exception that leaves a std::thread ends the whole program.
        readers.emplace_back([&] {
            try {
                // Opened inside the thread, so that no connection is shared between threads.
                auto mine = open();
                int last = 0;
                while (!stop) {
                    const int n = mine->query("SELECT COUNT(*) FROM TB_FOOTER").value(0, 0).toInt();
                    if (n < last) ++failures;  // committed rows never disappear
                    last = n;
                    ++reads;
                }
            } catch (const DbError&) {
                ++failures;
            }
        });
    }
    for (int i = 0; i < 200; ++i)
        c.execute("INSERT INTO TB_FOOTER (METIN) VALUES (:M)", {{"M", QString::number(i)}});
    while (reads < 30) std::this_thread::yield();
    // Set only after at least 30 reads in total; otherwise the writer could finish before the
    // readers had checked anything.
    stop = true;
    for (auto& r : readers) r.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM TB_FOOTER").value(0, 0), QVariant(200));
}

TEST_F(EmbeddedConnectionTest, ALostFileOrAClosedConnectionIsAConnectionFailure) {
    c.execute("CREATE TABLE t (a INT)");
    connection->close();
    try {
        c.query("SELECT 1");
        ADD_FAILURE() << "closed connection answered";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnectionFailure());
        // Our own text, told as the SQL Server backend tells it.
        EXPECT_EQ(e.message(), "Veritabanı bağlantısı açık değil");
    }
    c.open(EmbeddedFixture::connectionString());
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM t").value(0, 0), QVariant(0));

    ASSERT_TRUE(QFile::remove(path()));
    try {
        c.query("SELECT COUNT(*) FROM t");
        ADD_FAILURE() << "the removed file answered";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isConnectionFailure());
        EXPECT_TRUE(e.message().contains(path())) << e.message().toStdString();
    }
    EXPECT_FALSE(c.isOpen());
}

TEST_F(EmbeddedConnectionTest, KnowsItsApplicationName) {
    EXPECT_EQ(c.query("SELECT APP_NAME()").value(0, 0).toString(), "test");
    // Opened while c is still in use: the name belongs to each connection, not to the process.
    auto banner = open("banner");
    EXPECT_EQ(banner->query("SELECT APP_NAME()").value(0, 0).toString(), "banner");
}

}  // namespace
