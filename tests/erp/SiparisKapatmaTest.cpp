// Closing ERP order lines on the embedded server through the SQL kernel: the lines each
// mode lists, the statements a line is closed with, and that a failure stops the run with
// no line closed in one ERP table and open in the other.

#include "EmbeddedFixture.h"
#include "erp/SiparisKapatmaQueries.h"
#include "platform/db/Connection.h"
#include "platform/erp/SqlKernel.h"

#include <gtest/gtest.h>

using namespace erp;

namespace {

const QString kSiparis = "SIP000000000301";  // 120.002, branch 1, three lines, the first partly delivered

// Each test gets its own embedded server, so triggers and changed lines of one test cannot disturb
// the next.
class SiparisKapatmaTest : public ::testing::Test {
protected:
    // Session values for the kernel; branch 1 is the one kSiparis belongs to.
    SessionParams params() {
        SessionParams p;
        p.erpUser = "NETSIS";
        p.branch = 1;
        return p;
    }
    // Every line of the order gets a delivery movement, so that each has one to close.
    void everyLineDelivered() {
        // Movements the demo data already has are removed first, so that a line ends up with
        // exactly one.
        server.execute("DELETE FROM TBLSTHAR WHERE STHAR_SIPNUM = :f", {{"f", kSiparis}});
        // Order number, stock code and line number are copied from the order line, because the
        // closing statement finds movements by them together with 'C'. STHAR_SIP_TURU is left out,
        // so the new movements count as open.
        server.execute("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, "
                       "STHAR_ACIKLAMA, STHAR_SIPNUM, STRA_SIPKONT, SUBE_KODU) SELECT STOK_KODU, 'IRS1', '1', "
                       "STHAR_TARIH, 1, 'C', STHAR_ACIKLAMA, FISNO, STRA_SIPKONT, 1 FROM TBLSIPATRA WHERE FISNO = :f",
                       {{"f", kSiparis}});
    }
    // Keeps the row order, which is also the order in which the lines are closed.
    QList<KapatilacakSatir> lines(const db::DataSet& rows) {
        QList<KapatilacakSatir> out;
        for (int r = 0; r < rows.rowCount(); ++r) out << kapatilacakSatir(rows, r);
        return out;
    }
    // Per line of the order: "<order line state><movement states>".
    QStringList states() {
        QStringList out;
        const db::DataSet d = server.query(
            "SELECT t.STHAR_HTUR, t.YEDEK17 IS NOT NULL AS stamped, "
            "(SELECT GROUP_CONCAT(IFNULL(h.STHAR_SIP_TURU, '-'), '') FROM TBLSTHAR h WHERE h.STHAR_SIPNUM = t.FISNO "
            "AND h.STOK_KODU = t.STOK_KODU AND h.STRA_SIPKONT = t.STRA_SIPKONT) AS movements "
            "FROM TBLSIPATRA t WHERE t.FISNO = :f ORDER BY t.STRA_SIPKONT",
            {{"f", kSiparis}});
        for (int r = 0; r < d.rowCount(); ++r) {
            // Checked on every call: the closing stamp in YEDEK17 is present exactly when the line
            // is in state 'K'. EXPECT records a mismatch and lets the helper finish.
            EXPECT_EQ(d.integer(r, "stamped") == 1, d.text(r, "STHAR_HTUR") == "K");
            out << d.text(r, "STHAR_HTUR") + d.text(r, "movements");
        }
        return out;
    }

    // Must be declared before the reference below, whose initializer calls it.
    EmbeddedFixture server;
    db::Connection& c = server.connection();
};

TEST_F(SiparisKapatmaTest, EachModeListsItsOpenLinesOnTheChosenBranch) {
    EXPECT_EQ(kapatmaSubeleri(c, true), QStringList({"1", "2", "3"}));
    EXPECT_EQ(kapatmaSubeleri(c, false), QStringList({"1"}));

    const db::DataSet a = siparisSatirlari(c, kSiparis, "1");
    ASSERT_EQ(a.rowCount(), 3);
    EXPECT_EQ(a.text(0, "SIPDURUM"), "Açık");
    EXPECT_EQ(a.integer(0, "STRA_SIPKONT"), 1);
    EXPECT_FALSE(a.text(0, "STOK_ADI").isEmpty());
    EXPECT_GT(a.real(0, "TESLIMMIK"), 0);
    for (int r = 0; r < 3; ++r)
        EXPECT_DOUBLE_EQ(a.real(r, "KALANMIK"), a.real(r, "STHAR_GCMIK") - a.real(r, "TESLIMMIK"));
    EXPECT_EQ(siparisSatirlari(c, kSiparis, "0").rowCount(), 0);

    // B: the lines of 120.002's open cancellation requests, with the request's key.
    const db::DataSet b = talepSatirlari(c, "120.002", "1");
    ASSERT_EQ(b.rowCount(), 1);
    EXPECT_EQ(b.text(0, "FISNO"), kSiparis);
    EXPECT_EQ(b.integer(0, "STRA_SIPKONT"), 1);
    EXPECT_EQ(b.value(0, "INC_KEY_NO").toLongLong(),
              server.query("SELECT inc_key_no FROM tb_siparisbakiyeislem WHERE islem = 'IPTAL' AND cari_kod = '120.002'")
                  .integer(0, 0));
    // C: every open line of the customer on the branch.
    EXPECT_EQ(cariSatirlari(c, "120.002", "1").rowCount(), 3);
    EXPECT_EQ(cariSatirlari(c, "120.004", "1").rowCount(), 3);

    // D: the brand's open lines, of branch 0 only.
    const QString marka =
        server.query("SELECT v.MARKA FROM TBLSIPATRA t JOIN vw_liste v ON v.STOK_KODU = t.STOK_KODU "
                     "WHERE t.SUBE_KODU = 0 AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H' LIMIT 1")
            .text(0, 0);
    ASSERT_FALSE(marka.isEmpty());
    const db::DataSet d = markaSatirlari(c, marka, "0");
    EXPECT_GT(d.rowCount(), 0);
    for (int r = 0; r < d.rowCount(); ++r) EXPECT_EQ(d.integer(r, "SUBE_KODU"), 0);
    EXPECT_EQ(markaSatirlari(c, marka, "1").rowCount(), 0);

    EXPECT_TRUE(siparisNoVar(c, "SIP0000000003%"));
    EXPECT_TRUE(siparisNoVar(c, "SIP_00000000302"));
    // A typed '[' is a letter, not the start of a character class.
    EXPECT_FALSE(siparisNoVar(c, "SIP[0-9]%"));
    server.execute("INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH) VALUES ('SIP[0-9]1', '6', '120.002', "
                   "datetime('now'))");
    EXPECT_TRUE(siparisNoVar(c, "SIP[0-9]%"));
    EXPECT_FALSE(siparisNoVar(c, "TSP000000000201"));  // a purchase order
    EXPECT_TRUE(cariVar(c, "120.004"));
    EXPECT_FALSE(cariVar(c, "999.999"));
    EXPECT_TRUE(markaVar(c, marka));
}

TEST_F(SiparisKapatmaTest, StatementsQuoteEveryValueAsUnicodeAndDoubleInnerQuotes) {
    const KapatilacakSatir s{"SIP1", "AB'C", "2", "12'3Ş", {}};
    EXPECT_EQ(siparisSatiriKapatma(s),
              "UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = N'SIP1' AND STOK_KODU = N'AB''C' "
              "AND STRA_SIPKONT = N'2'AND STHAR_ACIKLAMA = N'12''3Ş' AND STHAR_GCKOD = 'C'");
    EXPECT_EQ(stokHareketiKapatma(s),
              "UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = N'SIP1' AND STOK_KODU = N'AB''C' AND "
              "STRA_SIPKONT = N'2'AND STHAR_GCKOD = 'C'");
    EXPECT_EQ(satirKapatmaBatch(s), "SET XACT_ABORT ON\nBEGIN TRANSACTION\n" + siparisSatiriKapatma(s) + "\n" +
                                        stokHareketiKapatma(s) + "\nCOMMIT TRANSACTION");
}

TEST(SubeKodu, OnlyAWholeNumberIsABranch) {
    const struct {
        const char* sube;
        bool gecerli;
    } cases[] = {{"1", true}, {"0", true}, {"12", true}, {"", false}, {" ", false}, {"A1", false},
                 {"1 ", false}, {"-1", false}, {"1.5", false}, {"1234567890", false}};
    for (const auto& c : cases) EXPECT_EQ(subeKoduGecerli(c.sube), c.gecerli) << c.sube;
}

TEST_F(SiparisKapatmaTest, ClosedLinesAreClosedInBothErpTablesAndTheirRequestsToo) {
    everyLineDelivered();
    EXPECT_EQ(states(), QStringList({"H-", "H-", "H-"}));
    SqlKernel kernel(c);
    auto session = kernel.openSession(params());
    auto query = kernel.newQuery(*session);
    const db::DataSet b = talepSatirlari(c, "120.002", "1");
    // The request rows supply the lines and their keys, and true asks for the requests to be
    // closed under the given user. The last argument tells whether the kernel's writes belong to
    // the caller's transaction or the ERP commits by itself.
    siparisleriKapat(*query, c, lines(b), true, "D01", kernel.savesInCallerTransaction());
    EXPECT_EQ(states(), QStringList({"KK", "H-", "H-"}));
    const db::DataSet request =
        server.query("SELECT durum, kapatan_kullanici, kapatma_tarihi FROM tb_siparisbakiyeislem WHERE islem = 'IPTAL'");
    EXPECT_EQ(request.text(0, "durum"), "K");
    EXPECT_EQ(request.text(0, "kapatan_kullanici"), "D01");
    EXPECT_FALSE(request.value(0, "kapatma_tarihi").isNull());
    // A closed request is no longer offered, and below the order itself lists its two remaining
    // lines.
    EXPECT_EQ(talepSatirlari(c, "120.002", "1").rowCount(), 0);
    EXPECT_EQ(siparisSatirlari(c, kSiparis, "1").rowCount(), 2);
}

TEST_F(SiparisKapatmaTest, AFailureAtTheSecondOfThreeLinesLeavesItAndTheThirdOpenInBothTables) {
    everyLineDelivered();
    const db::DataSet a = siparisSatirlari(c, kSiparis, "1");
    ASSERT_EQ(a.rowCount(), 3);
    const QList<KapatilacakSatir> all = lines(a);
    // The ERP refuses the second line's stock movements, after its order line was updated.
    server.execute("CREATE TRIGGER TR_TEST_STHAR BEFORE UPDATE ON TBLSTHAR WHEN OLD.STOK_KODU = '" + all[1].stokKodu +
                   "' BEGIN SELECT RAISE(ABORT, 'hareket kilitli'); END");
    SqlKernel kernel(c);
    auto session = kernel.openSession(params());
    auto query = kernel.newQuery(*session);
    try {
        siparisleriKapat(*query, c, all, false, "D01", kernel.savesInCallerTransaction());
        // Reached when nothing was thrown; FAIL also leaves the test.
        FAIL() << "the second line was closed";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().startsWith("Netsis Uyari Mesajı: ")) << qPrintable(e.text());
        EXPECT_TRUE(e.text().contains("hareket kilitli")) << qPrintable(e.text());
        // The message names the lines that are really closed, so the first must appear and the
        // refused one must not.
        EXPECT_TRUE(e.text().contains(satirAdi(all[0]))) << qPrintable(e.text());
        EXPECT_FALSE(e.text().contains(satirAdi(all[1]))) << qPrintable(e.text());
    }
    EXPECT_EQ(states(), QStringList({"KK", "H-", "H-"}));
    // A transaction left open on the shared connection would swallow later work, so the failure
    // path has to end it.
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(SiparisKapatmaTest, ARejectedStatementAtTheSecondLineStopsTheRun) {
    const db::DataSet a = siparisSatirlari(c, kSiparis, "1");
    SqlKernelOptions options;
    options.faults.step = Step::Execute;
    // Here the kernel refuses the statement itself, before the database sees it; the first line
    // passes.
    options.faults.occurrence = 2;
    options.faults.text = "Kayıt kilitli";
    SqlKernel kernel(c, options);
    auto session = kernel.openSession(params());
    auto query = kernel.newQuery(*session);
    EXPECT_THROW(siparisleriKapat(*query, c, lines(a), false, "D01", true), Error);
    EXPECT_EQ(states(), QStringList({"KK", "H", "H"}));
}

// A query object that keeps what it is asked to run, for an ERP that commits on its own.
class RecordingQuery : public Query {
public:
    db::DataSet open(const QString&) override { return {}; }
    // The count rises before the comparison: failAt 1 refuses the first statement, and 0 refuses
    // none. A refused statement is not kept in sent.
    void execute(const QString& sql) override {
        if (++calls == failAt) throw Error("rejected");
        sent << sql;
    }
    QStringList sent;
    int calls = 0;
    int failAt = 0;
};

TEST_F(SiparisKapatmaTest, AnErpOfItsOwnGetsOneAllOrNothingBatchPerLineInSelectionOrder) {
    // The last value of each line is its request key and matches a row inserted below.
    const QList<KapatilacakSatir> three = {{"F1", "S1", "1", "C1", 11}, {"F1", "S2", "2", "C1", 12},
                                           {"F2", "S3", "1", "C1", 13}};
    server.execute("INSERT INTO tb_siparisbakiyeislem (inc_key_no, cari_kod, islem_tarih, stok_kodu, siparis_no, "
                   "islem) VALUES (11, 'C1', '2026-01-01', 'S1', 'F1', 'IPTAL'), (12, 'C1', '2026-01-01', 'S2', 'F1', "
                   "'IPTAL'), (13, 'C1', '2026-01-01', 'S3', 'F2', 'IPTAL')");
    RecordingQuery query;
    // The lines are passed as third, first, second, to show that they are not sorted. With false
    // at the end each line must carry its own transaction, so it is sent as one batch and not as
    // two statements.
    siparisleriKapat(query, c, {three[2], three[0], three[1]}, true, "P01", false);
    EXPECT_EQ(query.sent, QStringList({satirKapatmaBatch(three[2]), satirKapatmaBatch(three[0]),
                                       satirKapatmaBatch(three[1])}));
    // The requests are closed through the connection: the query received nothing but the three
    // batches. Counting by user P01 leaves out requests closed by others.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE durum = 'K' AND kapatan_kullanici = "
                           "'P01'")
                  .integer(0, 0),
              3);

    RecordingQuery failing;
    failing.failAt = 2;
    try {
        siparisleriKapat(failing, c, three, false, "P01", false);
        FAIL();
    } catch (const Error& e) {
        // The second line is refused, so the first is the one named as closed, written as
        // order/line and stock code.
        EXPECT_EQ(e.text(), "Netsis Uyari Mesajı: rejected\nHatadan önce kapatılan satırlar: F1/1 S1");
    }
    // The object is used again, so its count must go back to zero for failAt 1 to hit the first
    // line.
    failing.calls = 0;
    failing.failAt = 1;
    try {
        siparisleriKapat(failing, c, three, false, "P01", false);
        FAIL();
    } catch (const Error& e) {
        // With nothing closed yet the message says so, instead of ending in an empty list.
        EXPECT_EQ(e.text(), "Netsis Uyari Mesajı: rejected\nHiçbir satır kapatılmadı.");
    }
}

}  // namespace
