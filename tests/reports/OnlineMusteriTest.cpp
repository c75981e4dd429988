// The connected-customers list of the representatives' page.
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"
#include "reports/OnlineMusteriPage.h"

#include <QPushButton>
#include <gtest/gtest.h>

// Drives the connected-customers page against a scripted connection. Each click on the button must
// send one statement with two parameters: the representative code, null when the user has no
// binding, and the company code from the settings. The canned answer is a single customer, which
// the last checks look for in the grid.
TEST(OnlineMusteri, YenileAsksForTheRepresentativesCustomersOrForAllWithoutABinding) {
    core::TProperties settings;
    settings.FCompanyBr = "tarvin";
    core::TProgramUser user;
    core::TDataListeModul data(settings, user);
    data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
    auto* server = static_cast<ScriptedConnection*>(&data.dbSirket());
    // The scripted row is the same for both passes; filtering is the server's work, so only the
    // parameters are compared.
    server->on("ap_OnlineMusteri", makeDataSet({"cari_kod", "cari_isim", "UIP", "UTERM", "UVERSIYON", "SORGU_SAYISI",
                                                "AKTIF_SURE", "UTIME", "PERIOD"},
                                               {{"120.001", "YILDIRIM OTO", "127.0.0.1", 2, "1.0.0.1", 14, 35,
                                                 "2026-12-23 09:00:00", "00:35:00"}}));
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
    reports::OnlineMusteriPage page(context);

    for (const QString& binding : {QString(), QString("P01")}) {
        // Changed after the page was built, so the page has to read the binding at the click.
        user.CariPlasiyerKodu = binding;
        server->clearCalls();
        page.findChild<QPushButton*>("btnUpdate")->click();
        ASSERT_EQ(server->calls().size(), 1);
        const auto& call = server->calls().first();
        EXPECT_EQ(call.sql, "EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY");
        EXPECT_EQ(call.params.value("PLASIYERKODU").isNull(), binding.isEmpty()) << binding.toStdString();
        if (!binding.isEmpty()) {
            EXPECT_EQ(call.params.value("PLASIYERKODU"), QVariant("P01"));
        }
        EXPECT_EQ(call.params.value("COMPANY"), QVariant("tarvin"));
    }
    // One row after two loads shows that the second replaced the first.
    ASSERT_EQ(page.grid()->rowCount(), 1);
    EXPECT_EQ(page.grid()->column("grdOnlinePERIOD")->caption, "Süre");
    EXPECT_EQ(page.grid()->displayText(0, "grdOnlinecari_isim"), "YILDIRIM OTO");
}
