// The regional aging list: its statement, its buckets on the demo server and its footer.
#include "EmbeddedFixture.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridIncrementalSearch.h"
#include "platform/ui/GridNavigator.h"
#include "reports/BolgeYaslandirmaPage.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QPushButton>
#include <algorithm>
#include <gtest/gtest.h>

TEST(BolgeYaslandirma, YenileSendsTheRepresentativeCodeOrNullForEveryCustomer) {
    core::TProperties settings;
    core::TProgramUser user;
    core::TDataListeModul data(settings, user);
    data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
    auto* server = static_cast<ScriptedConnection*>(&data.dbSirket());
    server->on("ap_BolgeYaslandirmaListesi",
               makeDataSet({"CARI_KOD", "BAKIYE", "S1", "S2", "S3", "S4", "S5", "S6"},
                           {{"120.001", 1500.5, 100.0, 200.0, 0.0, 0.0, 0.0, 1200.5},
                            {"120.002", 1000.0, 0.0, 0.0, 0.0, 0.0, 1000.0, 0.0}}));
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
    reports::BolgeYaslandirmaPage page(context);

    // Not logged in: nothing is asked.
    page.findChild<QPushButton*>("btnYaslandirmaYenile")->click();
    EXPECT_TRUE(server->calls().isEmpty());

    user.KullaniciKodu = "P01";
    for (const QString& binding : {QString(), QString("P01")}) {
        user.CariPlasiyerKodu = binding;
        server->clearCalls();
        page.findChild<QPushButton*>("btnYaslandirmaYenile")->click();
        ASSERT_EQ(server->calls().size(), 1);
        EXPECT_EQ(server->calls().first().sql, "EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU");
        const QVariant sent = server->calls().first().params.value("PLASIYERKODU");
        EXPECT_EQ(sent.isNull(), binding.isEmpty());
        if (!binding.isEmpty()) {
            EXPECT_EQ(sent.toString(), binding);
        }
    }
    auto* grid = page.grid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->displayText(0, "grdBolgeYaslandirmaBAKIYE"), ui::DisplayFormat::formatFloat(",0.00;-,0.00", 1500.5));
    EXPECT_EQ(page.footer()->sumText("grdBolgeYaslandirmaBAKIYE"), ui::DisplayFormat::formatFloat("###,###,##0.00", 2500.5));
    EXPECT_EQ(page.footer()->sumText("grdBolgeYaslandirmaS5"), ui::DisplayFormat::formatFloat("###,###,##0.00", 1000.0));
    EXPECT_EQ(page.footer()->sumText("grdBolgeYaslandirmaS6"), ui::DisplayFormat::formatFloat("###,###,##0.00", 1200.5));
}

TEST(BolgeYaslandirma, TheBucketsOfTheDemoServerNeverExceedTheBalanceAndFollowTheRepresentative) {
    EmbeddedFixture server;
    const db::DataSet all = reports::bolgeYaslandirmaListesi(server.connection(), QString());
    const db::DataSet p01 = reports::bolgeYaslandirmaListesi(server.connection(), "P01");
    ASSERT_GT(all.rowCount(), p01.rowCount());
    ASSERT_GT(p01.rowCount(), 2);
    bool overdue = false;
    for (int r = 0; r < p01.rowCount(); ++r) {
        EXPECT_EQ(p01.text(r, "PLASIYER_KODU"), "P01");
        double buckets = 0;
        for (const char* s : {"S1", "S2", "S3", "S4", "S5", "S6"}) buckets += p01.real(r, s);
        // The hundredth of slack lets sums of doubles differ by rounding without failing.
        EXPECT_LE(buckets, p01.real(r, "BAKIYE") + 0.01) << p01.text(r, "CARI_KOD").toStdString();
        if (p01.real(r, "S6") > 0) overdue = true;
        EXPECT_NE(p01.text(r, "CARI_KOD"), "120.022");
    }
    // At least one amount in S6 is required, so all-zero buckets could not pass the check above
    // unnoticed.
    EXPECT_TRUE(overdue);
}

namespace {

// The page on screen with a list of customers, as a representative has it.
class BolgeYaslandirmaGrid : public ::testing::Test {
protected:
    BolgeYaslandirmaGrid() : data(settings, user) {
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        QList<QList<QVariant>> rows;
        const char* const names[][2] = {{"ANKARA OTO", "ANKARA"},       {"BURSA YEDEK PARÇA", "BURSA"},
                                        {"İZMİR RULMAN", "İZMİR"},      {"IŞIK OTOMOTİV", "ISPARTA"},
                                        {"YILDIRIM OTO", "İSTANBUL"},   {"YILMAZ FREN", "İZMİR"},
                                        {"ÇINAR DEBRİYAJ", "ÇORUM"},    {"ŞAHİN FİLTRE", "ŞANLIURFA"}};
        int n = 0;
        for (const auto& name : names) {
            ++n;
            rows.append({"EGE", "P01", name[1], "MERKEZ", QString("120.%1").arg(n, 3, 10, QChar('0')), name[0], "K1",
                         30, 1000.0 * n, "H", 10.0 * n, 20.0, 0.0, 0.0, 5.5, 100.0 * n});
        }
        server->on("ap_BolgeYaslandirmaListesi",
                   makeDataSet({"KOD_ACIKLAMA", "PLASIYER_KODU", "IL", "ILCE", "CARI_KOD", "CARI_ISIM", "KOSUL_KODU",
                                "VADE", "BAKIYE", "KILIT", "S1", "S2", "S3", "S4", "S5", "S6"},
                               rows));
        user.KullaniciKodu = user.CariPlasiyerKodu = "P01";
        page.resize(1400, 300);
        page.show();
        page.findChild<QPushButton*>("btnYaslandirmaYenile")->click();
        QApplication::processEvents();
    }
    QString sum(const char* field) const {
        return page.footer()->sumText(QStringLiteral("grdBolgeYaslandirma") + QString::fromLatin1(field));
    }
    static QString money(double v) { return ui::DisplayFormat::formatFloat("###,###,##0.00", v); }
    QString currentName() const { return page.grid()->currentValue("CARI_ISIM").toString(); }
    // The column's header section and its footer label, side by side on the screen.
    void expectUnderItsColumn(const char* field) {
        const QString id = QStringLiteral("grdBolgeYaslandirma") + QString::fromLatin1(field);
        QApplication::processEvents();
        QHeaderView* header = page.grid()->view()->horizontalHeader();
        const int logical = page.grid()->model()->columnOf(id);
        const QLabel* label = page.footer()->label(id);
        ASSERT_TRUE(label);
        ASSERT_TRUE(label->isVisible()) << field;
        const int sectionLeft = header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(logical), 0)).x();
        EXPECT_EQ(label->mapToGlobal(QPoint(0, 0)).x(), sectionLeft) << field;
        EXPECT_EQ(label->width(), header->sectionSize(logical)) << field;
        EXPECT_GT(label->mapToGlobal(QPoint(0, 0)).y(), header->mapToGlobal(QPoint(0, 0)).y()) << field;
    }
    // Letter by letter, as the keyboard sends them (Turkish letters included).
    void type(const QString& text) {
        for (const QChar c : text) {
            const int key = c.unicode() < 128 ? c.toUpper().unicode() : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(page.grid()->view(), &press);
        }
    }
    void focusColumn(const char* field) {
        QTableView* view = page.grid()->view();
        const int c = page.grid()->model()->columnOf(QStringLiteral("grdBolgeYaslandirma") + QString::fromLatin1(field));
        view->setCurrentIndex(view->model()->index(0, c));
    }
    void press(ui::GridNavigator::Move m) { page.navigator()->button(m)->click(); }

    core::TProperties settings;
    core::TProgramUser user;
    core::TDataListeModul data;
    ScriptedConnection* server = nullptr;
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
    reports::BolgeYaslandirmaPage page{context};
};

}  // namespace

TEST_F(BolgeYaslandirmaGrid, SumsStandUnderTheirColumnsAndFollowThem) {
    EXPECT_EQ(sum("BAKIYE"), money(36000));
    EXPECT_EQ(sum("S1"), money(360));
    EXPECT_EQ(sum("S2"), money(160));
    EXPECT_EQ(sum("S3"), money(0));
    EXPECT_EQ(sum("S5"), money(44));
    EXPECT_EQ(sum("S6"), money(3600));
    for (const char* field : {"BAKIYE", "S1", "S2", "S3", "S4", "S5", "S6"}) expectUnderItsColumn(field);
    // Moved, widened or hidden by the user, the column keeps its sum under it.
    page.grid()->moveColumn("grdBolgeYaslandirmaBAKIYE", 0);
    page.grid()->setColumnWidth("grdBolgeYaslandirmaS1", 150);
    expectUnderItsColumn("BAKIYE");
    expectUnderItsColumn("S1");
    expectUnderItsColumn("S6");
    page.grid()->hideColumn("grdBolgeYaslandirmaS2");
    QApplication::processEvents();
    EXPECT_FALSE(page.footer()->label("grdBolgeYaslandirmaS2")->isVisible());
    page.grid()->view()->horizontalScrollBar()->setValue(120);
    expectUnderItsColumn("S6");
}

TEST_F(BolgeYaslandirmaGrid, TheNavigatorMovesOverTheRowsTheFilterKeeps) {
    ui::GridNavigator* nav = page.navigator();
    using M = ui::GridNavigator::Move;
    press(M::Last);
    EXPECT_EQ(currentName(), "ŞAHİN FİLTRE");
    EXPECT_FALSE(nav->button(M::Next)->isEnabled());
    press(M::Previous);
    EXPECT_EQ(currentName(), "ÇINAR DEBRİYAJ");
    press(M::First);
    EXPECT_EQ(currentName(), "ANKARA OTO");
    EXPECT_FALSE(nav->button(M::Previous)->isEnabled());
    press(M::Next);
    EXPECT_EQ(currentName(), "BURSA YEDEK PARÇA");
    const int page1 = nav->pageRows();
    ASSERT_GE(page1, 1);
    press(M::NextPage);
    EXPECT_EQ(page.grid()->currentRow(), std::min(1 + page1, 7));
    press(M::PreviousPage);
    EXPECT_EQ(page.grid()->currentRow(), std::max(std::min(1 + page1, 7) - page1, 0));

    // The bookmark brings back the row it was set on.
    page.grid()->setCurrentRow(4);
    nav->findChild<QToolButton*>("grdBolgeYaslandirmaNavYerIsareti")->click();
    press(M::First);
    nav->findChild<QToolButton*>("grdBolgeYaslandirmaNavYerIsaretineGit")->click();
    EXPECT_EQ(currentName(), "YILDIRIM OTO");

    // The filter, Turkish letters as Turkish: "izmir" keeps the two İZMİR rows, and the sums
    // are theirs.
    nav->findChild<QToolButton*>("grdBolgeYaslandirmaNavSuz")->click();
    auto* text = nav->findChild<QLineEdit*>("grdBolgeYaslandirmaNavSuzMetni");
    ASSERT_TRUE(text && text->isVisible());
    QTest::keyClicks(text, "izmir");  // ASCII only: the filter folds Turkish letters
    QStringList kept;
    for (int r = 0; r < page.grid()->rowCount(); ++r)
        if (!page.grid()->view()->isRowHidden(r)) kept << page.grid()->value(r, "CARI_ISIM").toString();
    EXPECT_EQ(kept, QStringList({"İZMİR RULMAN", "YILMAZ FREN"}));
    EXPECT_EQ(sum("BAKIYE"), money(3000 + 6000));
    EXPECT_EQ(currentName(), "İZMİR RULMAN");  // the bookmarked row went out of sight
    press(M::Next);
    EXPECT_EQ(currentName(), "YILMAZ FREN");
    press(M::Last);
    EXPECT_EQ(currentName(), "YILMAZ FREN");
    EXPECT_FALSE(nav->findChild<QToolButton*>("grdBolgeYaslandirmaNavYerIsaretineGit")->isEnabled());
    // A new list keeps the filter; switching it off shows every row again.
    page.findChild<QPushButton*>("btnYaslandirmaYenile")->click();
    EXPECT_TRUE(page.grid()->view()->isRowHidden(0));
    nav->findChild<QToolButton*>("grdBolgeYaslandirmaNavSuz")->click();
    EXPECT_FALSE(page.grid()->view()->isRowHidden(0));
    EXPECT_EQ(sum("BAKIYE"), money(36000));
}

TEST_F(BolgeYaslandirmaGrid, TypingFindsTheRowInTheCurrentColumnTurkishLettersAsTurkish) {
    const struct {
        const char* column;
        const char* typed;
        const char* found;
    } cases[] = {
        {"CARI_ISIM", "yıl", "YILDIRIM OTO"},   {"CARI_ISIM", "yılm", "YILMAZ FREN"},
        {"CARI_ISIM", "ışık", "IŞIK OTOMOTİV"}, {"CARI_ISIM", "çın", "ÇINAR DEBRİYAJ"},
        {"IL", "iz", "İZMİR RULMAN"},           {"IL", "ist", "YILDIRIM OTO"},
        {"IL", "ş", "ŞAHİN FİLTRE"},            {"CARI_ISIM", "bursa x", "BURSA YEDEK PARÇA"},
    };
    for (const auto& c : cases) {
        focusColumn(c.column);
        type(QString::fromUtf8(c.typed));
        EXPECT_EQ(currentName(), QString::fromUtf8(c.found)) << c.typed;
        QTest::keyClick(page.grid()->view(), Qt::Key_Escape);
    }
    // Backspace takes a letter back and the search goes with it.
    focusColumn("CARI_ISIM");
    type("yılm");
    EXPECT_EQ(currentName(), "YILMAZ FREN");
    QTest::keyClick(page.grid()->view(), Qt::Key_Backspace);
    EXPECT_EQ(page.search()->text(), "yıl");
    EXPECT_EQ(currentName(), "YILDIRIM OTO");
}
