// The stock movement windows: what they ask, the account pick list and what they show.
#include "DemoSession.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "finance/StokHareketQueries.h"
#include "finance/TfrmStokHareket.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

db::DataSet movementRows() {
    return makeDataSet({"STHAR_TARIH", "FISNO", "STHAR_HTUR", "STHAR_NF", "KDVLI", "STHAR_DOVTIP", "STHAR_DOVFIAT",
                        "DEPO_KODU", "SUBE_KODU", "CLC_GIRIS_MIK", "CLC_CIKIS_MIK", "ACIKLAMA", "STHAR_GCKOD", "BAKIYE",
                        "STHAR_BF", "STHAR_KDV", "STHAR_SATISK1"},
                       {{QDateTime(QDate(2026, 1, 5), QTime()), "ALIS001", "A", 12.3456, 14.57, "USD", 1.5, 1, 0, 10.0,
                         0.0, "320.001", "G", 10.0, 13.0, 18.0, 10.0},
                        {QDateTime(QDate(2026, 2, 7), QTime()), "F2600102", "H", 20.0, 23.6, "", 0.0, 1, 0, 0.0, 3.0,
                         "YILDIRIM OTO", "C", -3.0, 22.0, 18.0, 0.0}});
}

class StokHareketTest : public ::testing::Test {
protected:
    StokHareketTest() : data(settings, user) {
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        user.CariKodu = "120.001";
        user.Cariisim = "YILDIRIM OTO";
        user.AyniCari = "G001";
        server->on("FROM TB_STOKTABLO",
                   makeDataSet({"SIRKET", "YIL"}, {{"TESVIRA2026", "2026"}, {"TESVIRA2025", "2025"}}));
        server->on("ONCEKI_KOD", makeDataSet({"ONCEKI_KOD"}, {{"ESKI-1001"}}));
        server->on("FROM VW_CARI", makeDataSet({"CARI_KOD"}, {{"120.001"}, {"120.002"}}));
        server->on("ap_Get", movementRows());
        core::setModalRunner([this](QDialog& d) {
            shown << d.objectName();
            if (auto* net = d.findChild<QLineEdit*>("edtNetFiyat")) detail << net->text();
            if (auto* isk = d.findChild<QLineEdit*>("edtSatIsk1")) detail << isk->text();
            if (auto* irs = d.findChild<QLineEdit*>("edtIrsaliyeNo")) detail << irs->text();
            return int(QDialog::Rejected);
        });
    }
    ~StokHareketTest() override { core::setModalRunner({}); }

    QList<ScriptedConnection::Call> procedureCalls() const {
        QList<ScriptedConnection::Call> calls;
        for (const auto& c : server->calls())
            if (c.sql.startsWith("EXEC ap_Get")) calls << c;
        return calls;
    }

    core::TProperties settings;
    core::TProgramUser user;
    core::TDataListeModul data;
    ScriptedConnection* server = nullptr;
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
    ScopedPrompter messages;
    QStringList shown;
    QStringList detail;
};

TEST_F(StokHareketTest, OpeningAsksOnceWithTheSelectedEntrysCompany) {
    finance::TfrmStokHareket w(context, "FLT-1001", "YAĞ FİLTRESİ");
    ASSERT_EQ(procedureCalls().size(), 1);
    const auto call = procedureCalls()[0];
    EXPECT_EQ(call.sql, "EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU");
    EXPECT_EQ(call.params.value("STOKKODU"), "FLT-1001");
    EXPECT_EQ(call.params.value("CARIKOD"), "120.001");
    EXPECT_EQ(call.params.value("YIL"), "TESVIRA2026");
    EXPECT_TRUE(call.params.value("PLASIYERKODU").isNull());
    auto* cari = w.findChild<QComboBox*>("cmbCariKodu");
    EXPECT_FALSE(cari->isEditable());
    EXPECT_EQ(w.findChild<QLineEdit*>("edtCariAdi")->text(), "YILDIRIM OTO");
    // Another year and another account of the group each ask again.
    w.findChild<QComboBox*>("cmbYil")->setCurrentIndex(1);
    ASSERT_EQ(procedureCalls().size(), 2);
    EXPECT_EQ(procedureCalls()[1].params.value("YIL"), "TESVIRA2025");
    cari->setCurrentIndex(1);
    ASSERT_EQ(procedureCalls().size(), 3);
    EXPECT_EQ(procedureCalls()[2].params.value("CARIKOD"), "120.002");
    // A representative's customer sends his code.
    user.CariPlasiyerKodu = "P01";
    finance::TfrmTumStokHareket all(context, "FLT-1001", "YAĞ FİLTRESİ");
    const auto allCall = procedureCalls().last();
    EXPECT_EQ(allCall.sql, "EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU");
    EXPECT_EQ(allCall.params.value("SUBEKODU").toInt(), 0);
    EXPECT_EQ(allCall.params.value("PLASIYERKODU"), "P01");
}

TEST_F(StokHareketTest, PreviousCodeNoneOnceTwice) {
    server->on("ONCEKI_KOD", makeDataSet({"ONCEKI_KOD"}, {{QVariant()}}));
    {
        finance::TfrmTumStokHareket w(context, "FLT-1001", "YAĞ FİLTRESİ");
        w.findChild<QPushButton*>("btnOnceki")->click();
        EXPECT_EQ(procedureCalls().size(), 1) << "no previous code: nothing happens";
        EXPECT_TRUE(w.gercekKod());
    }
    server->clearCalls();
    server->on("ONCEKI_KOD", makeDataSet({"ONCEKI_KOD"}, {{"ESKI-1001"}}));
    finance::TfrmTumStokHareket w(context, "FLT-1001", "YAĞ FİLTRESİ");
    EXPECT_EQ(w.findChild<QLineEdit*>("edtOncekiKodu")->text(), "ESKI-1001");
    w.findChild<QPushButton*>("btnOnceki")->click();
    EXPECT_EQ(procedureCalls().last().params.value("STOKKODU"), "ESKI-1001");
    EXPECT_NE(w.findChild<QLineEdit*>("edtOncekiKodu")->graphicsEffect(), nullptr);
    EXPECT_EQ(w.findChild<QLineEdit*>("edtStokKodu")->graphicsEffect(), nullptr);
    w.findChild<QPushButton*>("btnOnceki")->click();
    EXPECT_EQ(procedureCalls().last().params.value("STOKKODU"), "FLT-1001");
    EXPECT_EQ(procedureCalls().size(), 3);
}

TEST_F(StokHareketTest, WithoutYearsNothingIsAsked) {
    server->on("FROM TB_STOKTABLO", makeDataSet({"SIRKET", "YIL"}, {}));
    finance::TfrmStokHareket w(context, "FLT-1001", "YAĞ FİLTRESİ");
    EXPECT_TRUE(procedureCalls().isEmpty());
    EXPECT_EQ(w.findChild<QComboBox*>("cmbYil")->count(), 0);
    EXPECT_EQ(w.grid()->rowCount(), 0);
}

TEST_F(StokHareketTest, CaptionsColumnsColoursAndFooters) {
    finance::TfrmStokHareket cari(context, "FLT-1001", "YAĞ FİLTRESİ");
    finance::TfrmTumStokHareket all(context, "FLT-1001", "YAĞ FİLTRESİ");
    const struct {
        const char* cariColumn;
        const char* cariCaption;
        const char* allColumn;
        const char* allCaption;
    } captions[] = {{"grdStokHareketFISNO", "Belge No", "grdTumStokHareketFISNO", "Fiş No"},
                    {"grdStokHareketSTHAR_HTUR", "Tip", "grdTumStokHareketSTHAR_HTUR", "Tipi"},
                    {"grdStokHareketSTHAR_DOVTIP", "Döviz Tipi", "grdTumStokHareketSTHAR_DOVTIP", "Doviz Tipi"}};
    for (const auto& c : captions) {
        EXPECT_EQ(cari.grid()->column(c.cariColumn)->caption, c.cariCaption);
        EXPECT_EQ(all.grid()->column(c.allColumn)->caption, c.allCaption);
    }
    EXPECT_EQ(cari.grid()->displayText(0, "grdStokHareketSTHAR_NF"), "12,35");
    EXPECT_EQ(all.grid()->displayText(0, "grdTumStokHareketSTHAR_NF"), "12,3456");
    EXPECT_FALSE(all.grid()->column("grdTumStokHareketSTHAR_GCKOD")->visible);
    // Receipts red, issues green.
    EXPECT_EQ(all.grid()->cellStyle(0, "grdTumStokHareketFISNO").background, QColor(255, 191, 191));
    EXPECT_EQ(all.grid()->cellStyle(1, "grdTumStokHareketFISNO").background, QColor(193, 255, 193));
    auto* footer = all.grid()->findChild<ui::GridFooter*>();
    ASSERT_NE(footer, nullptr);
    EXPECT_DOUBLE_EQ(footer->sum("grdTumStokHareketCLC_GIRIS_MIK"), 10);
    EXPECT_DOUBLE_EQ(footer->sum("grdTumStokHareketCLC_CIKIS_MIK"), 3);
    EXPECT_EQ(footer->label("grdTumStokHareketACIKLAMA")->text(), "7,00");
    // Every column shows for the other editions; Brennor hides the VAT and currency prices.
    for (const ui::GridColumn& c : finance::cariStokHareketKolonlari("tarvin"))
        EXPECT_TRUE(c.visible) << c.id.toStdString();
    QStringList hidden;
    for (const ui::GridColumn& c : finance::cariStokHareketKolonlari("Brennor"))
        if (!c.visible) hidden << c.field;
    EXPECT_EQ(hidden, (QStringList{"KDVLI", "STHAR_DOVTIP", "STHAR_DOVFIAT"}));
}

TEST_F(StokHareketTest, DetailForRepresentativesOnly) {
    finance::TfrmTumStokHareket w(context, "FLT-1001", "YAĞ FİLTRESİ");
    w.gridDblClick(0);
    EXPECT_TRUE(shown.isEmpty());
    user.Plasiyermi = "E";
    w.gridDblClick(0);
    EXPECT_EQ(shown, QStringList{"FrmStokHareketDetay"});
    // The row's own fields; one it lacks stays empty.
    EXPECT_EQ(detail, (QStringList{"12,35", "10,00", ""}));
    w.gridDblClick(7);
    EXPECT_EQ(shown.size(), 1);
    finance::TFrmStokHareketDetay d(movementRows(), 0);
    bool found = false;
    for (auto* l : d.findChildren<QLabel*>()) found = found || l->text() == "Sat. İsk.1 ";
    EXPECT_TRUE(found);
}

class StokHareketCariListesi : public ::testing::Test, protected DemoSession {};

TEST_F(StokHareketCariListesi, GroupAccountsNarrowedForRepresentatives) {
    user.CariKodu = "120.001";
    user.AyniCari = "G001";
    EXPECT_EQ(finance::cariListesi(server.connection(), user), (QStringList{"120.001", "120.002"}));
    user.CariKodu = "120.003";
    user.AyniCari = "";
    EXPECT_EQ(finance::cariListesi(server.connection(), user), QStringList{"120.003"});
    user.CariKodu = "120.010";
    user.AyniCari = "G002";
    user.Plasiyermi = "E";
    user.PlasiyerCariKisit = {" AND PLASIYER_KODU='P01'"};
    EXPECT_EQ(finance::cariListesi(server.connection(), user), (QStringList{"120.010", "120.011"}));
    server.connection().execute("UPDATE TB_CARISABIT SET PLASIYER_KODU = 'P02' WHERE CARI_KOD = '120.011'");
    EXPECT_EQ(finance::cariListesi(server.connection(), user), QStringList{"120.010"});
    // The demo's years come from its movements, latest first.
    const QList<finance::StokYili> years = finance::stokYillari(server.connection());
    ASSERT_FALSE(years.isEmpty());
    EXPECT_EQ(years[0].sirket, "TESVIRA" + years[0].yil);
}

}  // namespace
