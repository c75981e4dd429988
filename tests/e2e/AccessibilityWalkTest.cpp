// A screen reader or GUI robot walks the demo as each kind of user has it: every page, every
// tab of it, and the windows opened from them. Every control it can reach has a name, no two
// in one place share one, no name lags behind its caption and no switched-off tab is offered.
#include "AccessibleNamesCheck.h"
#include "DemoWorkstation.h"
#include "SiparisAdimlari.h"
#include "core/PageRegistry.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

struct Walker {
    core::DemoIstasyon kind;
    const char* code;
    QStringList windows;  // the windows the walk must have met
};

class AccessibilityWalk : public ::testing::TestWithParam<Walker> {};

// Shows every tab of every tab widget under `root`, nested ones included, so that what a tab
// builds when first shown is built and names worked out on showing are worked out.
void showEveryTab(QWidget* root) {
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        const int before = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) {
                tabs->setCurrentIndex(i);
                QCoreApplication::processEvents();
            }
        tabs->setCurrentIndex(before);
    }
}

// What opens a window, by component name: the frame's actions and the pages' buttons, the
// basket's last (it is filled by then). Web pages, spreadsheet export and the remote help
// program are left out: they leave the program.
const char* const kOpeners[] = {
    "btnHakkinda",       "btnSifreDegistir",       "btnKisayol",           "btnTakipKontrol",   "ackCariSecim",
    "btnOrtalamaVade",   "btnCariBilgi",           "actMusteriBilgileri",  "ackCalculator",     "itemColumnSettings",
    "ackSepetSecim",     "ackTumSepetSecim",       "ackMusteriSepetSecim", "lblTedarikci",      "btnSiparisAc",
    "btnSiparisKapatma", "btnMarkaSiparisKapatma", "itemChangeQuantity",   "itemMoveToCustomer"};

// Puts the page and tab holding `w` in front.
void bringForward(QWidget* w) {
    for (QWidget* child = w; child && child->parentWidget(); child = child->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget())) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
            else
                stack->setCurrentWidget(child);
        }
    QCoreApplication::processEvents();
}

void open(app::TfrmListeMain& w, const QString& name) {
    for (QAction* a : w.findChildren<QAction*>(name))
        if (a->isEnabled() && a->isVisible()) return a->trigger();
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>(name)) {
        bringForward(b);
        if (b->isEnabled() && b->isVisibleTo(b->window())) return b->click();
    }
}

TEST_P(AccessibilityWalk, EveryPageTabAndWindowIsReachableByName) {
    const Walker walker = GetParam();
    DemoWorkstation ws(walker.kind);
    ws.pickFirstCustomer();
    QStringList problems;
    QStringList met;
    // Every window is checked as the user has it on the screen, then answered or closed.
    core::setModalRunner([&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        showEveryTab(&d);
        met << d.objectName();
        for (const QString& p : accessibilityProblems(&d)) problems << d.objectName() + ": " + p;
        const auto it = ws.dialogs.find(d.objectName());
        if (it == ws.dialogs.end()) return int(QDialog::Rejected);
        it->second(d);
        return d.result();
    });
    auto w = ws.shownAs(walker.code, "demo");
    ASSERT_TRUE(w->loggedIn());
    ws.dialogs.erase("BaseRehberForm");  // later lookups are only looked at

    QStringList onPages;
    for (const core::PageDefinition& def : w->registry().pages()) {
        w->showPage(def.name);
        QCoreApplication::processEvents();
        QWidget* page = w->page(def.name);
        showEveryTab(page);
        for (const QString& p : accessibilityProblems(page)) {
            onPages << p;
            problems << def.name + ": " + p;
        }
    }
    for (const QString& p : accessibilityProblems(w.get()))  // the frame around the pages
        if (!onPages.contains(p)) problems << "frame: " + p;

    // The entry dialog adding a stock, then changing the same line ("Sepeti Güncelle"), and
    // the windows the pages and tool bars open.
    const QList<Stock> stocks = twoStocks(ws.server);
    fillBasket(ws, *w, {stocks.first()}, QString());
    w->shell().SiparisEkle(stocks.first().kod, "liste");
    w->shell().SiparisEkle(stocks.last().kod, "liste");
    for (const char* name : kOpeners) open(*w, QString::fromLatin1(name));

    for (const QString& window : walker.windows) EXPECT_TRUE(met.contains(window)) << window.toStdString();
    EXPECT_EQ(problems, QStringList{});
    core::setModalRunner({});
}

const QStringList kEveryonesWindows = {
    "frmGirisEkrani",  "frmSiparisEkle", "frmHakkinda",     "frmUserPasswordChange", "frmTusBilgi",
    "frmTakipListesi", "BaseRehberForm", "FrmVade",         "frmMusteriBilgi",       "calculatorDialog",
    "frmKolonAyar",    "frmTedarikci",   "FrmSiparisDetay", "frmSiparisKapatma",     "frmMarkaSiparisKapatma"};

INSTANTIATE_TEST_SUITE_P(Users, AccessibilityWalk,
                         ::testing::Values(Walker{core::DemoIstasyon::Musteri, "120.001", kEveryonesWindows},
                                           Walker{core::DemoIstasyon::Plasiyer, "P01",
                                                  kEveryonesWindows + QStringList{"frmSepetCariDegistirme"}},
                                           Walker{core::DemoIstasyon::Ofis, "D01",
                                                  kEveryonesWindows + QStringList{"frmSepetCariDegistirme"}}));

}  // namespace
