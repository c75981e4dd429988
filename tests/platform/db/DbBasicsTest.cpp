#include "platform/db/ConnectionString.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Params.h"
#include "platform/db/PositionalExec.h"
#include "platform/db/ProcedureCommand.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/SqlQuote.h"
#include "platform/db/Transaction.h"
#include "ScriptedConnection.h"

#include <gtest/gtest.h>

using namespace db;

TEST(Params, NamesAreCaseInsensitiveAndKeepBindOrder) {
    // The leading colon is not part of the stored name, and a lookup may have it or leave it out.
    Params p{{"CARIKOD", "120.001"}, {":TerminalNo", 3}};
    // Setting a name that is already there replaces its value in place: two entries plus these two
    // calls make three, and the first spelling, CARIKOD, stays at index 0.
    p.set("carikod", "120.002").set("ISPLASIYER", true);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p.nameAt(0), "CARIKOD");
    EXPECT_EQ(p.value("CariKod").toString(), "120.002");
    EXPECT_EQ(p.nameAt(1), "TerminalNo");
    EXPECT_EQ(p.value(":terminalno").toInt(), 3);
    EXPECT_FALSE(p.contains("PASS"));
    // An absent name reads as a null value and does not throw, so contains is what tells it from a
    // bound NULL.
    EXPECT_TRUE(p.value("PASS").isNull());
}

TEST(DataSet, ReadsByNameFirstOccurrenceAndRejectsUnknownNames) {
    // Two columns differ in letter case alone; a read by name takes the one further left.
    DataSet d({"STOK_KODU", "ACIKLAMA", "aciklama"});
    d.appendRow({"A1", "first", "second"});
    d.appendRow({"A2", "x", "y"});
    EXPECT_EQ(d.rowCount(), 2);
    EXPECT_EQ(d.value(0, "Aciklama").toString(), "first");
    EXPECT_EQ(d.value(1, "stok_kodu").toString(), "A2");
    EXPECT_THROW(d.value(0, "STOK_ADI"), DbError);
    // A row past the end reads as null, while an unknown column name throws.
    EXPECT_TRUE(d.value(5, 0).isNull());
    DataSet copy = d;  // copies share rows but stay independent when written
    copy.appendRow({"A3", "", ""});
    EXPECT_EQ(d.rowCount(), 2);
    EXPECT_EQ(copy.rowCount(), 3);
}

TEST(SqlQuote, WritesUnicodeLiteralsWithInnerQuotesDoubled) {
    EXPECT_EQ(SqlQuote("120.001"), "N'120.001'");
    EXPECT_EQ(SqlQuote("O'Brien'"), "N'O''Brien'''");
    EXPECT_EQ(SqlQuote("ŞİĞÜÖÇ'ı"), "N'ŞİĞÜÖÇ''ı'");
    EXPECT_EQ(SqlQuote(""), "N''");
}

TEST(SqlQuote, LikeTextKeepsItsWildcardsAndTakesBracketsLiterally) {
    EXPECT_EQ(LikeBracketEscaped("%[ACİL]_50%"), "%[[]ACİL]_50%");
    EXPECT_EQ(LikeBracketEscaped("[[x"), "[[][[]x");
    EXPECT_EQ(LikeBracketEscaped("abc]"), "abc]");
    EXPECT_EQ(LikeBracketEscaped(""), "");
}

TEST(SqlLexer, KeepsLiteralsAndCommentsWhole) {
    // Colons stand in a string, a bracketed name, a line comment and a block comment; just :KOD
    // and :v2 are parameters. The line comment ends at the line break, so :KOD after it counts
    // again.
    const QString sql = "SELECT 'a:b -- x', [x:y] FROM t -- :NOTPARAM\n WHERE k=:KOD AND n=N'it''s' /* :NO */ AND v>=:v2";
    const auto tokens = tokenizeSql(sql);
    // The tokens joined again must give the input exactly, blanks and comments included, or text
    // rebuilt from tokens would differ from what was written.
    EXPECT_EQ(joinTokens(tokens), sql);
    EXPECT_EQ(sqlParameterNames(sql), QStringList({"KOD", "v2"}));
    int strings = 0;
    for (const auto& t : tokens) strings += t.kind == SqlToken::String;
    // The two are 'a:b -- x' and N'it''s': a doubled quote does not end a literal.
    EXPECT_EQ(strings, 2);
}

TEST(ConnectionString, ParsesAdoStyleTextWithQuotedValues) {
    ConnectionString cs(
        "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Initial Catalog=B2B;"
        "Data Source=10.0.0.5,1433;Password=\"a;b\"\"c\";Application Name=120.001.t2.v1.0.0.1");
    EXPECT_EQ(cs.value("user id"), "sa");
    EXPECT_EQ(cs.value("INITIAL CATALOG"), "B2B");
    EXPECT_EQ(cs.value("Data Source"), "10.0.0.5,1433");
    // Inside double quotes a semicolon does not end the value and a doubled quote stands for one,
    // so "a;b""c" reads as a;b"c.
    EXPECT_EQ(cs.value("Password"), "a;b\"c");
    EXPECT_EQ(cs.value("Application Name"), "120.001.t2.v1.0.0.1");
    EXPECT_FALSE(cs.contains("Port"));
}

TEST(ProcedureCommand, FindsParametersWithOrWithoutAt) {
    ProcedureCommand cmd("ap_OdemeIstekKaydet");
    cmd.addInput("CARIKOD", ParamType::String, "120.001").addOutput("@ODEMENO", ParamType::Integer);
    ASSERT_NE(cmd.find("odemeno"), nullptr);
    // The name is kept with its @ even when it was added without one.
    EXPECT_EQ(cmd.find("@CARIKOD")->name, "@CARIKOD");
    // find returns a pointer to the stored parameter, so a value written through it is what output
    // reads afterwards.
    cmd.find("ODEMENO")->value = 42;
    EXPECT_EQ(cmd.output("@odemeno").toInt(), 42);
    EXPECT_TRUE(cmd.output("YOK").isNull());
}

namespace {

// One cell read every typed way.
struct TypedReadCase {
    const char* name;
    QVariant cell;
    // Null for a NULL cell, but empty and not null for an empty text.
    QString text;
    // Reals round to the nearest integer: 2.5 gives 3 and -1.75 gives -2. Text is read as a
    // number, blanks around it allowed, and gives 0 when it holds none.
    qint64 integer;
    double real;
    // Numbers are true unless zero. Text is true when it says "True" or holds a number other than
    // zero, so the flag "E" reads as false and its callers have to compare the text.
    bool boolean;
    // A date without a time becomes midnight of that day; what is no date gives an invalid value.
    QDateTime dateTime;
};

// 42 milliseconds show up as .042 in the text form, so a fraction that lost its leading zero would
// be noticed.
const QDateTime kStamp(QDate(2024, 2, 29), QTime(13, 5, 9, 42));

// Each row gives one cell and the result of all five typed reads. The big integer, 1 shifted left
// by 40, does not fit 32 bits and shows that integer reads keep the full 64.
const TypedReadCase kTypedReads[] = {
    {"NULL", QVariant(), QString(), 0, 0.0, false, QDateTime()},
    {"typed NULL text", QVariant(QMetaType::fromType<QString>()), QString(), 0, 0.0, false, QDateTime()},
    {"integer", QVariant(42), "42", 42, 42.0, true, QDateTime()},
    {"zero", QVariant(0), "0", 0, 0.0, false, QDateTime()},
    {"big integer", QVariant(qlonglong(1) << 40), "1099511627776", qint64(1) << 40, 1099511627776.0, true, QDateTime()},
    {"bit set", QVariant(true), "true", 1, 1.0, true, QDateTime()},
    {"bit clear", QVariant(false), "false", 0, 0.0, false, QDateTime()},
    {"real rounds to an integer", QVariant(2.5), "2.5", 3, 2.5, true, QDateTime()},
    {"negative real", QVariant(-1.75), "-1.75", -2, -1.75, true, QDateTime()},
    {"numeric text", QVariant(QStringLiteral(" 17 ")), " 17 ", 17, 17.0, true, QDateTime()},
    {"decimal text", QVariant(QStringLiteral("3.25")), "3.25", 3, 3.25, true, QDateTime()},
    {"text true", QVariant(QStringLiteral("True")), "True", 0, 0.0, true, QDateTime()},
    {"text 1", QVariant(QStringLiteral("1")), "1", 1, 1.0, true, QDateTime()},
    {"text 0", QVariant(QStringLiteral("0")), "0", 0, 0.0, false, QDateTime()},
    {"the yes flag is no boolean here", QVariant(QStringLiteral("E")), "E", 0, 0.0, false, QDateTime()},
    {"the no flag", QVariant(QStringLiteral("H")), "H", 0, 0.0, false, QDateTime()},
    {"empty text", QVariant(QStringLiteral("")), "", 0, 0.0, false, QDateTime()},
    {"date-time", QVariant(kStamp), "2024-02-29T13:05:09.042", 0, 0.0, false, kStamp},
    {"date", QVariant(QDate(2024, 3, 1)), "2024-03-01", 0, 0.0, false, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
    {"canonical date-time text", QVariant(QStringLiteral("2024-02-29 13:05:09.042")), "2024-02-29 13:05:09.042", 0,
     0.0, false, kStamp},
    {"date-time text without fraction", QVariant(QStringLiteral("2024-02-29 13:05:09")), "2024-02-29 13:05:09", 0,
     0.0, false, QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9))},
    {"date text", QVariant(QStringLiteral("2024-03-01")), "2024-03-01", 0, 0.0, false,
     QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
    {"no date", QVariant(QStringLiteral("2024-13-45")), "2024-13-45", 0, 0.0, false, QDateTime()},
    {"bytes", QVariant(QByteArray("Dişli")), "Dişli", 0, 0.0, false, QDateTime()},
};

TEST(DataSet, TypedReadsConvertEachKindOfCellAndReadNullAsEmpty) {
    for (const TypedReadCase& c : kTypedReads) {
        SCOPED_TRACE(c.name);
        DataSet d({"ALAN"});
        d.appendRow({c.cell});
        EXPECT_EQ(d.text(0, "alan"), c.text);
        // Compared separately because QString treats a null and an empty string as equal, so the
        // line above cannot tell them apart.
        EXPECT_EQ(d.text(0, "alan").isNull(), c.text.isNull());
        EXPECT_EQ(d.integer(0, "ALAN"), c.integer);
        EXPECT_DOUBLE_EQ(d.real(0, "Alan"), c.real);
        EXPECT_EQ(d.boolean(0, "ALAN"), c.boolean);
        // Invalid date-times compare equal, so this also covers the cells that hold no date.
        EXPECT_EQ(d.dateTime(0, "ALAN"), c.dateTime);
        // By index the same.
        EXPECT_EQ(d.text(0, 0), c.text);
        EXPECT_EQ(d.integer(0, 0), c.integer);
        EXPECT_DOUBLE_EQ(d.real(0, 0), c.real);
        EXPECT_EQ(d.boolean(0, 0), c.boolean);
        EXPECT_EQ(d.dateTime(0, 0), c.dateTime);
    }
}

TEST(DataSet, TypedReadsOfAnUnknownColumnThrowAndCellsPastTheEndReadEmpty) {
    DataSet d({"STOK_KODU", "MIKTAR"});
    d.appendRow({"A1", 5});
    EXPECT_THROW(d.text(0, "STOK_ADI"), DbError);
    EXPECT_THROW(d.integer(0, "ADET"), DbError);
    EXPECT_THROW(d.real(0, "FIYAT"), DbError);
    EXPECT_THROW(d.boolean(0, "AKTIF"), DbError);
    EXPECT_THROW(d.dateTime(0, "TARIH"), DbError);
    // A missing row is not a misspelt field: it reads as NULL.
    EXPECT_TRUE(d.text(3, "STOK_KODU").isNull());
    EXPECT_EQ(d.integer(3, "MIKTAR"), 0);
    // A column index past the end also reads as empty; it is the unknown name that throws.
    EXPECT_EQ(d.integer(0, 9), 0);
    EXPECT_EQ(d.integer(0, "miktar"), 5);
}

TEST(DataSet, ColumnsKeptAsTheirOwnTypeReadAsRowsOfVariantsDo) {
    using K = DataSet::StoredAs;
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 5, 9));
    DataSet typed({"KOD", "ADET", "BUYUK", "FIYAT", "AKTIF", "TARIH", "SERBEST"});
    typed.storeColumnsAs({K::Text, K::Int, K::BigInt, K::Real, K::Boolean, K::DateTime, K::Variant});
    const QList<QList<QVariant>> rows = {
        {"A1", 5, qlonglong(7), 2.5, true, when, QByteArray("\x01", 1)},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        // Values that do not fit their column: an integer column past int, a text in a number
        // column, a picture in a text column.
        {QByteArray("\xff", 1), qlonglong(1) << 40, qlonglong(-1), "yok", false, when.addDays(1), 3},
    };
    for (const QList<QVariant>& row : rows) {
        typed.appendTypedRow();
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row.at(c);
            switch (v.typeId()) {
            case QMetaType::UnknownType: typed.putNull(c); break;
            case QMetaType::QString: typed.putText(c, v.toString()); break;
            case QMetaType::Int:
            case QMetaType::LongLong: typed.putInteger(c, v.toLongLong()); break;
            case QMetaType::Double: typed.putReal(c, v.toDouble()); break;
            case QMetaType::Bool: typed.putBoolean(c, v.toBool()); break;
            case QMetaType::QDateTime: typed.putDateTime(c, v.toDateTime()); break;
            default: typed.put(c, v); break;
            }
        }
    }
    ASSERT_EQ(typed.rowCount(), 3);
    const DataSet copy = typed;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) {
            const QVariant v = typed.value(r, c);
            EXPECT_EQ(v, rows.at(r).at(c)) << r << "," << c;
            EXPECT_EQ(v.typeId(), rows.at(r).at(c).typeId()) << r << "," << c;
        }
    EXPECT_EQ(typed.value(0, "ADET").typeId(), QMetaType::Int);
    EXPECT_EQ(typed.value(0, "BUYUK").typeId(), QMetaType::LongLong);
    EXPECT_EQ(typed.text(0, "TARIH"), "2024-02-29T13:05:09.000");
    EXPECT_EQ(typed.integer(2, "ADET"), qlonglong(1) << 40);

    // A cell read in place says its kind; the same for rows of variants.
    DataSet variants({"KOD", "FIYAT", "TARIH"});
    variants.appendRow({"A1", 2.5, when});
    for (const DataSet* d : {&typed, &variants}) {
        EXPECT_EQ(d->cell(0, 0).kind, DataSet::CellKind::Text);
        EXPECT_EQ(*d->cell(0, 0).text, "A1");
        EXPECT_EQ(d->cell(0, d->columnIndex("FIYAT")).kind, DataSet::CellKind::Real);
        EXPECT_EQ(d->cell(0, d->columnIndex("FIYAT")).real, 2.5);
        EXPECT_EQ(*d->cell(0, d->columnIndex("TARIH")).dateTime, when);
        EXPECT_EQ(d->cell(5, 0).kind, DataSet::CellKind::Null);
    }
    EXPECT_EQ(typed.cell(1, 0).kind, DataSet::CellKind::Null);
    EXPECT_EQ(typed.cell(0, 4).kind, DataSet::CellKind::Boolean);
    EXPECT_EQ(typed.cell(0, 6).kind, DataSet::CellKind::Other);

    // Rows appended by the cell builder after typed rows; the copy keeps what it had.
    typed.appendRow({"B2", 1});
    ASSERT_EQ(typed.rowCount(), 4);
    EXPECT_EQ(typed.value(0, "KOD"), QVariant("A1"));
    EXPECT_EQ(typed.value(3, "KOD"), QVariant("B2"));
    EXPECT_EQ(typed.value(3, "ADET"), QVariant(1));
    EXPECT_TRUE(typed.value(3, "FIYAT").isNull());
    EXPECT_EQ(copy.rowCount(), 3);
    EXPECT_EQ(copy.value(2, "FIYAT"), QVariant("yok"));
}

}  // namespace

namespace {

// The calls a recording connection saw, one word each, with the statement texts.
QStringList transactionCalls(const ScriptedConnection& c) {
    QStringList out;
    for (const auto& call : c.calls()) {
        switch (call.kind) {
        case ScriptedConnection::Call::Begin: out.append("BEGIN"); break;
        case ScriptedConnection::Call::Commit: out.append("COMMIT"); break;
        case ScriptedConnection::Call::Rollback: out.append("ROLLBACK"); break;
        // Savepoint statements arrive here too, as ordinary statement texts, because the nested
        // units send them through the connection like other SQL.
        default: out.append(call.sql); break;
        }
    }
    return out;
}

// The first unit opens the real transaction and units inside it become savepoints. The expected
// record is BEGIN, UPDATE a, SAVEPOINT, UPDATE b, RELEASE, SAVEPOINT, UPDATE c, ROLLBACK TO,
// RELEASE, COMMIT: ten calls.
TEST(Transaction, NestedUnitsBecomeSavepointsWithTheStandardStatements) {
    ScriptedConnection c;
    QString inner;
    {
        Transaction outer(c);
        c.execute("UPDATE a");
        {
            Transaction kept(c);
            c.execute("UPDATE b");
            kept.commit();
        }
        {
            // Leaves its scope without commit, so its destructor undoes UPDATE c and leaves the
            // work of the outer unit standing.
            Transaction dropped(c);
            c.execute("UPDATE c");
        }
        outer.commit();
    }
    const QStringList calls = transactionCalls(c);
    ASSERT_EQ(calls.size(), 10) << calls.join(" | ").toStdString();
    EXPECT_EQ(calls[0], "BEGIN");
    EXPECT_EQ(calls[1], "UPDATE a");
    ASSERT_TRUE(calls[2].startsWith("SAVEPOINT "));
    // "SAVEPOINT " is ten characters long; the rest is the name chosen for this unit.
    const QString first = calls[2].mid(10);
    EXPECT_EQ(calls[4], "RELEASE SAVEPOINT " + first);
    ASSERT_TRUE(calls[5].startsWith("SAVEPOINT "));
    const QString second = calls[5].mid(10);
    // The second unit gets a new name although the first savepoint has been released by then.
    EXPECT_NE(first, second);
    // ROLLBACK TO undoes the work but keeps the savepoint open, hence the RELEASE after it.
    EXPECT_EQ(calls.mid(6), QStringList({"UPDATE c", "ROLLBACK TO SAVEPOINT " + second,
                                         "RELEASE SAVEPOINT " + second, "COMMIT"}));
}

TEST(Transaction, AnInnerUnitThatCannotBeUndoneAloneRollsBackEverything) {
    ScriptedConnection c;
    // Makes the undo of the inner unit fail. Its destructor then has to fall back to a full
    // ROLLBACK without letting the error out.
    c.on("ROLLBACK TO SAVEPOINT", DbError("no such savepoint"));
    {
        Transaction outer(c);
        { Transaction inner(c); }  // its undo fails: the whole transaction goes
        EXPECT_FALSE(c.inTransaction());
    }
    const QStringList calls = transactionCalls(c);
    ASSERT_EQ(calls.size(), 4) << calls.join(" | ").toStdString();
    EXPECT_EQ(calls[0], "BEGIN");
    EXPECT_TRUE(calls[1].startsWith("SAVEPOINT "));
    EXPECT_TRUE(calls[2].startsWith("ROLLBACK TO SAVEPOINT "));
    EXPECT_EQ(calls[3], "ROLLBACK");  // once: the outer unit finds nothing left to undo
}

// A savepoint name cannot be bound as a parameter and goes into the text as it is, so anything but
// a plain identifier is refused.
TEST(Connection, SavepointNamesMustBePlainNames) {
    ScriptedConnection c;
    for (const char* name : {"", "1x", "a b", "x;DROP TABLE t", "x--"})
        EXPECT_THROW(c.savepoint(QString::fromUtf8(name)), DbError) << name;
    EXPECT_NO_THROW(c.savepoint("tesvira_tx_1"));
    // One recorded statement shows that the refused names were stopped before anything was sent.
    EXPECT_EQ(c.statements(), QStringList({"SAVEPOINT tesvira_tx_1"}));
}

}  // namespace

namespace {

TEST(PositionalExec, ComposesTheCallWithPlaceholdersInArgumentOrder) {
    const PositionalExec named =
        PositionalExec("ap_CariYetkiGetir").arg("CARIKOD", "120.001").arg("TERMINALNO", 3);
    EXPECT_EQ(named.sql(), "EXEC ap_CariYetkiGetir :CARIKOD, :TERMINALNO");
    ASSERT_EQ(named.params().size(), 2);
    EXPECT_EQ(named.params().nameAt(0), "CARIKOD");
    EXPECT_EQ(named.params().valueAt(0), QVariant("120.001"));
    EXPECT_EQ(named.params().valueAt(1), QVariant(3));
    // The placeholders follow the text: each name once, in the order written.
    EXPECT_EQ(sqlParameterNames(named.sql()), QStringList({"CARIKOD", "TERMINALNO"}));

    // Unnamed arguments are called P plus their position, so the third place would have been P3
    // had it not been given the name Y.
    const PositionalExec numbered = PositionalExec("dbo.ap_X").arg(QVariant()).arg(true).arg("Y", 2.5);
    EXPECT_EQ(numbered.sql(), "EXEC dbo.ap_X :P1, :P2, :Y");
    EXPECT_TRUE(numbered.params().value("P1").isNull());
    EXPECT_EQ(numbered.params().value("P2"), QVariant(true));

    EXPECT_EQ(PositionalExec("ap_Marka").sql(), "EXEC ap_Marka");
    EXPECT_TRUE(PositionalExec("ap_Marka").params().isEmpty());
}

TEST(PositionalExec, RefusesNamesThatWouldChangeTheStatement) {
    // The procedure name becomes part of the text. A dbo. prefix is accepted, as the test above
    // shows, but another schema, a database name, blanks, punctuation or a leading digit are not.
    for (const char* name : {"", "ap_X; DROP TABLE t", "ap_X :A", "B2B.dbo.ap_X", "x.ap_X", "ap-X", "1ap"})
        EXPECT_THROW(PositionalExec(QString::fromUtf8(name)), DbError) << name;
    PositionalExec call("ap_X");
    call.arg("A", 1);
    EXPECT_THROW(call.arg("a", 2), DbError);  // bound once, it would fill both places
    EXPECT_THROW(call.arg("A B", 2), DbError);
    EXPECT_THROW(call.arg(":A2", 2), DbError);
    // A refused argument leaves the call as it was, with the first argument alone.
    EXPECT_EQ(call.sql(), "EXEC ap_X :A");
    PositionalExec clash("ap_X");
    // The name P2 is taken by hand at the first place; the unnamed argument at the second place
    // would get the same name, so it is refused.
    clash.arg("P2", 1);
    EXPECT_THROW(clash.arg(2), DbError);
}

TEST(PositionalExec, SendsTheComposedTextAndParameters) {
    ScriptedConnection c;
    c.on("ap_LoginKontrol", makeDataSet({"SONUC"}, {{0}}));
    // The values are bound in list order as P1 to P5, and the last argument reaches the connection
    // as the time-out.
    const DataSet rows = execProcedure(c, "ap_LoginKontrol", {"120.001", "digest", 3, true, false}, 60);
    EXPECT_EQ(rows.integer(0, "SONUC"), 0);
    ASSERT_EQ(c.calls().size(), 1);
    const auto& call = c.calls().first();
    EXPECT_EQ(call.kind, ScriptedConnection::Call::Query);
    EXPECT_EQ(call.sql, "EXEC ap_LoginKontrol :P1, :P2, :P3, :P4, :P5");
    EXPECT_EQ(call.timeout, 60);
    ASSERT_EQ(call.params.size(), 5);
    EXPECT_EQ(call.params.value("P3"), QVariant(3));
    EXPECT_EQ(call.params.value("P5"), QVariant(false));

    c.clearCalls();
    // execute goes through the connection's Execute call and returns a number, where execProcedure
    // above used Query and returned rows.
    EXPECT_EQ(PositionalExec("ap_Sil").arg("KOD", "A").execute(c), 0);
    EXPECT_EQ(c.calls().first().kind, ScriptedConnection::Call::Execute);
}

}  // namespace
