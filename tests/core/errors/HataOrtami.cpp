/*
 * Builds the environment in which the error handling tests run, with doubles in place of the
 * server, the main window, the message boxes and the modal loop. SetUp() logs in on a scripted
 * connection, fills the context and installs the global hooks. When a report is run, the modal
 * runner copies what it shows into raporlar and then lets raporda act as the user. TearDown()
 * removes the hooks again, because they refer to members of the fixture.
 */
#include "HataOrtami.h"

#include "core/settings/Kurulum.h"
#include "platform/crypto/SecretBox.h"
#include "core/errors/TfrmHata.h"
#include "core/errors/UygulamaHatasi.h"
#include "platform/ui/ModalRunner.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

ShellDouble::ShellDouble() {
    window.setObjectName(QStringLiteral("frmListeMain"));
    window.setWindowTitle(QStringLiteral("Tesvira B2B - TARVIN"));
}

void HataOrtami::SetUp() {
    ASSERT_TRUE(folder.isValid());
    properties = std::make_unique<core::TProperties>();
    properties->FProgramKey = core::newKeyMaterial();
    properties->Company = QStringLiteral("TARVIN");
    data = std::make_unique<core::TDataListeModul>(*properties, user);
    data->setConnectionFactory([this] {
        auto c = std::make_unique<ScriptedConnection>();
        // The session owns the connection; the fixture keeps a plain pointer for scripting it and
        // reading its calls.
        connection = c.get();
        return c;
    });
    // Logged in as 120.001: the reconnect must reuse that code.
    data->openMain(QStringLiteral("120.001"));
    // Drops the calls made by the login, so tests count only what the error handling sends.
    connection->clearCalls();
    user.CariKodu = QStringLiteral("120.001");
    user.Cariisim = QStringLiteral("Oto <Yedek> A.Ş.");

    context.properties = properties.get();
    context.user = &user;
    context.data = data.get();
    context.shell = &shell;
    core::setPrompter(&prompter);
    raporda = [](QDialog& d) { tikla(d, "btnDevam"); };
    core::setModalRunner([this](QDialog& d) {
        // Checked first because a file dialog is not a report: it is handed to dosyaDialogunda and
        // leaves no entry in raporlar.
        if (auto* fd = qobject_cast<QFileDialog*>(&d)) {
            if (dosyaDialogunda) dosyaDialogunda(*fd);
            return fd->result();
        }
        auto* rapor = qobject_cast<core::TfrmHata*>(&d);
        if (!rapor) {
            // Counted and rejected without being shown, so an unexpected dialog cannot block the
            // test.
            ++digerDialoglar;
            return int(QDialog::Rejected);
        }
        d.show();
        RaporGorunumu g;
        g.fSenderClassName = rapor->fSenderClassName;
        g.fClassName = rapor->fClassName;
        g.fCaption = rapor->fCaption;
        g.fVersion = rapor->fVersion;
        g.fHata = rapor->fHata;
        auto text = [&](const char* name) {
            auto* e = d.findChild<QLineEdit*>(name);
            return e ? e->text() : QStringLiteral("<missing>");
        };
        g.zaman = text("edtZAMAN");
        g.baslik = text("edtBASLIK");
        g.sinif = text("edtSINIF");
        g.gonderen = text("edtGONDEREN");
        g.versiyon = text("edtVersiyon");
        auto* memo = d.findChild<QPlainTextEdit*>("memHATA");
        g.aciklama = memo ? memo->toPlainText() : QStringLiteral("<missing>");
        g.parent = d.parentWidget();
        // Recorded before raporda runs, so the entry exists even if that callback throws or raises
        // another error.
        raporlar.append(g);
        if (raporda) raporda(d);
        return d.result();
    });
}

void HataOrtami::TearDown() {
    core::setModalRunner({});
    core::setPrompter(nullptr);
    core::setErrorHandler({});
}

void HataOrtami::tikla(QDialog& dialog, const char* button) {
    auto* b = dialog.findChild<QPushButton*>(button);
    // ASSERT_NE leaves just this function; the calling test goes on with the failure recorded.
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}
