// The order detail on the embedded server's demo orders: what it shows, the grade, the
// totals after a deleted line, approval, deletion, and "Netsis'e Aktar" with its messages;
// edits of an order another workstation has moved on, and the retry after a refused number.

#include "AccessibleNamesCheck.h"
#include "DemoSession.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "StubShell.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "erp/SiparisQueries.h"
#include "erp/TFrmSiparisDetay.h"
#include "platform/erp/SqlKernel.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace erp;

namespace {

class AgingShell : public StubShell {
public:
    void YaslandirmaRaporu(const QString& cariKodu) override { aging << cariKodu; }
    bool hasSiparisSatirDuzenle() override { return true; }
    void SiparisSatirDuzenle(const core::SiparisSatiri& satir) override { edited << satir.inckeyno; }
    bool hasIrsaliyeAc() override { return true; }
    void IrsaliyeAc(const QString& cariKodu) override { irsaliye << cariKodu; }
    QStringList aging;
    QStringList irsaliye;
    QList<int> edited;
};

// The names context, user, settings, data and server are not declared here; they come from
// DemoSession. As a base class it is complete before shell and messages are built, so the
// constructor body can connect them.
class TFrmSiparisDetayTest : public ::testing::Test, protected DemoSession {
protected:
    // The starting point of the tests: accounting approval is required, the series is automatic,
    // and the ERP has no faults. A test that needs other settings changes them before it calls
    // open().
    TFrmSiparisDetayTest() {
        context.shell = &shell;
        user.KullaniciKodu = "D01";
        user.KullaniciTipi = 2;
        user.TicarisetUser = "NETSIS";
        settings.MuhasebeOnay = true;
        settings.SeriOtomatik = true;
        settings.SeriNo = "B2B";
        erpFaults();
    }
    // Replaces the kernel factory with one that fails as the plan says; an empty plan fails
    // nowhere. It also works while a form is open: the failure test swaps the plan between two
    // transfers of the same form.
    void erpFaults(FaultPlan plan = {}) {
        SqlKernelOptions o;
        o.faults = std::move(plan);
        // Stands in for the printer: the title is kept for the test to compare, and a report that
        // is not exactly one page long fails the test that printed it.
        o.output = [this](report::Report& r, const QString& title) {
            printed << title;
            EXPECT_EQ(r.pageCount(), 1);
        };
        // The connection is passed as a function, so dbSirket() is called when the kernel asks for
        // it and not when the factory is installed.
        data.setErpKernelFactory(sqlKernelFactory([this]() -> db::Connection& { return data.dbSirket(); }, o));
    }
    // Picks the customer's highest order number, so the tests need not know the numbers of the
    // demo data. MAX without GROUP BY gives one row even when nothing matches, so row 0 exists.
    int siparisNo(const QString& cari) {
        return int(
            server.query("SELECT MAX(siparis_no) FROM tb_siparis WHERE cari_kodu = :c", {{"c", cari}}).integer(0, 0));
    }
    // Opens the form on the customer's newest order. The log is cleared after construction, so a
    // test compares only what its own clicks caused; the prompter's answer is left as it was.
    std::unique_ptr<TFrmSiparisDetay> open(const QString& cari) {
        auto form = std::make_unique<TFrmSiparisDetay>(context, siparisNo(cari));
        messages.prompter.log.clear();
        return form;
    }
    // Searches the whole widget tree by object name, so renaming a control in the form breaks
    // these tests. The failure output carries the name that was not found.
    template <typename T>
    static T* child(QWidget& w, const char* name) {
        T* found = w.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Reads the header from the server again at each call, so the assertions see what was stored
    // and not what the form still holds.
    db::DataSet order(int no) { return server.query("SELECT * FROM tb_siparis WHERE siparis_no = :n", {{"n", no}}); }

    AgingShell shell;
    ScopedPrompter messages;
    QStringList printed;
};

TEST_F(TFrmSiparisDetayTest, ShowsTheOrderTheBalanceAndTheGrade) {
    // Set before open(), like the second group of settings below, which is followed by a newly
    // opened form for the same reason: the form is checked as it was built.
    settings.IsPlasiyerChange = true;
    auto form = open("120.008");
    EXPECT_EQ(child<QLineEdit>(*form, "edtCariKodu")->text(), "120.008");
    EXPECT_EQ(child<QLineEdit>(*form, "edtSeriNo")->text(), "B");  // the series is one character
    EXPECT_EQ(form->kalemler()->rowCount(), 6);
    const Bakiye b = cariBakiye(server.connection(), "120.008");
    // The expected text uses the same balance query as its source, so this checks that the form
    // shows and formats the balance, not that the balance is right.
    EXPECT_EQ(child<QLineEdit>(*form, "edtBakiye")->text(), ui::DisplayFormat::formatFloat(",0.00;-,0.00", b.bakiye));
    EXPECT_EQ(child<QLineEdit>(*form, "edtPuan")->text(), siparisPuani(server.connection(), siparisNo("120.008")));
    EXPECT_FALSE(child<QLineEdit>(*form, "edtPuan")->text().isEmpty());
    // The form is never shown here, so isVisible() would be false for every control. isHidden()
    // tells whether the control itself was hidden, which is what the settings decide.
    EXPECT_FALSE(child<QPushButton>(*form, "btnMuhasebeOnay")->isHidden());
    EXPECT_FALSE(child<QComboBox>(*form, "cmbPlasiyerKodu")->isHidden());
    EXPECT_EQ(child<QComboBox>(*form, "cmbPlasiyerKodu")->currentText(), form->ust().text(0, "kart_plasiyer_kodu"));
    // A line with a campaign discount is drawn red.
    EXPECT_TRUE(form->kalemler()->cellStyle(1, "grdKalemstok_kodu").foreground.isValid());
    // The counterpart of the red line: without it, colouring every row would pass as well.
    EXPECT_FALSE(form->kalemler()->cellStyle(0, "grdKalemstok_kodu").foreground.isValid());
    EXPECT_EQ(unnamedControls(form.get()), QStringList{});

    // Each of the three changes takes away one control: the company name the delete button, the
    // approval setting the approval button, and the last one the representative box.
    settings.FCompanyBr = "Brennor";
    settings.MuhasebeOnay = false;
    settings.IsPlasiyerChange = false;
    form = open("120.008");
    EXPECT_TRUE(child<QPushButton>(*form, "btnSiparisSil")->isHidden());
    EXPECT_TRUE(child<QPushButton>(*form, "btnMuhasebeOnay")->isHidden());
    EXPECT_TRUE(child<QComboBox>(*form, "cmbPlasiyerKodu")->isHidden());
}

// "Sevkiyat" shows the order's SEVKTIPI as stored: one of its two kinds, or else the stored
// value itself, as orders from the basket carry its balance tracking ("BVAR", "BYOK"), the
// value the list shows as "Bakiye Takip". Nothing stored shows nothing.
TEST_F(TFrmSiparisDetayTest, ShippingShowsTheStoredValue) {
    const int no = siparisNo("120.002");
    EXPECT_EQ(order(no).text(0, "SEVKTIPI"), "BVAR");  // as the demo has it
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"BVAR", "BVAR"}, {"BYOK", "BYOK"}, {"A", "ACİL SEVKİYAT"}, {"N", "NORMAL SEVKİYAT"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        server.execute("UPDATE tb_siparis SET SEVKTIPI = :s WHERE siparis_no = :n", {{"s", c.stored}, {"n", no}});
        auto form = open("120.002");
        auto* sevkiyat = child<QComboBox>(*form, "cmbSevkiyat");
        EXPECT_EQ(sevkiyat->currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(sevkiyat->currentIndex() >= 0 ? sevkiyat->currentData().toString() : QString(), c.stored);
        EXPECT_EQ(sevkiyat->count(), QString(c.stored).size() > 1 ? 3 : 2);  // the two kinds stay offered
    }
}

// The grade follows the part of net left over after alis. With net 100, alis 95 leaves 5 and gives
// G, while 94.9 leaves 5.1 and already gives F; 70 leaves 30 for B and 69 leaves 31 for A. Nothing
// left or a loss is H, and so is a net of 0, where no ratio can be formed.
TEST(SiparisPuani, GradesAndGeneralDiscounts) {
    const struct {
        double net, alis;
        const char* puan;
    } cases[] = {{100, 88, "E"}, {100, 100, "H"}, {100, 120, "H"}, {100, 95, "G"}, {100, 94.9, "F"},
                 {100, 70, "B"}, {100, 69, "A"},  {0, 0, "H"},     {0, 10, "H"}};
    for (const auto& c : cases) EXPECT_EQ(puanHarfi(c.net, c.alis), c.puan) << c.net << " " << c.alis;
    // The general discounts compound: 0.90 * 0.95 * 1.00 = 0.855. Adding them to 15 percent would
    // give 0.85.
    EXPECT_NEAR(genelIskontoCarpani(10, 5, 0), 0.855, 1e-12);
}

// The totals are computed in real numbers whatever type the discount and VAT columns have:
// SQL Server divides integers as integers.
TEST(SiparisToplami, DividesByARealHundred) {
    ScriptedConnection c;
    c.on("UPDATE tb_siparis SET onaylanmis = onaylanmis", 1);
    c.on("select cari_kodu,genel_isk1o",
         makeDataSet({"cari_kodu", "genel_isk1o", "genel_isk2o", "genel_isk3o"}, {{"120.008", 5, 2, 0}}));
    c.on("sum(brutfiyat*miktar)",
         makeDataSet({"Bruttutar", "iskonto", "kdv", "satiriskonto"}, {{1000.0, 100.0, 180.0, 50.0}}));
    SiparisToplam t;
    ASSERT_EQ(toplamlariHesapla(c, 7, &t), Duzeltme::Yapildi);
    EXPECT_DOUBLE_EQ(t.genelToplam, 1080);
    QString totals;
    for (const QString& sql : c.statements())
        if (sql.contains("sum(brutfiyat*miktar)")) totals = sql;
    ASSERT_FALSE(totals.isEmpty());
    for (const char* part : {"isk1/100.0", "isk6/100.0", "kdv_orani/100.0"}) EXPECT_TRUE(totals.contains(part)) << part;
    EXPECT_FALSE(totals.contains(QRegularExpression("/100(?![.0-9])"))) << totals.toStdString();
}

TEST_F(TFrmSiparisDetayTest, DeletingALineRecalculatesTheTotals) {
    const int no = siparisNo("120.008");
    auto form = open("120.008");
    form->kalemler()->setCurrentRow(1);
    // The key has to be read before the deletion, because afterwards row 1 is a different line.
    const int deleted = int(form->kalemler()->dataSet().integer(1, "inckeyno"));
    messages.prompter.answer = true;
    child<QAction>(*form, "itemSatirSil")->trigger();
    EXPECT_EQ(messages.prompter.log, QStringList({"?Satır silinecek eminmisiniz..."}));
    EXPECT_EQ(form->kalemler()->rowCount(), 5);
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tb_siparisdetay WHERE inckeyno = :k", {{"k", deleted}}).integer(0, 0),
              0);

    // The totals, computed here from the lines that are left.
    const db::DataSet lines = server.query("SELECT * FROM tb_siparisdetay WHERE siparis_no = :n", {{"n", no}});
    // The order carries general discounts of 5 and 2 percent and no third one, so 0.931 of each
    // line's discounted amount remains.
    const double g = 0.95 * 0.98;
    double brut = 0, isk = 0, kdv = 0, satir = 0;
    // Example: a gross amount of 100 with one line discount of 10 and a tax rate of 20 gives l =
    // 0.9 and g * l = 0.8379. That adds 100 to brut, 16.21 to isk, 16.758 to kdv and 10 to satir.
    for (int r = 0; r < lines.rowCount(); ++r) {
        double l = 1;
        for (int i = 1; i <= 6; ++i) l *= 1 - lines.real(r, QString("isk%1").arg(i)) / 100;
        const double b = lines.real(r, "brutfiyat") * lines.real(r, "miktar");
        brut += b;
        // isk holds line and general discounts together, while satir below holds the line
        // discounts alone. The general discount amounts are checked from satir.
        isk += b * (1 - g * l);
        kdv += b * g * l * lines.real(r, "kdv_orani") / 100;
        satir += b * (1 - l);
    }
    const db::DataSet h = order(no);
    EXPECT_NEAR(h.real(0, "brut_toplam"), brut, 1e-6);
    EXPECT_NEAR(h.real(0, "iskonto"), isk, 1e-6);
    EXPECT_NEAR(h.real(0, "kdv"), kdv, 1e-6);
    EXPECT_NEAR(h.real(0, "genel_toplam"), brut - isk + kdv, 1e-6);
    // Each general discount applies to what the one before it left. In the example above, 5
    // percent of 90 is 4.5 and 2 percent of the remaining 85.5 is 1.71; with the 10 of the line
    // that makes the 16.21 in isk.
    EXPECT_NEAR(h.real(0, "genel_isk1t"), 0.05 * (brut - satir), 1e-6);
    EXPECT_NEAR(h.real(0, "genel_isk2t"), 0.02 * (brut - satir - 0.05 * (brut - satir)), 1e-6);
    EXPECT_DOUBLE_EQ(h.real(0, "genel_isk3t"), 0);
    // The open form must show the new total too, not just store it.
    EXPECT_EQ(child<QLineEdit>(*form, "edtGenelToplam")->text(),
              ui::DisplayFormat::formatFloat(",0.00;-,0.00", h.real(0, "genel_toplam")));

    // "Hayır" deletes nothing and leaves the totals.
    messages.prompter.answer = false;
    child<QAction>(*form, "itemSatirSil")->trigger();
    EXPECT_EQ(form->kalemler()->rowCount(), 5);
    // Compared exactly and not with a tolerance, since a refused deletion must not even
    // recalculate.
    EXPECT_EQ(order(no).real(0, "genel_toplam"), h.real(0, "genel_toplam"));
}

TEST_F(TFrmSiparisDetayTest, ApprovalAndDeletion) {
    // With this setting on, approving also asks the shell for the customer's aging report.
    settings.Yaslandirma = true;
    const int no = siparisNo("120.002");
    auto form = open("120.002");
    messages.prompter.answer = true;
    child<QPushButton>(*form, "btnMuhasebeOnay")->click();
    EXPECT_EQ(shell.aging, QStringList({"120.002"}));
    EXPECT_EQ(messages.prompter.log,
              QStringList({"?Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz..."}));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(order(no).text(0, "muhasebe_onay"), "E");
    EXPECT_EQ(order(no).text(0, "onaylayan"), "D01");

    // Approval closed the first dialog, so deletion needs a new one. The order number is still the
    // same, and the prompter still answers yes.
    form = open("120.002");
    child<QPushButton>(*form, "btnSiparisSil")->click();
    EXPECT_EQ(messages.prompter.log, QStringList({"?Sipariş Silinecek Eminmisiniz"}));
    // Deletion keeps the row and marks it "S". The list of waiting orders has to leave such orders
    // out, which the loop below checks.
    EXPECT_EQ(order(no).text(0, "onaylanmis"), "S");
    const db::DataSet waiting = bekleyenSiparisler(server.connection(), false);
    for (int r = 0; r < waiting.rowCount(); ++r) EXPECT_NE(waiting.integer(r, "siparis_no"), no);
}

TEST_F(TFrmSiparisDetayTest, TheChecksBeforeTheTransfer) {
    auto form = open("120.002");  // not approved by accounting
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    // In the log a question starts with "?", and a message with its kind: "0:" before a success,
    // "1:" before a refusal or an error.
    EXPECT_EQ(messages.prompter.log, QStringList({"1:Muhasebe Onayından sonra netsise çevirebilirsiniz...."}));

    settings.MuhasebeOnay = false;
    form = open("120.002");
    // A number typed by hand must have the full length; this one is a character shorter than the
    // numbers the transfer gives. It is turned down without a message, and the focus goes back to
    // the field.
    child<QLineEdit>(*form, "edtSiparisNo")->setText("B2B00000000001");  // 14 characters
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_TRUE(messages.prompter.log.isEmpty());
    // focusWidget() remembers the child that last asked for focus, so it answers even though the
    // form was never shown.
    EXPECT_EQ(form->focusWidget(), child<QLineEdit>(*form, "edtSiparisNo"));
    EXPECT_EQ(order(siparisNo("120.002")).text(0, "onaylanmis"), "H");

    // "Hayır" closes the dialog and transfers nothing.
    child<QLineEdit>(*form, "edtSiparisNo")->clear();
    // An empty number passes the length check, as the ERP then gives one. The answer was not set
    // in this test, so the prompter's default stands for "Hayır".
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_EQ(messages.prompter.log, QStringList({"?Sipariş Netsis'e Aktarılacak. Eminmisiniz"}));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(order(siparisNo("120.002")).text(0, "onaylanmis"), "H");
}

TEST_F(TFrmSiparisDetayTest, TransferPrintsAndReportsAsTheOfficeSeesIt) {
    const int no = siparisNo("120.003");
    auto form = open("120.003");
    child<QCheckBox>(*form, "chkBasim")->setChecked(true);
    child<QLineEdit>(*form, "edtCevap")->setText("Hazırlanıyor");
    messages.prompter.answer = true;
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_EQ(messages.prompter.log, QStringList({"?Sipariş Netsis'e Aktarılacak. Eminmisiniz",
                                                  "0:Sipariş hatasız bir şekilde Netsis'e aktarıldı..."}));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The printed title carries the ERP number, so printing has to come after the number is known.
    // The number begins with the one-character series "B".
    EXPECT_EQ(printed, QStringList({"Sipariş B00000000000001"}));
    // The transfer writes back three things: the status, the ERP number, and the reply typed in
    // edtCevap.
    const db::DataSet h = order(no);
    EXPECT_EQ(h.text(0, "onaylanmis"), "E");
    EXPECT_EQ(h.text(0, "entegre_no"), "B00000000000001");
    EXPECT_EQ(h.text(0, "siparis_yanit"), "Hazırlanıyor");
}

// The ERP order is booked on the account the order is kept on; its dispatch note too.
TEST_F(TFrmSiparisDetayTest, AfterTheTransferTheDispatchNoteOpensForTheAccountTheOrderIsBookedOn) {
    const int no = siparisNo("120.003");
    server.execute("UPDATE tb_siparis SET kayit_carikodu = '120.004' WHERE siparis_no = :n", {{"n", no}});
    settings.IsIrsaliye = true;
    auto form = open("120.003");
    child<QCheckBox>(*form, "chkBasim")->setChecked(false);
    messages.prompter.answer = true;
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_EQ(messages.prompter.log.last(), "?Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?");
    EXPECT_EQ(shell.irsaliye, QStringList{"120.004"});
}

TEST_F(TFrmSiparisDetayTest, AFailedTransferKeepsTheDialogWithTheErpNumber) {
    FaultPlan plan;
    plan.step = Step::Save;
    plan.text = "Cari kart kilitli";
    erpFaults(plan);
    auto form = open("120.003");
    messages.prompter.answer = true;
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_EQ(messages.prompter.log,
              QStringList({"?Sipariş Netsis'e Aktarılacak. Eminmisiniz", "1:Netsis Uyari Mesajı: Cari kart kilitli"}));
    EXPECT_NE(form->result(), QDialog::Accepted);
    // The number stays in the field after the failed save, so the next attempt sends the same one.
    // The order itself is untouched and remains "H".
    EXPECT_EQ(child<QLineEdit>(*form, "edtSiparisNo")->text(), "B00000000000001");
    EXPECT_EQ(order(siparisNo("120.003")).text(0, "onaylanmis"), "H");

    // The print fails after a transfer that stays.
    plan.step = Step::Print;
    plan.text = "Yazıcı yok";
    // The factory holds its own copy of the plan, so changing the local one has no effect until it
    // is installed again.
    erpFaults(plan);
    child<QCheckBox>(*form, "chkBasim")->setChecked(true);
    // open() is not called a second time, so the log of the first attempt must be cleared by hand.
    messages.prompter.log.clear();
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_EQ(messages.prompter.log, QStringList({"?Sipariş Netsis'e Aktarılacak. Eminmisiniz",
                                                  "0:Sipariş hatasız bir şekilde Netsis'e aktarıldı...",
                                                  "1:Sipariş Basılamadı. Hata mesaji: Yazıcı yok"}));
    // The second attempt ended with the number of the failed one. A print error comes after the
    // success message and does not take the transfer back.
    EXPECT_EQ(order(siparisNo("120.003")).text(0, "entegre_no"), "B00000000000001");
}

// Another workstation transferred the order or approved it while this detail was open:
// the detail's edits change nothing and say so.
TEST_F(TFrmSiparisDetayTest, EditsOfAnOrderAnotherWorkstationMovedOnSaySoAndChangeNothing) {
    const QString notWaiting =
        "1:Sipariş artık beklemede değil, başka bir kullanıcı aktarmış ya da silmiş olabilir. Hiçbir değişiklik "
        "yapılmadı.";
    const int no = siparisNo("120.008");
    auto transferredMeanwhile = [&] {
        server.execute(
            "UPDATE tb_siparis SET onaylanmis = 'E', entegre = 'E', entegre_no = 'B00000000000077'"
            " WHERE siparis_no = :n",
            {{"n", no}});
    };
    auto form = open("120.008");
    transferredMeanwhile();
    const QString total = order(no).text(0, "genel_toplam");
    messages.prompter.answer = true;
    form->kalemler()->setCurrentRow(1);
    child<QAction>(*form, "itemSatirSil")->trigger();
    EXPECT_EQ(messages.prompter.log, QStringList({"?Satır silinecek eminmisiniz...", notWaiting}));
    EXPECT_EQ(form->kalemler()->rowCount(), 6);
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :n", {{"n", no}}).integer(0, 0), 6);
    EXPECT_EQ(order(no).text(0, "genel_toplam"), total);

    // The line editor is not opened on it.
    settings.SiparisDegisim = true;
    messages.prompter.log.clear();
    form->grdKalemDblClick(0);
    EXPECT_EQ(messages.prompter.log, QStringList({notWaiting}));
    EXPECT_TRUE(shell.edited.isEmpty());

    messages.prompter.log.clear();
    child<QPushButton>(*form, "btnSiparisSil")->click();
    EXPECT_EQ(messages.prompter.log, QStringList({"?Sipariş Silinecek Eminmisiniz", notWaiting}));
    EXPECT_EQ(order(no).text(0, "onaylanmis"), "E");

    // A header edit pending when "Netsis'e Aktar" is pressed is not written either.
    server.execute("UPDATE tb_siparis SET onaylanmis = 'H', entegre = 'H', entegre_no = NULL WHERE siparis_no = :n",
                   {{"n", no}});
    settings.MuhasebeOnay = false;
    // B changed the header meanwhile: A's pending edit does not write over it, the dialog
    // shows the order as it is now and transfers nothing yet.
    form = open("120.008");
    server.execute("UPDATE tb_siparis SET SEVKFIRMA = 'AMBAR' WHERE siparis_no = :n", {{"n", no}});
    QTest::keyClicks(child<QLineEdit>(*form, "edtNot"), "X");
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_EQ(messages.prompter.log,
              QStringList({"1:Sipariş başka bir kullanıcı tarafından değiştirilmiş, güncel hali gösteriliyor. "
                           "Hiçbir değişiklik yapılmadı."}));
    EXPECT_NE(form->result(), QDialog::Accepted);
    EXPECT_EQ(child<QLineEdit>(*form, "edtSevkFirma")->text(), "AMBAR");
    EXPECT_EQ(order(no).text(0, "onaylanmis"), "H");
    EXPECT_FALSE(order(no).text(0, "siparis_not").endsWith("X"));

    form = open("120.008");
    transferredMeanwhile();
    const QString note = order(no).text(0, "siparis_not");
    QTest::keyClicks(child<QLineEdit>(*form, "edtNot"), "X");
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_EQ(messages.prompter.log, QStringList({notWaiting}));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(order(no).text(0, "siparis_not"), note);

    // Accounting approval that another office user gave first stays his.
    settings.MuhasebeOnay = true;
    const int other = siparisNo("120.002");
    form = open("120.002");
    server.execute("UPDATE tb_siparis SET muhasebe_onay = 'E', onaylayan = 'D02' WHERE siparis_no = :n",
                   {{"n", other}});
    child<QPushButton>(*form, "btnMuhasebeOnay")->click();
    EXPECT_EQ(messages.prompter.log,
              QStringList({"?Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...",
                           "1:Sipariş başka bir kullanıcı tarafından onaylanmış. Hiçbir değişiklik yapılmadı."}));
    EXPECT_EQ(order(other).text(0, "onaylayan"), "D02");
}

// The ERP refused the number the transfer drew, and another workstation has it by the time
// the user presses again: the retry draws a new one. A number the user typed stays his.
TEST_F(TFrmSiparisDetayTest, ARetryDrawsANewNumberUnlessTheUserTypedIt) {
    settings.MuhasebeOnay = false;
    FaultPlan plan;
    plan.step = Step::Save;
    plan.text = "B00000000000001 numaralı belge zaten var";
    erpFaults(plan);
    auto form = open("120.003");
    messages.prompter.answer = true;
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_EQ(messages.prompter.log.last(), "1:Netsis Uyari Mesajı: B00000000000001 numaralı belge zaten var");
    EXPECT_EQ(child<QLineEdit>(*form, "edtSiparisNo")->text(), "B00000000000001");
    server.execute(
        "INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH) VALUES ('B00000000000001', '6', '120.001',"
        " '2026-12-01')");
    erpFaults();
    messages.prompter.log.clear();
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_EQ(messages.prompter.log.last(), "0:Sipariş hatasız bir şekilde Netsis'e aktarıldı...")
        << messages.prompter.log.join('\n').toStdString();
    EXPECT_EQ(order(siparisNo("120.003")).text(0, "entegre_no"), "B00000000000002");

    plan.text = "Cari kart kilitli";
    erpFaults(plan);
    form = open("120.002");
    child<QLineEdit>(*form, "edtSiparisNo")->setText("B00000000000050");
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_EQ(messages.prompter.log.last(), "1:Netsis Uyari Mesajı: Cari kart kilitli");
    erpFaults();
    child<QPushButton>(*form, "btnNetsiseAktar")->click();
    EXPECT_EQ(messages.prompter.log.last(), "0:Sipariş hatasız bir şekilde Netsis'e aktarıldı...");
    EXPECT_EQ(order(siparisNo("120.002")).text(0, "entegre_no"), "B00000000000050");
}

}  // namespace
