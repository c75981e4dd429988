// "Tahsilat Listesi" of the representatives' page: the list's call and the ways into the
// visit and collection form.
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "reports/TahsilatListesiPage.h"
#include "reports/TfrmTahsilat.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Tests the collection list page and the form it opens, with a scripted connection for the server
// and a modal runner in place of the real dialog loop. When the page opens the form, the runner
// notes the customer and day it shows as an Opened and returns Rejected, so no test waits for a
// user. The list test looks at the statement sent; the form test looks at the noted entries.
struct Opened {
    QString kod, isim;
    QDate gun;
};

class TahsilatListesiTest : public ::testing::Test {
protected:
    TahsilatListesiTest() {
        user.CariKodu = "120.002";
        user.Cariisim = "YILDIRIM OTO ŞUBE";
        user.PlasiyerKodu = "P01";
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        server->on(
            "ap_ZiyaretListesi",
            makeDataSet({"PLASIYER_KODU", "TARIH", "CARI_KOD", "CARI_ISIM", "IL", "ILCE", "TAHSILAT"},
                        {{"P01", "2026-12-20 00:00:00.000", "120.001", "YILDIRIM OTO", "ANKARA", "OSTİM", 10000.5}}));
        // Empty answers for the form's own reads of the visit and the day's collections.
        server->on("FROM TB_ZIYARET", makeDataSet({"cari_kod", "tarih", "giristarih", "cikistarih", "notlar"}, {}));
        server->on("FROM TB_TAHSILATLISTESI", makeDataSet({"TL_INCKEYNO", "TL_VADE", "TL_MIKTAR"}, {}));
        // The form is looked at and closed as the representative would, saying no to the visit.
        core::setModalRunner([this](QDialog& dialog) {
            // A cast to a reference throws std::bad_cast if the page ever opens another kind of
            // dialog.
            auto& form = dynamic_cast<reports::TfrmTahsilat&>(dialog);
            opened << Opened{form.findChild<QLineEdit*>("edtCariKodu")->text(),
                             form.findChild<QLineEdit*>("edtCariAdi")->text(), form.fdate};
            return int(QDialog::Rejected);
        });
    }
    // The runner is not part of the fixture and its lambda holds this, so it must be taken out
    // before the members are gone.
    ~TahsilatListesiTest() override { core::setModalRunner({}); }

    core::TProperties settings;
    core::TProgramUser user;
    core::TDataListeModul data{settings, user};
    ScriptedConnection* server = nullptr;
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
    // Built before the constructor body runs, and so before the user's customer and the connection
    // factory are set; the page must read them when used, not when built. What it reaches through
    // context stands above it, as members are built in order of declaration.
    reports::TahsilatListesiPage page{context};
    QList<Opened> opened;
};

TEST_F(TahsilatListesiTest, GetirListsTheDaysForTheRepresentativeOrForAll) {
    const QDate today = QDate::currentDate();
    EXPECT_EQ(page.findChild<QDateEdit*>("edtBaslangic")->date(), today);
    EXPECT_EQ(page.findChild<QDateEdit*>("edtBitis")->date(), today);
    // Only the start moves, so BAS and BIT differ and a swap of the two would show.
    page.findChild<QDateEdit*>("edtBaslangic")->setDate(today.addDays(-7));
    for (const QString& binding : {QString(), QString("P01")}) {
        user.CariPlasiyerKodu = binding;
        server->clearCalls();
        page.findChild<QPushButton*>("btnGetir")->click();
        ASSERT_EQ(server->calls().size(), 1);
        const auto& call = server->calls().first();
        EXPECT_EQ(call.sql, "EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT");
        EXPECT_EQ(call.params.value("PLSKODU").isNull(), binding.isEmpty());
        if (!binding.isEmpty()) {
            EXPECT_EQ(call.params.value("PLSKODU"), QVariant("P01"));
        }
        EXPECT_EQ(call.params.value("BAS"), QVariant(today.addDays(-7)));
        EXPECT_EQ(call.params.value("BIT"), QVariant(today));
    }
    ASSERT_EQ(page.grid()->rowCount(), 1);
    EXPECT_EQ(page.grid()->displayText(0, "grdZiyaretTAHSILAT"), "10.000,50");
    EXPECT_EQ(page.grid()->column("grdZiyaretCARI_ISIM")->caption, "Cari İsim");
}

TEST_F(TahsilatListesiTest, TheFormOpensForTheCurrentCustomerTodayOrForTheRowsCustomerAndDay) {
    page.findChild<QPushButton*>("btnTahsilatKaydet")->click();
    page.grdZiyaretDblClick(0);  // no rows yet: nothing opens
    page.findChild<QPushButton*>("btnGetir")->click();
    page.grdZiyaretDblClick(0);
    // Three attempts but two forms: the double click before btnGetir found no row 0.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].kod, "120.002");
    EXPECT_EQ(opened[0].isim, "YILDIRIM OTO ŞUBE");
    EXPECT_EQ(opened[0].gun, QDate::currentDate());
    EXPECT_EQ(opened[1].kod, "120.001");
    EXPECT_EQ(opened[1].isim, "YILDIRIM OTO");
    // The day comes from the row's TARIH text, cut to its date, not from today.
    EXPECT_EQ(opened[1].gun, QDate(2026, 12, 20));
}

}  // namespace
