// The aging report (its procedure command, variables and printed PDF on the demo server)
// and the overdue warning's threshold.
#include "DemoSession.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "finance/VadeKontrol.h"
#include "finance/Yaslandirma.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kAmount = ",0.00;-,0.00";

// A session on a scripted server, for the warning.
struct ScriptedSession {
    // The factory captures this object and runs only when a connection is first needed, so a test
    // can still replace `script` or the settings after construction. The object must stay where it
    // is while `data` can call the factory.
    ScriptedSession() : data(settings, user) {
        data.setConnectionFactory([this]() -> std::unique_ptr<db::Connection> {
            auto c = std::make_unique<ScriptedConnection>();
            // A borrowed pointer for looking at the calls later; the connection itself is handed
            // over to the caller of the factory.
            server = c.get();
            script(*c);
            return c;
        });
        user.CariKodu = user.KullaniciKodu = "120.005";
        settings.Vade_UyariSistemi = true;
        settings.Vade_GecmisGun = 30;
        settings.Vade_AltLimit = 1000;
        settings.Vade_Mesaj = "Lütfen ödeme yapınız.";
    }
    std::function<void(ScriptedConnection&)> script = [](ScriptedConnection&) {};
    // Null until the session has opened its connection.
    ScriptedConnection* server = nullptr;
    core::TProperties settings;
    core::TProgramUser user;
    // Declared after `settings` and `user`, because its constructor is given both.
    core::TDataListeModul data;
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
    ScopedPrompter messages;
};

}  // namespace

// The comparison is strict: a debt equal to the limit, 1,000 against 1,000 or 0 against 0, gives
// no warning, while one kuruş more does. Negative limits follow the same rule, as -5 is greater
// than -10.
TEST(VadeKontrol, WarnsOnlyWhenTheOverdueDebtIsGreaterThanTheLimit) {
    struct Case {
        double s1, limit;
        bool warns;
    };
    const QList<Case> cases = {{1000.0, 1000.0, false}, {1000.01, 1000.0, true}, {999.99, 1000.0, false},
                               {0.0, 0.0, false},       {0.01, 0.0, true},       {-5.0, -10.0, true},
                               {250000.5, 1000.0, true}};
    for (const Case& c : cases) {
        ScriptedConnection server;
        server.on("ap_VadeKontrolSistemi", makeDataSet({"S1"}, {{c.s1}}));
        // Starts at a value no case returns, so even a debt of 0 proves that the function wrote
        // it.
        double tutar = -1;
        EXPECT_EQ(finance::VadeKontrolTutar(server, "120.005", 30, c.limit, tutar), c.warns) << c.s1 << " " << c.limit;
        // The amount is handed back whether or not the limit was passed.
        EXPECT_DOUBLE_EQ(tutar, c.s1);
        ASSERT_EQ(server.calls().size(), 1);
        // The customer and the days travel as named parameters, not as part of the statement text.
        EXPECT_EQ(server.calls().first().sql, "EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE");
        EXPECT_EQ(server.calls().first().params.value("CARIKOD"), QVariant("120.005"));
        EXPECT_EQ(server.calls().first().params.value("VADE"), QVariant(30));
    }
}

// The amount is formatted with a dot for thousands and a comma for decimals, 12345.5 becoming
// 12.345,50, and the message from the settings follows it directly. With the warning switched off
// the procedure is not even called.
TEST(VadeKontrol, TellsTheAmountAndTheMessageAsACautionOrNothing) {
    struct Case {
        bool on;
        double s1;
        QStringList log;
        int calls;
    };
    const QList<Case> cases = {
        {true, 12345.5, {"1:Vadesi Geçmiş Ödenmeyen Borç Tutarınız 12.345,50 TL Dir.Lütfen ödeme yapınız."}, 1},
        {true, 1000.0, {}, 1},
        {false, 12345.5, {}, 0},
    };
    for (const Case& c : cases) {
        ScriptedSession s;
        s.settings.Vade_UyariSistemi = c.on;
        // Must be set before the connection is opened below, since the factory runs it at that
        // moment.
        s.script = [&c](ScriptedConnection& server) {
            server.on("ap_VadeKontrolSistemi", makeDataSet({"S1"}, {{c.s1}}));
        };
        // Opens the connection up front. In the switched-off case the check runs no procedure, yet
        // `server` is still read below and must not be null.
        s.data.dbSirket();
        finance::VadeKontrol(s.context);
        EXPECT_EQ(s.messages.prompter.log, c.log) << c.s1;
        // Counts only the warning's procedure, so other statements on the connection do not
        // matter.
        EXPECT_EQ(s.server->statements().filter("ap_VadeKontrolSistemi").size(), c.calls) << c.on;
    }
}

TEST(Yaslandirma, IsAProcedureCommandOf90SecondsWithItsOutputsInOrder) {
    ScriptedConnection server;
    server.onProcedure("ap_GetYaslandirma",
                       makeDataSet({"TARIH", "FISNO", "TUTAR", "GUN", "TOPLAM"},
                                   {{"2026-01-05", "F1", 100.0, 40, 100.0}, {"2026-02-05", "F2", 50.0, 10, 150.0}}),
                       {{"@GECIKMEGUN", 30}, {"@ODEMEVADE", QDateTime(QDate(2026, 11, 23), QTime())},
                        {"@CARIISIM", "O'NE [X] OTO"}, {"@CARIKOSULKOD", "K2"}});
    // Rows and outputs come from one call: the rows carry the documents, and the @ parameters
    // carry the delay, the payment date, the name and the condition code.
    const finance::Yaslandirma y = finance::getYaslandirma(server, "120.005");
    ASSERT_EQ(server.calls().size(), 1);
    EXPECT_EQ(server.calls().first().kind, ScriptedConnection::Call::Procedure);
    EXPECT_EQ(server.calls().first().timeout, 90);
    EXPECT_EQ(server.calls().first().params.value("@CARIKOD"), QVariant("120.005"));
    EXPECT_EQ(y.gecikmeGun, 30);
    // The output arrives as a date with a time and is kept as a plain date.
    EXPECT_EQ(y.odemeVade, QDate(2026, 11, 23));
    EXPECT_TRUE(y.okumaHatasi.isEmpty());

    // The condition line differs between a representative and a customer; the debt is the
    // last running total, not a sum of the amounts; the name stays as it is.
    const QVariantHash plasiyer = finance::yaslandirmaVariables(y, "120.005", "TESVİRA", true);
    const QVariantHash musteri = finance::yaslandirmaVariables(y, "120.005", "TESVİRA", false);
    EXPECT_EQ(plasiyer.value("KOSUL"), QVariant("K2"));
    EXPECT_EQ(musteri.value("KOSUL"), QVariant(""));
    // 150 is the TOPLAM of the second and last row.
    EXPECT_DOUBLE_EQ(plasiyer.value("BorcToplami").toDouble(), 150.0);
    EXPECT_EQ(plasiyer.value("CariGun"), QVariant("30"));
    EXPECT_EQ(plasiyer.value("CariIsim"), QVariant("O'NE [X] OTO"));
    // Dates reach the report as finished text in day.month.year order.
    EXPECT_EQ(plasiyer.value("OdemeTarihi"), QVariant("23.11.2026"));
}

TEST(Yaslandirma, AnUnreadableDelayIsToldAndTheReportGoesOnWithZero) {
    ScriptedConnection server;
    server.onProcedure("ap_GetYaslandirma", makeDataSet({"TUTAR", "TOPLAM"}, {{10.0, 10.0}}),
                       {{"@GECIKMEGUN", "x"}, {"@ODEMEVADE", "y"}});
    const finance::Yaslandirma y = finance::getYaslandirma(server, "120.005");
    // Shown after "Hata : ", so in the user's language.
    EXPECT_EQ(y.okumaHatasi, "Gecikme günü ya da ödeme tarihi okunamadı (x, y)");
    EXPECT_EQ(y.gecikmeGun, 0);
    EXPECT_FALSE(y.odemeVade.isValid());
}

namespace {

class YaslandirmaDemo : public ::testing::Test, protected DemoSession {
protected:
    YaslandirmaDemo() {
        settings.FirmaUnvan = "TESVİRA OTOMOTİV A.Ş.";
        user.CariKodu = user.KullaniciKodu = "120.005";
        // Stands in for showing a dialog: it notes the object name and title, then answers at
        // once, so nothing waits for a user.
        core::setModalRunner([this](QDialog& d) {
            shown << d.objectName() + " " + d.windowTitle();
            return int(QDialog::Rejected);
        });
    }
    // The runner is global and holds a pointer to this fixture, so it has to go before the fixture
    // does.
    ~YaslandirmaDemo() override { core::setModalRunner({}); }

    ScopedPrompter messages;
    QStringList shown;
};

}  // namespace

TEST_F(YaslandirmaDemo, ThePrintedReportOfAnOverdueCustomerCarriesItsDocumentsDaysTotalsAndDates) {
    const finance::Yaslandirma y = finance::getYaslandirma(data.dbSirket(), "120.005");
    // Two rows at least, because with one row the running total would be the same as the amount.
    ASSERT_GE(y.rows.rowCount(), 2);
    ASSERT_GT(y.gecikmeGun, 0);
    ASSERT_TRUE(y.okumaHatasi.isEmpty()) << y.okumaHatasi.toStdString();
    // The documents overdue by more than 30 days add up to what the customer panel's
    // function says, and the running total ends on the balance.
    double overdue = 0, sum = 0;
    for (int r = 0; r < y.rows.rowCount(); ++r) {
        sum += y.rows.real(r, "TUTAR");
        // Half a kuruş of tolerance absorbs the rounding of repeated additions without letting a
        // wrong kuruş through.
        EXPECT_NEAR(y.rows.real(r, "TOPLAM"), sum, 0.005) << r;
        // A document of exactly 30 days does not count as overdue; 31 days does.
        if (y.rows.integer(r, "GUN") > 30) overdue += y.rows.real(r, "TUTAR");
    }
    const db::DataSet check = server.query(
        "SELECT BAKIYE, af_YaslandirmaToplami(CARI_KOD, BAKIYE, 30, 720) FROM VW_CARIBAKIYE WHERE CARI_KOD = '120.005'");
    // Column 1 is the function's overdue sum and column 0, used next, the balance.
    EXPECT_NEAR(overdue, check.value(0, 1).toDouble(), 0.01);
    EXPECT_NEAR(sum, check.value(0, 0).toDouble(), 0.01);
    ASSERT_GT(overdue, 0);

    QTemporaryDir dir;
    const QString file = dir.filePath("yaslandirma.pdf");
    finance::exportYaslandirmaPdf(y, finance::yaslandirmaVariables(y, "120.005", settings.FirmaUnvan, true), file);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
    QString all;
    // The pages are joined, so the checks hold wherever a page break falls.
    for (int p = 0; p < pdf.pageCount(); ++p) all += pdf.getAllText(p).text();
    for (const char* text : {"TESVİRA OTOMOTİV A.Ş.", "DOĞAN RULMAN VE OTO YEDEK PARÇA", "OSMANGAZİ / BURSA",
                             "Tarih", "Fiş No", "Açıklama", "Vade Tarihi", "Gün", "Koşul :", "K2"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    for (int r = 0; r < y.rows.rowCount(); ++r) {
        EXPECT_TRUE(all.contains(y.rows.text(r, "FISNO"))) << r;
        EXPECT_TRUE(all.contains(y.rows.dateTime(r, "VADE").date().toString("dd.MM.yyyy"))) << r;
        EXPECT_TRUE(all.contains(ui::DisplayFormat::formatFloat(kAmount, y.rows.real(r, "TOPLAM")))) << r;
    }
    // Each document's line ends with its amount, its days and the running total; the total
    // line under them carries the debt and the delay.
    QStringList lines;
    // Runs of blanks shrink to one, which makes the columns of a line comparable as text with
    // single spaces between them.
    for (const QString& line : all.split('\n')) lines << line.simplified();
    for (int r = 0; r < y.rows.rowCount(); ++r) {
        // The filter matches parts of a line. The blank after the number keeps a short number from
        // also matching a longer one that begins with it, as F1 would match F10.
        const QStringList found = lines.filter(y.rows.text(r, "FISNO") + " ");
        ASSERT_EQ(found.size(), 1) << r;
        EXPECT_TRUE(found.first().endsWith(ui::DisplayFormat::formatFloat(kAmount, y.rows.real(r, "TUTAR")) +
                                                     " " + QString::number(y.rows.integer(r, "GUN")) + " " +
                                                     ui::DisplayFormat::formatFloat(kAmount, y.rows.real(r, "TOPLAM"))))
            << found.first().toStdString();
    }
    // The debt is the last row's running total, the same source the report variables use.
    const double borc = y.rows.real(y.rows.rowCount() - 1, "TOPLAM");
    // Here the whole line has to be equal, unlike the filter above, so nothing but the debt and
    // the delay may stand on it.
    EXPECT_TRUE(lines.contains(ui::DisplayFormat::formatFloat(kAmount, borc) + " " + QString::number(y.gecikmeGun)));
    EXPECT_TRUE(lines.contains("Toplam Gecikme Günü : " + QString::number(y.gecikmeGun)));
    EXPECT_TRUE(lines.contains("Kabul Edilebilir Ödeme Tarihi : " + y.odemeVade.toString("dd.MM.yyyy")));
    // The date lies as many days before today as the delay: a delay of 12 days gives the day 12
    // days ago.
    EXPECT_EQ(y.odemeVade, QDate::currentDate().addDays(-y.gecikmeGun));
    // The page count is left out, as it depends on how many documents there are.
    EXPECT_TRUE(all.contains("Sayfa 1 / "));
}

// Without a debt the report ends at the message and no preview opens. The second call, for a
// customer with debt, shows that the preview would have been recorded.
TEST_F(YaslandirmaDemo, ACustomerWithoutDebtGetsOnlyTheMessage) {
    finance::YaslandirmaRaporu(context, "120.022");
    EXPECT_EQ(messages.prompter.log, QStringList({"0:Müşterinin borcu bulunmamaktadır."}));
    EXPECT_TRUE(shown.isEmpty());
    finance::YaslandirmaRaporu(context, "120.005");
    EXPECT_EQ(shown, QStringList({"frmReportPreview Yaşlandırma Raporu"}));
}

TEST_F(YaslandirmaDemo, TheOverdueDemoCustomerIsWarnedAndTheOthersAreNot) {
    settings.Vade_UyariSistemi = true;
    settings.Vade_GecmisGun = 30;
    settings.Vade_AltLimit = 1000;
    for (const char* cari : {"120.005", "120.022", "120.001"}) {
        // The log keeps growing across calls, so each customer starts with an empty one.
        messages.prompter.log.clear();
        user.CariKodu = cari;
        finance::VadeKontrol(context);
        // The code is turned into a QString first, because comparing two char pointers would
        // compare addresses, not text.
        EXPECT_EQ(messages.prompter.log.size(), QString(cari) == "120.005" ? 1 : 0) << cari;
    }
}
