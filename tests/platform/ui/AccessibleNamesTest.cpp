/*
 * Checks that ui::giveAccessibleNames names a window's controls from what the window shows for
 * them, and that unnamedControls lists the focusable ones left without a name. The first test runs
 * a table of small builders, each in a dialog of its own, and reads the name back twice: from the
 * widget's property and through Qt's accessibility interface. The other tests cover the inner
 * parts of composite controls and the check itself. Labels, hints and actions are set up before
 * the naming call.
 */
#include "AccessibleNamesCheck.h"
#include "platform/ui/AccessibleNames.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Asks Qt's accessibility interface, which is where assistive software gets the name, so a case
// also fails if the property is set but not passed on. The interface is used directly, so w must
// be a widget Qt can make one for.
QString nameReadBy(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

// Each case builds one control in the window and says what the user knows it by.
struct NameCase {
    const char* what;
    // Builds the control inside the given dialog, which then owns it, and returns the widget whose
    // name is checked. That need not be the outermost widget built: the tab case returns the page.
    std::function<QWidget*(QDialog&)> make;
    QString expected;
};

TEST(AccessibleNames, EveryControlIsNamedByWhatTheWindowShowsForIt) {
    const QList<NameCase> cases = {
        {"button text without its mnemonic", [](QDialog& d) { return new QPushButton("&Kaydet", &d); }, "Kaydet"},
        {"a doubled ampersand is one", [](QDialog& d) { return new QPushButton("Fatura && İrsaliye", &d); },
         QString::fromUtf8("Fatura & İrsaliye")},
        {"check box text", [](QDialog& d) { return new QCheckBox(QString::fromUtf8("Şifremi Hatırla"), &d); },
         QString::fromUtf8("Şifremi Hatırla")},
        {"icon-only button by its hint",
         [](QDialog& d) {
             auto* b = new QToolButton(&d);
             b->setToolTip("Sepete Ekle");
             return b;
         },
         "Sepete Ekle"},
        {"rich hint as the text it shows",
         [](QDialog& d) {
             auto* b = new QToolButton(&d);
             b->setToolTip("<b>Stok</b> Ara");
             return b;
         },
         "Stok Ara"},
        {"tool button by its action's text",
         [](QDialog& d) {
             auto* b = new QToolButton(&d);
             b->setDefaultAction(new QAction("&Yenile", b));
             return b;
         },
         "Yenile"},
        {"tool button of an action without text by the action's hint",
         [](QDialog& d) {
             auto* b = new QToolButton(&d);
             // The action is given a hint but no text, so the hint is what is left to name the
             // button by.
             auto* a = new QAction(b);
             a->setToolTip("Kampanyalar");
             b->setDefaultAction(a);
             return b;
         },
         "Kampanyalar"},
        {"group box title", [](QDialog& d) { return new QGroupBox("&Teslimat", &d); }, "Teslimat"},
        {"field by the label whose buddy it is",
         [](QDialog& d) {
             // The label below has two leading spaces and a mnemonic ampersand; the expected name
             // has neither.
             auto* e = new QLineEdit(&d);
             (new QLabel(QString::fromUtf8("  &Kullanıcı Kodu"), &d))->setBuddy(e);
             return e;
         },
         QString::fromUtf8("Kullanıcı Kodu")},
        {"field by its placeholder",
         [](QDialog& d) {
             auto* e = new QLineEdit(&d);
             e->setPlaceholderText("Stok kodu");
             return e;
         },
         "Stok kodu"},
        {"grid by its hint",
         [](QDialog& d) {
             auto* v = new QTableView(&d);
             v->setToolTip(QString::fromUtf8("Sonuçlar"));
             return v;
         },
         QString::fromUtf8("Sonuçlar")},
        {"a name given before is kept",
         [](QDialog& d) {
             auto* b = new QPushButton("Tamam", &d);
             // Differs from the button's text on purpose: had the text replaced it, the name would
             // read "Tamam".
             b->setAccessibleName("Siparişi onayla");
             return b;
         },
         "Siparişi onayla"},
        {"tab page by its tab",
         [](QDialog& d) {
             auto* tabs = new QTabWidget(&d);
             // Made without a parent because addTab hands it to the tab widget, which owns it from
             // then on. The other page comes first, so a name taken from the first tab would show
             // up as "Arama".
             auto* page = new QWidget;
             tabs->addTab(new QWidget, "Arama");
             tabs->addTab(page, "&Sepet");
             return page;
         },
         "Sepet"},
    };
    for (const NameCase& c : cases) {
        // A fresh window for each case keeps labels and hints of one case from naming the control
        // of the next. It also deletes the control at the end of the round.
        QDialog window;
        QWidget* control = c.make(window);
        ui::giveAccessibleNames(&window);
        EXPECT_EQ(control->accessibleName(), c.expected) << c.what;
        EXPECT_EQ(nameReadBy(control), c.expected) << c.what;
    }
}

TEST(AccessibleNames, ThePartsOfASpinOrComboBoxTakeTheirControlsName) {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* miktar = new QSpinBox(&window);
    auto* birim = new QComboBox(&window);
    // Without this the combo box has no line edit, and lineEdit() further down would return null.
    birim->setEditable(true);
    auto* lblMiktar = new QLabel("Miktar", &window);
    lblMiktar->setBuddy(miktar);
    birim->setToolTip("Birim");
    // The casts give the list one element type; three different pointer types would not compile
    // here.
    for (QWidget* w : {static_cast<QWidget*>(lblMiktar), static_cast<QWidget*>(miktar), static_cast<QWidget*>(birim)})
        layout->addWidget(w);
    ui::giveAccessibleNames(&window);
    EXPECT_EQ(miktar->findChild<QLineEdit*>()->accessibleName(), "Miktar");
    EXPECT_EQ(birim->lineEdit()->accessibleName(), "Birim");
    EXPECT_EQ(birim->view()->accessibleName(), "Birim");  // the pop-up list
    EXPECT_EQ(unnamedControls(&window), QStringList{});
}

// The check the windows' tests use: it finds what nothing names, hidden or not.
TEST(AccessibleNames, TheCheckListsFocusableControlsWithoutAName) {
    QDialog window;
    window.setWindowTitle("Pencere");
    auto* bos = new QLineEdit(&window);
    bos->setObjectName("edtBos");
    auto* gizli = new QToolButton(&window);
    gizli->setObjectName("btnGizli");
    gizli->hide();
    auto* resim = new QLabel(&window);  // takes no focus, needs no name
    resim->setObjectName("imgResim");
    // Not in the expected list although no names have been given yet: its own text already names
    // it.
    new QPushButton("Tamam", &window);
    EXPECT_EQ(unnamedControls(&window), (QStringList{"edtBos (QLineEdit)", "btnGizli (QToolButton)"}));

    // The hint alone does for this button what nothing does for edtBos, which has no label,
    // placeholder or hint and so stays listed after the naming call.
    gizli->setToolTip("Yazdır");
    ui::giveAccessibleNames(&window);
    EXPECT_EQ(unnamedControls(&window), QStringList{"edtBos (QLineEdit)"});
}

}  // namespace
