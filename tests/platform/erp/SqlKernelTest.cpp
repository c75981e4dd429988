// The SQL-backed ERP kernel on the embedded server: the sales orders it writes and how the
// order screens read them back, numbering by series, the caller's transaction, the short
// table names of ERP queries, the print, and the failure every step can be made to give.

#include "EmbeddedFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlQuote.h"
#include "platform/db/Transaction.h"
#include "platform/erp/SqlKernel.h"
#include "platform/report/Report.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace erp;

namespace {

// GoogleTest builds a new fixture object for each test. The tests hand its connection to a kernel,
// save through the kernel's documents and read the tables back by plain SQL, so the kernel's own
// getters are not the only witness.
class SqlKernelTest : public ::testing::Test {
protected:
    SqlKernelTest() {
        // Runs after the members below are initialised, so the server can be asked. Tests index up
        // to stok[2] and need three rows here. The price filter keeps out a list price of 0, which
        // an unfilled field could be mistaken for.
        const db::DataSet rows =
            server.query("SELECT STOK_KODU FROM vw_liste WHERE LISTE_FIAT > 0 ORDER BY STOK_KODU LIMIT 3");
        for (int i = 0; i < rows.rowCount(); ++i) stok << rows.text(i, 0);
    }

    SessionParams params(int branch = 0) {
        SessionParams p;
        p.companyDatabase = "DEMO";
        p.databaseUser = "TEMELSET";
        p.erpUser = "NETSIS";
        p.branch = branch;
        return p;
    }

    // A two-line sales order of 120.001 with the given number (empty: the ERP numbers it).
    std::unique_ptr<Document> order(Kernel& kernel, Session& session, const QString& number) {
        auto doc = kernel.newDocument(session, DocumentKind::SalesOrder);
        Header& h = doc->header();
        h.set(HeaderField::DocumentNumber, number);
        h.set(HeaderField::Customer, "120.001");
        h.set(HeaderField::Date, QDate(2026, 12, 1));
        h.set(HeaderField::Representative, "P01");
        h.set(HeaderField::Description, "4711");
        // The index picks the column of TBLFATUEK, here ACIK3 and then ACIK14; an index not set,
        // such as 1, stays NULL.
        h.setExtraDescription(3, "BVAR");
        h.setExtraDescription(14, "NAKLİYE YAZILACAK");
        Line& a = doc->newLine(stok[0]);
        a.set(LineField::Quantity, 4);
        a.set(LineField::GrossPrice, 100.0);
        // Discounts chain, they do not add up: 100 x 0.90 x 0.95 = 85.5 net a piece and 342 for
        // four, where 15 % at once would give 85 and 340.
        a.set(LineField::Discount1, 10);
        a.set(LineField::Discount2, 5);
        a.set(LineField::VatRate, 20);
        a.set(LineField::Warehouse, 3);
        a.set(LineField::Text, "acil");
        Line& b = doc->newLine(stok[1]);
        b.set(LineField::Quantity, 2);
        b.set(LineField::GrossPrice, 50.0);
        b.set(LineField::VatRate, 10);
        return doc;
    }

    int count(const QString& sql) { return int(server.query(sql).integer(0, 0)); }
    // An order from order() adds 4 here: one row in TBLSIPAMAS, two in TBLSIPATRA and one in
    // TBLFATUEK. Tests compare with a count taken before, since the demo data has orders of its
    // own.
    int erpRows() {
        return count(
            "SELECT (SELECT COUNT(*) FROM TBLSIPAMAS) + (SELECT COUNT(*) FROM TBLSIPATRA)"
            " + (SELECT COUNT(*) FROM TBLFATUEK)");
    }

    // Must stay ahead of c: members are initialised in the order of declaration, and c binds to
    // this server's connection.
    EmbeddedFixture server;
    db::Connection& c = server.connection();
    QStringList stok;
};

TEST_F(SqlKernelTest, SavedSalesOrderIsWhatTheOrderScreensFilterOn) {
    SqlKernel kernel(c);
    auto session = kernel.openSession(params(0));
    auto doc = order(kernel, *session, "A00000000000007");
    doc->save();
    EXPECT_EQ(doc->header().documentNumber(), "A00000000000007");

    const db::DataSet m = server.query(
        "SELECT FTIRSIP, CARI_KODU, ACIKLAMA, PLA_KODU, SUBE_KODU, BRUTTUTAR, SAT_ISKT, KDV,"
        " GENELTOPLAM, KAYITYAPANKUL FROM TBLSIPAMAS WHERE FATIRS_NO = 'A00000000000007'");
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.text(0, "FTIRSIP"), "6");
    EXPECT_EQ(m.text(0, "CARI_KODU"), "120.001");
    EXPECT_EQ(m.text(0, "ACIKLAMA"), "4711");
    EXPECT_EQ(m.text(0, "PLA_KODU"), "P01");
    EXPECT_EQ(m.text(0, "KAYITYAPANKUL"), "NETSIS");
    // 4 x 100 less 10 % and 5 % = 342 at 20 %; 2 x 50 = 100 at 10 %.
    EXPECT_DOUBLE_EQ(m.real(0, "BRUTTUTAR"), 500.0);
    EXPECT_NEAR(m.real(0, "SAT_ISKT"), 58.0, 1e-9);
    EXPECT_NEAR(m.real(0, "KDV"), 342 * 0.2 + 10, 1e-9);
    EXPECT_NEAR(m.real(0, "GENELTOPLAM"), 442 + 78.4, 1e-9);

    const db::DataSet t = server.query(
        "SELECT STOK_KODU, STHAR_GCMIK, STHAR_NF, STHAR_BF, STHAR_HTUR, STHAR_GCKOD,"
        " STHAR_ACIKLAMA, STHAR_CARIKOD, STRA_SIPKONT, DEPO_KODU, STHAR_SATISK, STHAR_KDV, EKALAN1"
        " FROM TBLSIPATRA WHERE FISNO = 'A00000000000007' ORDER BY STRA_SIPKONT");
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(t.text(0, "STOK_KODU"), stok[0]);
    EXPECT_EQ(t.integer(0, "STRA_SIPKONT"), 1);
    EXPECT_EQ(t.integer(1, "STRA_SIPKONT"), 2);
    EXPECT_NEAR(t.real(0, "STHAR_NF"), 85.5, 1e-9);
    EXPECT_EQ(t.text(0, "STHAR_HTUR"), "H");
    EXPECT_EQ(t.text(0, "STHAR_GCKOD"), "C");
    EXPECT_EQ(t.text(0, "STHAR_ACIKLAMA"), "120.001");
    EXPECT_EQ(t.text(0, "STHAR_CARIKOD"), "120.001");
    EXPECT_EQ(t.integer(0, "DEPO_KODU"), 3);
    // The ERP keeps the first discount as rate / 100000; the net price is of the percent.
    EXPECT_NEAR(t.real(0, "STHAR_SATISK"), 0.0001, 1e-12);
    EXPECT_EQ(t.text(0, "EKALAN1"), "acil");

    const db::DataSet ek = server.query(
        "SELECT ACIK3, ACIK14, ACIK1 FROM TBLFATUEK WHERE FATIRSNO = 'A00000000000007'"
        " AND CKOD = '120.001' AND FKOD = '6'");
    ASSERT_EQ(ek.rowCount(), 1);
    EXPECT_EQ(ek.text(0, 0), "BVAR");
    EXPECT_EQ(ek.text(0, 1), "NAKLİYE YAZILACAK");
    EXPECT_TRUE(ek.value(0, 2).isNull());

    // The order-number check of the dispatch note and the open lines of an order, as those
    // screens ask them.
    EXPECT_EQ(server
                  .query("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'",
                         {{"BELGENO", "A00000000000007"}})
                  .text(0, 0),
              "120.001");
    const db::DataSet open = server.query(
        "SELECT TBLSIPATRA.*,TBLSIPAMAS.TIPI,TBLSIPAMAS.ACIKLAMA,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK FROM "
        "TBLSIPAMAS,"
        "VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') AND "
        "(ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND "
        "(TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR "
        "(STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF "
        "<> "
        "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND "
        "(TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( "
        "ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (TBLSIPATRA.FISNO=:FISNO) ORDER BY TBLSIPATRA.FISNO,"
        "TBLSIPATRA.STRA_SIPKONT",
        {{"SUBE_KODU", 0}, {"FISNO", "A00000000000007"}});
    ASSERT_EQ(open.rowCount(), 2);
    EXPECT_DOUBLE_EQ(open.real(0, "KALANMIK"), 4);
    EXPECT_EQ(open.text(0, "ACIKLAMA"), "4711");
}

TEST_F(SqlKernelTest, NumbersFollowTheirSeries) {
    server.execute(
        "INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH) VALUES"
        " ('A00000000000041', '6', '120.001', '2026-01-01'),"
        " ('A0000000000005X', '6', '120.001', '2026-01-01'),"  // not a number of the series
        " ('A00000000000900', '7', '320.001', '2026-01-01'),"  // a purchase order
        " ('B00000000000003', '6', '120.001', '2026-01-01')");
    SqlKernel kernel(c);
    auto session = kernel.openSession(params());
    auto doc = kernel.newDocument(*session, DocumentKind::SalesOrder);
    EXPECT_EQ(doc->nextNumber("A"), "A00000000000042");
    EXPECT_EQ(doc->nextNumber("B"), "B00000000000004");
    EXPECT_EQ(doc->nextNumber("C"), "C00000000000001");
    EXPECT_EQ(doc->nextNumber("B2B"), "B2B000000000312");  // after the demo orders

    // Left empty, the save numbers the document itself, and the header tells the number.
    auto unnumbered = order(kernel, *session, "");
    unnumbered->save();
    EXPECT_EQ(unnumbered->header().documentNumber(), "000000000000001");
    auto next = order(kernel, *session, "");
    next->save();
    EXPECT_EQ(next->header().documentNumber(), "000000000000002");
}

// Three phases: a save rolled back with the caller's transaction, a save without one, and two
// failing saves within a transaction that is still committed at the end.
TEST_F(SqlKernelTest, SaveIsPartOfTheCallersTransactionAndUndoesItselfOnFailure) {
    SqlKernel kernel(c);
    EXPECT_TRUE(kernel.savesInCallerTransaction());
    auto session = kernel.openSession(params());
    const int before = erpRows();
    {
        db::Transaction tx(c);
        order(kernel, *session, "T00000000000001")->save();
        EXPECT_EQ(erpRows(), before + 4);
    }  // rolled back
    EXPECT_EQ(erpRows(), before);

    // Outside a transaction the save keeps its document at once, as an ERP does.
    order(kernel, *session, "T00000000000001")->save();
    EXPECT_EQ(erpRows(), before + 4);

    // A save that fails on the way keeps nothing of its own, and the caller's work stays.
    db::Transaction tx(c);
    server.execute(
        "UPDATE tb_siparis SET siparis_yanit = 'kept' WHERE siparis_no = (SELECT MIN(siparis_no) FROM tb_siparis)");
    auto duplicate = order(kernel, *session, "T00000000000001");
    try {
        duplicate->save();
        FAIL() << "a second document under the same number was saved";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains("T00000000000001"));
    }
    server.execute("DROP TRIGGER IF EXISTS tr_fail_line");
    // Only the second line is refused. In SQLite, RAISE(ABORT) undoes the failing statement alone
    // and keeps the transaction open, so whatever the save wrote before must be taken back by the
    // save itself.
    server.execute(
        "CREATE TRIGGER tr_fail_line BEFORE INSERT ON TBLSIPATRA WHEN NEW.STRA_SIPKONT = 2"
        " BEGIN SELECT RAISE(ABORT, 'line refused'); END");
    auto halfway = order(kernel, *session, "T00000000000002");
    try {
        halfway->save();
        FAIL() << "the refused line was saved";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains("line refused"));
    }
    EXPECT_EQ(halfway->header().documentNumber(), "T00000000000002");
    EXPECT_EQ(erpRows(), before + 4);
    // The failed saves undid only their own work: the caller's update is still there, and its
    // transaction can be committed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_siparis WHERE siparis_yanit = 'kept'"), 1);
    tx.commit();
}

TEST_F(SqlKernelTest, DocumentsRefuseWhatTheErpWouldRefuse) {
    SqlKernel kernel(c);
    auto session = kernel.openSession(params());
    auto expectError = [](auto&& f, const char* what) {
        try {
            f();
            ADD_FAILURE() << what;
        } catch (const Error&) {
        }
    };
    auto doc = kernel.newDocument(*session, DocumentKind::SalesOrder);
    expectError([&] { doc->newLine("NO-SUCH-STOCK"); }, "a line for an unknown stock");
    expectError([&] { doc->save(); }, "a document without customer and lines");
    doc->header().set(HeaderField::Customer, "999.999");
    doc->newLine(stok[0]).set(LineField::Quantity, 1);
    expectError([&] { doc->save(); }, "a document of an unknown customer");
    doc->header().set(HeaderField::Customer, "120.001");
    doc->newLine(stok[1]);
    expectError([&] { doc->save(); }, "a line without quantity");
    expectError([&] { doc->header().set(HeaderField::DocumentNumber, "A000000000000001"); }, "a 16-character number");
    expectError([&] { doc->conditionLine(0); }, "condition lines without conditions");
    expectError([&] { doc->line(5); }, "a line that does not exist");
    expectError([&] { doc->line(0).set(LineField::StockCode, stok[2]); }, "a line changing its stock");

    session->close();
    expectError([&] { doc->save(); }, "a save after the session closed");
    expectError([&] { kernel.newQuery(*session); }, "a query on a closed session");
    auto other = kernel.openSession(params());
    kernel.release();
    expectError([&] { kernel.newQuery(*other); }, "a query after the kernel's release");
    SessionParams noUser = params();
    noUser.erpUser.clear();
    expectError([&] { SqlKernel(c).openSession(noUser); }, "a session without an ERP user");
}

TEST_F(SqlKernelTest, ConditionPricingGivesPaymentDaysOfTheCustomer) {
    server.execute("UPDATE TB_CARISABIT SET VADE = 45 WHERE CARI_KOD = '120.001'");
    SqlKernel kernel(c);
    auto session = kernel.openSession(params());
    auto doc = kernel.newDocument(*session, DocumentKind::SalesOrder);
    doc->header().set(HeaderField::Customer, "120.001");
    doc->header().set(HeaderField::Date, QDate(2026, 12, 1));
    doc->prepareConditions();
    doc->applyConditions();
    doc->newLine(stok[0]).set(LineField::Quantity, 1);
    Line& l = doc->conditionLine(0);
    EXPECT_EQ(l.value(LineField::PaymentDays).toInt(), 45);
    EXPECT_EQ(l.value(LineField::DueDate).toDate(), QDate(2027, 1, 15));
    const double list =
        server.query("SELECT LISTE_FIAT FROM vw_liste WHERE STOK_KODU = :s", {{"s", stok[0]}}).real(0, 0);
    EXPECT_DOUBLE_EQ(l.value(LineField::ListPrice).toDouble(), list);
    doc->save();
    EXPECT_EQ(count("SELECT STHAR_ODEGUN FROM TBLSIPATRA WHERE FISNO = '000000000000001'"), 45);
}

TEST_F(SqlKernelTest, QueriesRunOnTheErpTablesByTheirShortNames) {
    SqlKernel kernel(c);
    auto session = kernel.openSession(params());
    order(kernel, *session, "Q00000000000001")->save();
    auto q = kernel.newQuery(*session);
    // SIPATRA becomes TBLSIPATRA before the statement runs, while the STHAR_ columns stay as they
    // are. Only one of the order's two lines has this stock.
    q->execute(
        "UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = 'Q00000000000001' AND STOK_KODU = " +
        SqlQuote(stok[0]) + " AND STRA_SIPKONT = '1'AND STHAR_ACIKLAMA = '120.001' AND STHAR_GCKOD = 'C'");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = 'Q00000000000001' AND STHAR_HTUR = 'K'"), 1);
    server.execute("INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (7, 'E')");
    // The stored row says E, because H would also come from the fallback of ISNULL.
    const db::DataSet flag = q->open("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =7");
    EXPECT_EQ(flag.text(0, "C_YEDEK16"), "E");
    try {
        q->open("SELECT NO_SUCH_COLUMN FROM SIPAMAS");
        FAIL() << "a bad statement ran";
    } catch (const Error& e) {
        EXPECT_FALSE(e.text().isEmpty());
    }
}

// A table name counts as a whole word in upper or lower case, also after dbo. and as a column's
// qualifier, and TBL goes in front of it. A name behind an alias such as t., inside either kind of
// quotes, already prefixed, or only the start of a longer word is left alone.
TEST(ErpTableNames, ReplacesOnlyTableNames) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"UPDATE SIPATRA SET X = 1", "UPDATE TBLSIPATRA SET X = 1"},
        {"update sipatra set x=1", "update TBLsipatra set x=1"},
        {"SELECT * FROM dbo.STHAR", "SELECT * FROM dbo.TBLSTHAR"},
        {"SELECT SIPATRA.STOK_KODU FROM SIPATRA", "SELECT TBLSIPATRA.STOK_KODU FROM TBLSIPATRA"},
        {"SELECT t.STHAR FROM TBLSIPATRA t", "SELECT t.STHAR FROM TBLSIPATRA t"},
        {"SELECT 'SIPATRA', \"SIPATRA\" FROM TBLSIPAMAS", "SELECT 'SIPATRA', \"SIPATRA\" FROM TBLSIPAMAS"},
        {"SELECT STHAR_SIPNUM FROM STHARX", "SELECT STHAR_SIPNUM FROM STHARX"},
    };
    for (const auto& c : cases) EXPECT_EQ(withErpTableNames(c.in), QString(c.out)) << c.in;
}

TEST_F(SqlKernelTest, PrintRendersTheSavedDocument) {
    int pages = 0;
    QString shownTitle;
    SqlKernelOptions options;
    options.output = [&](report::Report& r, const QString& title) {
        pages = r.pageCount();
        shownTitle = title;
    };
    SqlKernel kernel(c, options);
    auto session = kernel.openSession(params());
    order(kernel, *session, "P00000000000001")->save();
    kernel.newPrintJob(*session)->print(DocumentKind::SalesOrder, "P00000000000001", "120.001");
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(shownTitle, "Sipariş P00000000000001");
    // The number alone does not find the document: the same number with another customer is an
    // error.
    EXPECT_THROW(kernel.newPrintJob(*session)->print(DocumentKind::SalesOrder, "P00000000000001", "120.002"), Error);
}

// Each step fails with the injected text at its own operation, and only at the call named.
TEST_F(SqlKernelTest, EveryStepCanBeMadeToFail) {
    const struct {
        Step step;
        int occurrence;
    } cases[] = {{Step::Kernel, 1}, {Step::Session, 1},        {Step::Number, 1},     {Step::Query, 1},
                 {Step::Query, 2},  {Step::Execute, 1},        {Step::Document, 1},   {Step::Option, 1},
                 {Step::Option, 2}, {Step::Conditions, 1},     {Step::Conditions, 2}, {Step::Header, 2},
                 {Step::Header, 3}, {Step::Line, 2},           {Step::Line, 3},       {Step::Line, 4},
                 {Step::Save, 1},   {Step::DocumentNumber, 1}, {Step::Print, 1},      {Step::Print, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.step));
        SqlKernelOptions options;
        options.faults.step = k.step;
        options.faults.occurrence = k.occurrence;
        options.faults.text = "ERP said no";
        options.output = [](report::Report&, const QString&) {};
        QList<Step> seen;
        options.faults.beforeStep = [&](Step s) { seen << s; };
        const int before = erpRows();
        bool failed = false;
        try {
            auto kernel = sqlKernelFactory([this]() -> db::Connection& { return c; }, options)();
            auto session = kernel->openSession(params());
            auto doc = kernel->newDocument(*session, DocumentKind::SalesOrder);
            doc->setOption(DocumentOption::AutoPricing, false);
            doc->option(DocumentOption::AutoPricing);
            doc->nextNumber("F");
            doc->header().set(HeaderField::DocumentNumber, "F00000000000001");
            doc->header().set(HeaderField::Customer, "120.001");
            doc->header().value(HeaderField::Customer);
            doc->prepareConditions();
            doc->applyConditions();
            doc->newLine(stok[0]).set(LineField::Quantity, 1);
            doc->conditionLine(0).value(LineField::DueDate);
            auto q = kernel->newQuery(*session);
            q->open("SELECT 1");
            q->execute("UPDATE TBLSFATUPRM SET C_YEDEK16 = C_YEDEK16");
            doc->save();
            doc->header().documentNumber();
            kernel->newPrintJob(*session)->print(DocumentKind::SalesOrder, "F00000000000001", "120.001");
        } catch (const Error& e) {
            failed = true;
            EXPECT_EQ(e.text(), "ERP said no");
            EXPECT_EQ(seen.last(), k.step);
            EXPECT_EQ(seen.count(k.step), k.occurrence);
        }
        EXPECT_TRUE(failed);
        // Everything up to the save writes nothing; the save and what follows keep the document.
        const bool saved = k.step == Step::DocumentNumber || k.step == Step::Print;
        EXPECT_EQ(erpRows(), before + (saved ? 3 : 0));
        server.execute("DELETE FROM TBLSIPATRA WHERE FISNO = 'F00000000000001'");
        server.execute("DELETE FROM TBLSIPAMAS WHERE FATIRS_NO = 'F00000000000001'");
        server.execute("DELETE FROM TBLFATUEK WHERE FATIRSNO = 'F00000000000001'");
    }
}

}  // namespace
