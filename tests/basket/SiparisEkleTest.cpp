// The add-to-basket operation and its entry dialog on a scripted server: the pre-checks,
// the dialog's set-up, the close checks in their order and the statements written.
#include "EmbeddedFixture.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "basket/SepetQueries.h"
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
#include <chrono>
#include <deque>
#include <gtest/gtest.h>
#include <thread>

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

const QString kSatirSilinmis =
    "1:Güncellemek istediğiniz sepet satırı siz işlem yaparken silinmiş ya da siparişe veya başka bir cariye "
    "aktarılmış. Ürünü yeniden eklemek için \"Sepete Ekle\"ye basınız..";

// One row stands for a stock that is already in the basket, which turns the operation from an
// insert into an update. The columns are the same as in the empty answer of the fixture's
// constructor.
db::DataSet basketLine(int inckeyno, double miktar, double cepIsk, const QString& kayitId, const QString& note) {
    return makeDataSet({"inckeyno", "miktar", "cep_isk", "kayit_id", "sp_not", "OZELFIYAT"},
                       {{inckeyno, miktar, cepIsk, kayitId, note, 0.0}});
}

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

    void representative() {
        user.Plasiyermi = "E";
        user.PlasiyerKodu = "P01";
        user.KullaniciKodu = "P01";
        user.CepIsk = true;
        user.CepIskKisit = true;
    }
    void ekle(const Stock& s, const QString& yer = "liste") {
        server->on("EXEC ap_StokBilgiGetir", stockRow(s));
        basket::SiparisEkle(context, "FRN-100", yer);
    }
    // Sets the quantity and presses "Sepete Ekle"; the dialog's result when it closed.
    static bool press(QDialog& d, double miktar) {
        d.findChild<ui::NumberBox*>("numMiktar")->setValue(miktar);
        d.findChild<QPushButton*>("btnSepeteEkle")->click();
        return d.result() == QDialog::Accepted;
    }
    // What the dialog sent from its basket check on: the kind and the statement's first line.
    QStringList trail() const {
        static const char* kinds[] = {"Query", "Execute", "Procedure", "Begin", "Commit", "Rollback", "Open", "Close"};
        QStringList out;
        for (const auto& c : server->calls()) {
            if (out.isEmpty() && !c.sql.contains("from tb_sepet")) continue;
            out << (QString(kinds[c.kind]) + " " + c.sql.section('\n', 0, 0)).trimmed();
        }
        return out;
    }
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
    s.min = 5;
    QStringList seen;
    fill = [&](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblSepet")->text(), "Sepete Ürün Ekleme");
        EXPECT_TRUE(d.findChild<QLineEdit*>("edtNot")->isHidden());  // a customer without KalemNot
        EXPECT_TRUE(d.findChild<ui::NumberBox*>("numCepIsk")->isHidden());
        EXPECT_TRUE(d.findChild<ui::NumberBox*>("numOzelFıyat")->isHidden());
        EXPECT_FALSE(press(d, 0));
        seen << QString::number(messages.prompter.log.size());
        EXPECT_FALSE(press(d, 12));
        seen << messages.prompter.log.join("|");
        EXPECT_TRUE(writes().isEmpty());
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
    EXPECT_EQ(p.value("kayit_id"), QVariant("120.001"));
    // Hidden fields are written too.
    EXPECT_EQ(p.value("cep_isk").toDouble(), 0.0);
    EXPECT_EQ(p.value("sp_not"), QVariant(""));
    EXPECT_EQ(p.value("OZELFIYAT").toDouble(), 0.0);
    // The line is looked for again inside the write's unit, held against a second writer.
    EXPECT_EQ(trail(), QStringList({"Query SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where "
                                    "stok_kodu=:stok_kodu",
                                    "Begin",
                                    "Query SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT FROM tb_sepet WITH "
                                    "(UPDLOCK, HOLDLOCK)",
                                    "Execute insert into tb_sepet", "Commit"}));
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
    server->on("from tb_sepet", basketLine(77, 4, 3, "P01", "acil"));
    QStringList state;
    fill = [&](QDialog& d) {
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
    EXPECT_FALSE(w[0].params.contains("cari_kodu"));
    EXPECT_EQ(trail().mid(1), QStringList({"Begin",
                                           "Query SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT FROM "
                                           "tb_sepet WITH (UPDLOCK, HOLDLOCK)",
                                           "Execute update tb_sepet set", "Commit"}));

    // From the basket itself there is no notice.
    messages.prompter.log.clear();
    ekle(Stock{}, "sepet");
    EXPECT_TRUE(messages.prompter.log.isEmpty());
    EXPECT_EQ(writes().size(), 2);
}

// The line is still there when checked, yet the update changes no row: it is not taken for
// saved.
TEST_F(SiparisEkleTest, AnUpdateThatChangesNoRowKeepsTheDialogOpenAndSaysTheLineIsGone) {
    server->on("from tb_sepet", basketLine(77, 4, 0, "P01", ""));
    server->on("update tb_sepet", 0);
    QStringList state;
    fill = [&](QDialog& d) {
        EXPECT_FALSE(press(d, 8));
        state << d.findChild<QLabel*>("lblSepet")->text() << d.findChild<QPushButton*>("btnSepeteEkle")->text()
              << QString::number(d.findChild<ui::NumberBox*>("numMiktar")->value());
        return d.result();
    };
    ekle(Stock{}, "sepet");
    EXPECT_EQ(messages.prompter.log, QStringList({kSatirSilinmis}));
    EXPECT_EQ(state, QStringList({"Sepete Ürün Ekleme", "Sepete Ekle", "8"}));
    EXPECT_EQ(server->calls().last().kind, ScriptedConnection::Call::Rollback);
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

// A price typed into "İskontolu Fiyat" is shown as the discount it becomes, so the dialog
// never shows a price that is not stored: above the net price there is no discount (the
// field takes no negative one), and a price the two-decimal discount cannot reach moves to
// the one it gives.
TEST_F(SiparisEkleTest, ThePriceShownIsThePriceOfTheStoredDiscount) {
    const struct {
        double net, typed;
        double discount;
        const char* shown;
    } cases[] = {
        {80, 72, 10, "72,00 TL"},
        {80, 85, 0, "80,00 TL"},
        {1000, 999.99, 0, "1.000,00 TL"},
        {80, 0, 100, "0,00 TL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        server->clearCalls();
        representative();
        user.CepIskKisit = false;
        QString shown;
        double discount = -1;
        fill = [&](QDialog& d) {
            auto* fiyat = d.findChild<ui::NumberBox*>("numFiyat");
            fiyat->setValue(c.typed);
            static_cast<basket::TfrmSiparisEkle&>(d).numFiyatExit();
            shown = fiyat->text();
            discount = d.findChild<ui::NumberBox*>("numCepIsk")->value();
            EXPECT_TRUE(press(d, 1));
            return d.result();
        };
        Stock s;
        s.net = c.net;
        ekle(s);
        EXPECT_EQ(shown, c.shown);
        EXPECT_DOUBLE_EQ(discount, c.discount);
        const auto w = writes();
        ASSERT_EQ(w.size(), 1);
        EXPECT_DOUBLE_EQ(w[0].params.value("cep_isk").toDouble(), c.discount);
    }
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

// Two workstations on one embedded database work on the same customer's basket: the dealer
// 120.001 at terminal 2 and representative P01 for him at terminal 1.
namespace {

struct Istasyon {
    Istasyon(EmbeddedFixture& server, bool plasiyer) : data(properties, user) {
        data.setConnectionFactory(
            [&server]() -> std::unique_ptr<db::Connection> { return server.openAnother("test"); });
        user.CariKodu = "120.001";
        user.KullaniciKodu = plasiyer ? "P01" : "120.001";
        user.Plasiyermi = plasiyer ? "E" : "H";
        user.PlasiyerKodu = plasiyer ? "P01" : "";
        user.TerninalNo = plasiyer ? 1 : 2;
        context = {&properties, &user, &data, &shell, &stokBilgi};
        data.dbSirket();
    }
    void ekle(const QString& stok, const QString& yer = "liste") { basket::SiparisEkle(context, stok, yer); }

    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data;
    ColumnShell shell;
    core::TStokBilgi stokBilgi;
    core::AppContext context;
};

class IkiIstasyonTest : public ::testing::Test {
protected:
    IkiIstasyonTest() {
        // Each dialog takes the next answer; a workstation's answer may open the other's dialog.
        core::setModalRunner([this](QDialog& d) {
            if (fills.empty()) return int(QDialog::Rejected);
            auto f = std::move(fills.front());
            fills.pop_front();
            return f(d);
        });
        core::setErrorHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        const db::DataSet pick = server.query(
            "SELECT v.STOK_KODU, v.br1_payda * MAX(v.br2_payda, 1) AS birim FROM vw_liste v "
            "JOIN TB_STOKSABIT s ON s.STOK_KODU = v.STOK_KODU "
            "WHERE v.LISTE_FIAT > 0 AND IFNULL(s.UYARI, '') = '' AND v.br1_payda > 0 "
            "AND v.STOK_KODU NOT IN (SELECT stok_kodu FROM tb_sepet) ORDER BY v.STOK_KODU LIMIT 1");
        stok = pick.text(0, "STOK_KODU");
        birim = double(pick.integer(0, "birim"));
    }
    ~IkiIstasyonTest() override {
        core::setModalRunner({});
        core::setErrorHandler({});
    }
    // Sets the quantity and presses the dialog's save button; true when it closed.
    static bool press(QDialog& d, double miktar) {
        d.findChild<ui::NumberBox*>("numMiktar")->setValue(miktar);
        d.findChild<QPushButton*>("btnSepeteEkle")->click();
        return d.result() == QDialog::Accepted;
    }
    static QStringList shown(QDialog& d) {
        return {d.findChild<QLabel*>("lblSepet")->text(),
                QString::number(d.findChild<ui::NumberBox*>("numMiktar")->value())};
    }
    db::DataSet satirlar(const QString& cari = "120.001") {
        return server.query("SELECT inckeyno, miktar, kayit_id, cep_isk, sp_not FROM tb_sepet "
                            "WHERE cari_kodu = :c AND stok_kodu = :s ORDER BY inckeyno",
                            {{"c", cari}, {"s", stok}});
    }
    QString n(double miktar) const { return QString::number(miktar); }

    EmbeddedFixture server;
    ScopedPrompter messages;
    Istasyon bayi{server, false};
    Istasyon plasiyer{server, true};
    std::deque<std::function<int(QDialog&)>> fills;
    QStringList errors;
    QString stok;
    double birim = 1;
};

}  // namespace

TEST_F(IkiIstasyonTest, BothAddingTheSameNewStockMakeOneLineAndTheSecondIsShownTheFirstsLine) {
    ASSERT_FALSE(stok.isEmpty());
    QStringList afterFirstPress;
    fills.push_back([&](QDialog& d) {
        // The representative saves while the dealer's dialog is open on the new stock.
        plasiyer.ekle(stok);
        EXPECT_FALSE(press(d, 3 * birim));
        afterFirstPress = shown(d);
        EXPECT_EQ(satirlar().rowCount(), 1);
        EXPECT_EQ(satirlar().real(0, "miktar"), 2 * birim);  // his line is not overwritten
        EXPECT_TRUE(press(d, 3 * birim));  // the dealer decides, seeing it
        return d.result();
    });
    fills.push_back([&](QDialog& d) { return press(d, 2 * birim) ? int(QDialog::Accepted) : int(QDialog::Rejected); });
    bayi.ekle(stok);

    EXPECT_EQ(afterFirstPress, QStringList({"Siparişi Güncelle", n(2 * birim)}));
    EXPECT_EQ(messages.prompter.log,
              QStringList({"1:Bu ürün siz işlem yaparken P01 kullanıcı tarafından " + n(2 * birim) +
                           " adet sepete eklenmiş. Satırın güncel hali gösteriliyor; değiştirmek için \"Sepeti "
                           "Güncelle\"ye basınız.."}));
    const db::DataSet l = satirlar();
    ASSERT_EQ(l.rowCount(), 1);
    EXPECT_EQ(l.real(0, "miktar"), 3 * birim);
    EXPECT_EQ(l.text(0, "kayit_id"), "120.001");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The dealer has his line open; before he saves, the representative changes, deletes or
// moves it. Nothing the representative did is overwritten, and the dealer is told.
TEST_F(IkiIstasyonTest, ALineChangedOrRemovedUnderAnOpenDialogIsToldNotOverwritten) {
    const QString degismis = "1:Bu satır siz işlem yaparken P01 kullanıcı tarafından değiştirilmiş (%1 adet). Satırın "
                             "güncel hali gösteriliyor; değiştirmek için \"Sepeti Güncelle\"ye basınız..";
    const QString eklenmis = "1:Bu ürün siz işlem yaparken P01 kullanıcı tarafından %1 adet sepete eklenmiş. Satırın "
                             "güncel hali gösteriliyor; değiştirmek için \"Sepeti Güncelle\"ye basınız..";
    struct Case {
        const char* name;
        std::function<void()> other;  // what the representative does meanwhile
        QString message;
        QStringList shown;            // heading and quantity after the first press
        int lines;                    // the customer's lines of the stock after the first press
    };
    const QList<Case> cases = {
        {"changed",
         [&] {
             fills.push_front([&](QDialog& d) { return press(d, 2 * birim) ? 1 : 0; });
             plasiyer.ekle(stok, "sepet");
         },
         degismis.arg(n(2 * birim)), {"Siparişi Güncelle", n(2 * birim)}, 1},
        {"deleted",
         [&] { basket::sepetSatiriSil(plasiyer.data.dbSirket(), int(satirlar().integer(0, "inckeyno"))); },
         kSatirSilinmis, {"Sepete Ürün Ekleme", n(3 * birim)}, 0},
        {"moved to another customer",
         [&] { basket::sepetCariDegistir(plasiyer.data.dbSirket(), plasiyer.user, "120.001", "120.004", true); },
         kSatirSilinmis, {"Sepete Ürün Ekleme", n(3 * birim)}, 0},
        {"deleted and added again",
         [&] {
             // A line written in between keeps the embedded server from handing out the
             // deleted line's key again, as SQL Server never does.
             server.execute("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('120.009', 'ARA-1', 1)");
             basket::sepetSatiriSil(plasiyer.data.dbSirket(), int(satirlar().integer(0, "inckeyno")));
             fills.push_front([&](QDialog& d) { return press(d, 4 * birim) ? 1 : 0; });
             plasiyer.ekle(stok);
         },
         eklenmis.arg(n(4 * birim)), {"Siparişi Güncelle", n(4 * birim)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.execute("DELETE FROM tb_sepet WHERE stok_kodu = :s", {{"s", stok}});
        server.execute("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                       "kayit_id, sp_not, cep_isk) VALUES ('120.001', :s, :m, 'H', '', 2, '120.001', 'ilk', 0)",
                       {{"s", stok}, {"m", birim}});
        const db::DataSet moved = satirlar();
        messages.prompter.log.clear();
        QStringList afterFirstPress;
        db::DataSet afterFirst;
        bool closed = false;
        fills.push_back([&](QDialog& d) {
            c.other();
            closed = press(d, 3 * birim);
            afterFirstPress = shown(d);
            afterFirst = satirlar();
            EXPECT_TRUE(press(d, 3 * birim));  // saving again takes the dealer's entry
            return d.result();
        });
        bayi.ekle(stok, "sepet");

        EXPECT_FALSE(closed);
        EXPECT_EQ(messages.prompter.log.value(0), c.message);
        EXPECT_EQ(afterFirstPress, c.shown);
        EXPECT_EQ(afterFirst.rowCount(), c.lines);
        if (c.lines) {
            EXPECT_EQ(afterFirst.text(0, "kayit_id"), "P01");
        }
        const db::DataSet l = satirlar();
        ASSERT_EQ(l.rowCount(), 1);
        EXPECT_EQ(l.real(0, "miktar"), 3 * birim);
        EXPECT_EQ(l.text(0, "kayit_id"), "120.001");
        // A line that went to another customer stays his as it was.
        const db::DataSet other = satirlar("120.004");
        if (QString(c.name).startsWith("moved")) {
            ASSERT_EQ(other.rowCount(), 1);
            EXPECT_EQ(other.integer(0, "inckeyno"), moved.integer(0, "inckeyno"));
            EXPECT_EQ(other.real(0, "miktar"), birim);
            EXPECT_EQ(other.text(0, "sp_not"), "ilk");
        } else {
            EXPECT_EQ(other.rowCount(), 0);
        }
        EXPECT_TRUE(fills.empty());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The second workstation's unit starts while the first is between its check and its write:
// it waits for the first to end, then finds its line instead of adding a second.
TEST_F(IkiIstasyonTest, ASecondUnitWaitsForTheFirstAndThenFindsItsLine) {
    const basket::SepetGirisi giris{stok, birim, 0, "", 0};
    basket::SepetYazimi birinci, ikinci;
    std::thread workstation2;
    auto unit = [&](Istasyon& istasyon, basket::SepetYazimi& sonuc, const std::function<void()>& kontrolSonrasi) {
        try {
            sonuc = basket::sepeteYaz(istasyon.data.dbSirket(), istasyon.user, giris, std::nullopt, kontrolSonrasi);
        } catch (const std::exception& e) {
            errors << QString::fromUtf8(e.what());
        }
    };
    unit(bayi, birinci, [&] {
        workstation2 = std::thread([&] { unit(plasiyer, ikinci, {}); });
        // Time for the second to reach the server, where it has to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    ASSERT_TRUE(workstation2.joinable());
    workstation2.join();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(birinci.sonuc, basket::SepetYazimi::Yazildi);
    EXPECT_EQ(ikinci.sonuc, basket::SepetYazimi::SatirEklenmis);
    EXPECT_EQ(ikinci.satir.kayitId, "120.001");
    EXPECT_EQ(satirlar().rowCount(), 1);
}
