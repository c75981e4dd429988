// The add-to-basket operation and its entry dialog on a scripted server: the pre-checks,
// the dialog's set-up, the close checks in their order and the statements written.
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "basket/TfrmSiparisEkle.h"
#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/stockinfo/TStokBilgi.h"
#include "platform/db/DbError.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/NumberBox.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Answers the dialog's questions about the search grid from a table that a test fills. An id
// missing from the table yields a default SearchColumn, and the dialog hides the fields that
// depend on it, so a test lists just the columns it wants to be seen.
class ColumnShell : public core::Shell {
public:
    QWidget* mainWindow() override { return nullptr; }
    void MusteriYukle(const QString&) override {}
    void closeWithoutQuestion() override {}
    void showPreloader(bool) override {}
    int SepetSatirSayisi() override { return 0; }
    core::SearchColumn searchColumn(const QString& id) override { return columns.value(id); }
    QHash<QString, core::SearchColumn> columns;
};

// The defaults describe a stock that passes the checks: a price other than zero, no warning text,
// a minimum of 1 and a box of 1. A test changes the one value it is about. The limit of 10 in
// kisit is the highest discount in percent.
struct Stock {
    double liste = 100, net = 80, kdvli = 96;
    QString durum = "1VAR", durum1 = "2KRT", durum2 = "5YOK";
    int fabrika = 0, min = 1, kisit = 10, koli = 1, img = 0;
    QString uyari;
};

// The values are matched to the columns by position. Some names differ: min fills BR1_PAYDA, koli
// fills BR2_PAYDA and fabrika fills TSTOKDURUM. OLCU_BR1 is the unit that appears in the question
// about the box.
db::DataSet stockRow(const Stock& s) {
    return makeDataSet({"STOK_KODU", "STOK_ADI", "LISTE_FIAT", "NETMALIYET", "KDVNETMALIYET", "STOK_DURUM",
                        "STOK_DURUM1", "STOK_DURUM2", "TSTOKDURUM", "BR1_PAYDA", "KISIT", "OLCU_BR1", "BR2_PAYDA",
                        "IMG", "UYARI", "STOKPUAN", "STOKPUANDEGER"},
                       {{"FRN-100", "FREN BALATASI ÖN", s.liste, s.net, s.kdvli, s.durum, s.durum1, s.durum2,
                         s.fabrika, s.min, s.kisit, "ADET", s.koli, s.img, s.uyari, 0, 0}});
}

// One row stands for a stock that is already in the basket, which turns the operation from an
// insert into an update. The columns are the same as in the empty answer of the fixture's
// constructor.
db::DataSet basketLine(int inckeyno, double miktar, double cepIsk, const QString& kayitId, const QString& note) {
    return makeDataSet({"inckeyno", "miktar", "cep_isk", "kayit_id", "sp_not", "OZELFIYAT"},
                       {{inckeyno, miktar, cepIsk, kayitId, note, 0.0}});
}

// Runs the whole add operation without a dialog on the screen. The modal runner hands the dialog
// to fill, which plays the user, and the test then looks at the messages and at what the server
// was sent.
class SiparisEkleTest : public ::testing::Test {
protected:
    SiparisEkleTest() : data(properties, user) {
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        user.KullaniciKodu = "120.001";
        user.CariKodu = "120.001";
        user.TerninalNo = 2;
        context = {&properties, &user, &data, &shell, &stokBilgi};
        // No existing line, so a test writes an insert unless it scripts this query again. The
        // fragment is "from tb_sepet", which occurs in neither the insert nor the update answered
        // below.
        server->on("from tb_sepet", makeDataSet({"inckeyno", "miktar", "cep_isk", "kayit_id", "sp_not", "OZELFIYAT"}, {}));
        server->on("insert into tb_sepet", 1);
        server->on("update tb_sepet", 1);
        core::setModalRunner([this](QDialog& dialog) {
            ++opened;
            // A test without fill behaves like a user who cancels: the dialog is counted in
            // opened, but nothing may be written.
            return fill ? fill(dialog) : int(QDialog::Rejected);
        });
        core::setErrorHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    ~SiparisEkleTest() override {
        // Both functions capture this fixture and are kept outside it, so they must not outlive
        // it.
        core::setModalRunner({});
        core::setErrorHandler({});
    }

    // CepIsk gives the representative the discount field and CepIskKisit makes the stock's limit
    // binding. The customer is left as it is; a test that wants different codes for the customer
    // and the representative sets CariKodu itself.
    void representative() {
        user.Plasiyermi = "E";
        user.PlasiyerKodu = "P01";
        user.KullaniciKodu = "P01";
        user.CepIsk = true;
        user.CepIskKisit = true;
    }
    // The stock has to be scripted before the operation starts, because the operation reads it
    // itself. The call returns when the dialog is closed or a check has stopped it, so messages
    // and writes can be examined right afterwards.
    void ekle(const Stock& s, const QString& yer = "liste") {
        server->on("EXEC ap_StokBilgiGetir", stockRow(s));
        basket::SiparisEkle(context, "FRN-100", yer);
    }
    // Sets the quantity and presses "Sepete Ekle"; the dialog's result when it closed.
    static bool press(QDialog& d, double miktar) {
        // The close checks run inside the click. If one of them refuses, the dialog's result stays
        // at its initial value, which equals QDialog::Rejected, and press returns false. The same
        // dialog can then be pressed again with another quantity.
        d.findChild<ui::NumberBox*>("numMiktar")->setValue(miktar);
        d.findChild<QPushButton*>("btnSepeteEkle")->click();
        return d.result() == QDialog::Accepted;
    }
    // Leaves out the stock query and the lookup of the existing line. The list grows over several
    // ekle() calls in one test, so a second run adds to the count instead of starting it again.
    QList<ScriptedConnection::Call> writes() const {
        QList<ScriptedConnection::Call> out;
        for (const auto& c : server->calls())
            if (c.kind == ScriptedConnection::Call::Execute) out << c;
        return out;
    }

    ScopedPrompter messages;
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data;
    ColumnShell shell;
    // Has to be in the context here, as the operation fetches the stock through it.
    core::TStokBilgi stokBilgi;
    core::AppContext context;
    ScriptedConnection* server = nullptr;
    // Plays the user while the dialog is open and returns its result. The tests' lambdas refer to
    // their local variables, so fill is used only while the test that set it is running.
    std::function<int(QDialog&)> fill;
    int opened = 0;
    QStringList errors;
};

}  // namespace

TEST_F(SiparisEkleTest, PreChecksStopBeforeTheDialogOnNoOrAZeroPrice) {
    Stock warned;
    warned.uyari = "Takım halinde satılır. Devam edilsin mi?";
    // The prompter's answer is not set in this test and counts as "no". A declined warning
    // therefore ends the operation before the dialog, which opened shows by staying at 0.
    ekle(warned);
    EXPECT_EQ(messages.prompter.log, QStringList({"?Takım halinde satılır. Devam edilsin mi?"}));
    EXPECT_EQ(opened, 0);

    messages.prompter.log.clear();
    properties.SiparisUyarisi = true;
    // The setting makes the operation ask for the quantity still on order. The 2.5 from the server
    // appears in the question as "2,5", with a decimal comma.
    server->on("ap_BekleyenSiparisMiktar", makeDataSet({"BEKLEYEN"}, {{2.5}}));
    ekle(Stock{});
    EXPECT_EQ(messages.prompter.log,
              QStringList({"?Bu stok daha önce sipariş geçilmiş ve bakiyede 2,5 adet bulunmakta. Tekrar sipariş "
                           "geçmek istiyormusunuz..."}));
    EXPECT_EQ(opened, 0);

    // Without the setting nobody asks the server; a zero price refuses, a negative one passes.
    messages.prompter.log.clear();
    properties.SiparisUyarisi = false;
    server->clearCalls();
    Stock free;
    free.liste = 0;
    ekle(free);
    EXPECT_EQ(messages.prompter.log, QStringList({"1:Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için "
                                                  "Telefonla arayınız."}));
    // The calls were cleared before this run, so the search covers only the stock with the zero
    // price and not the question asked above.
    EXPECT_FALSE(server->statements().join("|").contains("ap_BekleyenSiparisMiktar"));
    EXPECT_EQ(opened, 0);
    Stock credit;
    credit.liste = -5;
    ekle(credit);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(writes().isEmpty());  // the dialog was cancelled
}

TEST_F(SiparisEkleTest, CloseChecksKeepTheDialogOpenUntilTheQuantityIsValidThenInsertTheCustomersLine) {
    Stock s;
    // The quantity must be a multiple of this minimum: 12 is refused because 12 = 2 * 5 + 2, and
    // 10 = 2 * 5 is accepted.
    s.min = 5;
    QStringList seen;
    // Failures inside the runner would be hard to place by their result alone, so the states are
    // collected in seen and compared after the operation has returned.
    fill = [&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblSepet")->text(), "Sepete Ürün Ekleme");
        // isHidden is asked instead of isVisible because the runner does not show the dialog. A
        // child of a window that is not shown is never visible, but it counts as hidden only if
        // the dialog hid it itself.
        EXPECT_TRUE(d.findChild<QLineEdit*>("edtNot")->isHidden());  // a customer without KalemNot
        EXPECT_TRUE(d.findChild<ui::NumberBox*>("numCepIsk")->isHidden());
        EXPECT_TRUE(d.findChild<ui::NumberBox*>("numOzelFıyat")->isHidden());
        // A quantity of 0 is refused without a message, so the log still has size 0. The 12 after
        // it adds the first message.
        EXPECT_FALSE(press(d, 0));
        seen << QString::number(messages.prompter.log.size());
        EXPECT_FALSE(press(d, 12));
        seen << messages.prompter.log.join("|");
        EXPECT_TRUE(writes().isEmpty());
        // The refusals must leave the button enabled, or the valid quantity below could not be
        // sent from the same dialog.
        EXPECT_TRUE(d.findChild<QPushButton*>("btnSepeteEkle")->isEnabled());
        EXPECT_TRUE(press(d, 10));
        return d.result();
    };
    ekle(s);
    EXPECT_EQ(seen, QStringList({"0", "1:Sipariş miktarı minimum adedin katları olmak zorunda"}));
    const auto w = writes();
    ASSERT_EQ(w.size(), 1);
    EXPECT_TRUE(w[0].sql.startsWith("insert into tb_sepet"));
    const db::Params& p = w[0].params;
    EXPECT_EQ(p.value("cari_kodu"), QVariant("120.001"));
    EXPECT_EQ(p.value("stok_kodu"), QVariant("FRN-100"));
    EXPECT_EQ(p.value("miktar").toDouble(), 10.0);
    EXPECT_EQ(p.value("plasiyermi"), QVariant("H"));
    EXPECT_EQ(p.value("terminal_no").toInt(), 2);
    // kayit_id is the code of the user who enters the line. For a customer it equals his own code;
    // the representative's test shows the two apart.
    EXPECT_EQ(p.value("kayit_id"), QVariant("120.001"));
    // Hidden fields are written too.
    EXPECT_EQ(p.value("cep_isk").toDouble(), 0.0);
    EXPECT_EQ(p.value("sp_not"), QVariant(""));
    EXPECT_EQ(p.value("OZELFIYAT").toDouble(), 0.0);
}

TEST_F(SiparisEkleTest, BoxCompletionIsAskedAndTheAnswerDecidesTheQuantity) {
    Stock s;
    // A box size above 1 brings up the box panel and the question. For 6 pieces "yes" rounds up to
    // the full box of 10, and "no" keeps 6.
    s.koli = 10;
    fill = [&](QDialog& d) {
        EXPECT_FALSE(d.findChild<QWidget*>("pnlKoli")->isHidden());
        press(d, 6);
        return d.result();
    };
    messages.prompter.answer = true;
    ekle(s);
    messages.prompter.answer = false;
    ekle(s);
    // Both runs ask the same question, so the first entry is enough. The difference between them
    // lies in the quantities written.
    EXPECT_EQ(messages.prompter.log.first(), "?Ürünün Kolisi 10 ADET Koliye tamamlamak istermisiniz..");
    const auto w = writes();
    ASSERT_EQ(w.size(), 2);
    EXPECT_EQ(w[0].params.value("miktar").toDouble(), 10.0);
    EXPECT_EQ(w[1].params.value("miktar").toDouble(), 6.0);
}

TEST_F(SiparisEkleTest, AnExistingLineIsAnnouncedFromTheListAndUpdatedByItsKeyWithTheNewQuantity) {
    // Replaces the empty answer of the constructor. The line has key 77, quantity 4 and discount 3
    // and was entered by P01, who is named in the notice although a customer is working now.
    server->on("from tb_sepet", basketLine(77, 4, 3, "P01", "acil"));
    QStringList state;
    fill = [&](QDialog& d) {
        // Read before the press, so this is the state in which the dialog opens: the texts for an
        // update and the line's quantity already filled in.
        state << d.findChild<QLabel*>("lblSepet")->text() << d.findChild<QPushButton*>("btnSepeteEkle")->text()
              << QString::number(d.findChild<ui::NumberBox*>("numMiktar")->value());
        press(d, 8);
        return d.result();
    };
    ekle(Stock{});
    EXPECT_EQ(messages.prompter.log,
              QStringList({"1:Bu ürün P01 kullanıcı tarafından 4 adet eklenmiş değiştirmek üzeresiniz.."}));
    EXPECT_EQ(state, QStringList({"Siparişi Güncelle", "Sepeti Güncelle", "4"}));
    auto w = writes();
    ASSERT_EQ(w.size(), 1);
    EXPECT_TRUE(w[0].sql.startsWith("update tb_sepet set"));
    EXPECT_EQ(w[0].params.value("inckeyno").toInt(), 77);
    EXPECT_EQ(w[0].params.value("miktar").toDouble(), 8.0);  // replaced, not added to
    EXPECT_EQ(w[0].params.value("cep_isk").toDouble(), 3.0);  // the line's discount carried over
    EXPECT_EQ(w[0].params.value("sp_not"), QVariant("acil"));
    // The key alone identifies the line, so the update must not carry the customer and cannot move
    // the line to another one.
    EXPECT_FALSE(w[0].params.contains("cari_kodu"));

    // From the basket itself there is no notice.
    messages.prompter.log.clear();
    ekle(Stock{}, "sepet");
    EXPECT_TRUE(messages.prompter.log.isEmpty());
    // Two, because the update of the first run is still in the list.
    EXPECT_EQ(writes().size(), 2);
}

TEST_F(SiparisEkleTest, RepresentativesDiscountIsCoupledToThePriceAndCapped) {
    representative();
    // Different from the representative's code, so the test can tell the customer of the line from
    // the person who entered it.
    user.CariKodu = "120.004";
    QStringList state;
    fill = [&](QDialog& d) {
        auto* cep = d.findChild<ui::NumberBox*>("numCepIsk");
        auto* fiyat = d.findChild<ui::NumberBox*>("numFiyat");
        EXPECT_FALSE(cep->isHidden());
        EXPECT_FALSE(d.findChild<QLineEdit*>("edtNot")->isHidden());
        state << d.findChild<QLabel*>("lblStok")->text();
        cep->setValue(12.5);
        // Setting a value does not leave the field, so the exit handler that works out the other
        // field is called directly. The cast holds because this operation hands its entry dialog
        // to the runner.
        static_cast<basket::TfrmSiparisEkle&>(d).numCepIskExit();
        // The discount is taken from the net price of 80, not from the list price of 100: 80 * (1
        // - 0.125) = 70.
        state << fiyat->text();
        // The coupling the other way round: (80 - 72) / 80 gives a discount of 10 percent.
        fiyat->setValue(72);
        static_cast<basket::TfrmSiparisEkle&>(d).numFiyatExit();
        state << QString::number(cep->value());
        cep->setValue(12.5);
        // 12.5 lies above the limit of 10 and keeps the dialog open. The 10 set below equals the
        // limit and is accepted, so the limit itself is still allowed. The same number stands in
        // brackets in the stock label.
        EXPECT_FALSE(press(d, 3));
        state << messages.prompter.log.join("|");
        cep->setValue(10);
        d.findChild<QLineEdit*>("edtNot")->setText("Pazartesi sevk");
        EXPECT_TRUE(press(d, 3));
        return d.result();
    };
    ekle(Stock{});
    EXPECT_EQ(state, QStringList({"Stok Kodu  : (10)", "70,00 TL", "10", "1:En Fazla Yapabileceğiniz iskonto 10 dır."}));
    const auto w = writes();
    ASSERT_EQ(w.size(), 1);
    EXPECT_EQ(w[0].params.value("cari_kodu"), QVariant("120.004"));
    EXPECT_EQ(w[0].params.value("plasiyermi"), QVariant("E"));
    EXPECT_EQ(w[0].params.value("plasiyer_kodu"), QVariant("P01"));
    EXPECT_EQ(w[0].params.value("kayit_id"), QVariant("P01"));
    EXPECT_EQ(w[0].params.value("cep_isk").toDouble(), 10.0);
    EXPECT_EQ(w[0].params.value("sp_not"), QVariant("Pazartesi sevk"));
}

TEST_F(SiparisEkleTest, TheCapAlsoHoldsForADiscountCarriedOverIntoHiddenFields) {
    representative();
    // The line already carries a discount of 4. With a limit of 0 the user cannot see or lower it,
    // but it would be written again, so the check at closing must hold for it too.
    server->on("from tb_sepet", basketLine(5, 2, 4, "P01", ""));
    Stock s;
    s.kisit = 0;  // no discount allowed on this stock: the fields stay hidden
    fill = [&](QDialog& d) {
        EXPECT_TRUE(d.findChild<ui::NumberBox*>("numCepIsk")->isHidden());
        EXPECT_FALSE(press(d, 2));
        // Still the rejected result, so the operation ends without a write.
        return d.result();
    };
    ekle(s);
    EXPECT_EQ(messages.prompter.log.last(), "1:En Fazla Yapabileceğiniz iskonto 0 dır.");
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(SiparisEkleTest, AFailedWriteGoesToTheErrorHandlerAndKeepsTheDialogOpen) {
    // Replaces the successful answer to the insert, so the checks pass and only the write fails.
    server->on("insert into tb_sepet", db::DbError("Violation of constraint"));
    bool enabled = false;
    fill = [&](QDialog& d) {
        EXPECT_FALSE(press(d, 1));
        // Noted while the dialog is still open. The button has to be usable again after the error,
        // so that the user can repeat the write without entering the line anew.
        enabled = d.findChild<QPushButton*>("btnSepeteEkle")->isEnabled();
        return d.result();
    };
    ekle(Stock{});
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.value(0).contains("Violation of constraint"));
    EXPECT_TRUE(enabled);
}

TEST_F(SiparisEkleTest, FieldsFollowTheUsersResultColumnsAndTheStock) {
    // Visibility and caption for each search column. StokDurumu1 is off while Bakiye1 is on, and
    // one of the two is enough to show the status box. There is no entry for the second warehouse,
    // so its box stays hidden.
    shell.columns = {{"grdAramaViewListeFiyati", {true, "LİSTE FİYATI"}},
                     {"grdAramaViewStokDurumu", {true, "MERKEZ"}},
                     {"grdAramaViewStokDurumu1", {false, "ANKARA"}},
                     {"grdAramaViewBakiye1", {true, "ANKARA"}},
                     {"grdAramaViewFabrikaStok", {true, "Fabrika Stok"}}};
    Stock s;
    s.fabrika = 1;
    s.img = 1;
    fill = [&](QDialog& d) {
        EXPECT_FALSE(d.findChild<QWidget*>("pnlListPrice")->isHidden());
        EXPECT_TRUE(d.findChild<QWidget*>("pnlNetPrice")->isHidden());
        EXPECT_EQ(d.findChild<QLabel*>("pnlDepo")->text(), "MERKEZ");
        EXPECT_FALSE(d.findChild<QComboBox*>("cmbDurum1")->isHidden());  // its balance column is shown
        EXPECT_EQ(d.findChild<QLabel*>("pnlDepo1")->text(), "ANKARA");
        EXPECT_TRUE(d.findChild<QComboBox*>("cmbDurum2")->isHidden());
        EXPECT_FALSE(d.findChild<QComboBox*>("cmbDurumFabrika")->isHidden());
        // The box is compared by its stored code and not by the text it shows, so the stock's
        // STOK_DURUM has to be found among the codes unchanged.
        EXPECT_EQ(d.findChild<QComboBox*>("cmbDurum")->currentData(), QVariant("1VAR"));
        EXPECT_TRUE(d.findChild<QWidget*>("pnlKoli")->isHidden());
        EXPECT_FALSE(d.findChild<QWidget*>("pnlResim")->isHidden());
        EXPECT_EQ(d.findChild<ui::NumberBox*>("numListeFiat")->text(), "100,00 TL");
        return int(QDialog::Rejected);
    };
    ekle(s);
    EXPECT_EQ(opened, 1);

    // Pre-filled minimum, and no factory box without factory stock.
    properties.MinSiparisGelsin = true;
    // The column for the factory stock is still switched on from above. The box needs both the
    // column and stock at the factory, so 0 here is enough to hide it.
    s.fabrika = 0;
    s.min = 4;
    fill = [&](QDialog& d) {
        // With the setting on, the dialog opens with the stock's minimum as its quantity, here 4,
        // before the user has typed anything.
        EXPECT_EQ(d.findChild<ui::NumberBox*>("numMiktar")->value(), 4.0);
        EXPECT_TRUE(d.findChild<QComboBox*>("cmbDurumFabrika")->isHidden());
        return int(QDialog::Rejected);
    };
    ekle(s);
    EXPECT_EQ(opened, 2);
}
