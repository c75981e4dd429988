// Screen readers and GUI robots find every control of the windows of the core by what the
// window shows for it.

#include "AccessibleNamesCheck.h"
#include "ScopedLocalFiles.h"
#include "core/AppContext.h"
#include "core/errors/TfrmHata.h"
#include "core/errors/TfrmTransfer.h"
#include "core/messages/TfrmOnay.h"
#include "core/messages/TfrmUyari.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/session/TfrmGirisEkrani.h"
#include "core/session/TfrmUserPasswordChange.h"
#include "core/settings/TProperties.h"

#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString nameOnTheBus(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

// Pairs a label for failure messages with a factory, so that a window is built when its turn comes
// and not when the table is filled.
struct Window {
    const char* name;
    std::function<std::unique_ptr<QDialog>(const core::AppContext&)> make;
};

TEST(WindowNames, EveryControlOfEveryCoreWindowHasAName) {
    // Declared first, so the temporary files are in place before the settings object is created
    // and are removed after it is gone.
    ScopedLocalFiles files;
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data(properties, user);
    const core::AppContext context{&properties, &user, &data, nullptr};
    using core::MessageKind;
    // The two login entries capture properties by reference, and context points to the same
    // object, so what they set is what the window finds. The list must not outlive these locals.
    const QList<Window> windows = {
        {"TfrmUyari", [](auto&) { return std::make_unique<core::TfrmUyari>("Kaydedildi", MessageKind::Success); }},
        {"TfrmOnay", [](auto&) { return std::make_unique<core::TfrmOnay>("Silinsin mi?"); }},
        {"TfrmGirisEkrani as a customer",
         [&](auto& c) {
             // Set inside the factory, right before construction, because both login entries share
             // one settings object and need different values. Setting it outside would give both
             // the same mode.
             properties.GirisModu = 1;
             return std::make_unique<core::TfrmGirisEkrani>(c);
         }},
        {"TfrmGirisEkrani as a representative",
         [&](auto& c) {
             properties.GirisModu = 0;
             return std::make_unique<core::TfrmGirisEkrani>(c);
         }},
        {"TfrmUserPasswordChange", [](auto& c) { return std::make_unique<core::TfrmUserPasswordChange>(c, false); }},
        {"TfrmHata", [](auto& c) { return std::make_unique<core::TfrmHata>(c); }},
        {"TfrmTransfer", [](auto&) { return std::make_unique<core::TfrmTransfer>("127.0.0.1", 0, 0); }},
    };
    for (const Window& w : windows) {
        // Destroyed at the end of each pass, so no two windows of the table exist at once.
        const std::unique_ptr<QDialog> dialog = w.make(context);
        // The expected value is an empty list, so a failure prints the controls that lack a name;
        // the label adds which window they belong to.
        EXPECT_EQ(unnamedControls(dialog.get()), QStringList{}) << w.name;
    }
}

// Fields are named by the captions beside them, which are not part of the field.
TEST(WindowNames, FieldsAreNamedByTheirCaptions) {
    ScopedLocalFiles files;
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data(properties, user);
    const core::AppContext context{&properties, &user, &data, nullptr};
    struct Field {
        const char* name;
        QString caption;
    };
    properties.GirisModu = 0;
    core::TfrmGirisEkrani giris(context);
    for (const Field& f :
         {Field{"edtKullaniciKodu", "Plasiyer Kodu"}, Field{"edtKullaniciSifre", QString::fromUtf8("Şifre")}})
        EXPECT_EQ(nameOnTheBus(giris.findChild<QLineEdit*>(f.name)), f.caption) << f.name;
    core::TfrmHata hata(context);
    EXPECT_EQ(nameOnTheBus(hata.findChild<QPlainTextEdit*>("memHATA")), QString::fromUtf8("Hata açıklaması"));
    EXPECT_EQ(nameOnTheBus(hata.findChild<QLineEdit*>("edtVersiyon")), "Program Versiyonu");
}

}  // namespace
