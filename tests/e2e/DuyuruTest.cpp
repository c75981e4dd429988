// What a dealer and a representative see of the distributor's announcements on the real
// main window: the login announcement, the due-today warning, the banners, footer and
// ticker, the request window and the notification tab.
#include "DemoWorkstation.h"
#include "core/session/TProgramUser.h"
#include "notices/BannerPanel.h"
#include "notices/Duyurular.h"
#include "notices/ReklamYuzeyi.h"
#include "notices/TfrmBildirim.h"
#include "notices/YuruyenYazi.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Waits until both banner lists and the footer list have arrived.
void waitForPictures(app::TfrmListeMain& w) {
    auto* banners = w.findChild<notices::BannerPanel*>();
    auto* footer = w.findChild<notices::FooterPanel*>();
    ASSERT_NE(banners, nullptr);
    ASSERT_NE(footer, nullptr);
    for (notices::ReklamYuzeyi* s : {banners->left(), banners->right(), footer->footer()})
        for (int i = 0; i < 500 && (s->loading() || !s->list().isOpen()); ++i) QTest::qWait(20);
}

}  // namespace

TEST(Duyuru, DealerSeesHisAnnouncementTheDueTodayWarningAndThePictures) {
    DemoWorkstation ws;
    QStringList shown;
    ws.dialogs["frmBildirim"] = [&](QDialog& d) {
        auto& b = static_cast<notices::TfrmBildirim&>(d);
        shown << b.fTip + ":" + b.fMesaj;
        d.show();
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(10, 10));
    };
    auto w = ws.shownAs("120.007", "demo");
    ASSERT_TRUE(w->loggedIn());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("M:Değerli bayimiz")) << shown.first().toStdString();

    // The due-today warning comes after the overdue-debt one.
    const QStringList& log = ws.messages.prompter.log;
    const qsizetype dueToday = log.indexOf(
        "1:Ödemesi gelen Çek Bulunmaktadır. Senet-Çek bilgilerinize  Finans – Beklemedeki evrak listesi bölümünden "
        "ulaşabilirsiniz ");
    ASSERT_GE(dueToday, 0) << log.join("\n").toStdString();
    const qsizetype overdue = log.indexOf(QRegularExpression("^1:Vadesi Geçmiş.*"));
    ASSERT_GE(overdue, 0) << log.join("\n").toStdString();
    EXPECT_LT(overdue, dueToday);

    waitForPictures(*w);
    auto* banners = w->findChild<notices::BannerPanel*>();
    auto* footer = w->findChild<notices::FooterPanel*>();
    EXPECT_TRUE(w->findChild<QWidget*>("pnlUstBanner")->isVisible());
    EXPECT_TRUE(footer->isVisible());
    EXPECT_EQ(banners->left()->list().count(), 7);
    EXPECT_EQ(banners->right()->list().count(), 3);
    EXPECT_EQ(footer->footer()->list().count(), 12);
    EXPECT_TRUE(banners->left()->timer()->isActive());
    EXPECT_FALSE(banners->left()->picture()->image().isNull());

    // The ticker shows its first text after a tick, as text.
    notices::YuruyenYazi* ticker = banners->ticker();
    EXPECT_TRUE(ticker->isVisible());
    ticker->tmrYuruyenYaziTimer();
    EXPECT_EQ(ticker->marquee()->text(), "Siparişleriniz saat 15:00'e kadar aynı gün kargoda.");
    EXPECT_EQ(ticker->timer()->interval(), 20000);

    // F11 hides and shows the footer.
    QAction* f11 = w->findChild<QAction*>("actBannerEkrani");
    ASSERT_NE(f11, nullptr);
    f11->trigger();
    EXPECT_FALSE(footer->isVisible());
    f11->trigger();
    EXPECT_TRUE(footer->isVisible());

    // The first left banner searches "BALATA": the result fills, the fields are empty again.
    ASSERT_EQ(banners->left()->list().current()->aramaText, "BALATA");
    QTest::mouseDClick(banners->left()->picture(), Qt::LeftButton);
    EXPECT_GT(w->findChild<ui::DataGrid*>("grdAramaView")->rowCount(), 0);
    EXPECT_TRUE(w->findChild<QLineEdit*>("edtHizliArama")->text().isEmpty());
    EXPECT_TRUE(w->findChild<QComboBox*>("cmbMarka")->currentText().isEmpty());
    EXPECT_TRUE(banners->left()->timer()->isActive());

    // "İstek Öneri" writes the request.
    ws.dialogs["frmIstekSikayet"] = [](QDialog& d) {
        d.findChild<QPlainTextEdit*>("memMesaj")->setPlainText("Yeni katalog istiyoruz");
        d.findChild<QPushButton*>("btnGonder")->click();
    };
    QAction* istek = w->action("btnIstekOneri");
    ASSERT_TRUE(istek->isEnabled());
    istek->trigger();
    const db::DataSet row = ws.server.query("SELECT CARI_KOD, KAYITID, MESSAGE FROM TB_ISTEKSIKAYET");
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.text(0, 0), "120.007");
    EXPECT_EQ(row.text(0, 1), "120.007");
    EXPECT_EQ(row.text(0, 2), "Yeni katalog istiyoruz");
    EXPECT_TRUE(ws.unanswered.isEmpty()) << ws.unanswered.join(",").toStdString();
}

TEST(Duyuru, RepresentativeSeesHisLoginPictureAndNotificationsAndAPeriodicOneIsRecorded) {
    DemoWorkstation ws(core::DemoIstasyon::Plasiyer);
    QStringList shown;
    QList<QSize> sizes;
    ws.dialogs["frmBildirim"] = [&](QDialog& d) {
        auto& b = static_cast<notices::TfrmBildirim&>(d);
        d.show();
        shown << b.fTip + ":" + b.fMesaj;
        sizes << (b.picture().isNull() ? QSize() : b.size());
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(10, 10));
    };
    ws.pickFirstCustomer();
    auto w = ws.shownAs("P02", "demo");
    ASSERT_TRUE(w->loggedIn());
    ASSERT_EQ(shown, QStringList{"R:"});
    EXPECT_EQ(sizes.first(), QSize(486, 326));

    w->action("btnPlasiyer")->trigger();
    auto* tabs = w->pageTabs("tabPlasiyer");
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(tabs->findChild<QWidget*>("tabRepNotices"));
    auto* grid = w->findChild<ui::DataGrid*>("grdPlasiyerBildirim");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_TRUE(grid->findChild<QLineEdit*>("edtFiltre")->isVisible());
    grid->setFilterText("tahsilat");
    EXPECT_EQ(grid->shownRowCount(), 1);

    auto* duyurular = w->findChild<notices::Duyurular*>("duyurular");
    ASSERT_NE(duyurular, nullptr);
    EXPECT_TRUE(duyurular->tmrReklam()->isActive());
    duyurular->tmrReklamTimer();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.last(), "M:Depo sayımı nedeniyle cumartesi günü sevkiyat yapılmayacaktır.");
    const db::DataSet record = ws.server.query("SELECT reklam_id, terminal_no, musteri_id FROM tb_reklamdetay");
    ASSERT_EQ(record.rowCount(), 1);
    EXPECT_EQ(record.integer(0, 0), 3);
    EXPECT_EQ(record.integer(0, 1), w->user().TerninalNo);
    EXPECT_EQ(record.text(0, 2), "P02");
}
