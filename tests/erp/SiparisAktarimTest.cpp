// "Netsis'e Aktar" on the embedded server with the SQL kernel: what the ERP order is made
// of, the outcome of a failure at every ERP step and call (and that nothing is left of it),
// the order that carries an ERP number, a busy database, and two workstations on the same
// order: both transferring, one changing it while the other transfers or after it did.

#include "EmbeddedFixture.h"
#include "erp/SiparisAktarim.h"
#include "erp/SiparisQueries.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/embedded/EmbeddedFaults.h"
#include "platform/erp/SqlKernel.h"
#include "platform/report/Report.h"

#include <QDate>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace erp;

namespace {

// Each transfer is put together from the same parts: istek() reads an order through a given
// connection, kernels() wraps that connection in an SQL kernel, and SiparisAktarim::aktar() works
// on both. Order tables and ERP tables lie in one database, so plain queries can check either
// side, and a snapshot() taken before and after shows whether a refused or failed transfer changed
// a row. The last test runs the same path on a second connection and thread.
SessionParams session() {
    SessionParams p;
    p.companyDatabase = "TESVIRA2026";
    p.databaseUser = "TEMELSET";
    p.erpUser = "NETSIS";
    return p;
}

// With seriOtomatik on and the series "T" from istek(), the first number is T00000000000001. The
// condition pricing test turns it off and gets 000000000000001.
AktarimAyarlari ayarlar() {
    AktarimAyarlari a;
    a.seriOtomatik = true;
    return a;
}

class SiparisAktarimTest : public ::testing::Test {
protected:
    // Takes the customer's order with the highest number, so a test names a customer and not a
    // number that depends on the demo data.
    int siparisNo(const QString& cari) {
        return int(
            server.query("SELECT MAX(siparis_no) FROM tb_siparis WHERE cari_kodu = :c", {{"c", cari}}).integer(0, 0));
    }
    // Header and lines are read at the moment of the call, so a request can be older than the
    // database when it is used; the two-workstation test builds on that. The connection is a
    // parameter so that each workstation reads through its own.
    AktarimIstegi istek(db::Connection& on, int no) {
        AktarimIstegi i;
        i.siparisNo = no;
        i.ust = siparisUst(on, no);
        i.kalemler = siparisKalemleri(on, no);
        i.seriNo = "T";
        i.tarih = QDate(2026, 12, 23);
        i.cevap = "Onaylandı";
        i.plasiyerKodu = "P02";
        return i;
    }
    // Replaces the printer by a page counter. The lambda keeps a pointer to the fixture, so the
    // options must not be used after the test has ended.
    SqlKernelOptions quiet(FaultPlan faults = {}) {
        SqlKernelOptions o;
        o.faults = std::move(faults);
        o.output = [this](report::Report& r, const QString&) { printedPages += r.pageCount(); };
        return o;
    }
    KernelFactory kernels(db::Connection& on, SqlKernelOptions o) {
        // The factory keeps only a reference to the connection, which therefore has to live longer
        // than the transfer using it.
        return sqlKernelFactory([&on]() -> db::Connection& { return on; }, std::move(o));
    }
    // Every row of the tables a transfer may touch, as text.
    QStringList snapshot() {
        // The rows come out in rowid order, so two equal lists mean the same rows with the same
        // content; an added, removed or changed row makes them differ.
        QStringList out;
        for (const char* table : {"tb_siparis", "tb_siparisdetay", "TBLSIPAMAS", "TBLSIPATRA", "TBLFATUEK"}) {
            // A table name cannot be bound as a query parameter, so it is put into the text, from
            // the fixed list above.
            const db::DataSet rows = server.query(QString("SELECT * FROM %1 ORDER BY rowid").arg(table));
            for (int r = 0; r < rows.rowCount(); ++r) {
                QStringList cells;
                for (int col = 0; col < rows.columnCount(); ++col) cells << rows.text(r, col);
                out << QString(table) + ":" + cells.join('|');
            }
        }
        return out;
    }

    EmbeddedFixture server;
    // Has to stand after server, since members are initialised in the order of their declaration
    // and this one is taken from it.
    db::Connection& c = server.connection();
    int printedPages = 0;
};

TEST_F(SiparisAktarimTest, TheErpOrderIsMadeOfTheOrdersHeaderAndLines) {
    const int no = siparisNo("120.008");  // representative's order, general discounts, freight, long note, "_K1"
    SiparisAktarim aktarim(c, kernels(c, quiet()), session(), ayarlar(), "D01");
    const AktarimIstegi i = istek(c, no);
    const AktarimSonucu s = aktarim.aktar(i);
    ASSERT_EQ(s.durum, AktarimSonucu::Aktarildi) << s.mesajlar.join('\n').toStdString();
    EXPECT_TRUE(s.mesajlar.isEmpty());
    EXPECT_EQ(s.belgeNo, "T00000000000001");
    EXPECT_EQ(aktarim.yazdir(), "");
    EXPECT_EQ(printedPages, 1);
    aktarim.kapat();

    const db::DataSet order = server.query(
        "SELECT onaylanmis, entegre, entegre_no, aktaran, siparis_yanit, onay_tarih"
        " FROM tb_siparis WHERE siparis_no = :n",
        {{"n", no}});
    EXPECT_EQ(order.text(0, "onaylanmis"), "E");
    EXPECT_EQ(order.text(0, "entegre"), "E");
    EXPECT_EQ(order.text(0, "entegre_no"), "T00000000000001");
    EXPECT_EQ(order.text(0, "aktaran"), "D01");
    EXPECT_EQ(order.text(0, "siparis_yanit"), "Onaylandı");
    EXPECT_FALSE(order.text(0, "onay_tarih").isEmpty());

    const db::DataSet m = server.query(
        "SELECT CARI_KODU, ACIKLAMA, PLA_KODU, TARIH, NAKLIYE_TUTARI, SUBE_KODU"
        " FROM TBLSIPAMAS WHERE FATIRS_NO = 'T00000000000001' AND FTIRSIP = '6'");
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.text(0, "CARI_KODU"), "120.008");
    EXPECT_EQ(m.text(0, "ACIKLAMA"), QString::number(no));
    EXPECT_EQ(m.text(0, "PLA_KODU"), i.ust.text(0, "kart_plasiyer_kodu"));
    EXPECT_EQ(m.dateTime(0, "TARIH").date(), QDate(2026, 12, 23));
    EXPECT_DOUBLE_EQ(m.real(0, "NAKLIYE_TUTARI"), 150);
    EXPECT_EQ(m.integer(0, "SUBE_KODU"), 1);

    const QString note = i.ust.text(0, "siparis_not");
    ASSERT_GT(note.size(), 200);
    const db::DataSet ek = server.query(
        "SELECT ACIK3, ACIK4, ACIK8, ACIK9, ACIK10, ACIK11, ACIK14 FROM TBLFATUEK"
        " WHERE FATIRSNO = 'T00000000000001' AND CKOD = '120.008' AND FKOD = '6'");
    EXPECT_EQ(ek.text(0, "ACIK3"), "BVAR");
    EXPECT_EQ(ek.text(0, "ACIK4"), "KARGO");
    EXPECT_EQ(ek.text(0, "ACIK8"), note.left(100));
    EXPECT_EQ(ek.text(0, "ACIK9"), note.mid(100, 100));
    EXPECT_EQ(ek.text(0, "ACIK10"), note.mid(200));
    EXPECT_EQ(ek.text(0, "ACIK11"), "P01");  // a representative's order names him
    EXPECT_EQ(ek.text(0, "ACIK14"), "NAKLİYE YAZILACAK");

    const db::DataSet t = server.query(
        "SELECT STOK_KODU, STHAR_GCMIK, STHAR_BF, STHAR_SATISK, STRA_SATISK4, STHAR_KDV,"
        " DEPO_KODU, EKALAN1, STRA_SIPKONT FROM TBLSIPATRA WHERE FISNO = 'T00000000000001'"
        " ORDER BY STRA_SIPKONT");
    const db::DataSet& k = i.kalemler;
    ASSERT_EQ(t.rowCount(), k.rowCount());
    for (int r = 0; r < k.rowCount(); ++r) {
        EXPECT_EQ(t.text(r, "STOK_KODU"), erpStokKodu(k.text(r, "stok_kodu")));
        EXPECT_DOUBLE_EQ(t.real(r, "STHAR_GCMIK"), k.real(r, "miktar"));
        EXPECT_DOUBLE_EQ(t.real(r, "STHAR_BF"), k.real(r, "brutfiyat"));
        EXPECT_NEAR(t.real(r, "STHAR_SATISK") * 100000, k.real(r, "isk1"), 1e-9);
        EXPECT_DOUBLE_EQ(t.real(r, "STRA_SATISK4"), k.real(r, "isk4"));
        EXPECT_DOUBLE_EQ(t.real(r, "STHAR_KDV"), k.real(r, "KDV_ORANI"));
        EXPECT_EQ(t.integer(r, "DEPO_KODU"), 10);
        EXPECT_EQ(t.text(r, "EKALAN1"), k.text(r, "sp_not"));
    }
    EXPECT_TRUE(k.text(k.rowCount() - 1, "stok_kodu").endsWith("_K1"));
    EXPECT_FALSE(t.text(k.rowCount() - 1, "STOK_KODU").contains("_K"));
}

TEST_F(SiparisAktarimTest, SmallRulesOfTheTransfer) {
    // Everything from the suffix on is dropped, even when it is doubled: AB_K1_K2 becomes AB.
    // Letter case counts, so AB_k1 stays whole.
    EXPECT_EQ(erpStokKodu("AB-123_K2"), "AB-123");
    EXPECT_EQ(erpStokKodu("AB_K1_K2"), "AB");
    EXPECT_EQ(erpStokKodu("AB-123"), "AB-123");
    EXPECT_EQ(erpStokKodu("AB_k1"), "AB_k1");

    AktarimAyarlari muhasebe;
    muhasebe.muhasebeOnay = true;
    const QString ok15 = "B00000000000001";
    // Each row gives the inputs of aktarimKontrolu() and the expected answer. A missing approval
    // matters only with muhasebeOnay on, and an empty line list only with acik true. The ERP
    // number may be empty or 15 characters long; the same number cut to 14 is refused.
    const struct {
        AktarimAyarlari a;
        const char* onay;
        bool acik;
        int kalem;
        QString belge;
        const char* cari;
        AktarimKontrolu beklenen;
    } cases[] = {
        {muhasebe, "H", true, 3, "", "120.001", AktarimKontrolu::MuhasebeOnayiYok},
        {muhasebe, "E", true, 3, "", "120.001", AktarimKontrolu::Tamam},
        {AktarimAyarlari{}, "H", true, 3, "", "120.001", AktarimKontrolu::Tamam},
        {AktarimAyarlari{}, "E", true, 0, "", "120.001", AktarimKontrolu::KalemYok},
        {AktarimAyarlari{}, "E", false, 0, "", "120.001", AktarimKontrolu::Tamam},
        {AktarimAyarlari{}, "E", true, 3, ok15.left(14), "120.001", AktarimKontrolu::BelgeNoHatali},
        {AktarimAyarlari{}, "E", true, 3, ok15, "120.001", AktarimKontrolu::Tamam},
        {AktarimAyarlari{}, "E", true, 3, "", "", AktarimKontrolu::CariYok},
    };
    for (const auto& k : cases)
        EXPECT_EQ(aktarimKontrolu(k.a, k.onay, k.acik, k.kalem, k.belge, k.cari), k.beklenen)
            << k.onay << " " << k.kalem << " " << k.belge.toStdString();
    // This refusal has no text of its own, so a caller cannot rely on the message to notice it and
    // has to look at the result.
    EXPECT_EQ(aktarimKontrolMesaji(AktarimKontrolu::BelgeNoHatali), "");
}

// A failure at each ERP step: its message, and nothing written on either side; only the
// print comes after the transfer and leaves it in place.
TEST_F(SiparisAktarimTest, AFailureAtAnyStepLeavesBothSidesAsTheyWere) {
    const struct {
        Step step;
        int occurrence;
        AktarimSonucu::Durum durum;
        QStringList mesajlar;
    } cases[] = {
        {Step::Kernel, 1, AktarimSonucu::ErpYok, {"NetopenX ayarları bulunamıyor...ERP said no"}},
        {Step::Session,
         1,
         AktarimSonucu::Hata,
         {"Netsis Hata : ERP said no", "Numara Alınamadı. Hata mesaji: Açık ERP oturumu yok"}},
        {Step::Number, 1, AktarimSonucu::Hata, {"Numara Alınamadı. Hata mesaji: ERP said no"}},
        {Step::Query, 1, AktarimSonucu::Hata, {"Netsis Uyari Mesajı: ERP said no"}},
        {Step::Document, 2, AktarimSonucu::Hata, {"Netsis Uyari Mesajı: ERP said no"}},
        {Step::Header, 3, AktarimSonucu::Hata, {"Netsis Uyari Mesajı: ERP said no"}},
        {Step::Line, 5, AktarimSonucu::Hata, {"Netsis Uyari Mesajı: ERP said no"}},
        {Step::Save, 1, AktarimSonucu::Hata, {"Netsis Uyari Mesajı: ERP said no"}},
        {Step::DocumentNumber, 1, AktarimSonucu::Hata, {"Netsis Uyari Mesajı: ERP said no"}},
        {Step::Print, 1, AktarimSonucu::Aktarildi, {}},
    };
    // One order serves all the cases, which works only because each failure leaves it waiting.
    // Print has to stay last: it does transfer the order, and a case after it would be refused as
    // already transferred.
    const int no = siparisNo("120.003");
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.step));
        const QStringList before = snapshot();
        FaultPlan plan;
        plan.step = k.step;
        plan.occurrence = k.occurrence;
        plan.text = "ERP said no";
        SiparisAktarim aktarim(c, kernels(c, quiet(plan)), session(), ayarlar(), "D01");
        const AktarimSonucu s = aktarim.aktar(istek(c, no));
        EXPECT_EQ(s.durum, k.durum);
        EXPECT_EQ(s.mesajlar, k.mesajlar);
        // The cases share this connection, so a transaction left open here would reach into the
        // next one.
        EXPECT_FALSE(c.inTransaction());
        // The fault strikes in yazdir() and not in aktar(), so the tables are expected to have
        // changed by now.
        if (k.step == Step::Print) {
            EXPECT_EQ(aktarim.yazdir(), "Sipariş Basılamadı. Hata mesaji: ERP said no");
            EXPECT_NE(snapshot(), before);
            EXPECT_EQ(server.query("SELECT entegre_no FROM tb_siparis WHERE siparis_no = :n", {{"n", no}}).text(0, 0),
                      "T00000000000001");
        } else {
            EXPECT_EQ(snapshot(), before);
        }
        // A failure after the save still shows the number the ERP had given.
        if (k.step == Step::Save || k.step == Step::DocumentNumber) {
            // The number is the same in both cases, since the undone save of the first leaves it
            // free for the next.
            EXPECT_EQ(s.belgeNo, "T00000000000001");
        }
    }
}

TEST_F(SiparisAktarimTest, AnOrderThatIsNoLongerWaitingOrCarriesAnErpNumberIsNotTransferredAgain) {
    const int no = siparisNo("120.002");
    // Only the ERP number is set and the order otherwise still waits, so the number alone has to
    // be enough for the refusal.
    server.execute("UPDATE tb_siparis SET entegre_no = 'T00000000000009' WHERE siparis_no = :n", {{"n", no}});
    const QStringList before = snapshot();
    SiparisAktarim aktarim(c, kernels(c, quiet()), session(), ayarlar(), "D01");
    AktarimSonucu s = aktarim.aktar(istek(c, no));
    EXPECT_EQ(s.durum, AktarimSonucu::ZatenAktarilmis);
    EXPECT_EQ(s.mesajlar, QStringList({"Sipariş sisteme aktarılmış tekrar aktaramazsınız.."}));
    EXPECT_EQ(s.belgeNo, "T00000000000009");
    EXPECT_EQ(snapshot(), before);

    // An order marked 'X' is no longer waiting and is refused with the same result. The first
    // snapshot still serves, as neither attempt may write.
    const int failed = int(server.query("SELECT siparis_no FROM tb_siparis WHERE onaylanmis = 'X'").integer(0, 0));
    s = aktarim.aktar(istek(c, failed));
    EXPECT_EQ(s.durum, AktarimSonucu::ZatenAktarilmis);
    EXPECT_EQ(snapshot(), before);
}

// An ERP that commits its documents itself: a failure after its save leaves the document,
// so the order keeps the ERP number and a second press is refused.
TEST_F(SiparisAktarimTest, WithAnErpThatCommitsOnItsOwnTheNumberOutlivesALaterFailure) {
    // Behaves like the SQL kernel except for one answer, so the transfer cannot count on its own
    // rollback to remove a saved document.
    class OwnCommits : public SqlKernel {
    public:
        using SqlKernel::SqlKernel;
        bool savesInCallerTransaction() const override { return false; }
    };
    KernelFactory own = [this] { return std::make_unique<OwnCommits>(c, quiet()); };
    // The trigger fires only for an update that sets onaylanmis to 'E'. Writing entegre_no alone
    // still passes, so the failure falls between the ERP's save and the marking of the order.
    server.execute(
        "CREATE TRIGGER tr_refuse_mark BEFORE UPDATE OF onaylanmis ON tb_siparis"
        " WHEN NEW.onaylanmis = 'E' BEGIN SELECT RAISE(ABORT, 'mark refused'); END");
    const int no = siparisNo("120.002");
    SiparisAktarim aktarim(c, own, session(), ayarlar(), "D01");
    AktarimSonucu s = aktarim.aktar(istek(c, no));
    EXPECT_EQ(s.durum, AktarimSonucu::Hata);
    EXPECT_EQ(s.mesajlar, QStringList({"Netsis Uyari Mesajı: mark refused"}));
    EXPECT_EQ(s.belgeNo, "T00000000000001");
    // The number has to be in the order although the transfer reported an error, because it is
    // what stops a second document.
    EXPECT_EQ(server.query("SELECT entegre_no FROM tb_siparis WHERE siparis_no = :n", {{"n", no}}).text(0, 0),
              "T00000000000001");

    // With the trigger gone the marking would succeed, so the refusal below can come only from the
    // stored number.
    server.execute("DROP TRIGGER tr_refuse_mark");
    s = aktarim.aktar(istek(c, no));
    EXPECT_EQ(s.durum, AktarimSonucu::ZatenAktarilmis);
    EXPECT_EQ(s.belgeNo, "T00000000000001");
    EXPECT_EQ(
        server.query("SELECT COUNT(*) FROM TBLSIPAMAS WHERE ACIKLAMA = :n", {{"n", QString::number(no)}}).integer(0, 0),
        1);
}

TEST_F(SiparisAktarimTest, ConditionPricingFollowsTheBranchAndTheRepresentativePick) {
    server.execute("UPDATE TB_CARISABIT SET VADE = 75 WHERE CARI_KOD = '120.007'");
    const int no = siparisNo("120.007");  // shipped from Ankara, where condition pricing is on
    AktarimAyarlari a = ayarlar();
    a.isPlasiyerChange = true;
    a.seriOtomatik = false;  // the ERP numbers it
    SiparisAktarim aktarim(c, kernels(c, quiet()), session(), a, "D01");
    const AktarimSonucu s = aktarim.aktar(istek(c, no));
    ASSERT_EQ(s.durum, AktarimSonucu::Aktarildi) << s.mesajlar.join('\n').toStdString();
    EXPECT_EQ(s.belgeNo, "000000000000001");
    const db::DataSet m =
        server.query("SELECT PLA_KODU, SUBE_KODU FROM TBLSIPAMAS WHERE FATIRS_NO = :b", {{"b", s.belgeNo}});
    EXPECT_EQ(m.text(0, "PLA_KODU"), "P02");
    EXPECT_EQ(m.integer(0, "SUBE_KODU"), 2);
    const db::DataSet t = server.query(
        "SELECT MIN(STHAR_ODEGUN), MAX(STHAR_ODEGUN), MAX(SUBE_KODU) FROM TBLSIPATRA"
        " WHERE FISNO = :b",
        {{"b", s.belgeNo}});
    EXPECT_EQ(t.integer(0, 0), 75);
    EXPECT_EQ(t.integer(0, 1), 75);
    EXPECT_EQ(t.integer(0, 2), 2);
}

// Two workstations press "Netsis'e Aktar" on the same order: the second found it waiting
// but is refused at the claim, and the ERP holds one document.
TEST_F(SiparisAktarimTest, TwoWorkstationsTransferringTheSameOrderMakeOneErpDocument) {
    const int no = siparisNo("120.003");
    std::unique_ptr<db::EmbeddedConnection> other = server.openAnother("test2");
    // Read before the first transfer starts, so this request shows the order as waiting, and the
    // refusal has to come from what aktar() finds in the database.
    const AktarimIstegi ikinciIstek = istek(*other, no);
    AktarimSonucu ikinci;
    // Set by the second thread and polled by the first, hence atomic.
    std::atomic<bool> ikinciKontrolEtti{false};
    std::thread workstation2;

    FaultPlan plan;  // no failure: the hook lets the second workstation in while the first saves
    plan.beforeStep = [&](Step step) {
        // Acts on the first save only. The started thread doubles as the marker, and assigning to
        // a thread that is still joinable would end the program.
        if (step != Step::Save || workstation2.joinable()) return;
        // The first transfer is held in its save step until the second has passed its check, which
        // forces the overlap on every run. It waits for the flag and not for the thread's end,
        // since the second transfer may itself have to wait for the first one's claim.
        workstation2 = std::thread([&] {
            SqlKernelOptions o;
            o.output = [](report::Report&, const QString&) {};
            SiparisAktarim aktarim(*other, kernels(*other, o), session(), ayarlar(), "D02");
            aktarim.kontrolSonrasi = [&] { ikinciKontrolEtti = true; };
            ikinci = aktarim.aktar(ikinciIstek);
        });
        while (!ikinciKontrolEtti) std::this_thread::yield();
    };
    SiparisAktarim birinci(c, kernels(c, quiet(plan)), session(), ayarlar(), "D01");
    const AktarimSonucu s = birinci.aktar(istek(c, no));
    birinci.kapat();
    // If the save step was never reached, no thread was started and join() would throw.
    ASSERT_TRUE(workstation2.joinable());
    // The other thread writes ikinci without a lock, so it may be read only after this.
    workstation2.join();

    EXPECT_EQ(s.durum, AktarimSonucu::Aktarildi);
    EXPECT_TRUE(ikinciKontrolEtti);
    EXPECT_EQ(ikinci.durum, AktarimSonucu::ZatenAktarilmis);
    EXPECT_EQ(ikinci.mesajlar, QStringList({"Sipariş sisteme aktarılmış tekrar aktaramazsınız.."}));
    EXPECT_EQ(ikinci.belgeNo, s.belgeNo);
    EXPECT_EQ(
        server.query("SELECT COUNT(*) FROM TBLSIPAMAS WHERE ACIKLAMA = :n", {{"n", QString::number(no)}}).integer(0, 0),
        1);
    // The refused workstation must not have put its own "D02" over the name of the one that made
    // the transfer.
    EXPECT_EQ(server.query("SELECT aktaran FROM tb_siparis WHERE siparis_no = :n", {{"n", no}}).text(0, 0), "D01");
}

// Every ERP call a transfer makes, on the plain and on the condition-priced path, made to
// fail in turn: the transfer is refused with the ERP's text and leaves both sides as they were.
TEST_F(SiparisAktarimTest, AFailureAtEveryErpCallOfEitherPricingPathLeavesBothSidesAsTheyWere) {
    for (const char* cari : {"120.003", "120.007"}) {  // 120.007 ships from a branch with condition pricing
        SCOPED_TRACE(cari);
        const int no = siparisNo(cari);
        QList<Step> calls;
        {
            db::Transaction trial(c);  // the trial run is undone with it
            FaultPlan recording;
            recording.beforeStep = [&calls](Step s) { calls << s; };
            SiparisAktarim aktarim(c, kernels(c, quiet(recording)), session(), ayarlar(), "D01");
            ASSERT_EQ(aktarim.aktar(istek(c, no)).durum, AktarimSonucu::Aktarildi);
        }
        EXPECT_EQ(calls.contains(Step::Conditions), QString(cari) == "120.007");
        for (Step s : {Step::Kernel, Step::Session, Step::Number, Step::Query, Step::Document, Step::Option,
                       Step::Header, Step::Line, Step::Save, Step::DocumentNumber})
            EXPECT_TRUE(calls.contains(s)) << int(s);

        const QStringList before = snapshot();
        QHash<int, int> seen;
        for (qsizetype i = 0; i < calls.size(); ++i) {
            FaultPlan plan;
            plan.step = calls[i];
            plan.occurrence = ++seen[int(calls[i])];
            plan.text = "ERP said no";
            SCOPED_TRACE(QString("call %1: step %2 #%3").arg(i).arg(int(plan.step)).arg(plan.occurrence).toStdString());
            SiparisAktarim aktarim(c, kernels(c, quiet(plan)), session(), ayarlar(), "D01");
            const AktarimSonucu s = aktarim.aktar(istek(c, no));
            // The first document only draws the number.
            const bool numara = plan.step == Step::Number || (plan.step == Step::Document && plan.occurrence == 1);
            const QString first = plan.step == Step::Kernel    ? "NetopenX ayarları bulunamıyor...ERP said no"
                                  : plan.step == Step::Session ? "Netsis Hata : ERP said no"
                                  : numara                     ? "Numara Alınamadı. Hata mesaji: ERP said no"
                                                               : "Netsis Uyari Mesajı: ERP said no";
            EXPECT_EQ(s.durum, plan.step == Step::Kernel ? AktarimSonucu::ErpYok : AktarimSonucu::Hata);
            ASSERT_FALSE(s.mesajlar.isEmpty());
            EXPECT_EQ(s.mesajlar.first(), first);
            EXPECT_FALSE(c.inTransaction());
            ASSERT_EQ(snapshot(), before);
        }
    }
}

// A write lock another process holds is the database's state, not the ERP's word: the
// user hears the database is busy, and nothing is written.
TEST_F(SiparisAktarimTest, ABusyDatabaseIsToldAsSuchAndChangesNothing) {
    const int no = siparisNo("120.003");
    const db::DbError locked = db::DbError("database is locked", 5).markBusy();
    const QStringList busy{"Veritabanı şu anda başka bir işlem tarafından kullanılıyor, birazdan tekrar deneyiniz."};
    const QStringList before = snapshot();
    for (const bool atTheClaim : {true, false}) {
        SCOPED_TRACE(atTheClaim ? "claim" : "ERP save");
        FaultPlan plan;
        if (!atTheClaim)
            plan.beforeStep = [&](Step s) {
                if (s == Step::Save) db::EmbeddedFaults::failNextCall(server.databasePath(), locked);
            };
        SiparisAktarim aktarim(c, kernels(c, quiet(plan)), session(), ayarlar(), "D01");
        if (atTheClaim)
            aktarim.kontrolSonrasi = [&] { db::EmbeddedFaults::failNextCall(server.databasePath(), locked); };
        const AktarimSonucu s = aktarim.aktar(istek(c, no));
        EXPECT_EQ(s.durum, AktarimSonucu::Hata);
        EXPECT_EQ(s.mesajlar, busy);
        EXPECT_FALSE(c.inTransaction());
        EXPECT_EQ(snapshot(), before);
    }
    db::EmbeddedFaults::clear();
}

// An ERP that commits on its own keeps the document of a try that failed before the order
// carried its number; the retry records that document instead of making a second one.
TEST_F(SiparisAktarimTest, WithAnErpThatCommitsOnItsOwnARetryRecordsTheDocumentAnEarlierTryLeft) {
    class OwnCommits : public SqlKernel {
    public:
        using SqlKernel::SqlKernel;
        bool savesInCallerTransaction() const override { return false; }
    };
    EmbeddedFixture erpServer;  // the ERP's own database: its save is kept at once
    KernelFactory own = [&] { return std::make_unique<OwnCommits>(erpServer.connection(), quiet()); };
    server.execute(
        "CREATE TRIGGER tr_refuse_number BEFORE UPDATE OF entegre_no ON tb_siparis"
        " WHEN IFNULL(NEW.entegre_no, '') <> '' BEGIN SELECT RAISE(ABORT, 'number refused'); END");
    const int no = siparisNo("120.002");
    auto erpOrders = [&] {
        return erpServer
            .query("SELECT FATIRS_NO FROM TBLSIPAMAS WHERE FTIRSIP = '6' AND CARI_KODU = '120.002' AND ACIKLAMA = :n",
                   {{"n", QString::number(no)}})
            .rowCount();
    };
    SiparisAktarim aktarim(c, own, session(), ayarlar(), "D01");
    AktarimSonucu s = aktarim.aktar(istek(c, no));
    EXPECT_EQ(s.durum, AktarimSonucu::Hata);
    EXPECT_EQ(s.mesajlar, QStringList({"Netsis Uyari Mesajı: number refused"}));
    const QString left = s.belgeNo;
    EXPECT_EQ(left.size(), 15);
    EXPECT_EQ(erpOrders(), 1);
    const db::DataSet unnumbered =
        server.query("SELECT onaylanmis, entegre_no FROM tb_siparis WHERE siparis_no = :n", {{"n", no}});
    EXPECT_EQ(unnumbered.text(0, "onaylanmis"), "H");
    EXPECT_EQ(unnumbered.text(0, "entegre_no"), "");

    server.execute("DROP TRIGGER tr_refuse_number");
    // Another customer's document described with the same number is not this order's.
    erpServer.execute(
        "INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, ACIKLAMA)"
        " VALUES ('000000000000009', '6', '120.001', '2026-12-01', :n)",
        {{"n", QString::number(no)}});
    s = aktarim.aktar(istek(c, no));
    EXPECT_EQ(s.durum, AktarimSonucu::Aktarildi) << s.mesajlar.join('\n').toStdString();
    EXPECT_EQ(s.belgeNo, left);
    EXPECT_EQ(s.mesajlar,
              QStringList({QString("Bu sipariş için Netsis'te %1 numaralı belge zaten kayıtlı; sipariş bu belgeyle "
                                   "işaretlendi.")
                               .arg(left)}));
    EXPECT_EQ(erpOrders(), 1);
    const db::DataSet marked =
        server.query("SELECT onaylanmis, entegre_no FROM tb_siparis WHERE siparis_no = :n", {{"n", no}});
    EXPECT_EQ(marked.text(0, "onaylanmis"), "E");
    EXPECT_EQ(marked.text(0, "entegre_no"), left);
}

// Workstation B changes order 7 of 120.008 after A read it, before A's claim: A's transfer
// gives the ERP the order as the database holds it and tells A it changed. An order left
// without lines is not transferred.
TEST_F(SiparisAktarimTest, AnOrderChangedByAnotherWorkstationIsTransferredAsTheDatabaseHoldsIt) {
    const int no = siparisNo("120.008");
    std::unique_ptr<db::EmbeddedConnection> b = server.openAnother("test2");
    const QString changed =
        "Sipariş açıldıktan sonra başka bir kullanıcı tarafından değiştirilmiş; Netsis'e siparişin şu anki hali "
        "aktarıldı.";
    const struct {
        const char* name;
        const char* sql;  // B's change, on its own connection
        AktarimSonucu::Durum durum;
        QStringList mesajlar;
    } cases[] = {
        {"line deleted",
         "DELETE FROM tb_siparisdetay WHERE inckeyno = (SELECT MAX(inckeyno) FROM tb_siparisdetay WHERE siparis_no = "
         ":n)",
         AktarimSonucu::Aktarildi,
         {changed}},
        {"quantity and note changed",
         "UPDATE tb_siparisdetay SET miktar = miktar + 3 WHERE siparis_no = :n AND inckeyno = (SELECT MIN(inckeyno)"
         " FROM tb_siparisdetay WHERE siparis_no = :n); UPDATE tb_siparis SET siparis_not = 'B yazdı' WHERE siparis_no "
         "= :n",
         AktarimSonucu::Aktarildi,
         {changed}},
        {"every line deleted",
         "DELETE FROM tb_siparisdetay WHERE siparis_no = :n",
         AktarimSonucu::Hata,
         {"Siparişte Kalem Bilgileri Bulunamadı"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EmbeddedFixture fresh;  // each case on the demo order as it was
        db::Connection& a = fresh.connection();
        std::unique_ptr<db::EmbeddedConnection> other = fresh.openAnother("test2");
        const AktarimIstegi seen = istek(a, no);  // A's dialog
        ASSERT_EQ(seen.kalemler.rowCount(), 6);
        SiparisAktarim aktarim(a, kernels(a, quiet()), session(), ayarlar(), "D01");
        aktarim.kontrolSonrasi = [&] {
            for (const QString& sql : QString(k.sql).split("; ")) other->execute(sql, {{"n", no}});
        };
        const AktarimSonucu s = aktarim.aktar(seen);
        EXPECT_EQ(s.durum, k.durum);
        EXPECT_EQ(s.mesajlar, k.mesajlar);
        aktarim.kapat();

        const db::DataSet lines = fresh.query(
            "SELECT stok_kodu, miktar FROM tb_siparisdetay WHERE siparis_no = :n ORDER BY inckeyno", {{"n", no}});
        const db::DataSet erp = fresh.query(
            "SELECT t.STOK_KODU, t.STHAR_GCMIK FROM TBLSIPATRA t JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO"
            " AND m.FTIRSIP = t.STHAR_FTIRSIP WHERE m.ACIKLAMA = :n AND m.CARI_KODU = '120.008'"
            " ORDER BY t.STRA_SIPKONT",
            {{"n", QString::number(no)}});
        if (k.durum != AktarimSonucu::Aktarildi) {
            EXPECT_EQ(erp.rowCount(), 0);
            EXPECT_EQ(fresh.query("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = :n", {{"n", no}}).text(0, 0),
                      "H");
            continue;
        }
        ASSERT_EQ(erp.rowCount(), lines.rowCount());
        for (int r = 0; r < lines.rowCount(); ++r) {
            EXPECT_EQ(erp.text(r, 0), erpStokKodu(lines.text(r, 0)));
            EXPECT_DOUBLE_EQ(erp.real(r, 1), lines.real(r, 1));
        }
        EXPECT_EQ(
            fresh
                .query("SELECT ACIK8 FROM TBLFATUEK e JOIN tb_siparis s ON s.entegre_no = e.FATIRSNO"
                       " WHERE s.siparis_no = :n",
                       {{"n", no}})
                .text(0, 0),
            fresh.query("SELECT siparis_not FROM tb_siparis WHERE siparis_no = :n", {{"n", no}}).text(0, 0).left(100));
    }
    // Nothing changed under the dialog: nothing to tell.
    SiparisAktarim aktarim(c, kernels(c, quiet()), session(), ayarlar(), "D01");
    EXPECT_EQ(aktarim.aktar(istek(*b, no)).mesajlar, QStringList());
}

// Workstation B has changed, approved, transferred or deleted the order, or deleted a line,
// while A still shows it: each edit of A's detail changes nothing and says why.
TEST_F(SiparisAktarimTest, EditsOfTheDetailChangeOnlyAWaitingOrder) {
    const int no = siparisNo("120.008");
    std::unique_ptr<db::EmbeddedConnection> b = server.openAnother("test2");
    const db::DataSet seenLines = siparisKalemleri(c, no);  // A's dialog
    const int line = int(seenLines.integer(1, "inckeyno"));
    const SiparisUstDuzeltme seenHeader = siparisUstAlanlari(siparisUst(c, no));
    SiparisUstDuzeltme header = seenHeader;
    header.siparisNot = "A yazdı";
    using Edit = std::function<Duzeltme()>;
    const std::pair<const char*, Edit> edits[] = {
        {"line deletion", [&] { return satirSil(c, no, line); }},
        {"header save", [&] { return siparisUstKaydet(c, no, siparisUstAlanlari(siparisUst(c, no)), header); }},
        {"totals", [&] { return toplamlariHesapla(c, no); }},
        {"approval", [&] { return muhasebeOnayla(c, no, "D01"); }},
        {"order deletion", [&] { return siparisSil(c, no, "D01"); }},
    };

    // B deletes the line A is about to delete.
    ASSERT_EQ(satirSil(*b, no, line), Duzeltme::Yapildi);
    EXPECT_EQ(satirSil(c, no, line), Duzeltme::SatirYok);
    // B changes the shipping firm: A's note would write over it.
    SiparisUstDuzeltme byB = seenHeader;
    byB.sevkFirma = "AMBAR";
    ASSERT_EQ(siparisUstKaydet(*b, no, seenHeader, byB), Duzeltme::Yapildi);
    EXPECT_EQ(siparisUstKaydet(c, no, seenHeader, header), Duzeltme::Degismis);
    EXPECT_EQ(siparisUst(c, no).text(0, "SEVKFIRMA"), "AMBAR");
    EXPECT_NE(siparisUst(c, no).text(0, "siparis_not"), "A yazdı");
    // Over what it holds now, A's edit is written.
    SiparisUstDuzeltme again = byB;
    again.siparisNot = "A yazdı";
    ASSERT_EQ(siparisUstKaydet(c, no, byB, again), Duzeltme::Yapildi);
    const db::DataSet written = siparisUst(c, no);
    EXPECT_EQ(written.text(0, "siparis_not"), "A yazdı");
    EXPECT_EQ(written.text(0, "SEVKFIRMA"), "AMBAR");
    EXPECT_EQ(written.text(0, "SEVKTIPI"), seenHeader.sevkTipi);
    EXPECT_EQ(written.integer(0, "DEPO_KODU"), seenHeader.depoKodu);
    header = again;
    header.siparisNot = "A yine yazdı";

    // B approves first.
    server.execute("UPDATE tb_siparis SET muhasebe_onay = 'H' WHERE siparis_no = :n", {{"n", no}});
    ASSERT_EQ(muhasebeOnayla(*b, no, "D02"), Duzeltme::Yapildi);
    EXPECT_EQ(muhasebeOnayla(c, no, "D01"), Duzeltme::OnayVerilmis);
    EXPECT_EQ(server.query("SELECT onaylayan FROM tb_siparis WHERE siparis_no = :n", {{"n", no}}).text(0, 0), "D02");

    // B transfers, or deletes the order.
    const int another = int(seenLines.integer(2, "inckeyno"));
    for (const bool transferred : {true, false}) {
        SCOPED_TRACE(transferred ? "transferred" : "deleted");
        if (transferred) {
            SiparisAktarim aktarim(*b, kernels(*b, quiet()), session(), ayarlar(), "D02");
            ASSERT_EQ(aktarim.aktar(istek(*b, no)).durum, AktarimSonucu::Aktarildi);
        } else {
            server.execute("UPDATE tb_siparis SET onaylanmis = 'S' WHERE siparis_no = :n", {{"n", no}});
        }
        const QStringList before = snapshot();
        for (const auto& [name, edit] : edits) {
            SCOPED_TRACE(name);
            EXPECT_EQ(edit(), Duzeltme::SiparisBeklemiyor);
            EXPECT_EQ(snapshot(), before);
        }
        EXPECT_EQ(satirSil(c, no, another), Duzeltme::SiparisBeklemiyor);
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(c.inTransaction());
    }
    for (Duzeltme d : {Duzeltme::SiparisBeklemiyor, Duzeltme::SatirYok, Duzeltme::OnayVerilmis, Duzeltme::Degismis})
        EXPECT_TRUE(duzeltmeMesaji(d).endsWith("Hiçbir değişiklik yapılmadı.")) << int(d);
    EXPECT_EQ(duzeltmeMesaji(Duzeltme::Yapildi), "");
}

}  // namespace
