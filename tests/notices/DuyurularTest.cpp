// Announcements, the due-today warning, the request window and the notification tab: the
// statements they send, the windows they show and what they record.
#include "DemoSession.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "StubShell.h"
#include "core/PageRegistry.h"
#include "notices/Duyurular.h"
#include "notices/NoticesPages.h"
#include "notices/NoticesQueries.h"
#include "notices/PlasiyerBildirimPage.h"
#include "notices/TfrmBildirim.h"
#include "notices/TfrmIstekSikayet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace notices;

namespace {

core::TProgramUser musteri(const QString& cari, int terminal = 3) {
    core::TProgramUser u;
    u.CariKodu = cari;
    u.Plasiyermi = "H";
    u.TerninalNo = terminal;
    return u;
}

core::TProgramUser plasiyer(const QString& kod, const QString& cari, int terminal = 4) {
    core::TProgramUser u;
    u.PlasiyerKodu = kod;
    u.CariKodu = cari;
    u.Plasiyermi = "E";
    u.TerninalNo = terminal;
    return u;
}

db::DataSet duyuruSatiri(const QString& tip, const QString& aciklama, int key) {
    db::DataSet rows({"TIP", "ACIKLAMA", "INCKEYNO", "RESIM"});
    rows.appendRow({tip, aciklama, key, QByteArray()});
    rows.appendRow({"M", "ikinci", key + 1, QByteArray()});
    return rows;
}

QByteArray png(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Replaces the modal runner for the test: each dialog is looked at, then closed.
struct ModalWatch {
    explicit ModalWatch(std::function<void(QDialog&)> look = {}) {
        core::setModalRunner([this, look](QDialog& d) {
            d.show();
            if (auto* b = qobject_cast<TfrmBildirim*>(&d)) {
                shown << b->fTip + ":" + b->fMesaj;
                sizes << b->size();
            }
            if (look) look(d);
            d.close();
            return d.result();
        });
    }
    ~ModalWatch() { core::setModalRunner({}); }
    QStringList shown;
    QList<QSize> sizes;
};

}  // namespace

TEST(DuyuruSorgulari, EachSourceSendsItsStatementAndRecordsAsItShould) {
    struct Case {
        const char* name;
        DuyuruKaynagi kaynak;
        bool temsilci;
        QString sql;
        QString yeri;
        QString recordSql;  // empty: nothing recorded
    };
    const QString get = "EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI";
    const QString get2 = "EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO";
    const QString insert =
        "insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)values(:reklam_id,:terminal_no,:musteri_id)";
    const QString update =
        "UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE REKLAM_ID=:REKLAM_ID AND "
        "TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID";
    const Case cases[] = {
        {"login, customer", DuyuruKaynagi::Giris, false, get, "A", ""},
        {"login, representative", DuyuruKaynagi::Giris, true, get, "A", ""},
        {"periodic, customer", DuyuruKaynagi::Periyodik, false, get, "P", insert},
        {"periodic, representative", DuyuruKaynagi::Periyodik, true, get, "P", insert},
        {"repeat, customer", DuyuruKaynagi::Tekrar, false, get2, "", update},
        {"repeat, representative", DuyuruKaynagi::Tekrar, true, get2, "", update},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const core::TProgramUser user = k.temsilci ? plasiyer("P01", "120.003") : musteri("120.001");
        const Kimlik kim = kimlik(user);
        ScriptedConnection server;
        server.on("ap_GetMessage", duyuruSatiri("M", "ilk", 7));
        const std::optional<Duyuru> d = duyuruGetir(server, k.kaynak, kim);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->inckeyno, 7);  // the first row only
        EXPECT_EQ(d->mesaj, "ilk");
        ASSERT_EQ(server.calls().size(), 1);
        const auto& call = server.calls().first();
        EXPECT_EQ(call.sql, k.sql);
        EXPECT_EQ(call.params.value("PLAKODU"), QVariant(k.temsilci ? "P01" : ""));
        EXPECT_EQ(call.params.value("CARIKOD"), QVariant(k.temsilci ? "" : "120.001"));
        EXPECT_EQ(call.params.value("TERMINALNO"), QVariant(k.temsilci ? 4 : 3));
        EXPECT_EQ(call.params.contains("YERI"), !k.yeri.isEmpty());
        if (!k.yeri.isEmpty()) {
            EXPECT_EQ(call.params.value("YERI"), QVariant(k.yeri));
        }

        server.clearCalls();
        duyuruKaydet(server, *d, kim);
        if (k.recordSql.isEmpty()) {
            EXPECT_TRUE(server.calls().isEmpty());
            continue;
        }
        ASSERT_EQ(server.calls().size(), 1);
        EXPECT_EQ(server.calls().first().sql, k.recordSql);
        const db::Params& p = server.calls().first().params;
        EXPECT_EQ(p.value("reklam_id"), QVariant(7));
        EXPECT_EQ(p.value("terminal_no"), QVariant(k.temsilci ? 4 : 3));
        // A representative's record carries his own code, a customer's the customer code.
        EXPECT_EQ(p.value("musteri_id"), QVariant(k.temsilci ? "P01" : "120.001"));
    }
}

TEST(DuyuruSorgulari, NoRowShowsNothing) {
    ScriptedConnection server;
    server.on("ap_GetMessage", db::DataSet({"TIP", "ACIKLAMA", "INCKEYNO", "RESIM"}));
    EXPECT_FALSE(duyuruGetir(server, DuyuruKaynagi::Periyodik, kimlik(musteri("120.001"))).has_value());
}

TEST(TfrmBildirim, APictureSizesTheWindowAndAnEmptyOrUnreadableOneStillOpens) {
    struct Case {
        const char* name;
        QByteArray resim;
        QSize size;
    };
    const Case cases[] = {
        {"picture", png(300, 200), QSize(300, 200)},
        {"empty", QByteArray(), QSize(kBosResimGenislik, kBosResimYukseklik)},
        {"unreadable", QByteArray("bozuk resim"), QSize(kBosResimGenislik, kBosResimYukseklik)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TfrmBildirim w("Tesvira B2B", "TARVIN");
        w.fTip = "R";
        w.setPicture(k.resim);
        w.show();
        EXPECT_EQ(w.size(), k.size);
        EXPECT_FALSE(w.findChild<QWidget*>("pnlMesaj")->isVisibleTo(&w));
        // Any click closes it.
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
}

TEST(TfrmBildirim, AMessageIsPlainTextUnderTheTitleLine) {
    TfrmBildirim w("Tesvira B2B", "TARVIN");
    w.fTip = "M";
    w.fMesaj = "<b>kalın</b> değil";
    w.show();
    EXPECT_EQ(w.windowTitle(), "Tesvira B2B");
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto* baslik = w.findChild<QLabel*>("lblBaslik");
    auto* mesaj = w.findChild<QLabel*>("lblMesaj");
    EXPECT_EQ(baslik->text(), "TARVIN");
    EXPECT_EQ(mesaj->text(), "<b>kalın</b> değil");
    EXPECT_EQ(mesaj->textFormat(), Qt::PlainText);
    EXPECT_FALSE(w.findChild<QWidget*>("imgResim")->isVisibleTo(&w));
    QTest::mouseClick(mesaj, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

namespace {

class WindowShell : public StubShell {
public:
    QWidget* mainWindow() override { return &window; }
    QWidget window;
};

class DuyurularDemo : public ::testing::Test, protected DemoSession {
protected:
    DuyurularDemo() {
        context.shell = &shell;
        settings.Company = "Tesvira B2B";
    }
    void as(const core::TProgramUser& u) { user = u; }
    int records(const QString& who) {
        return server.query("SELECT COUNT(*) FROM tb_reklamdetay WHERE musteri_id = :m", {{"m", who}})
            .value(0, 0)
            .toInt();
    }
    WindowShell shell;
    ScopedPrompter prompter;
};

}  // namespace

TEST_F(DuyurularDemo, LoginAnnouncementsAreShownOnceAndNotRecorded) {
    struct Case {
        const char* name;
        core::TProgramUser user;
        QString shown;  // empty: nothing
        bool picture;
    };
    const Case cases[] = {
        {"120.007 has a text", musteri("120.007"),
         "M:Değerli bayimiz, yılbaşı kampanyamızda tüm fren ürünlerinde ek %5 iskonto uygulanmaktadır.", false},
        {"P02 has a picture", plasiyer("P02", "120.002"), "R:", true},
        {"120.001 has none", musteri("120.001"), "", false},
        {"P01 has none", plasiyer("P01", "120.001"), "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        as(k.user);
        QSize pictureSize;
        ModalWatch watch([&](QDialog& d) {
            if (auto* b = qobject_cast<TfrmBildirim*>(&d)) pictureSize = b->picture().size();
        });
        Duyurular d(context, &shell.window);
        d.GirisMesaji();
        EXPECT_EQ(watch.shown, k.shown.isEmpty() ? QStringList() : QStringList{k.shown});
        if (k.picture) {
            EXPECT_FALSE(pictureSize.isEmpty());
            EXPECT_EQ(watch.sizes.value(0), pictureSize);
        }
        EXPECT_EQ(server.query("SELECT COUNT(*) FROM tb_reklamdetay").value(0, 0).toInt(), 0);
        EXPECT_TRUE(prompter.prompter.log.isEmpty());
    }
}

TEST_F(DuyurularDemo, PeriodicTicksShowOneEachRecordItAndRestartTheirTimer) {
    as(musteri("120.007", 5));
    ModalWatch watch;
    Duyurular d(context, &shell.window);
    d.startTimers();
    d.tmrReklamTimer();
    d.tmrReklamTimer();
    d.tmrReklamTimer();
    // The periodic text for everyone, then 120.007's unreadable picture, then nothing more
    // (the expired one is not shown).
    ASSERT_EQ(watch.shown, QStringList({"M:Depo sayımı nedeniyle cumartesi günü sevkiyat yapılmayacaktır.", "R:"}));
    EXPECT_EQ(watch.sizes.value(1), QSize(kBosResimGenislik, kBosResimYukseklik));
    EXPECT_EQ(records("120.007"), 2);
    EXPECT_EQ(server.query("SELECT terminal_no FROM tb_reklamdetay WHERE reklam_id = 3").value(0, 0).toInt(), 5);
    EXPECT_TRUE(d.tmrReklam()->isActive());

    // The repeat timer shows the periodic text again once its 30 minutes have passed.
    d.tmrReklam2Timer();
    EXPECT_EQ(watch.shown.size(), 2);
    server.execute("UPDATE tb_reklamdetay SET GOSTERIM_ZAMANI = '2020-01-01 10:00:00.000' WHERE reklam_id = 3");
    d.tmrReklam2Timer();
    ASSERT_EQ(watch.shown.size(), 3);
    EXPECT_EQ(watch.shown.last(), "M:Depo sayımı nedeniyle cumartesi günü sevkiyat yapılmayacaktır.");
    EXPECT_GT(server.query("SELECT GOSTERIM_ZAMANI FROM tb_reklamdetay WHERE reklam_id = 3").value(0, 0).toString(),
              "2020-01-01 10:00:00.000");
    EXPECT_EQ(records("120.007"), 2);
    EXPECT_TRUE(d.tmrReklam2()->isActive());
}

TEST_F(DuyurularDemo, ARepresentativesDisplayIsRecordedUnderHisCode) {
    as(plasiyer("P02", "120.002", 6));
    ModalWatch watch;
    Duyurular d(context, &shell.window);
    d.tmrReklamTimer();
    EXPECT_EQ(watch.shown.size(), 1);
    EXPECT_EQ(records("P02"), 1);
    EXPECT_EQ(records("120.002"), 0);
}

TEST_F(DuyurularDemo, ALoginErrorIsShownAndAPeriodicOneIsSwallowed) {
    as(musteri("120.007"));
    server.execute("DROP TABLE TB_REKLAM");
    ModalWatch watch;
    Duyurular d(context, &shell.window);
    d.GirisMesaji();
    ASSERT_EQ(prompter.prompter.log.size(), 1);
    EXPECT_TRUE(prompter.prompter.log.first().startsWith("1:Hata : ")) << prompter.prompter.log.first().toStdString();
    prompter.prompter.log.clear();
    d.startTimers();
    d.tmrReklamTimer();
    d.tmrReklam2Timer();
    EXPECT_TRUE(prompter.prompter.log.isEmpty());
    EXPECT_TRUE(d.tmrReklam()->isActive());
    EXPECT_TRUE(d.tmrReklam2()->isActive());
}

TEST_F(DuyurularDemo, DueTodayWarningFollowsTheSettingAndTheRows) {
    struct Case {
        const char* name;
        bool setting;
        QString cari;
        bool warned;
    };
    const Case cases[] = {
        {"on, a cheque due today", true, "120.007", true},
        {"on, none due today", true, "120.001", false},
        {"off, a cheque due today", false, "120.007", false},
        {"off, none", false, "120.001", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        prompter.prompter.log.clear();
        settings.CekSenetBugunUyari = k.setting;
        as(musteri(k.cari));
        Duyurular d(context, &shell.window);
        d.CekSenetUyari();
        EXPECT_EQ(prompter.prompter.log,
                  k.warned ? QStringList{"1:Ödemesi gelen Çek Bulunmaktadır. Senet-Çek bilgilerinize  Finans – "
                                         "Beklemedeki evrak listesi bölümünden ulaşabilirsiniz "}
                           : QStringList());
    }
}

TEST_F(DuyurularDemo, RequestWindowChecksTheTextAndWritesWhoSentIt) {
    as(plasiyer("P01", "120.003"));
    TfrmIstekSikayet w(context);
    auto count = [&] { return server.query("SELECT COUNT(*) FROM TB_ISTEKSIKAYET").value(0, 0).toInt(); };
    w.show();
    w.findChild<QPushButton*>("btnGonder")->click();
    EXPECT_EQ(prompter.prompter.log, QStringList{"1:Mesaj Boş geçilemez"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(count(), 0);

    // Enter keeps the text one paragraph.
    QTest::keyClicks(w.text(), "Katalog");
    QTest::keyClick(w.text(), Qt::Key_Return);
    QTest::keyClicks(w.text(), " istiyoruz");
    EXPECT_EQ(w.text()->toPlainText(), "Katalog istiyoruz");
    w.findChild<QPushButton*>("btnGonder")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const db::DataSet row = server.query("SELECT CARI_KOD, KAYITID, MESSAGE FROM TB_ISTEKSIKAYET");
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.text(0, 0), "120.003");
    EXPECT_EQ(row.text(0, 1), "P01");
    EXPECT_EQ(row.text(0, 2), "Katalog istiyoruz");
}

TEST_F(DuyurularDemo, AFailedRequestKeepsTheWindowAndItsText) {
    as(musteri("120.001"));
    server.execute("DROP TABLE TB_ISTEKSIKAYET");
    TfrmIstekSikayet w(context);
    w.show();
    w.text()->setPlainText("Fiyat listesi");
    EXPECT_THROW(w.btnGonderClick(), db::DbError);
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.text()->toPlainText(), "Fiyat listesi");
}

TEST_F(DuyurularDemo, NotificationTabReadsOnEveryShowAndFilters) {
    as(plasiyer("P02", "120.002"));
    QWidget host;
    auto* page = new PlasiyerBildirimPage(context, &host);
    host.show();
    ASSERT_EQ(page->grid()->rowCount(), 4);
    EXPECT_EQ(page->grid()->value(0, "BASLIK"), QVariant("Yeni fiyat listesi"));
    page->grid()->setFilterText("kampanya");
    EXPECT_EQ(page->grid()->shownRowCount(), 1);
    page->grid()->setFilterText("");
    EXPECT_EQ(page->grid()->shownRowCount(), 4);

    server.execute(
        "INSERT INTO TB_PLASIYERBILDIRIM (TARIH, BASLIK, ACIKLAMA) VALUES (datetime('now', 'localtime'), 'Yeni', 'x')");
    host.hide();
    EXPECT_EQ(page->grid()->rowCount(), 4);
    host.show();
    EXPECT_EQ(page->grid()->rowCount(), 5);
}

TEST_F(DuyurularDemo, RegistrationHangsTheStepsTheButtonAndTheTab) {
    core::PageRegistry registry;
    registerPages(registry);
    for (const char* step : {"giris-duyurusu", "baslik", "zamanlayicilar"})
        EXPECT_EQ(registry.startupActions(step).size(), 1) << step;
    EXPECT_TRUE(bool(registry.actionHandler("btnIstekOneri")));
    EXPECT_TRUE(bool(registry.tabContent("tabRepNotices")));
    as(musteri("120.001"));
    for (const auto& action : registry.startupActions("zamanlayicilar")) action(context);
    auto* d = shell.window.findChild<Duyurular*>("duyurular");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->tmrReklam()->isActive());
    EXPECT_EQ(d->tmrReklam()->interval(), 405000);
    EXPECT_EQ(d->tmrReklam2()->interval(), 360000);
}
