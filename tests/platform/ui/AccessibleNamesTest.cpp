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
             auto* a = new QAction(b);
             a->setToolTip("Kampanyalar");
             b->setDefaultAction(a);
             return b;
         },
         "Kampanyalar"},
        {"group box title", [](QDialog& d) { return new QGroupBox("&Teslimat", &d); }, "Teslimat"},
        {"field by the label whose buddy it is",
         [](QDialog& d) {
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
             b->setAccessibleName("Siparişi onayla");
             return b;
         },
         "Siparişi onayla"},
        {"tab page by its tab",
         [](QDialog& d) {
             auto* tabs = new QTabWidget(&d);
             auto* page = new QWidget;
             tabs->addTab(new QWidget, "Arama");
             tabs->addTab(page, "&Sepet");
             return page;
         },
         "Sepet"},
    };
    for (const NameCase& c : cases) {
        QDialog window;
        QWidget* control = c.make(window);
        ui::giveAccessibleNames(&window);
        EXPECT_EQ(nameReadBy(control), c.expected) << c.what;
    }
}

// A caption set after the window was named is what the user sees, so it is the name too.
TEST(AccessibleNames, NamesFollowCaptionsChangedLater) {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* ekle = new QPushButton("Sepete Ekle", &window);
    auto* hepsi = new QCheckBox(QString::fromUtf8("Tümünü Seç"), &window);
    auto* katalog = new QToolButton(&window);
    katalog->setDefaultAction(new QAction("Katalog", katalog));
    auto* yazdir = new QToolButton(&window);
    yazdir->setToolTip(QString::fromUtf8("Yazdır"));
    auto* edit = new QLineEdit(&window);
    auto* caption = new QLabel("Miktar", &window);
    caption->setBuddy(edit);
    auto* tabs = new QTabWidget(&window);
    auto* page = new QWidget;
    tabs->addTab(new QWidget, "Arama");
    tabs->addTab(page, "Sepet");
    for (QWidget* w : {static_cast<QWidget*>(ekle), static_cast<QWidget*>(hepsi), static_cast<QWidget*>(katalog),
                       static_cast<QWidget*>(yazdir), static_cast<QWidget*>(caption), static_cast<QWidget*>(edit),
                       static_cast<QWidget*>(tabs)})
        layout->addWidget(w);
    ui::giveAccessibleNames(&window);
    ASSERT_EQ(nameReadBy(ekle), "Sepete Ekle");
    ASSERT_EQ(nameReadBy(yazdir), QString::fromUtf8("Yazdır"));

    ekle->setText(QString::fromUtf8("Sepeti Güncelle"));
    hepsi->setText(QString::fromUtf8("Tümünü Boşalt"));
    katalog->defaultAction()->setText("e-Katalog");
    yazdir->setToolTip(QString::fromUtf8("Önizle"));
    EXPECT_EQ(nameReadBy(ekle), QString::fromUtf8("Sepeti Güncelle"));
    EXPECT_EQ(nameReadBy(hepsi), QString::fromUtf8("Tümünü Boşalt"));
    EXPECT_EQ(nameReadBy(katalog), "e-Katalog");
    EXPECT_EQ(nameReadBy(yazdir), QString::fromUtf8("Önizle"));

    // What the widget is not told of is worked out again when it is shown.
    caption->setText("Adet");
    tabs->setTabText(1, QString::fromUtf8("Sipariş Sepeti"));
    window.show();
    tabs->setCurrentIndex(1);
    EXPECT_EQ(nameReadBy(edit), "Adet");
    EXPECT_EQ(nameReadBy(page), QString::fromUtf8("Sipariş Sepeti"));

    // A name the screen set stays.
    ekle->setAccessibleName(QString::fromUtf8("Satırı güncelle"));
    ekle->setText("Tamam");
    ui::giveAccessibleNames(&window);
    EXPECT_EQ(nameReadBy(ekle), QString::fromUtf8("Satırı güncelle"));
    EXPECT_TRUE(ui::hasOwnAccessibleName(ekle));
    EXPECT_FALSE(ui::hasOwnAccessibleName(yazdir));
}

// A button that shows only a sign is named by its hint.
TEST(AccessibleNames, AButtonOfSignsIsNamedByItsHint) {
    QDialog window;
    auto* belge = new QToolButton(&window);
    belge->setText(QString::fromUtf8("…"));
    belge->setToolTip("Belge Rehberi");
    ui::giveAccessibleNames(&window);
    EXPECT_EQ(nameReadBy(belge), "Belge Rehberi");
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

// A robot finds a combo box by its label, whatever it shows; its value is what it shows.
TEST(AccessibleNames, AComboBoxIsNamedByItsLabelAndValuedByItsText) {
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* sevkiyat = new QComboBox(&window);
    sevkiyat->addItems({QString::fromUtf8("NORMAL SEVKİYAT"), QString::fromUtf8("ACİL SEVKİYAT")});
    auto* caption = new QLabel("&Sevkiyat", &window);
    caption->setBuddy(sevkiyat);
    auto* sube = new QComboBox(&window);
    sube->setEditable(true);
    sube->addItem("0");
    sube->setToolTip(QString::fromUtf8("Şube Kodu"));
    for (QWidget* w : {static_cast<QWidget*>(caption), static_cast<QWidget*>(sevkiyat), static_cast<QWidget*>(sube)})
        layout->addWidget(w);
    ui::giveAccessibleNames(&window);
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(sevkiyat);
    EXPECT_EQ(a11y->role(), QAccessible::ComboBox);
    EXPECT_EQ(a11y->text(QAccessible::Name), "Sevkiyat");
    EXPECT_EQ(a11y->text(QAccessible::Value), QString::fromUtf8("NORMAL SEVKİYAT"));
    sevkiyat->setCurrentIndex(1);
    EXPECT_EQ(a11y->text(QAccessible::Name), "Sevkiyat");
    EXPECT_EQ(a11y->text(QAccessible::Value), QString::fromUtf8("ACİL SEVKİYAT"));
    EXPECT_EQ(a11y->child(0)->object(), sevkiyat->view());
    EXPECT_EQ(nameReadBy(sube), QString::fromUtf8("Şube Kodu"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(sube)->text(QAccessible::Value), "0");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(sube)->childCount(), 2);
    EXPECT_EQ(unnamedControls(&window), QStringList{});
}

// A tab switched off is not there for the user; the bus must not offer it either.
TEST(AccessibleNames, ASwitchedOffTabIsInvisibleOnTheBus) {
    QDialog window;
    auto* tabs = new QTabWidget(&window);
    for (const char* text : {"Sanal Pos Duyuru", "Sanal Pos 2", "Pos Makbuzları"})
        tabs->addTab(new QWidget, QString::fromUtf8(text));
    ui::giveAccessibleNames(&window);
    window.show();
    tabs->setTabVisible(1, false);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
    QStringList shown;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* tab = bar->child(i);
        if (tab->role() == QAccessible::PageTab && !tab->state().invisible) shown << tab->text(QAccessible::Name);
    }
    EXPECT_EQ(shown, (QStringList{"Sanal Pos Duyuru", QString::fromUtf8("Pos Makbuzları")}));
    // Pressing it through the bus does nothing either; a shown one switches.
    bar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tabs->currentIndex(), 0);
    bar->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_TRUE(bar->child(2)->state().selected);
    tabs->setTabVisible(1, true);
    EXPECT_FALSE(bar->child(1)->state().invisible);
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
