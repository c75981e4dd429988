// A dealer and a representative log in to the demo server as they would at work.
#include "DemoWorkstation.h"
#include "core/AppVersion.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/session/TfrmUserPasswordChange.h"
#include "core/util/Utils.h"
#include "core/errors/HataYakalayici.h"
#include "core/errors/UygulamaHatasi.h"
#include "lookup/TBaseRehberForm.h"
#include "platform/db/embedded/EmbeddedFaults.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <gtest/gtest.h>

using core::DemoIstasyon;

namespace {

// Reads a status bar label by its number, counted from 0. The number must belong to an existing
// label, because the pointer is used unchecked.
QString panel(app::TfrmListeMain& w, int i) {
    return w.findChild<QLabel*>(QStringLiteral("stbPanel%1").arg(i))->text();
}

// A file that cannot be opened reads as empty text, the same as an empty file, so a test for the
// absence of a file has to ask for it directly.
QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Collects what reaches the application-wide handler.
struct CapturedErrors {
    // The handler keeps a pointer to this object, so the object must stay where it was built for
    // as long as the handler is set.
    CapturedErrors() {
        core::setErrorHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    }
    // Removing the handler here keeps it from writing to the list after the object is gone.
    ~CapturedErrors() { core::setErrorHandler({}); }
    QStringList errors;
};

}  // namespace

TEST(Giris, WrongPasswordThenTheRightOneInTheSameWindow) {
    DemoWorkstation ws;
    int tries = 0;
    // One run of this handler makes both tries in the same window. If the first click closed the
    // window, the second password would have nowhere to go.
    ws.dialogs["frmGirisEkrani"] = [&](QDialog& d) {
        d.findChild<QLineEdit*>("edtKullaniciKodu")->setText("120.001");
        auto* sifre = d.findChild<QLineEdit*>("edtKullaniciSifre");
        sifre->setText("yanlis");
        d.findChild<QPushButton*>("btnGiris")->click();
        ++tries;
        EXPECT_FALSE(d.isHidden() && d.result() == QDialog::Accepted);  // still open
        sifre->setText("demo");
        d.findChild<QPushButton*>("btnGiris")->click();
        ++tries;
    };
    auto w = ws.mainWindow();
    w->FormShow();
    EXPECT_EQ(tries, 2);
    // value(0) gives an empty text when the log is empty, so a missing message fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(ws.messages.prompter.log.value(0), "1:Şifreniz yanlış tekrar deneyiniz...");
    ASSERT_TRUE(w->loggedIn());
    EXPECT_EQ(panel(*w, 0), "Cari Kodu : 120.001");
    EXPECT_EQ(panel(*w, 1), "Müşteri Ünvanı : YILDIRIM OTO YEDEK PARÇA TİC. LTD. ŞTİ.");
    EXPECT_EQ(panel(*w, 3), "K1 : K1");
    EXPECT_EQ(panel(*w, 4), "Tel: 0212 567 12 34");
    EXPECT_EQ(w->user().KullaniciKodu, "120.001");
    EXPECT_EQ(w->user().Plasiyermi, "H");
    // The login is remembered for the next start; the password only when asked to.
    EXPECT_EQ(IniOku("Ayarlar.ini", "Giris", "bayi_kodu", ""), "120.001");
    EXPECT_EQ(IniOku("Ayarlar.ini", "Giris", "Terminal", ""), "2");
    EXPECT_EQ(IniOku("Ayarlar.ini", "Giris", "PassChk", ""), "0");
    // "x" would come back if the key were missing, so the empty result shows that the entry exists
    // and holds no password.
    EXPECT_EQ(IniOku("Ayarlar.ini", "Giris", "Pass", "x"), "");
}

TEST(Giris, ResultCodesKeepOrCloseTheWindow) {
    struct Case {
        const char* code;
        const char* password;
        int terminal;
        bool reachable;
        const char* message;
        bool staysOpen;
    };
    const QList<Case> cases = {
        {"120.001", "yanlis", 2, true, "1:Şifreniz yanlış tekrar deneyiniz...", true},
        {"120.001", "", 2, true, "1:Şifreniz yanlış tekrar deneyiniz...", true},
        {"120.001", "demo", 2, false, "1:Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...", true},
        {"120.090", "demo", 2, true, "1:Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın", false},
        {"999.999", "demo", 2, true, "1:Bu kullanıcı kodu ile giriş yapamazsınız...", false},
        {"120.091", "demo", 2, true, "1:Bu kullanıcı kodu ile giriş yapamazsınız...", false},
        {"120.004", "demo", 9, true, "1:Terminal Ayarları bulunamadı...", false},
        {"P09", "demo", 1, true, "1:Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın", false},
        {"P01", "yanlis", 1, true, "1:Şifreniz yanlış tekrar deneyiniz...", true},
    };
    for (const Case& c : cases) {
        DemoWorkstation ws(QString(c.code).startsWith('P') ? DemoIstasyon::Plasiyer : DemoIstasyon::Musteri);
        bool stayedOpen = false;
        ws.dialogs["frmGirisEkrani"] = [&](QDialog& d) {
            QSignalSpy closed(&d, &QDialog::finished);
            d.findChild<QLineEdit*>("edtKullaniciKodu")->setText(c.code);
            d.findChild<QLineEdit*>("edtKullaniciSifre")->setText(c.password);
            d.findChild<QPushButton*>("btnGiris")->click();
            stayedOpen = closed.isEmpty();
            if (stayedOpen) d.findChild<QPushButton*>("btnVazgec")->click();
        };
        auto w = ws.mainWindow();
        w->properties().TerminalNo = c.terminal;
        db::EmbeddedFaults::setUnreachable(ws.server.databasePath(), !c.reachable);
        w->FormShow();
        db::EmbeddedFaults::setUnreachable(ws.server.databasePath(), false);
        EXPECT_FALSE(w->loggedIn()) << c.code;
        EXPECT_EQ(ws.messages.prompter.log.value(0), c.message) << c.code;
        EXPECT_EQ(stayedOpen, c.staysOpen) << c.code;
        // No exit question when the login ends the program.
        EXPECT_EQ(ws.messages.prompter.log.size(), 1) << c.code;
    }
}

// The program makes no database of its own, and "try again later" mends neither a missing
// nor a damaged file: the login names the file and leaves it as it was.
TEST(Giris, AMissingOrDamagedDatabaseFileIsNamedAndNeitherMadeNorWritten) {
    QByteArray whole;
    {
        DemoWorkstation demo;
        QFile f(demo.server.databasePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        whole = f.readAll();
    }
    ASSERT_GT(whole.size(), 64 * 1024);
    const struct {
        const char* name;
        bool exists;
        QByteArray bytes;
        const char* message;
        const char* logged;
    } cases[] = {
        {"missing", false, {}, "2:Veritabanı dosyası bulunamadı: ", "the database file does not exist"},
        {"empty", true, {}, "2:Veritabanı dosyası bozuk: ", "the database file is empty"},
        {"garbage", true, QByteArray("<html>404</html>\n").repeated(500), "2:Veritabanı dosyası bozuk: ",
         "file is not a database"},
        {"cut short", true, whole.left(whole.size() / 2), "2:Veritabanı dosyası bozuk: ", "cut short"},
    };
    for (const auto& c : cases) {
        DemoWorkstation ws;
        // The installation's own backend: the demo settings' database file, not the fixture's.
        auto w = std::make_unique<app::TfrmListeMain>();
        const QString file = w->properties().Backend.databaseFile;
        if (c.exists) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        bool stayedOpen = false;
        ws.dialogs["frmGirisEkrani"] = [&](QDialog& d) {
            QSignalSpy closed(&d, &QDialog::finished);
            d.findChild<QLineEdit*>("edtKullaniciKodu")->setText("120.001");
            d.findChild<QLineEdit*>("edtKullaniciSifre")->setText("demo");
            d.findChild<QPushButton*>("btnGiris")->click();
            stayedOpen = closed.isEmpty();
            if (stayedOpen) d.findChild<QPushButton*>("btnVazgec")->click();
        };
        w->FormShow();
        EXPECT_FALSE(w->loggedIn()) << c.name;
        EXPECT_TRUE(stayedOpen) << c.name;
        EXPECT_EQ(ws.messages.prompter.log.size(), 1) << c.name;
        EXPECT_TRUE(ws.messages.prompter.log.value(0).startsWith(QString::fromUtf8(c.message) +
                                                                 QDir::toNativeSeparators(file)))
            << ws.messages.prompter.log.value(0).toStdString();
        EXPECT_FALSE(ws.messages.prompter.log.value(0).contains("Daha sonra tekrar")) << c.name;
        EXPECT_EQ(QFileInfo::exists(file), c.exists) << c.name;
        if (c.exists) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.bytes) << c.name;
        }
        EXPECT_TRUE(fileText(core::HataYakalayici::logDosyasi()).contains(c.logged)) << c.name;
    }
}

TEST(Giris, RepresentativePicksTheFirstCustomerThroughTheLookup) {
    DemoWorkstation ws(DemoIstasyon::Plasiyer);
    ws.loginAs("P01", "demo");
    QStringList listed;
    ws.dialogs["BaseRehberForm"] = [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Cari Rehber");
        // The lower-case text with dotless ı has to match names stored in capitals, such as
        // YILDIRIM OTO YEDEK PARÇA, so the search must follow Turkish case rules.
        d.findChild<QLineEdit*>("cari_isim")->setText("yıldırım");
        d.findChild<QPushButton*>("btnBul")->click();
        auto* grid = d.findChild<ui::DataGrid*>("grdRehber");
        for (int r = 0; r < grid->rowCount(); ++r) listed << grid->value(r, "cari_kod").toString();
        // The second of the two rows is chosen on purpose: a lookup that ignored the selection and
        // took the first row would give 120.001.
        grid->setCurrentRow(listed.indexOf("120.002"));
        d.findChild<QPushButton*>("btnTamam")->click();
    };
    auto w = ws.mainWindow();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn()) << ws.unanswered.join(',').toStdString();
    EXPECT_EQ(listed, QStringList({"120.001", "120.002"}));
    EXPECT_EQ(w->user().Plasiyermi, "E");
    // The two codes stay apart: PlasiyerKodu is the person who logged in, CariKodu the customer he
    // works for.
    EXPECT_EQ(w->user().PlasiyerKodu, "P01");
    EXPECT_EQ(w->user().CariKodu, "120.002");
    EXPECT_EQ(panel(*w, 0), "Cari Kodu : 120.002");
    // Representatives always work at terminal 1.
    EXPECT_EQ(panel(*w, 2), "Terminal No: 1");
    EXPECT_TRUE(w->action("ackCariSecim")->isVisible());
    EXPECT_TRUE(w->action("btnPlasiyer")->isVisible());
    EXPECT_FALSE(w->action("btnSatisDestek")->isVisible());
}

TEST(Giris, RepresentativeRestrictionLimitsTheLookup) {
    DemoWorkstation ws(DemoIstasyon::Plasiyer);
    ws.loginAs("P01", "demo");
    QStringList representatives;
    ws.dialogs["BaseRehberForm"] = [&](QDialog& d) {
        // The search runs without a filter, so a limit on the rows can only come from the
        // representative's own restriction.
        d.findChild<QPushButton*>("btnBul")->click();
        auto* grid = d.findChild<ui::DataGrid*>("grdRehber");
        for (int r = 0; r < grid->rowCount(); ++r) representatives << grid->value(r, "PLASIYER_KODU").toString();
        d.findChild<QPushButton*>("btnTamam")->click();
    };
    auto w = ws.mainWindow();
    w->FormShow();
    ASSERT_FALSE(representatives.isEmpty());
    // There is one entry for each customer row, so the repeats are removed; a single P01 left over
    // means that no row belongs to another representative.
    representatives.removeDuplicates();
    EXPECT_EQ(representatives, QStringList({"P01"}));
}

TEST(Giris, RepresentativeWhoPicksNobodyEndsSilently) {
    DemoWorkstation ws(DemoIstasyon::Plasiyer);
    ws.loginAs("P01", "demo");
    ws.dialogs["BaseRehberForm"] = [](QDialog& d) { d.findChild<QPushButton*>("btnIptal")->click(); };
    auto w = ws.mainWindow();
    w->FormShow();
    // The password was accepted, but a representative without a customer does not count as logged
    // in.
    EXPECT_FALSE(w->loggedIn());
    EXPECT_TRUE(ws.messages.prompter.log.isEmpty());  // not even the exit question
    // The layout is still saved on this way out.
    EXPECT_TRUE(w->adimlar().contains("yerlesim-kaydedildi"));
}

TEST(Giris, OfficeUserSeesTheSalesSupportPage) {
    DemoWorkstation ws(DemoIstasyon::Ofis);
    ws.loginAs("D01", "demo");
    ws.pickFirstCustomer();
    auto w = ws.mainWindow();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    // The office login reads as KullaniciTipi 2 and gets the support page, which the
    // representative does not see. He too has to pick a customer, hence the prepared lookup above.
    EXPECT_EQ(w->user().KullaniciTipi, 2);
    EXPECT_TRUE(w->action("btnSatisDestek")->isVisible());
    EXPECT_FALSE(w->user().CariKodu.isEmpty());
}

TEST(Giris, InitialPasswordMustBeChangedBeforeWork) {
    DemoWorkstation ws;
    ws.loginAs("120.003", "ilk2026");
    int attempts = 0;
    ws.dialogs["frmUserPasswordChange"] = [&](QDialog& d) {
        // Cancelling only repeats the demand.
        d.findChild<QPushButton*>("btnIptal")->click();
        // The fields are filled after the cancel in the same window, so this works only if the
        // cancel has left it open.
        d.findChild<QLineEdit*>("edtEskiSifre")->setText("ilk2026");
        d.findChild<QLineEdit*>("edtYeniSifre")->setText("Yeni*2026");
        d.findChild<QLineEdit*>("edtSifreTekrar")->setText("Yeni*2026");
        d.findChild<QPushButton*>("btnOk")->click();
        ++attempts;
    };
    auto w = ws.mainWindow();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    // A single run covers both the cancel and the change; a window that closed and came back would
    // have been counted twice.
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(ws.messages.prompter.log.mid(0, 2),
              QStringList({"1:İlk şifreyi kesinlikle değiştirmeniz gerekiyor...", "0:Şifreniz başarıyla değiştirildi...."}));
    // The column name ends in the terminal number, so a dealer at terminal 2 has his password in
    // sifre2. It is stored as the digest from SifreOzet, not as text.
    EXPECT_EQ(ws.server.query("select sifre2 from tb_carisabit where cari_kod='120.003'").value(0, 0).toString(),
              SifreOzet("Yeni*2026"));
}

TEST(SifreDegistir, ChecksComeInOrderAndNothingIsWrittenOnFailure) {
    DemoWorkstation ws;
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    // The three texts typed, the one message expected, and the field that must receive the cursor
    // afterwards.
    struct Case {
        const char *eski, *yeni, *tekrar, *message, *focus;
    };
    // Some rows break two rules, which fixes the order of the checks. In the second row the new
    // password is empty and also differs from its repetition, and the message about the empty
    // field must win. The last row satisfies the rules on the typed texts and fails only against
    // the stored password.
    const QList<Case> cases = {
        {"", "a", "a", "1:Şifre Boş Bırakılamaz", "edtEskiSifre"},
        {"demo", "", "a", "1:Şifre Boş Bırakılamaz", "edtYeniSifre"},
        {"demo", "a", "", "1:Şifre Boş Bırakılamaz", "edtSifreTekrar"},
        {"demo", "a", "b", "1:Şifreler Uyuşmuyor....", "edtSifreTekrar"},
        {"demo", "demo", "demo", "1:Aynı Şifreyi koyamazsınız. Farklı şifre yazınız...", "edtYeniSifre"},
        {"yanlis", "a", "a", "1:Eski şifreniz doğru değil. Tekrar deneyiniz...", "edtEskiSifre"},
    };
    // The digest is read once before the cases and compared after the last one, so a write by any
    // failed attempt would show.
    const QString before = ws.server.query("select sifre2 from tb_carisabit where cari_kod='120.001'").value(0, 0).toString();
    for (const Case& c : cases) {
        // Clearing the log for each case lets the comparison demand exactly one message.
        ws.messages.prompter.log.clear();
        core::TfrmUserPasswordChange d(w->context(), false, w.get());
        d.show();
        d.findChild<QLineEdit*>("edtEskiSifre")->setText(c.eski);
        d.findChild<QLineEdit*>("edtYeniSifre")->setText(c.yeni);
        d.findChild<QLineEdit*>("edtSifreTekrar")->setText(c.tekrar);
        d.btnOkClick();
        EXPECT_EQ(ws.messages.prompter.log, QStringList({c.message})) << c.message;
        // A dialog's focusWidget() is the child that has the focus or would get it when the window
        // becomes active, so the check does not need an active window. The ASSERT guards the
        // pointer used next.
        ASSERT_NE(d.focusWidget(), nullptr);
        EXPECT_EQ(d.focusWidget()->objectName(), c.focus);
    }
    EXPECT_EQ(ws.server.query("select sifre2 from tb_carisabit where cari_kod='120.001'").value(0, 0).toString(), before);
}

TEST(SifreDegistir, RepresentativePasswordIsChangedOnTheRepresentativeRow) {
    DemoWorkstation ws(DemoIstasyon::Plasiyer);
    ws.loginAs("P01", "demo");
    ws.pickFirstCustomer();
    auto w = ws.mainWindow();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn());
    core::TfrmUserPasswordChange d(w->context(), false, w.get());
    // btnOkClick() works on the fields alone, so the dialog need not be shown here.
    d.findChild<QLineEdit*>("edtEskiSifre")->setText("demo");
    d.findChild<QLineEdit*>("edtYeniSifre")->setText("p01-yeni");
    d.findChild<QLineEdit*>("edtSifreTekrar")->setText("p01-yeni");
    d.btnOkClick();
    // A representative's password is in tb_plasiyer, found by his login code, and its column has
    // no terminal number, unlike the dealers' sifre1 to sifre12.
    EXPECT_EQ(ws.server.query("select sifre from tb_plasiyer where plasiyer_giris_kodu='P01'").value(0, 0).toString(),
              SifreOzet("p01-yeni"));
}

TEST(SifreDegistir, TerminalWithoutAPasswordColumnFailsThroughTheHandler) {
    DemoWorkstation ws;
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    const QString before = fileText(ws.server.databasePath());
    // The terminal is changed only after the login, so the login succeeds and the password change
    // is the first to need the column sifre13, which does not exist.
    w->user().TerninalNo = 13;
    CapturedErrors handler;
    core::TfrmUserPasswordChange d(w->context(), false, w.get());
    d.findChild<QLineEdit*>("edtEskiSifre")->setText("demo");
    d.findChild<QLineEdit*>("edtYeniSifre")->setText("yeni");
    d.findChild<QLineEdit*>("edtSifreTekrar")->setText("yeni");
    // The button is clicked instead of calling btnOkClick(), so that the exception takes the way
    // it takes for a user and ends in the handler.
    d.findChild<QPushButton*>("btnOk")->click();
    ASSERT_EQ(handler.errors.size(), 1);
    EXPECT_TRUE(handler.errors[0].contains("sifre13")) << handler.errors[0].toStdString();
    EXPECT_FALSE(ws.messages.prompter.log.contains("0:Şifreniz başarıyla değiştirildi...."));
    // All twelve existing columns must still hold the old digest: the failed change may not fall
    // back to another terminal's password.
    for (int t = 1; t <= 12; ++t)
        EXPECT_EQ(ws.server.query(QStringLiteral("select sifre%1 from tb_carisabit where cari_kod='120.001'").arg(t))
                      .value(0, 0)
                      .toString(),
                  SifreOzet("demo"))
            << t;
}

TEST(Giris, RememberedPasswordIsStoredProtectedAndCancelStillWritesTheBoxes) {
    {
        DemoWorkstation ws;
        ws.dialogs["frmGirisEkrani"] = [](QDialog& d) {
            d.findChild<QLineEdit*>("edtKullaniciSifre")->setText("demo");
            d.findChild<QCheckBox*>("chkSifre")->setChecked(true);
            d.findChild<QPushButton*>("btnGiris")->click();
        };
        auto w = ws.mainWindow();
        w->FormShow();
        ASSERT_TRUE(w->loggedIn());
        const QString stored = IniOku("Ayarlar.ini", "Giris", "Pass", "");
        EXPECT_FALSE(stored.isEmpty());
        EXPECT_NE(stored, "demo");
        // decipher() may give no value; value_or("") turns that into a failed comparison. Together
        // with the check above, this shows that the password is stored in a changed form that can
        // be turned back.
        EXPECT_EQ(w->properties().decipher(stored).value_or(""), "demo");
        // A ticked box is written as -1 and an unticked one as 0.
        EXPECT_EQ(IniOku("Ayarlar.ini", "Giris", "PassChk", ""), "-1");

        // The next start fills the password in; unticking and cancelling forgets it.
        ws.dialogs["frmGirisEkrani"] = [](QDialog& d) {
            EXPECT_EQ(d.findChild<QLineEdit*>("edtKullaniciSifre")->text(), "demo");
            d.findChild<QCheckBox*>("chkSifre")->setChecked(false);
            d.findChild<QPushButton*>("btnVazgec")->click();
        };
        // A second window on the same workstation reads the settings the first one wrote, which
        // makes it stand for the next start of the program.
        auto again = ws.mainWindow();
        again->FormShow();
        // The cancelled login does not count, yet the two checks below show that the state of the
        // box was written all the same.
        EXPECT_FALSE(again->loggedIn());
        EXPECT_EQ(IniOku("Ayarlar.ini", "Giris", "PassChk", ""), "0");
        EXPECT_EQ(IniOku("Ayarlar.ini", "Giris", "Pass", "x"), "");
    }
}

// The two ways a lost connection ends, on the embedded server's simulated faults.
class BaglantiKaybi : public ::testing::Test {
protected:
    // The faults are kept outside the test objects, so one that is still set would strike a later
    // test.
    void TearDown() override { db::EmbeddedFaults::clear(); }

    // What a timer's work does when the server fails under it.
    void runVersionCheck(app::TfrmListeMain& w) {
        // The timer's method is called directly instead of waiting for the timer. guarded()
        // catches what it throws and passes it on as an error of this window.
        core::guarded(&w, [&w] { w.TimerVersiyonKontrolTimer(); });
    }
};

TEST_F(BaglantiKaybi, ServerBackAgainReconnectsSilentlyAndAsksToRepeat) {
    DemoWorkstation ws;
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    // Messages from the start of the program are dropped, so the list below holds only what the
    // fault has caused.
    ws.messages.prompter.log.clear();
    // Only one call fails, so the server is already back when the program tries to reconnect. The
    // exception has the same type as in AnyOtherErrorIsLoggedAndReported; its text is what marks a
    // lost connection.
    db::EmbeddedFaults::failNextCall(ws.server.databasePath(),
                                     db::DbError("[DBNETLIB] Socket Error # 10054 Connection reset by peer"));
    runVersionCheck(*w);
    EXPECT_EQ(ws.messages.prompter.log,
              QStringList({"1:Sunucu bağlantısı yenilendi. Son işleminiz tamamlanamadı, lütfen tekrarlayınız."}));
    EXPECT_TRUE(w->loggedIn());
    EXPECT_TRUE(w->data().isConnected());
    // A connection that could be restored is not treated as an error: there is no error window and
    // no log file.
    EXPECT_FALSE(ws.unanswered.contains("frmHata"));
    EXPECT_FALSE(QFile::exists(ws.path(QCoreApplication::applicationName() + ".log")));
    // The connection works again.
    EXPECT_EQ(w->data().dbSirket().query("select count(*) from TB_CARISABIT").rowCount(), 1);
}

TEST_F(BaglantiKaybi, ServerStillDownEndsTheProgramWithoutTheExitQuestion) {
    DemoWorkstation ws;
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    ws.messages.prompter.log.clear();
    // An exit question would now be answered with yes and would appear in the log, so the single
    // entry below shows that none was asked.
    ws.messages.prompter.answer = true;
    // Unlike failNextCall(), this lasts until it is cleared, so the attempt to reconnect fails as
    // well.
    db::EmbeddedFaults::setUnreachable(ws.server.databasePath(), true);
    runVersionCheck(*w);
    EXPECT_EQ(ws.messages.prompter.log,
              QStringList({"1:Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"}));
    EXPECT_FALSE(w->loggedIn());
    // The timers must stop here, or their work would go on calling a server that is gone.
    EXPECT_TRUE(w->adimlar().contains("zamanlayicilar-durdu"));
    EXPECT_FALSE(ws.unanswered.contains("frmHata"));
}

TEST_F(BaglantiKaybi, AnyOtherErrorIsLoggedAndReported) {
    DemoWorkstation ws;
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    QString report;
    ws.dialogs["frmHata"] = [&](QDialog& d) {
        d.show();
        // Without the text box the report stays empty, and the check after the run fails instead
        // of a null pointer being used.
        report = d.findChild<QPlainTextEdit*>("memHATA") ? d.findChild<QPlainTextEdit*>("memHATA")->toPlainText()
                                                         : QString();
        d.findChild<QPushButton*>("btnDevam")->click();
    };
    db::EmbeddedFaults::failNextCall(ws.server.databasePath(), db::DbError("Invalid column name 'VERSIYON2'."));
    runVersionCheck(*w);
    EXPECT_TRUE(report.contains("Invalid column name 'VERSIYON2'.")) << report.toStdString();
    // The last line ends in a line break; skipping empty parts keeps that from counting as a
    // second entry.
    const QStringList lines = fileText(ws.path(QCoreApplication::applicationName() + ".log"))
                                  .split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(" :  : db::DbError : Invalid column name 'VERSIYON2'.")) << lines[0].toStdString();
    EXPECT_TRUE(w->loggedIn());  // "Devam" goes on
}

TEST(Giris, EachAttemptStartsFreshAndARefusedOneLeavesNothingBehind) {
    DemoWorkstation ws(DemoIstasyon::Plasiyer);
    // The ERP password is stored in the form Kodla gives. The login has to decode it, which is why
    // plain "Erp*2026" is expected further down.
    ws.server.execute("UPDATE tb_plasiyer SET NETSIS_ADI='pls01', NETSIS_SIFRE=:S WHERE plasiyer_giris_kodu='P01'",
                      {{"S", Kodla("Erp*2026")}});
    auto w = ws.mainWindow();
    core::TDataListeModul& data = w->data();
    core::TProgramUser& user = w->user();
    // The login is called without its window, so that two attempts in a row work on the same user
    // object.
    ASSERT_EQ(data.KullaniciGirisTest("P01", "demo", 0), core::LoginResult::Accepted);
    ASSERT_EQ(data.KullaniciGirisTest("P01", "demo", 0), core::LoginResult::Accepted);
    // The restriction is the server's, once, however often the user tried.
    EXPECT_EQ(user.PlasiyerCariKisit, QStringList({" AND PLASIYER_KODU='P01'"}));
    EXPECT_EQ(user.TicarisetUser, "pls01");
    EXPECT_EQ(user.TicarisetPassword, "Erp*2026");
    EXPECT_EQ(user.TerninalNo, 1);

    // user is a reference, so this empties the window's own user. Anything found in it afterwards
    // was put there by the refused attempt.
    user = core::TProgramUser();
    EXPECT_EQ(data.KullaniciGirisTest("P01", "yanlis", 0), core::LoginResult::WrongPassword);
    EXPECT_TRUE(user.PlasiyerCariKisit.isEmpty());
    EXPECT_TRUE(user.TicarisetPassword.isEmpty());
    // P01 is a representative, yet the value stays at "H", because the attempt was refused before
    // it could be set to "E".
    EXPECT_EQ(user.Plasiyermi, "H");
    EXPECT_FALSE(user.SiparisGecebilme);
}

TEST(Giris, ApplicationNameTellsTheServerWhoIsConnected) {
    // The name joins the code, ".t" with the terminal and ".v" with the version.
    EXPECT_EQ(core::TDataListeModul::applicationName("AB", 10, "2.1.0.7"), "AB.t10.v2.1.0.7");
    DemoWorkstation ws;
    auto w = ws.mainWindow();
    // No login is needed: the terminal in the name is taken from the user object, so setting it
    // here gives ".t2" in the text below.
    w->user().TerninalNo = 2;
    const QString text = w->data().mainConnectionString("120.001");
    // The comparison stops after "Password=" and resumes at the application name, so the password
    // between them is not part of the test.
    EXPECT_TRUE(text.startsWith("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=b2b;"
                                "Initial Catalog=TESVIRA;Data Source=127.0.0.1,1433;Password="))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(";Application Name=120.001.t2.v" + core::programVersion()));
    EXPECT_EQ(w->properties().KDatabase, "TESVIRA");
    EXPECT_TRUE(w->data().BannerConnection().endsWith(";Application Name=banner"));
}

TEST(CariSecim, RepresentativeChangesTheCustomerAndHearsAboutItsLock) {
    DemoWorkstation ws(DemoIstasyon::Plasiyer);
    // The lock is written before the window starts; code C is the one reported as "Müşteri Tüm
    // işlemlere Kilitli".
    ws.server.execute("UPDATE TB_CARISABIT SET CARI_DURUMU='C' WHERE CARI_KOD='120.004'");
    ws.pickFirstCustomer();
    auto w = ws.startedAs("P01", "demo");
    ASSERT_TRUE(w->loggedIn());
    ASSERT_EQ(w->user().CariKodu, "120.001");
    ws.messages.prompter.log.clear();
    ws.dialogs["BaseRehberForm"] = [](QDialog& d) {
        d.findChild<QLineEdit*>("cari_kod")->setText("120.004");
        d.findChild<QPushButton*>("btnBul")->click();
        d.findChild<QPushButton*>("btnTamam")->click();
    };
    QAction* cariSecim = w->action("ackCariSecim");
    // trigger() does nothing on a disabled action, so this check tells a disabled action from a
    // change that failed.
    ASSERT_TRUE(cariSecim->isEnabled());
    cariSecim->trigger();
    EXPECT_EQ(w->user().CariKodu, "120.004");
    EXPECT_EQ(panel(*w, 0), "Cari Kodu : 120.004");
    // The lock, then the new customer's overdue debt (the demo warns above 1.000 TL overdue
    // by 30 days).
    const double overdue = ws.server
                               .query("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE",
                                      {{"CARIKOD", "120.004"}, {"VADE", w->properties().Vade_GecmisGun}})
                               .value(0, 0)
                               .toDouble();
    // The second message appears only above the limit, so a change in the demo data shows up here
    // first and not as a puzzling difference in the log.
    ASSERT_GT(overdue, w->properties().Vade_AltLimit);
    // The whole list is compared, which also fixes the order: the lock comes before the debt. The
    // amount comes from the same procedure, run with the window's own number of days.
    EXPECT_EQ(ws.messages.prompter.log,
              QStringList({"1:Müşteri Tüm işlemlere Kilitli",
                           "1:Vadesi Geçmiş Ödenmeyen Borç Tutarınız " +
                               ui::DisplayFormat::formatFloat("###,##0.00", overdue) + " TL Dir." +
                               w->properties().Vade_Mesaj}));

    // Cancelling keeps the customer.
    ws.dialogs["BaseRehberForm"] = [](QDialog& d) { d.findChild<QPushButton*>("btnIptal")->click(); };
    // The first change has already moved the window to 120.004, so that is the customer a
    // cancelled lookup has to keep.
    cariSecim->trigger();
    EXPECT_EQ(w->user().CariKodu, "120.004");
}

TEST(CariSecim, HiddenAndDisabledForACustomerWithoutLinkedAccounts) {
    DemoWorkstation ws;
    auto w = ws.startedAs("120.004", "demo");
    ASSERT_TRUE(w->loggedIn());
    EXPECT_FALSE(w->action("ackCariSecim")->isVisible());
    EXPECT_FALSE(w->action("ackCariSecim")->isEnabled());
}

TEST(CariSecim, ADealerWithLinkedAccountsSwitchesAmongThemOnly) {
    DemoWorkstation ws;
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    QAction* cariSecim = w->action("ackCariSecim");
    ASSERT_TRUE(cariSecim->isVisible());
    ASSERT_TRUE(cariSecim->isEnabled());
    QStringList listed;
    ws.dialogs["BaseRehberForm"] = [&](QDialog& d) {
        // With no filter typed in, the lookup shows every account it offers, and the comparison
        // below allows only the dealer himself and 120.002.
        d.findChild<QPushButton*>("btnBul")->click();
        auto* grid = d.findChild<ui::DataGrid*>("grdRehber");
        for (int r = 0; r < grid->rowCount(); ++r) listed << grid->value(r, "cari_kod").toString();
        grid->setCurrentRow(listed.indexOf("120.002"));
        d.findChild<QPushButton*>("btnTamam")->click();
    };
    cariSecim->trigger();
    EXPECT_EQ(listed, QStringList({"120.001", "120.002"}));
    EXPECT_EQ(w->user().CariKodu, "120.002");
    EXPECT_EQ(panel(*w, 0), "Cari Kodu : 120.002");

    // Without the setting the same dealer is not offered the change.
    DemoWorkstation other;
    // The setting is switched off before the login, so the window never offers the change,
    // although 120.001 still has a linked account.
    other.server.execute("UPDATE tb_ayarlar SET COKLUCARI = 0");
    auto w2 = other.startedAs("120.001", "demo");
    ASSERT_TRUE(w2->loggedIn());
    EXPECT_FALSE(w2->action("ackCariSecim")->isVisible());
}

TEST(CariSecim, OpenBasketLookupsAndCustomerInformationAnswerTheirKeys) {
    DemoWorkstation ws(DemoIstasyon::Plasiyer);
    ws.pickFirstCustomer();
    auto w = ws.startedAs("P01", "demo");
    ASSERT_TRUE(w->loggedIn());
    // P01 puts a line into 120.004's basket.
    ws.server.execute("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                      "kayit_id) SELECT '120.004', STOK_KODU, 2, 'E', 'P01', 1, 'P01' FROM TB_STOKSABIT LIMIT 1");
    const struct {
        const char* action;
        QKeySequence key;
        bool enabled;
    } keys[] = {{"ackSepetSecim", QKeySequence("Ctrl+M"), true},
                {"ackMusteriSepetSecim", QKeySequence("Ctrl+B"), true},
                {"ackTumSepetSecim", QKeySequence("Ctrl+N"), false},
                {"actMusteriBilgileri", QKeySequence("Ctrl+X"), true},
                {"ackSepet", QKeySequence("Ctrl+S"), true}};
    for (const auto& k : keys) {
        auto* a = w->findChild<QAction*>(k.action);
        ASSERT_NE(a, nullptr) << k.action;
        EXPECT_EQ(a->shortcut(), k.key) << k.action;
        EXPECT_EQ(a->isEnabled(), k.enabled) << k.action;
    }
    QStringList titles;
    ws.dialogs["BaseRehberForm"] = [&](QDialog& d) {
        titles << d.windowTitle();
        // The typed login code is bound, never spliced into the restriction.
        const lookup::RehberSorgu sorgu = qobject_cast<lookup::TBaseRehberForm*>(&d)->sorgu();
        EXPECT_TRUE(sorgu.sql.endsWith("\nand plasiyer_kodu=:KISIT_PLASIYER ORDER BY cari_kodu"))
            << sorgu.sql.toStdString();
        EXPECT_EQ(sorgu.params.value("KISIT_PLASIYER"), QVariant("P01"));
        d.findChild<QPushButton*>("btnBul")->click();
        auto* grid = d.findChild<ui::DataGrid*>("grdRehber");
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->value(r, "cari_kodu").toString() == "120.004") grid->setCurrentRow(r);
        d.findChild<QPushButton*>("btnTamam")->click();
    };
    w->findChild<QAction*>("ackSepetSecim")->trigger();
    EXPECT_EQ(titles, QStringList({"Plasiyer Açık Sepet Rehberi"}));
    EXPECT_EQ(w->user().CariKodu, "120.004");

    QStringList shown;
    ws.dialogs["frmMusteriBilgi"] = [&](QDialog& d) {
        for (const char* name : {"lblUnvan", "lblIlIlce", "lblTelefon"}) shown << d.findChild<QLabel*>(name)->text();
        d.findChild<QPushButton*>("btnTamam")->click();
    };
    w->findChild<QAction*>("actMusteriBilgileri")->trigger();
    EXPECT_EQ(shown, QStringList({"KARDEŞLER OTO PARÇA", "KONYA / SELÇUKLU", "0332 248 90 12"}));

    w->findChild<QAction*>("ackSepet")->trigger();
    EXPECT_EQ(w->currentPage(), "tabSepet");
}

TEST(Arama, DealerSearchesBySupplierAndTheSearchIsLoggedWithItsSummaryAndRowCount) {
    DemoWorkstation ws;
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    auto* marka = w->findChild<QComboBox*>("cmbMarka");
    ASSERT_NE(marka, nullptr);
    EXPECT_EQ(marka->itemText(0), "");
    // findText() gives -1 for a missing name, and 0 is the blank entry, so only a result above 0
    // means that the supplier is in the list.
    EXPECT_GT(marka->findText("ALTIRA"), 0);  // the supplier list was loaded at start
    // The name is typed into the box and not chosen from the list, so the search must go by the
    // text.
    marka->setEditText("ALTIRA");
    w->findChild<QPushButton*>("btnBul")->click();

    auto* grid = w->findChild<ui::DataGrid*>("grdAramaView");
    ASSERT_NE(grid, nullptr);
    // Without this check an empty result would pass the loop below, which then has nothing to
    // compare.
    ASSERT_GT(grid->rowCount(), 0);
    for (int row = 0; row < grid->rowCount(); ++row) ASSERT_EQ(grid->value(row, "Marka").toString(), "ALTIRA");
    // The dealer's own column switches: names shown, balances locked away.
    EXPECT_TRUE(grid->column("grdAramaViewStokAdi")->visible);
    EXPECT_FALSE(grid->column("grdAramaViewBakiye")->visible);
    EXPECT_EQ(grid->column("grdAramaViewSizinFiat")->caption, "SATIŞ FİYATINIZ");

    // The newest search comes first, so row 0 is the one just made even if the table already has
    // entries.
    const db::DataSet log =
        ws.server.query("SELECT KULLID, TERMINALNO, KISIT1, SONUC FROM TB_ARAMA ORDER BY ARAMA_ID DESC");
    ASSERT_GE(log.rowCount(), 1);
    EXPECT_EQ(log.text(0, "KULLID"), "120.001");
    EXPECT_EQ(log.integer(0, "TERMINALNO"), 2);
    // The summary has the form [label]->{value} and ends in a space, which belongs to the expected
    // text.
    EXPECT_EQ(log.text(0, "KISIT1"), "[Tedarikçi]->{ALTIRA} ");
    // SONUC must equal the number of rows on screen, which ties the log entry to this very result.
    EXPECT_EQ(log.integer(0, "SONUC"), grid->rowCount());
}

TEST(Arama, RepresentativeSearchesForTheCustomerHePickedAndTheLogNamesHim) {
    DemoWorkstation ws(DemoIstasyon::Plasiyer);
    ws.pickFirstCustomer();
    auto w = ws.startedAs("P01", "demo");
    ASSERT_TRUE(w->loggedIn()) << ws.unanswered.join(',').toStdString();
    auto* marka = w->findChild<QComboBox*>("cmbMarka");
    ASSERT_NE(marka, nullptr);
    marka->setEditText("ALTIRA");
    w->findChild<QPushButton*>("btnBul")->click();
    EXPECT_GT(w->findChild<ui::DataGrid*>("grdAramaView")->rowCount(), 0);

    const db::DataSet log = ws.server.query("SELECT KULLID, KISIT1 FROM TB_ARAMA ORDER BY ARAMA_ID DESC");
    ASSERT_GE(log.rowCount(), 1);
    // The entry carries the login code of the representative, not the code of the customer he
    // picked.
    EXPECT_EQ(log.text(0, "KULLID"), "P01");
    EXPECT_EQ(log.text(0, "KISIT1"), "[Tedarikçi]->{ALTIRA} ");
}

TEST(Arama, QuickSearchKeyBringsTheSearchPageBackAndClearKeepsTheHistory) {
    DemoWorkstation ws;
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    auto* hizli = w->findChild<QLineEdit*>("edtHizliArama");
    ASSERT_NE(hizli, nullptr);
    hizli->setText("FREN");
    // The search puts "FREN" into the history that the last step reads back.
    w->findChild<QPushButton*>("btnBul")->click();
    // Another page is opened first, or the return to the search page could not be seen.
    w->showPage("tabSepet");

    QAction* ackHizliArama = w->findChild<QAction*>("ackHizliArama");
    ASSERT_NE(ackHizliArama, nullptr);
    EXPECT_EQ(ackHizliArama->shortcut(), QKeySequence("Ctrl+F"));
    ackHizliArama->trigger();
    EXPECT_EQ(w->currentPage(), "tabArama");

    QAction* actTemizle = w->findChild<QAction*>("actTemizle");
    ASSERT_NE(actTemizle, nullptr);
    EXPECT_EQ(actTemizle->shortcut(), QKeySequence(Qt::Key_F3));
    // Clearing empties the box and the result together but must leave the history alone.
    actTemizle->trigger();
    EXPECT_EQ(hizli->text(), "");
    EXPECT_EQ(w->findChild<ui::DataGrid*>("grdAramaView")->rowCount(), 0);
    // The box is empty at this point, so the text can only come from the history.
    w->findChild<QPushButton*>("btnOnceki")->click();
    EXPECT_EQ(hizli->text(), "FREN");
}
