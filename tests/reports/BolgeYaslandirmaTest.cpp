// The regional aging list: its statement, its buckets on the demo server and its footer.
#include "EmbeddedFixture.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "reports/BolgeYaslandirmaPage.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

// Tests the aging report in two ways: the page against a scripted connection, and
// bolgeYaslandirmaListesi() against the embedded demo server. In the first, a click on the refresh
// button sends one statement whose answer fills the grid and the footer sums; the representative
// code is read from the user at each click. In the second, the returned rows are checked for their
// owner and for buckets that fit the balance.
TEST(BolgeYaslandirma, YenileSendsTheRepresentativeCodeOrNullForEveryCustomer) {
    core::TProperties settings;
    core::TProgramUser user;
    core::TDataListeModul data(settings, user);
    data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
    // The cast relies on the factory above, which must be set before the connection is first asked
    // for.
    auto* server = static_cast<ScriptedConnection*>(&data.dbSirket());
    server->on("ap_BolgeYaslandirmaListesi",
               makeDataSet({"CARI_KOD", "BAKIYE", "S1", "S2", "S3", "S4", "S5", "S6"},
                           {{"120.001", 1500.5, 100.0, 200.0, 0.0, 0.0, 0.0, 1200.5},
                            {"120.002", 1000.0, 0.0, 0.0, 0.0, 0.0, 1000.0, 0.0}}));
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
    reports::BolgeYaslandirmaPage page(context);

    // Not logged in: nothing is asked.
    page.findChild<QPushButton*>("btnYaslandirmaYenile")->click();
    EXPECT_TRUE(server->calls().isEmpty());

    user.KullaniciKodu = "P01";
    for (const QString& binding : {QString(), QString("P01")}) {
        user.CariPlasiyerKodu = binding;
        // Earlier calls are dropped so that the count of 1 belongs to this click alone.
        server->clearCalls();
        page.findChild<QPushButton*>("btnYaslandirmaYenile")->click();
        ASSERT_EQ(server->calls().size(), 1);
        EXPECT_EQ(server->calls().first().sql, "EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU");
        const QVariant sent = server->calls().first().params.value("PLASIYERKODU");
        // No binding goes out as a null parameter, not as an empty string.
        EXPECT_EQ(sent.isNull(), binding.isEmpty());
        if (!binding.isEmpty()) {
            EXPECT_EQ(sent.toString(), binding);
        }
    }
    auto* grid = page.grid();
    // Two clicks have loaded the same two rows; still 2 here means a reload replaces the rows and
    // does not add to them.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->displayText(0, "grdBolgeYaslandirmaBAKIYE"), ui::DisplayFormat::formatFloat(",0.00;-,0.00", 1500.5));
    const QString footer = page.findChild<QLabel*>("lblBolgeYaslandirmaToplam")->text();
    // 1500.5 + 1000.0 = 2500.5; below, S5 gives 0.0 + 1000.0 and S6 gives 1200.5 + 0.0.
    EXPECT_TRUE(footer.contains("Bakiye: " + ui::DisplayFormat::formatFloat("###,###,##0.00", 2500.5))) << footer.toStdString();
    EXPECT_TRUE(footer.contains("[46..90]: " + ui::DisplayFormat::formatFloat("###,###,##0.00", 1000.0)));
    EXPECT_TRUE(footer.contains("[91..360]: " + ui::DisplayFormat::formatFloat("###,###,##0.00", 1200.5)));
}

TEST(BolgeYaslandirma, TheBucketsOfTheDemoServerNeverExceedTheBalanceAndFollowTheRepresentative) {
    EmbeddedFixture server;
    const db::DataSet all = reports::bolgeYaslandirmaListesi(server.connection(), QString());
    const db::DataSet p01 = reports::bolgeYaslandirmaListesi(server.connection(), "P01");
    ASSERT_GT(all.rowCount(), p01.rowCount());
    ASSERT_GT(p01.rowCount(), 2);
    bool overdue = false;
    for (int r = 0; r < p01.rowCount(); ++r) {
        EXPECT_EQ(p01.text(r, "PLASIYER_KODU"), "P01");
        double buckets = 0;
        for (const char* s : {"S1", "S2", "S3", "S4", "S5", "S6"}) buckets += p01.real(r, s);
        // The hundredth of slack lets sums of doubles differ by rounding without failing.
        EXPECT_LE(buckets, p01.real(r, "BAKIYE") + 0.01) << p01.text(r, "CARI_KOD").toStdString();
        if (p01.real(r, "S6") > 0) overdue = true;
        EXPECT_NE(p01.text(r, "CARI_KOD"), "120.022");
    }
    // At least one amount in S6 is required, so all-zero buckets could not pass the check above
    // unnoticed.
    EXPECT_TRUE(overdue);
}
