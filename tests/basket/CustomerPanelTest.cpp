// The representatives' quick customer panel: the statement of each mode and the switch.
#include "EmbeddedFixture.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "basket/CariPanelQueries.h"
#include "basket/CustomerPanel.h"
#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// WHERE 1=1 lets a condition or restriction be appended with a leading AND, whether or not another
// comes before it.
const char* kBase =
    "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME from "
    "VW_CARIBAKIYE WHERE 1=1\n";

// Stands in for the main window: it notes the calls that a customer switch makes, in their order,
// and changes the session user as loading a customer would.
class SwitchShell : public core::Shell {
public:
    explicit SwitchShell(core::TProgramUser& user) : m_user(user) {}
    QWidget* mainWindow() override { return nullptr; }
    void MusteriYukle(const QString& kod) override {
        calls << "MusteriYukle " + kod;
        m_user.CariKodu = kod;
        // Only 120.018 comes back locked. The state is known only after this call, so the panel
        // has to load the customer before it looks at the lock.
        m_user.Durumu = kod == "120.018" ? "C" : "";
    }
    void closeWithoutQuestion() override {}
    void showPreloader(bool) override {}
    int SepetSatirSayisi() override { return 0; }
    void CariHareketTemizle() override { calls << "CariHareketTemizle"; }
    QStringList calls;

private:
    // Not owned: the user must outlive the shell.
    core::TProgramUser& m_user;
};

}  // namespace

TEST(CariPaneli, EachModeAddsItsConditionThenTheRepresentativesRestrictionAndTheOrder) {
    core::TProgramUser user;
    user.PlasiyerCariKisit = {" AND PLASIYER_KODU='P01'"};
    core::TProperties settings;
    settings.Vade_GecmisGun = 30;
    settings.KDatabase = "TESVIRA";
    const struct {
        basket::CariPanelModu mode;
        const char* condition;
    } cases[] = {
        {basket::CariPanelModu::Tumu, ""},
        {basket::CariPanelModu::Sepet, "AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)\n"},
        {basket::CariPanelModu::Ara, "AND dbo.af_EngChange(CARI_KOD+CARI_ISIM,'') LIKE dbo.af_EngChange(:ARA,'')\n"},
        {basket::CariPanelModu::Online,
         "AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections\n"
         "inner join master.sys.sysprocesses on (spid = session_id)\n"
         "INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) = "
         "TB_CARISABIT.CARI_KOD)\n"
         "AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')\n"},
    };
    for (const auto& c : cases) {
        const basket::CariPanelSorgusu q = basket::cariPanelSorgusu(c.mode, "ŞAHİN'S", user, settings);
        EXPECT_EQ(q.sql, QString(kBase) + c.condition + " AND PLASIYER_KODU='P01'\nORDER BY CARI_KOD") << c.condition;
        EXPECT_EQ(q.params.value("VADE").toInt(), 30);
    }
    // The search text is a bound value in the server's letter form, quote and all.
    const auto ara = basket::cariPanelSorgusu(basket::CariPanelModu::Ara, "ŞAHİN'S", user, settings);
    EXPECT_EQ(ara.params.value("ARA"), QVariant(QString::fromUtf8("%\u00DEAH\u00DDN'S%")));
    EXPECT_FALSE(ara.sql.contains("AHİN"));
    // What is typed is looked for as it stands: '%', '_' and '[' are one-letter classes.
    EXPECT_EQ(basket::cariPanelSorgusu(basket::CariPanelModu::Ara, "A[B]", user, settings).params.value("ARA"),
              QVariant("%A[[]B]%"));
    EXPECT_EQ(basket::cariPanelSorgusu(basket::CariPanelModu::Ara, "%50_A]", user, settings).params.value("ARA"),
              QVariant("%[%]50[_]A]%"));
    EXPECT_FALSE(basket::cariPanelSorgusu(basket::CariPanelModu::Ara, "%", user, settings).sql.contains("ESCAPE"));
    EXPECT_EQ(basket::cariPanelSorgusu(basket::CariPanelModu::Online, "", user, settings).params.value("DBFILTER"),
              QVariant("TESVIRA"));
}

TEST(CariPaneli, SearchWithoutTextKeepsTheModeAndAPickSwitchesAndTellsTheLock) {
    ScopedPrompter messages;
    core::TProperties settings;
    core::TProgramUser user;
    user.Plasiyermi = "E";
    core::TDataListeModul data(settings, user);
    // Must be set before dbSirket() is called below, because the cast there counts on getting a
    // ScriptedConnection.
    data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
    auto* server = static_cast<ScriptedConnection*>(&data.dbSirket());
    // The reply is tied to the view's name, so the same two rows answer whichever mode is asked
    // for.
    server->on("VW_CARIBAKIYE", makeDataSet({"CARI_KOD", "CARI_ISIM", "KOSUL_KODU", "BAKIYE", "GECIKME"},
                                            {{"120.001", "YILDIRIM OTO", "K1", 1500.0, 0.0},
                                             {"120.018", "KİLİTLİ OTO", "K2", 300.0, 120.0}}));
    SwitchShell shell(user);
    core::AppContext context{&settings, &user, &data, &shell, nullptr};
    basket::CustomerPanel panel(context);

    panel.findChild<QPushButton*>("btnSepetCari")->click();
    EXPECT_EQ(panel.mode(), basket::CariPanelModu::Sepet);
    // Remembered so that the empty search can be shown to send nothing to the server.
    const int sent = int(server->statements().size());
    panel.findChild<QPushButton*>("btnAraCari")->click();  // nothing typed
    EXPECT_EQ(panel.mode(), basket::CariPanelModu::Sepet);
    EXPECT_EQ(server->statements().size(), sent);
    panel.findChild<QLineEdit*>("edtSepetCari")->setText("kilit");
    panel.findChild<QPushButton*>("btnAraCari")->click();
    EXPECT_EQ(panel.mode(), basket::CariPanelModu::Ara);
    // Once text is typed, the same button changes the mode and sends the search statement.
    EXPECT_TRUE(server->statements().last().contains(":ARA"));

    // Rows count from zero, so this is 120.018, the locked customer.
    panel.pick(1);
    // The new customer is loaded first and the old one's transactions are cleared afterwards.
    EXPECT_EQ(shell.calls, QStringList({"MusteriYukle 120.018", "CariHareketTemizle"}));
    // The lock is reported but does not undo the switch, as both calls above were still made.
    EXPECT_EQ(messages.prompter.log, QStringList({"1:Müşteri Tüm işlemlere Kilitli"}));
}

// On the embedded server: names holding '%', '_' and '[' are found by those letters, and
// the letters find nothing else.
TEST(CariPaneli, TypedWildcardsAreLettersOnTheServer) {
    EmbeddedFixture server;
    server.execute("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('190.001', '%50 İNDİRİM OTO'), "
                   "('190.002', 'A_B PARÇA'), ('190.003', 'AXB PARÇA'), ('190.004', '[ÖZEL] OTO'), "
                   "('190.005', 'ÖZEL OTO')");
    core::TProgramUser user;
    user.PlasiyerCariKisit = {" AND CARI_KOD >= '190.000' AND CARI_KOD < '191'"};
    core::TProperties settings;
    settings.Vade_GecmisGun = 30;
    const struct {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"%", {"190.001"}},
        {"%50", {"190.001"}},
        {"_", {"190.002"}},
        {"a_b", {"190.002"}},
        {"[", {"190.004"}},
        {"[özel]", {"190.004"}},
        {"ÖZEL", {"190.004", "190.005"}},
        {"indirim", {"190.001"}},
        {"'", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const db::DataSet rows = basket::cariPaneli(server.connection(), basket::CariPanelModu::Ara,
                                                    QString::fromUtf8(c.typed), user, settings);
        QStringList found;
        for (int r = 0; r < rows.rowCount(); ++r) found << rows.text(r, "CARI_KOD");
        EXPECT_EQ(found, c.found);
    }
}
