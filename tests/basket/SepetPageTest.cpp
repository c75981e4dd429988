// The basket page on a scripted server: the statements of its operations, the subtotals
// from the procedure's outputs and the move of the marked lines to another customer.
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "basket/SepetKolonlari.h"
#include "basket/SepetPage.h"
#include "basket/TfrmSepetCariDegistirme.h"
#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/NumberBox.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class BasketShell : public core::Shell {
public:
    QWidget* mainWindow() override { return nullptr; }
    void MusteriYukle(const QString& kod) override { calls << "MusteriYukle " + kod; }
    void closeWithoutQuestion() override {}
    void showPreloader(bool) override {}
    int SepetSatirSayisi() override { return 0; }
    void SiparisEkle(const QString& stokKodu, const QString& yer) override { calls << stokKodu + " " + yer; }
    void ResimGoster(const QString& stokKodu, const QString& adi) override { calls << "Resim " + stokKodu + " " + adi; }
    bool hasMuadilSiparis() override { return muadilSiparis; }
    void MuadilSiparis(const QString& kod, const QMap<QString, core::SearchColumn>& columns) override {
        calls << "Muadil " + kod + " " + QString::number(columns.size());
    }
    QStringList calls;
    bool muadilSiparis = false;
};

// The rows given to lines() are matched to these names by position, so a column added here needs a
// value at the same place in both rows of the fixture. INCKEYNO is the seventh value and the key
// that the single-line update and delete send.
const QStringList kLineColumns = {"sp_onay",  "stok_kodu", "STOK_ADI", "IMG",        "miktar",
                                  "KAMPANYA", "INCKEYNO",  "muadil",   "stok_durum", "STOK_BAKIYE"};

// With an empty list the result still has its columns but no rows, which is how a test states an
// empty basket.
db::DataSet lines(const QList<QList<QVariant>>& rows) { return makeDataSet(kLineColumns, rows); }

// The output parameters of ap_Sepet from which the page works out its subtotals. With totals(1000,
// 50, 150, 170) the page shows 1000 - 150 = 850 and then 850 + 170 = 1020. The 50 in @SATIRISK
// goes to a field of its own and takes no part in that sum.
db::Params totals(double brut, double satir, double toplam, double kdv) {
    return {{"@BRUTTUTAR", brut}, {"@SATIRISK", satir}, {"@TOPLAMISK", toplam}, {"@KDV", kdv}};
}

// Holds a customer's session, a scripted server and a page that is built only when a test first
// asks for it. That delay lets a test change the settings, the session or the server's answers
// before the page reads them.
class SepetPageTest : public ::testing::Test {
protected:
    SepetPageTest() : data(properties, user) {
        // The factory has to be in place before dbSirket() is called below, because that call must
        // yield a ScriptedConnection for the static_cast to be valid. The factory hands over
        // ownership, so the server member is just a view of the connection.
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        user.KullaniciKodu = "120.001";
        user.CariKodu = "120.001";
        user.Cariisim = "YILDIZ OTO";
        user.TerninalNo = 2;
        // The context stores the addresses of the fixture's own members, so a later change to user
        // or properties is seen by a page that already exists. The last slot, which the entry
        // dialog's tests fill with their stokBilgi, stays null here.
        context = {&properties, &user, &data, &shell, nullptr};
        // Two rows that differ wherever the tests look. Row 0 is marked, has a balance of 3, no
        // picture and key 11. Row 1 is unmarked, is a campaign line with a picture and a balance
        // of 0, and has key 12.
        server->onProcedure("ap_Sepet",
                            lines({{1, "FRN-100", "FREN BALATASI", 0, 4.0, 0, 11, "1", "1VAR", 3.0},
                                   {0, "FLT-7", "FİLTRE", 1, 2.0, 1, 12, "2", "5YOK", 0.0}}),
                            totals(1000, 50, 150, 170));
        // The keys are fragments of a statement. "EXEC ap_Sepet" therefore also answers
        // ap_SepetDelete, ap_SepetDeleteID and ap_SepetCariDegisim, while the read of the basket
        // is a procedure call scripted separately above.
        server->on("update tb_sepet", 1);
        server->on("EXEC ap_Sepet", 1);
        core::setErrorHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    ~SepetPageTest() override {
        // The handler installed by the constructor captures this fixture and is held outside it,
        // so it must be removed before the members it writes to are destroyed.
        core::setErrorHandler({});
        core::setModalRunner({});
    }

    // Turns the session into a representative's. CariKodu stays 120.001 while KullaniciKodu
    // becomes P01, so from here on the customer and the person working for him have different
    // codes. It also takes effect on an open page, as the stock status hint shows.
    void representative() {
        user.Plasiyermi = "E";
        user.PlasiyerKodu = "P01";
        user.KullaniciKodu = "P01";
    }
    // Builds the page on the first call, opens its basket and then forgets the calls this took, so
    // a test counts only what it causes itself. Later calls return the same page without reading
    // again. Whatever should influence the opening has to be set before the first call.
    basket::SepetPage& page() {
        if (!m_page) {
            m_page = std::make_unique<basket::SepetPage>(context);
            m_page->actSepetOpenExecute();
            server->clearCalls();
        }
        return *m_page;
    }
    // Drops the page so that the next page() starts again with the default scope and an empty list
    // of calls.
    void freshPage() { m_page.reset(); }
    // Gives the numeric value of a field, while shown() below gives its formatted text: for the
    // grand total 1020 against "1.020,00". The names are the object names set in the page, so
    // renaming a field there has to be followed in these tests.
    double number(const char* name) { return page().findChild<ui::NumberBox*>(name)->value(); }
    QString shown(const char* name) { return page().findChild<ui::NumberBox*>(name)->text(); }
    // Clicking the button also makes the page read the basket again, so one ap_Sepet call follows
    // from this helper. Tests that want to count from zero clear the calls after it.
    void userScope() { page().findChild<QRadioButton*>("userBasketItem")->click(); }
    // Returns copies in the order the calls were made, so a result stays usable after
    // clearCalls().
    QList<ScriptedConnection::Call> ofKind(ScriptedConnection::Call::Kind kind) const {
        QList<ScriptedConnection::Call> out;
        for (const auto& c : server->calls())
            if (c.kind == kind) out << c;
        return out;
    }

    // Its log holds warnings as the message kind, a colon and the text, and questions with a
    // leading "?". The answer member decides what a question gets back.
    ScopedPrompter messages;
    // properties and user stand before data because data is constructed from them, and members are
    // initialised in the order of their declaration.
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data;
    BasketShell shell;
    core::AppContext context;
    ScriptedConnection* server = nullptr;
    QStringList errors;

private:
    // Declared last and therefore destroyed first, while the session, the data module and the
    // shell that the page reaches through the context still exist.
    std::unique_ptr<basket::SepetPage> m_page;
};

}  // namespace

TEST_F(SepetPageTest, OpeningCallsTheProcedureWithTheScopeAndShowsItsOutputs) {
    page();
    userScope();
    // The opening inside page() has been cleared, so the one call left is the read caused by
    // switching to the user's scope. That is why @TUMU is expected to be false.
    const auto calls = ofKind(ScriptedConnection::Call::Procedure);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].sql, "ap_Sepet");
    EXPECT_EQ(calls[0].params.value("@CARIKOD"), QVariant("120.001"));
    EXPECT_EQ(calls[0].params.value("@PLASIYERMI"), QVariant("H"));
    EXPECT_EQ(calls[0].params.value("@TERMINALNO"), QVariant(2));
    EXPECT_EQ(calls[0].params.value("@TUMU"), QVariant(false));

    EXPECT_EQ(number("numBrutTutar"), 1000);
    EXPECT_EQ(number("numIskonto"), 150);
    // Gross less discount, 1000 - 150. The grand total below adds the tax to it: 850 + 170 = 1020.
    EXPECT_EQ(number("numAraToplam"), 850);
    EXPECT_EQ(number("numKDV"), 170);
    EXPECT_EQ(number("numGenelToplam"), 1020);
    EXPECT_EQ(number("numSatirIskTutar"), 50);
    EXPECT_EQ(shown("numGenelToplam"), "1.020,00");
    EXPECT_EQ(page().genelToplam(), 1020);
    EXPECT_TRUE(page().sepetAcikVeDolu());
}

TEST_F(SepetPageTest, AnEmptyBasketShowsZeroSubtotalsAndAReadErrorIsTold) {
    page();
    // Scripting the same procedure again replaces its answer. The outputs are set to 9 although
    // there are no rows, so the zeros expected below can only come from the page ignoring the
    // outputs of an empty basket.
    server->onProcedure("ap_Sepet", lines({}), totals(9, 9, 9, 9));
    ASSERT_TRUE(page().actSepetOpenExecute());
    for (const char* name : {"numBrutTutar", "numIskonto", "numAraToplam", "numKDV", "numGenelToplam"})
        EXPECT_EQ(shown(name), "0,00") << name;
    EXPECT_EQ(number("numSatirIskTutar"), 50);  // the hidden one keeps its value
    EXPECT_FALSE(page().sepetAcikVeDolu());

    server->on("ap_Sepet", db::DbError("Sunucuya ulaşılamıyor"));
    // A failed read is reported by the page itself as a message of kind 1, and the method returns
    // false. No exception reaches the caller, so this call needs no core::guarded around it.
    EXPECT_FALSE(page().actSepetOpenExecute());
    EXPECT_EQ(messages.prompter.log.last(), "1:Hata : Sunucuya ulaşılamıyor");
}

// A basket that could not be read again is no basket to act on: the old lines and their
// keys go, and with them the totals an order would check.
TEST_F(SepetPageTest, AFailedReopenLeavesNoStaleLineToActOn) {
    page();
    ASSERT_TRUE(page().sepetAcikVeDolu());
    server->on("ap_Sepet", db::DbError("Sunucuya ulaşılamıyor"));
    EXPECT_FALSE(page().actSepetOpenExecute());
    EXPECT_EQ(page().findChild<ui::DataGrid*>("grdSepetView")->rowCount(), 0);
    EXPECT_FALSE(page().sepetAcikVeDolu());
    EXPECT_EQ(page().genelToplam(), 0);

    messages.prompter.answer = true;
    messages.prompter.log.clear();
    server->clearCalls();
    page().satirSil();
    page().actSepetSilExecute();
    page().miktarDegistir();
    EXPECT_TRUE(messages.prompter.log.isEmpty());
    EXPECT_FALSE(server->statements().contains("EXEC ap_SepetDeleteID :KEY"));
    EXPECT_TRUE(shell.calls.isEmpty());
}

// The shipping branch is the user's choice for the session: showing the tab again keeps it;
// only a different branch list (settings read again) starts from its first branch.
TEST_F(SepetPageTest, TheChosenShippingBranchSurvivesShowingTheTabAgain) {
    properties.IsCokluSube = true;
    properties.Subeler = {{"Merkez", "101", 1}, {"Ankara Şube", "220", 20}};
    server->open("test");
    page().show();
    auto* ankara = page().findChild<QRadioButton*>("branchItem1");
    ASSERT_NE(ankara, nullptr);
    ankara->click();
    page().hide();
    page().show();
    ASSERT_NE(page().sevkiyatYeri(), nullptr);
    EXPECT_EQ(page().sevkiyatYeri()->caption, "Ankara Şube");
    EXPECT_TRUE(page().findChild<QRadioButton*>("branchItem1")->isChecked());

    properties.Subeler = {{"İzmir Şube", "330", 30}, {"Ankara Şube", "220", 20}};
    page().hide();
    page().show();
    ASSERT_NE(page().sevkiyatYeri(), nullptr);
    EXPECT_EQ(page().sevkiyatYeri()->caption, "İzmir Şube");
    page().hide();
}

TEST_F(SepetPageTest, CampaignRowsBalancesAndHintsLookAsInTheSearch) {
    auto* grid = page().findChild<ui::DataGrid*>("grdSepetView");
    // Row 0 has KAMPANYA 0 and gets no background of its own, which an invalid QColor stands for.
    // Row 1 has KAMPANYA 1 and takes the colour from the settings.
    EXPECT_FALSE(grid->cellStyle(0, "Grdv_Spt_StokAdi").background.isValid());
    EXPECT_EQ(grid->cellStyle(1, "Grdv_Spt_StokAdi").background, properties.FP_GridKmpColor);
    // The balance decides the pair of colours: 3 in row 0 gives green with black text, 0 in row 1
    // gives red with white text.
    EXPECT_EQ(grid->cellStyle(0, "Grdv_Spt_Bakiye").background, QColor(121, 255, 121));
    EXPECT_EQ(grid->cellStyle(0, "Grdv_Spt_Bakiye").foreground, QColor(Qt::black));
    EXPECT_EQ(grid->cellStyle(1, "Grdv_Spt_Bakiye").background, QColor(255, 91, 91));
    EXPECT_EQ(grid->cellStyle(1, "Grdv_Spt_Bakiye").foreground, QColor(Qt::white));
    // The hint follows the code in the muadil column, "1" in row 0 and "2" in row 1. The status
    // hint further down is for "5YOK".
    EXPECT_EQ(grid->cellHint(0, "grdv_spt_Muadil"), "Muadili var, stokta mevcut");
    EXPECT_EQ(grid->cellHint(1, "grdv_spt_Muadil"), "Muadili var, stokta mevcut değil");
    EXPECT_EQ(grid->cellHint(1, "grdv_Spt_stokdurum"), "Stok Yok");

    // A representative reads the stock's open orders instead, asked anew on each hover.
    representative();
    // Both statements have to be scripted before the hint is asked for, because the hint runs
    // them. The first gives 1 December 2026 and 25, which become "01.12.2026 25 Adet". The second
    // is scripted without a row and leaves no text, so only the closing \r follows.
    server->on("SELECT MAX(STHAR_TARIH)", makeDataSet({"T", "M"}, {{QDateTime(QDate(2026, 12, 1), QTime()), 25}}));
    server->on("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT)", makeDataSet({"M"}, {}));
    EXPECT_EQ(grid->cellHint(0, "grdv_Spt_stokdurum"), "Siparis Tarihi:01.12.2026 25 Adet\r");
    EXPECT_EQ(server->calls().last().params.value("STOKKODU"), QVariant("FRN-100"));
}

TEST_F(SepetPageTest, TheExitQuestionCountsTheWholeBasketAndAnErrorCountsAsEmpty) {
    page();
    userScope();
    server->clearCalls();
    // The page stands on the user's scope here, yet the count is taken over the whole basket. To
    // do this the method switches the scope and reads again, and the switch remains afterwards, as
    // tumSepet() shows. The 2 is the number of rows in the fixture's answer.
    EXPECT_EQ(page().SepetSatirSayisi(), 2);
    EXPECT_EQ(ofKind(ScriptedConnection::Call::Procedure).last().params.value("@TUMU"), QVariant(true));
    EXPECT_TRUE(page().tumSepet());

    // The read error ends as a count of 0, the same result an empty basket gives, so the caller
    // cannot tell the two apart.
    server->on("ap_Sepet", db::DbError("Sunucuya ulaşılamıyor"));
    EXPECT_EQ(page().SepetSatirSayisi(), 0);
}

TEST_F(SepetPageTest, MarkingAllWritesTheScopeAndRelabelsTheBox) {
    // One scope of the basket with the exact statement it must produce. The params are listed in
    // alphabetical order, because the names taken from the call are sorted before they are
    // compared.
    struct Case {
        bool userBasket;
        QString sql;
        QStringList params;
    };
    const QString base = "update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu";
    const QList<Case> cases = {
        {false, base, {"cari_kodu", "onay"}},
        {true,
         base + "\nand plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no",
         {"cari_kodu", "onay", "plasiyer_kodu", "plasiyermi", "terminal_no"}},
    };
    for (const Case& c : cases) {
        // Each case needs a new page, since the scope button and the box keep their state. A page
        // left over from the first case would start the second one from the state its clicks had
        // left.
        freshPage();
        page();
        if (c.userBasket) userScope();
        auto* box = page().findChild<QCheckBox*>("chkSepetOnay");
        // The order of the pairs follows the box on a new page: the first click writes 0 and the
        // second writes 1. The caption is checked after the click, so it is the one the box
        // carries once the write is done.
        for (const auto& [onay, caption] : {std::pair{0, "Tümünü Boşalt"}, std::pair{1, "Tümünü Seç"}}) {
            server->clearCalls();
            box->click();
            const auto writes = ofKind(ScriptedConnection::Call::Execute);
            ASSERT_EQ(writes.size(), 1);
            EXPECT_EQ(writes[0].sql, c.sql);
            QStringList names;
            for (qsizetype i = 0; i < writes[0].params.size(); ++i) names << writes[0].params.nameAt(i);
            // Sorting makes the comparison independent of the order in which the page binds its
            // parameters; which names are bound is still checked exactly.
            names.sort(Qt::CaseInsensitive);
            EXPECT_EQ(names, c.params);
            EXPECT_EQ(writes[0].params.value("onay"), QVariant(onay));
            EXPECT_EQ(box->text(), QString::fromUtf8(caption));
            EXPECT_EQ(server->statements().last(), "ap_Sepet");  // read again
        }
    }
}

TEST_F(SepetPageTest, OnayIsWrittenByKeyTheMomentItIsToggled) {
    auto* grid = page().findChild<ui::DataGrid*>("grdSepetView");
    grid->setCurrentRow(1);
    QTest::keyClick(grid->view(), Qt::Key_Space);
    const auto writes = ofKind(ScriptedConnection::Call::Execute);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].sql, "update tb_sepet set sp_onay=:sp_onay where inckeyno=:inckeyno");
    EXPECT_EQ(writes[0].params.value("sp_onay"), QVariant(1));
    EXPECT_EQ(writes[0].params.value("inckeyno"), QVariant(12));
    EXPECT_EQ(server->statements().last(), "ap_Sepet");
    EXPECT_EQ(grid->currentRow(), 1);  // back on the same line

    // The mark is a picture; the bus reads it as a checkable cell in its state.
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid->view())->tableInterface();
    const int onay = grid->model()->columnOf("grdv_spt_onay");
    for (int row = 0; row < grid->rowCount(); ++row) {
        const bool marked = grid->value(row, "sp_onay").toInt() != 0;
        EXPECT_TRUE(table->cellAt(row, onay)->state().checkable) << row;
        EXPECT_EQ(bool(table->cellAt(row, onay)->state().checked), marked) << row;
    }
}

TEST_F(SepetPageTest, DeletingAsksFirstAndReadsTheBasketAgainEvenWhenTheServerRefuses) {
    page();
    // With "no" as the answer both operations must end after their question. The log shows that
    // both asked, and the empty call list shows that neither a delete nor a read was sent.
    messages.prompter.answer = false;
    page().satirSil();
    page().actSepetSilExecute();
    EXPECT_EQ(messages.prompter.log,
              QStringList({"?Satır silinecek eminmisiniz...", "?Sepet silinecektir,Eminmisiniz?"}));
    EXPECT_TRUE(server->calls().isEmpty());

    messages.prompter.answer = true;
    page().findChild<ui::DataGrid*>("grdSepetView")->setCurrentRow(1);
    page().satirSil();
    // Switching the scope makes the delete of the basket carry TUMU false below. The calls are
    // cleared afterwards, so the row deletion above and the read caused by the switch do not count
    // among the four statements.
    userScope();
    server->clearCalls();
    page().actSepetSilExecute();
    // This longer key takes precedence over the general "EXEC ap_Sepet" answer, and for the
    // single-line delete only. It is set after the basket delete has already run successfully.
    server->on("EXEC ap_SepetDeleteID", db::DbError("kilitli"));
    // The refusal would otherwise leave the test body as an exception. guarded passes it to the
    // error handler, where it is found in errors as "kilitli".
    core::guarded(nullptr, [this] { page().satirSil(); });
    const QStringList s = server->statements();
    // Two deletes, each followed by a read. The last read is the important one: the line's delete
    // has failed, and the basket is still read again before the error is reported.
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0], "EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU");
    EXPECT_EQ(server->calls()[0].params.value("TUMU"), QVariant(false));
    EXPECT_EQ(s[2], "EXEC ap_SepetDeleteID :KEY");
    EXPECT_EQ(server->calls()[2].params.value("KEY"), QVariant(12));
    EXPECT_EQ(s[3], "ap_Sepet");
    EXPECT_EQ(errors, QStringList({"kilitli"}));
}

TEST_F(SepetPageTest, ChangingTheQuantityGoesToTheEntryFromTheBasket) {
    page().findChild<ui::DataGrid*>("grdSepetView")->setCurrentRow(1);
    page().miktarDegistir();
    // The place "sepet" tells the entry operation that it was started from the basket, where it
    // leaves out its notice about an existing line. The stock code comes from the current row, so
    // setCurrentRow has to come first.
    EXPECT_EQ(shell.calls, QStringList({"FLT-7 sepet"}));
    EXPECT_EQ(server->statements(), QStringList({"ap_Sepet"}));
}

TEST_F(SepetPageTest, ADoubleClickChangesTheQuantityShowsThePictureOrLeavesTheMarkAlone) {
    struct Case {
        const char* column;
        int row;
        QStringList calls;
    };
    // The column decides what a double click does. Only the picture column also looks at the row:
    // IMG is 1 for FLT-7 and 0 for FRN-100, so the same column opens a picture in row 1 and does
    // nothing in row 0.
    const QList<Case> cases = {
        {"Grdv_Spt_StokAdi", 0, {"FRN-100 sepet"}},
        {"grdSepetViewResim", 1, {"Resim FLT-7 FİLTRE"}},
        {"grdSepetViewResim", 0, {}},  // no picture
        {"grdv_spt_Muadil", 0, {}},
        {"grdv_spt_onay", 0, {}},
    };
    auto* grid = page().findChild<ui::DataGrid*>("grdSepetView");
    // The clicks are aimed at coordinates inside the viewport. The width gives the columns room,
    // and the window has to be exposed before visualRect is used for the cell positions.
    page().resize(2400, 600);
    page().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page()));
    QTableView* view = grid->view();
    for (const Case& c : cases) {
        // The shell's list belongs to the fixture and would otherwise still hold the calls of the
        // cases before.
        shell.calls.clear();
        const QModelIndex cell = grid->model()->index(c.row, grid->model()->columnOf(c.column));
        // As the window system delivers it: a click, then the second press.
        const QPoint at = view->visualRect(cell).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(shell.calls, c.calls) << c.column << " " << c.row;
    }
}

TEST_F(SepetPageTest, ColumnsFollowTheRightsTheSettingsAndTheSearchGridsFlags) {
    properties.IskKolon4 = "Satır İsk.";
    properties.StokDurumCaption = "Merkez";
    // The column rules are tested on a grid of its own, without a page. They come as lists of
    // operations that apply() carries out on existing columns, so applying a new list to the same
    // grid shows what changes with the session.
    ui::DataGrid grid;
    grid.setColumns(basket::sepetKolonlari());
    grid.apply(basket::sepetBaslikIslemleri(properties, user));
    EXPECT_FALSE(grid.column("grdv_spt_CepIsk")->visible);
    EXPECT_EQ(grid.column("grdv_spt_isk4")->caption, "Satır İsk.");
    EXPECT_EQ(grid.column("Grdv_Spt_Bakiye")->caption, "Merkez");

    // Being a representative is enough for the CepIsk column. The OzelFiyat column stays hidden
    // until IsOzelFiyat is set as well.
    representative();
    grid.apply(basket::sepetBaslikIslemleri(properties, user));
    EXPECT_TRUE(grid.column("grdv_spt_CepIsk")->visible);
    EXPECT_FALSE(grid.column("grdv_spt_OzelFiyat")->visible);
    user.IsOzelFiyat = true;
    grid.apply(basket::sepetBaslikIslemleri(properties, user));
    EXPECT_TRUE(grid.column("grdv_spt_OzelFiyat")->visible);

    // The lookup stands in for the search grid and reports just two of its columns as visible. The
    // flag of the price including tax governs two basket columns, the net price and the net total,
    // and the shelf code governs the third. Basket columns whose search column is reported hidden
    // are hidden too.
    grid.apply(basket::sepetBayrakIslemleri([](const QString& id) {
        return core::SearchColumn{id == "grdAramaViewKDVDahilMaliyet" || id == "grdAramaViewRafKodu", {}};
    }));
    for (const char* id : {"grdv_Spt_KDVNetFiyat", "Grdv_Spt_KDVNetToplam", "grdSepetViewRafKodu"})
        EXPECT_TRUE(grid.column(id)->visible) << id;
    for (const char* id : {"Grdv_Spt_ListeFiyati", "Grdv_Spt_NetFiyat", "grdv_Spt_stokdurum"})
        EXPECT_FALSE(grid.column(id)->visible) << id;
}

TEST_F(SepetPageTest, SiparisGonderHandsThisBasketToTheSubmission) {
    page().findChild<QAction*>("actHemenSiparis")->trigger();
    // The submission reads the customer again first, then this page's basket.
    ASSERT_FALSE(shell.calls.isEmpty());
    // Reloading the customer goes through the shell, and the basket read goes to the server.
    // Seeing both shows that the action passes this page and its context on; the rules of the
    // submission have their own tests.
    EXPECT_EQ(shell.calls.first(), "MusteriYukle 120.001");
    EXPECT_TRUE(server->statements().contains("ap_Sepet"));
}

// The move dialog: the check of the new customer runs again on "Değiştir".
class SepetCariDegistirmeTest : public SepetPageTest {
protected:
    // The base constructor has already prepared the customer's session when this one runs. The
    // session becomes a representative's before the dialog is built, and the true given to the
    // dialog is expected again as :TumSepet in the move statement.
    SepetCariDegistirmeTest() {
        representative();
        user.CariPlasiyerKodu = "P01";
        dialog = std::make_unique<basket::TfrmSepetCariDegistirme>(context, true);
        server->clearCalls();
    }
    // setText only puts the code into the field. The checks run through the click, so a case
    // covers the path on which the code was never confirmed in the field first.
    void press(const QString& kod) {
        dialog->findChild<QLineEdit*>("txtyeniCariKod")->setText(kod);
        dialog->findChild<QPushButton*>("btnEvet")->click();
    }
    std::unique_ptr<basket::TfrmSepetCariDegistirme> dialog;
};

TEST_F(SepetCariDegistirmeTest, AnEmptyTheSameOrAnUnknownCodeIsRefused) {
    // An answer without rows is what an unknown customer looks like. The empty code and the
    // current customer's own code are refused with the same text but without asking the server,
    // which is why one query is expected for three presses.
    server->on("FROM TB_CARISABIT", makeDataSet({"CARI_KOD", "CARI_ISIM"}, {}));
    for (const QString kod : {"", "120.001", "999.999"}) {
        messages.prompter.log.clear();
        press(kod);
        EXPECT_EQ(messages.prompter.log, QStringList({"1:Yeni cari Kod girmelisiniz."})) << kod.toStdString();
    }
    EXPECT_TRUE(ofKind(ScriptedConnection::Call::Execute).isEmpty());
    // Only the unknown code was looked up, restricted to the representative's customers.
    const auto checks = ofKind(ScriptedConnection::Call::Query);
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0].sql,
              "SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD\n"
              "AND PLASIYER_KODU =:PLASIYERKODU");
    EXPECT_EQ(checks[0].params.value("PLASIYERKODU"), QVariant("P01"));
}

TEST_F(SepetCariDegistirmeTest, AKnownCodeMovesTheMarkedLinesAfterTheQuestion) {
    server->on("FROM TB_CARISABIT", makeDataSet({"CARI_KOD", "CARI_ISIM"}, {{"120.004", "KARDEŞLER OTO PARÇA"}}));
    messages.prompter.answer = true;
    press("120.004");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("txtyeniCariisim")->text(), "KARDEŞLER OTO PARÇA");
    EXPECT_EQ(messages.prompter.log, QStringList({"?Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!..."}));
    const auto writes = ofKind(ScriptedConnection::Call::Execute);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes[0].sql, "EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet");
    EXPECT_EQ(writes[0].params.value("EskiCariKod"), QVariant("120.001"));
    EXPECT_EQ(writes[0].params.value("YeniCariKod"), QVariant("120.004"));
    EXPECT_EQ(writes[0].params.value("PLASIYERKODU"), QVariant("P01"));
    EXPECT_EQ(writes[0].params.value("TumSepet"), QVariant(true));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The move is one unit, whatever the server's procedure does inside.
    QList<ScriptedConnection::Call::Kind> kinds;
    for (const auto& c : server->calls())
        if (c.kind != ScriptedConnection::Call::Query) kinds << c.kind;
    EXPECT_EQ(kinds, QList<ScriptedConnection::Call::Kind>({ScriptedConnection::Call::Begin,
                                                            ScriptedConnection::Call::Execute,
                                                            ScriptedConnection::Call::Commit}));
}

TEST_F(SepetCariDegistirmeTest, AFailedMoveIsUndoneAndKeepsTheDialogOpen) {
    server->on("FROM TB_CARISABIT", makeDataSet({"CARI_KOD", "CARI_ISIM"}, {{"120.004", "KARDEŞLER OTO PARÇA"}}));
    server->on("ap_SepetCariDegisim", db::DbError("Lock request time out period exceeded.", 1222));
    messages.prompter.answer = true;
    press("120.004");
    EXPECT_EQ(errors, QStringList({"Lock request time out period exceeded."}));
    ASSERT_FALSE(server->calls().isEmpty());
    EXPECT_EQ(server->calls().last().kind, ScriptedConnection::Call::Rollback);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(SepetPageTest, TheEquivalentsMarkOpensTheEquivalentOrderDialogOnceThereIsOneAndReadsTheBasketAgain) {
    server->onProcedure("ap_Sepet",
                        makeDataSet(kLineColumns + QStringList{"muadil_kod"},
                                    {{1, "FRN-100", "FREN BALATASI", 0, 4.0, 0, 11, "1", "1VAR", 3.0, "41"},
                                     {0, "FLT-7", "FİLTRE", 1, 2.0, 1, 12, "0", "5YOK", 0.0, "0"}}),
                        totals(1000, 50, 150, 170));
    ASSERT_TRUE(page().actSepetOpenExecute());
    auto* grid = page().findChild<ui::DataGrid*>("grdSepetView");
    const int muadil = grid->model()->columnOf("grdv_spt_Muadil");
    auto activate = [&](int row) {
        grid->view()->setCurrentIndex(grid->model()->index(row, muadil));
        emit grid->rowActivated(row);
    };
    activate(0);  // nobody owns the dialog yet
    EXPECT_TRUE(shell.calls.isEmpty());
    shell.muadilSiparis = true;
    server->clearCalls();
    activate(1);  // no equivalents
    activate(0);
    EXPECT_EQ(shell.calls, QStringList({"Muadil 41 7"}));
    EXPECT_EQ(server->statements(), QStringList({"ap_Sepet"}));
}
