/*
 * Drives the error report window as a user would and checks what it shows, saves and mails. Each
 * test fills a form in SetUp, passes calistir a callback that clicks buttons while the dialog is
 * up, and checks the results once the modal call has returned. The expected report is built from
 * the form's own raporSatirlari, so the saved file and the mail body are compared with the same
 * lines. The mail tests add a local SMTP server and mail settings on top of the same fixture.
 */
#include "HataOrtami.h"
#include "SmtpSunucu.h"
#include "core/errors/HataRaporu.h"
#include "core/errors/TfrmHata.h"
#include "core/errors/UygulamaHatasi.h"
#include "platform/ui/ModalRunner.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The CRLF breaks and the angle brackets are there on purpose: the tests follow how line ends are
// normalised and how "<STOK_ADI2>" is escaped in the HTML report.
const QString kHata = QStringLiteral("DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\nInvalid column name <STOK_ADI2>");

}  // namespace

class TfrmHataTest : public HataOrtami {
protected:
    void SetUp() override {
        HataOrtami::SetUp();
        // The main window gets a fixed place and is shown before the form is built, so the
        // centring check has a real frame to compare with.
        shell.window.setGeometry(100, 80, 1100, 760);
        shell.window.show();
        frm = std::make_unique<core::TfrmHata>(context, &shell.window);
        frm->fSenderClassName = QStringLiteral("QPushButton");
        frm->fClassName = QStringLiteral("db::DbError");
        frm->fCaption = QStringLiteral("Tesvira B2B - TARVIN");
        frm->fVersion = QStringLiteral("1.0.0.1");
        frm->fHata = kHata;
    }
    void TearDown() override {
        // The form was built on the base fixture's context and shell window, so it is destroyed
        // before the base class takes those down.
        frm.reset();
        HataOrtami::TearDown();
    }
    // Runs the report; `then` is what the user does in it.
    void calistir(std::function<void(QDialog&)> then) {
        // The callback must be stored before showModal, because it has to run while the dialog is
        // up; the tests read its findings after this call returns.
        raporda = std::move(then);
        core::showModal(*frm);
    }
    // The exact bytes expected on disk: a UTF-8 byte order mark, the lines joined with CRLF, and
    // one more CRLF after the last line. The mail body has neither the mark nor the closing break.
    QByteArray raporDosyasi() const {
        return "\xEF\xBB\xBF" + (frm->raporSatirlari().join("\r\n") + "\r\n").toUtf8();
    }

    std::unique_ptr<core::TfrmHata> frm;
};

TEST_F(TfrmHataTest, ShowsTheErrorInReadOnlyFieldsOnTopOfTheMainWindow) {
    calistir([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Hata");
        // Qt::Tool is made of several bits, some shared with other window types, so the masked
        // value is compared with the whole constant; a plain non-zero test would also accept an
        // ordinary dialog.
        EXPECT_EQ(d.windowFlags() & Qt::Tool, Qt::Tool);
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Two pixels of slack cover the rounding of centres when a width or height is odd.
        EXPECT_LE((d.frameGeometry().center() - shell.window.frameGeometry().center()).manhattanLength(), 2);
        auto* form = d.findChild<QFormLayout*>();
        ASSERT_NE(form, nullptr);
        const QList<QPair<QString, const char*>> fields = {
            {"Oluşum Zamanı", "edtZAMAN"}, {"Başlık", "edtBASLIK"}, {"Sınıf Adı", "edtSINIF"},
            {"Hatayı Gönderen", "edtGONDEREN"}, {"Program Versiyonu", "edtVersiyon"},
            {"Hata açıklaması", "memHATA"}};
        for (const auto& [caption, name] : fields) {
            QWidget* field = d.findChild<QWidget*>(name);
            ASSERT_NE(field, nullptr) << name;
            auto* label = qobject_cast<QLabel*>(form->labelForField(field));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->text(), caption);
            // memHATA is not a QLineEdit, so the cast gives null here and its read-only state is
            // checked separately after the loop.
            if (auto* e = qobject_cast<QLineEdit*>(field)) {
                EXPECT_TRUE(e->isReadOnly()) << name;
            }
        }
        auto* memo = d.findChild<QPlainTextEdit*>("memHATA");
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QStringList buttons;
        for (const char* name : {"btnHataGonder", "btnKaydet", "btnDevam", "btnCikis"}) {
            auto* b = d.findChild<QPushButton*>(name);
            // A missing button puts its name in the list instead of being dereferenced, so the
            // comparison below fails with a readable text.
            buttons << (b ? b->text() : QString("<missing %1>").arg(name));
        }
        EXPECT_EQ(buttons, (QStringList{"Hata Gönder", "Kaydet", "Devam", "Çıkış"}));
        // Ends the dialog, without which calistir would not come back.
        tikla(d, "btnDevam");
    });
    ASSERT_EQ(raporlar.size(), 1);
    const RaporGorunumu& r = raporlar.first();
    // The date prefix and the space after it are checked but not the time of day, which the test
    // cannot know in advance.
    EXPECT_TRUE(r.zaman.startsWith(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) + ' '))
        << r.zaman.toStdString();
    EXPECT_EQ(r.baslik, "Tesvira B2B - TARVIN");
    EXPECT_EQ(r.sinif, "db::DbError");
    EXPECT_EQ(r.gonderen, "QPushButton");
    EXPECT_EQ(r.versiyon, "1.0.0.1");
    // A plain text edit gives its line breaks back as "\n", so the CRLF of kHata is reduced before
    // comparing.
    EXPECT_EQ(r.aciklama, QString(kHata).replace("\r\n", "\n"));
    // The report is made of what the window shows, customer included and escaped.
    const QStringList rapor = frm->raporSatirlari();
    // The indexes are fixed positions in the report: a line added before one of them shifts it and
    // these checks have to follow.
    EXPECT_EQ(rapor.at(14), "<TD Style=\"Color: Navy;\"><b>120.001 - Oto &lt;Yedek&gt; A.Ş.<b>");
    EXPECT_EQ(rapor.at(21), "<TD Style=\"Color: Navy;\"><B>" + r.zaman);
    // The message is normalised first and escaped second, so "<STOK_ADI2>" is expected as
    // "&lt;STOK_ADI2&gt;".
    EXPECT_EQ(rapor.at(33), QString(kHata).replace("\r\n", "\n").toHtmlEscaped());
}

TEST_F(TfrmHataTest, DevamGoesOnAndCikisEndsTheProgramWithoutTheExitQuestion) {
    struct Case {
        const char* button;
        int kapatma;
    };
    for (const Case& c : {Case{"btnDevam", 0}, Case{"btnCikis", 1}}) {
        SCOPED_TRACE(c.button);
        // Both cases run on the same form and shell, so the counter starts again from zero: Devam
        // must leave it at 0 and Cikis raise it to 1.
        shell.kapatma = 0;
        calistir([&c](QDialog& d) { tikla(d, c.button); });
        EXPECT_FALSE(frm->isVisible());
        EXPECT_EQ(shell.kapatma, c.kapatma);
        EXPECT_TRUE(prompter.log.isEmpty()) << prompter.log.join('|').toStdString();
    }
}

TEST_F(TfrmHataTest, KaydetWritesTheReportWhereTheUserChose) {
    const QString path = folder.filePath("rapor.html");
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QString suffix, preset;
    QStringList filters;
    bool confirmsOverwrite = false;
    // The settings are copied out while the file dialog exists and compared after the report has
    // closed, when the dialog can no longer be asked.
    dosyaDialogunda = [&](QFileDialog& fd) {
        mode = fd.acceptMode();
        suffix = fd.defaultSuffix();
        filters = fd.nameFilters();
        confirmsOverwrite = !fd.testOption(QFileDialog::DontConfirmOverwrite);
        preset = QFileInfo(fd.selectedFiles().value(0)).fileName();
        fd.selectFile(path);
        // QFileDialog makes accept() protected; calling it through the QDialog base is allowed and
        // still runs the file dialog's own override.
        static_cast<QDialog&>(fd).accept();
    };
    // Starts as the opposite of the expected result, so a callback that does not run fails the
    // test.
    bool visibleAfter = true;
    calistir([&](QDialog& d) {
        tikla(d, "btnKaydet");
        visibleAfter = d.isVisible();
    });
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(suffix, "html");
    EXPECT_EQ(filters, QStringList{"*.html"});
    EXPECT_TRUE(confirmsOverwrite);
    EXPECT_EQ(preset, "Hata.html");
    EXPECT_FALSE(visibleAfter);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), raporDosyasi());
}

TEST_F(TfrmHataTest, KaydetCancelledKeepsTheWindowOpen) {
    dosyaDialogunda = [](QFileDialog& fd) { fd.reject(); };
    bool visibleAfter = false;
    calistir([&](QDialog& d) {
        tikla(d, "btnKaydet");
        visibleAfter = d.isVisible();
        // A cancelled save leaves the report open, so the test has to close it to get out of the
        // modal call.
        tikla(d, "btnDevam");
    });
    EXPECT_TRUE(visibleAfter);
    EXPECT_TRUE(QDir(folder.path()).entryList({"*.html"}).isEmpty());
}

TEST_F(TfrmHataTest, KaydetThatCannotWriteGoesToTheApplicationHandler) {
    // A folder in the file's place: the write fails, even for root.
    const QString path = folder.filePath("Hata.html");
    ASSERT_TRUE(QDir().mkpath(path));
    QStringList errors;
    core::setErrorHandler([&errors](QObject* sender, const std::exception& e) {
        // The sender may be null, so its class name is read only when there is one; the name then
        // prefixes the message and shows which object reported the failure.
        errors << QString::fromLatin1(sender ? sender->metaObject()->className() : "") + ": " +
                      QString::fromUtf8(e.what());
    });
    dosyaDialogunda = [&](QFileDialog& fd) {
        fd.setDirectory(folder.path());
        fd.selectFile(path);
        static_cast<QDialog&>(fd).done(QDialog::Accepted);  // accept() would open the folder instead
    };
    bool visibleAfter = false;
    calistir([&](QDialog& d) {
        tikla(d, "btnKaydet");
        visibleAfter = d.isVisible();
        tikla(d, "btnDevam");
    });
    ASSERT_EQ(errors.size(), 1);
    // Only the start is compared, so text that follows the path may differ between systems.
    EXPECT_TRUE(errors.first().startsWith("core::TfrmHata: Dosya yazılamadı: " + path)) << errors.first().toStdString();
    EXPECT_TRUE(visibleAfter);
}

// Adds the mail settings and a local server. The port is left to each test, because one of them
// also needs a closed one.
class TfrmHataMail : public TfrmHataTest {
protected:
    void SetUp() override {
        TfrmHataTest::SetUp();
        properties->MailHost = QStringLiteral("127.0.0.1");
        properties->MailUser = QStringLiteral("destek@tarvin.test");
        properties->MailAlici = QStringLiteral("hata@velmar.test");
        // The settings hold the password enciphered, while the server must receive it in plain
        // form at login; the "Ş" also checks that non-ASCII characters survive the way there.
        properties->FEmailPass = properties->encipher(QStringLiteral("p4ss-Şifre"));
    }
    SmtpSunucu server;
};

TEST_F(TfrmHataMail, HataGonderMailsTheReportToSupportAndCloses) {
    ASSERT_TRUE(server.error().isEmpty()) << server.error().toStdString();
    properties->MailPort = server.port();
    frm->MailTlsZorunlu = false;  // the loopback server offers no STARTTLS
    bool visibleAfter = true;
    calistir([&](QDialog& d) {
        tikla(d, "btnHataGonder");
        visibleAfter = d.isVisible();
    });
    // The recorder writes the message kind as a number before the text; 0 is Success.
    EXPECT_EQ(prompter.log, QStringList{"0:Hata başarıyla gönderildi"});
    EXPECT_FALSE(visibleAfter);
    const QList<QJsonObject> messages = server.messages();
    ASSERT_EQ(messages.size(), 1);
    const QJsonObject& m = messages.first();
    EXPECT_EQ(m["subject"].toString(), "Hata Kaydı");
    EXPECT_EQ(m["from_name"].toString(), "TARVIN - Tesvira");
    EXPECT_EQ(m["from_addr"].toString(), "destek@tarvin.test");
    EXPECT_EQ(m["rcpt_tos"].toArray().first().toString(), "hata@velmar.test");
    EXPECT_EQ(m["auth_login"].toString(), "destek@tarvin.test");
    EXPECT_EQ(m["auth_password"].toString(), "p4ss-Şifre");
    EXPECT_EQ(m["body"].toString(), frm->raporSatirlari().join("\r\n"));
}

TEST_F(TfrmHataMail, HataGonderThatFailsSaysSoAndStays) {
    ASSERT_TRUE(server.error().isEmpty()) << server.error().toStdString();
    struct Case {
        const char* what;
        int port;
    };
    // TLS is required by default: a server without STARTTLS gets nothing.
    for (const Case& c : {Case{"server without STARTTLS", server.port()}, Case{"closed port", SmtpSunucu::closedPort()}}) {
        SCOPED_TRACE(c.what);
        // The log grows over the cases, so it is emptied to leave one expected entry for each.
        prompter.log.clear();
        properties->MailPort = c.port;
        bool visibleAfter = false;
        calistir([&](QDialog& d) {
            tikla(d, "btnHataGonder");
            visibleAfter = d.isVisible();
            tikla(d, "btnDevam");
        });
        EXPECT_EQ(prompter.log, QStringList{"1:Hata gönderilemedi"});
        EXPECT_TRUE(visibleAfter);
    }
    // Checked after both cases: the first one reached this server, yet no message may have been
    // handed over.
    EXPECT_TRUE(server.messages().isEmpty());
}
