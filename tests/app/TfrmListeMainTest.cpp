#include "DemoWorkstation.h"
#include "core/AppVersion.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

using app::TfrmListeMain;

TEST(TfrmListeMain, StartsUpAndShutsDownInOrder) {
    DemoWorkstation ws;
    ws.loginAs("120.001", "demo");
    auto w = ws.mainWindow();
    w->FormShow();
    ASSERT_TRUE(w->loggedIn()) << ws.messages.prompter.log.join('|').toStdString();
    EXPECT_EQ(w->adimlar(), QStringList({"ayarlar-olusturuldu", "gorunum", "hata-yakalayici", "kullanici-kaydi",
                                         "giris", "ayar-yukle", "aktif-mi", "sekmeler", "takip-zamanlayici",
                                         "baslik", "kilit-mesajlari", "versiyon", "zamanlayicilar"}));
    EXPECT_EQ(w->windowTitle(), "Tesvira B2B Sipariş Sistemi");
    EXPECT_EQ(w->currentPage(), "tabArama");
    EXPECT_EQ(w->findChild<QLabel*>("stbPanel0")->text(), "Cari Kodu : 120.001");
    EXPECT_EQ(w->findChild<QLabel*>("stbPanel2")->text(), "Terminal No: 2");
    EXPECT_TRUE(w->findChild<QLabel*>("stbPanel5")->text().startsWith("Destek hattı"));
    // The customer's representative is shown with his contact details.
    EXPECT_FALSE(w->findChild<QGroupBox*>("grpTemsilci")->isHidden());
    EXPECT_EQ(w->findChild<QLabel*>("lblTemsilciAdi")->text(), "MURAT AYDEMİR");
    for (const char* name : {"tmrTakipListesi", "tmrReklam", "tmrReklam2", "TimerVersiyonKontrol"})
        EXPECT_TRUE(w->timer(name)->isActive()) << name;
    EXPECT_EQ(w->timer("TimerVersiyonKontrol")->interval(), 600000);
    EXPECT_EQ(w->timer("tmrReklam")->interval(), 405000);
    EXPECT_FALSE(w->timer("tmrSiparisOnay")->isActive());
    EXPECT_TRUE(w->action("btnPlasiyer")->isVisible() == false);

    ws.messages.prompter.answer = true;
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ws.messages.prompter.log.last(), "?Programdan çıkılacak eminmisiniz?.");
    EXPECT_EQ(w->adimlar().mid(13), QStringList({"zamanlayicilar-durdu", "baglanti-kapandi", "kullanici-birakildi",
                                                 "yerlesim-kaydedildi", "ayarlar-birakildi"}));
    EXPECT_FALSE(w->timer("TimerVersiyonKontrol")->isActive());
    EXPECT_FALSE(w->data().isConnected());
}

TEST(TfrmListeMain, PassiveProgramStopsOnlyTheFlaggedUserType) {
    struct Case {
        int musteriPasif, plasiyerPasif, tip;
        bool passes;
    };
    const QList<Case> cases = {{1, 0, 0, false}, {0, 1, 0, true}, {0, 1, 1, false},
                               {1, 0, 1, true},  {1, 1, 2, true}, {1, 1, 3, true}};
    for (const Case& c : cases) {
        DemoWorkstation ws;
        ws.server.execute("UPDATE TB_AYARLAR SET PROGRAMMUSTERI_ISPASSIVE=:M, PROGRAMPLASIYER_ISPASSIVE=:P",
                          {{"M", c.musteriPasif}, {"P", c.plasiyerPasif}});
        auto w = ws.mainWindow();
        w->data().openMain("120.001");
        w->setLoggedIn(true);
        EXPECT_EQ(w->ProgramAktifMi(c.tip), c.passes) << c.tip;
        EXPECT_EQ(w->terminated(), !c.passes);
        if (c.passes)
            EXPECT_TRUE(ws.messages.prompter.log.isEmpty());
        else  // the message, and no exit question
            EXPECT_EQ(ws.messages.prompter.log,
                      QStringList({"1:Program bakım nedeniyle geçici olarak kullanıma kapatılmıştır."}));
    }
}

TEST(TfrmListeMain, VersionGateEndsAnOutdatedProgram) {
    for (const char* versiyon : {"0.9.0.0", ""}) {
        DemoWorkstation ws;
        ws.server.execute("UPDATE tb_ayarlar SET VERSIYON=:V", {{"V", versiyon}});
        ws.loginAs("120.001", "demo");
        auto w = ws.mainWindow();
        w->FormShow();
        EXPECT_TRUE(w->terminated()) << versiyon;
        EXPECT_FALSE(w->loggedIn());
        EXPECT_EQ(ws.messages.prompter.log, QStringList({"1:Güncelleme başarısız.."}));
        EXPECT_FALSE(w->timer("TimerVersiyonKontrol")->isActive());
        EXPECT_FALSE(w->adimlar().contains("zamanlayicilar"));
    }
}

TEST(TfrmListeMain, VersionTimerClosesWhenTheServerAsksForAnotherVersion) {
    DemoWorkstation ws;
    auto w = ws.startedAs("120.001", "demo");
    ASSERT_TRUE(w->loggedIn());
    // Same version: the timer goes on.
    w->TimerVersiyonKontrolTimer();
    EXPECT_TRUE(w->timer("TimerVersiyonKontrol")->isActive());
    EXPECT_TRUE(ws.messages.prompter.log.isEmpty());

    ws.server.execute("UPDATE tb_ayarlar SET VERSIYON='9.9.9.9'");
    ws.messages.prompter.answer = false;  // the user keeps the program open at the exit question
    w->TimerVersiyonKontrolTimer();
    EXPECT_EQ(ws.messages.prompter.log,
              QStringList({"1:Uygulamada yeni versiyon güncellemesi yapılacak..", "?Programdan çıkılacak eminmisiniz?."}));
    EXPECT_FALSE(w->timer("TimerVersiyonKontrol")->isActive());
}

TEST(TfrmListeMain, CloseAsksAboutTheBasketFirstAndShowsItOnNo) {
    DemoWorkstation ws;
    ws.loginAs("120.001", "demo");
    auto w = ws.mainWindow();
    w->FormShow();
    ASSERT_TRUE(w->properties().IsSepetSorgu);
    w->SepetSatirSayisi = [] { return 3; };
    ws.messages.prompter.answer = false;
    EXPECT_FALSE(w->close());
    EXPECT_EQ(ws.messages.prompter.log.last(),
              "?Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
    EXPECT_EQ(w->currentPage(), "tabSepet");

    // An unreadable basket counts as empty: the plain exit question.
    w->SepetSatirSayisi = []() -> int { throw db::DbError("okunamadı"); };
    EXPECT_FALSE(w->close());
    EXPECT_EQ(ws.messages.prompter.log.last(), "?Programdan çıkılacak eminmisiniz?.");
    EXPECT_FALSE(w->adimlar().contains("zamanlayicilar-durdu"));

    // Not logged in: closes without a question.
    const int asked = int(ws.messages.prompter.log.size());
    w->setLoggedIn(false);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ws.messages.prompter.log.size(), asked);
}

TEST(TfrmListeMain, LocksShowTheirMessagesAtStart) {
    DemoWorkstation ws;
    ws.server.execute("UPDATE TB_CARISABIT SET CARI_DURUMU='B' WHERE CARI_KOD='120.001'");
    ws.loginAs("120.001", "demo");
    auto w = ws.mainWindow();
    w->FormShow();
    EXPECT_TRUE(ws.messages.prompter.log.contains(
        "1:Hesabınız fatura işlemlerine kapatılmıştır. Lütfen muhasebe ile görüşünüz."));
}

TEST(TfrmListeMain, WhatsappAddressCarriesTheNumberWithoutBlanks) {
    const QUrl url = TfrmListeMain::whatsappAdresi("0532 418 27 60");
    EXPECT_EQ(url.toString(), "https://api.whatsapp.com/send?phone=905324182760");
}

TEST(TfrmListeMain, CustomerRightsSwitchTabsAtStart) {
    {
        DemoWorkstation ws;  // 120.002 may not pay by card nor see quantities at terminal 2
        ws.loginAs("120.002", "demo");
        auto w = ws.mainWindow();
        w->FormShow();
        ASSERT_TRUE(w->loggedIn());
        EXPECT_FALSE(w->isTabVisible("tabSanalPOS", "Sanal Pos İşlem"));
        EXPECT_FALSE(w->action("btnSanalPos")->isVisible());
        EXPECT_TRUE(w->yetki().MIKTAR_GOSTERME);
        EXPECT_TRUE(w->isTabVisible("tabFinans", "Cari Hareket"));
        EXPECT_TRUE(w->user().SiparisGecebilme);
    }
    {
        DemoWorkstation ws;  // no rights row: everything as designed
        ws.server.execute("UPDATE TB_CARIYETKI SET SIPARIS_GECME=0, HAREKET_GORME=0 WHERE CARI_KOD='120.002'");
        ws.loginAs("120.001", "demo");
        auto w = ws.mainWindow();
        w->FormShow();
        EXPECT_TRUE(w->isTabVisible("tabSanalPOS", "Sanal Pos İşlem"));
        EXPECT_TRUE(w->action("btnSanalPos")->isVisible());
        EXPECT_TRUE(w->user().SiparisGecebilme);
        EXPECT_FALSE(w->yetki().MIKTAR_GOSTERME);
    }
}
