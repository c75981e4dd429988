#pragma once

#include "EmbeddedFixture.h"
#include "RecordingPrompter.h"
#include "ScopedLocalFiles.h"
#include "app/TfrmListeMain.h"
#include "core/settings/Kurulum.h"
#include "core/session/TDataListeModul.h"
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>

// A demo workstation in a temporary folder, on a copy of the demo database, with the
// message windows recorded and the modal dialogs answered by the test.
class DemoWorkstation {
public:
    explicit DemoWorkstation(core::DemoIstasyon kind = core::DemoIstasyon::Musteri) {
        core::demoKurulumHazirla(kind);
        core::setModalRunner([this](QDialog& dialog) {
            const auto it = dialogs.find(dialog.objectName());
            if (it == dialogs.end()) {
                unanswered << dialog.objectName();
                return int(QDialog::Rejected);
            }
            it->second(dialog);
            return dialog.result();
        });
    }
    ~DemoWorkstation() { core::setModalRunner({}); }

    // A main window whose connections open the fixture's database.
    std::unique_ptr<app::TfrmListeMain> mainWindow() {
        auto window = std::make_unique<app::TfrmListeMain>();
        const QString path = server.databasePath();
        window->data().setConnectionFactory(
            [path] { return std::make_unique<db::EmbeddedConnection>(db::EmbeddedOptions{path, 0}); });
        return window;
    }

    // Answers the login window with this code and password.
    void loginAs(const QString& code, const QString& password) {
        dialogs["frmGirisEkrani"] = [code, password](QDialog& d) {
            d.findChild<QLineEdit*>("edtKullaniciKodu")->setText(code);
            d.findChild<QLineEdit*>("edtKullaniciSifre")->setText(password);
            d.findChild<QPushButton*>("btnGiris")->click();
        };
    }

    // Answers the customer lookup with its first row, after listing every customer.
    void pickFirstCustomer() {
        dialogs["BaseRehberForm"] = [](QDialog& d) {
            d.findChild<QPushButton*>("btnBul")->click();
            d.findChild<QPushButton*>("btnTamam")->click();
        };
    }

    // A main window that has run its start-up sequence with this login.
    std::unique_ptr<app::TfrmListeMain> startedAs(const QString& code, const QString& password) {
        loginAs(code, password);
        auto window = mainWindow();
        window->FormShow();
        return window;
    }

    // The same with the window on screen, as the user has it (pages and tabs get shown).
    std::unique_ptr<app::TfrmListeMain> shownAs(const QString& code, const QString& password) {
        loginAs(code, password);
        auto window = mainWindow();
        window->BaslangicOtomatik = false;
        window->show();
        window->FormShow();
        return window;
    }

    QString path(const QString& name) const { return m_files.filePath(name); }

    EmbeddedFixture server;
    ScopedPrompter messages;
    std::map<QString, std::function<void(QDialog&)>> dialogs;
    QStringList unanswered;

private:
    ScopedLocalFiles m_files;
};
