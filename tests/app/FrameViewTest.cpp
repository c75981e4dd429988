/*
 * Checks app::frameView as a function from user, rights and settings to the visibility, enabling
 * and texts of the main frame. The first test runs a table of users against one set of settings;
 * the second keeps a plain customer and changes the settings step by step. No window is created:
 * the expectations read the returned FrameView by object name.
 */
#include "app/FrameView.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

#include <gtest/gtest.h>

namespace {

// The second argument becomes the text flag "E" or "H", which is how the user record holds it.
core::TProgramUser userOf(int tip, bool plasiyer) {
    core::TProgramUser u;
    u.KullaniciTipi = tip;
    u.Plasiyermi = plasiyer ? "E" : "H";
    return u;
}

}  // namespace

TEST(FrameView, EachKindOfUserSeesItsOwnButtonsAndTabs) {
    core::TProperties settings;
    settings.SanalPos = true;
    settings.IadeAktif = false;
    settings.KatalogButonVisible = true;
    settings.KatalogButonCaption = "E-Katalog";
    core::CariYetki restricted;
    // Four rights are withdrawn and the rest keep their defaults. The same object is given to the
    // representative and the office user, whose expected tabs stay visible, which shows that these
    // rights bind just the customer type 0.
    restricted.POS_KULLANIM = false;
    restricted.HAREKET_GORME = false;
    restricted.ENCOKSATAN_GORME = false;
    restricted.YASLANDIRMA_GORME = false;

    struct Case {
        const char* who;
        core::TProgramUser user;
        core::CariYetki rights;
        // The table fills these by position and they share one type, so a changed order would
        // compile and silently test the wrong thing.
        bool satisDestek, plasiyer, cariSecim, sanalPos, tabPos, tabCariHareket, tabBestSellers;
    };
    const QList<Case> cases = {
        {"customer, all rights", userOf(0, false), {}, false, false, false, true, true, true, true},
        {"customer, restricted", userOf(0, false), restricted, false, false, false, false, false, false, false},
        {"representative", userOf(1, true), restricted, false, true, true, true, true, true, true},
        {"office (type 2)", userOf(2, true), restricted, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        const app::FrameView v = app::frameView(c.user, c.rights, settings);
        EXPECT_EQ(v.actionVisible.value("btnSatisDestek"), c.satisDestek) << c.who;
        EXPECT_EQ(v.actionVisible.value("btnPlasiyer"), c.plasiyer) << c.who;
        EXPECT_EQ(v.actionVisible.value("btnCariBilgi"), c.plasiyer) << c.who;
        EXPECT_EQ(v.actionVisible.value("ackCariSecim"), c.cariSecim) << c.who;
        EXPECT_EQ(v.actionEnabled.value("ackCariSecim"), c.cariSecim) << c.who;
        EXPECT_EQ(v.actionVisible.value("btnSanalPos"), c.sanalPos) << c.who;
        EXPECT_EQ(v.tabVisible.value("tabPos"), c.tabPos) << c.who;
        EXPECT_EQ(v.tabVisible.value("tabCariHareket"), c.tabCariHareket) << c.who;
        EXPECT_EQ(v.tabVisible.value("tabBestSellers"), c.tabBestSellers) << c.who;
        // A restricted customer loses the aging button with the best-sellers tab.
        EXPECT_EQ(v.controlVisible.value("btnYaslandirma"), c.tabBestSellers) << c.who;
        // Settings switches apply to everybody.
        EXPECT_TRUE(v.actionVisible.value("btnKatalog")) << c.who;
        EXPECT_EQ(v.actionText.value("btnKatalog"), "E-Katalog") << c.who;
        // The default of true makes a missing key fail: the name must be present and false.
        // Without it, value() gives false for an absent name too.
        EXPECT_FALSE(v.actionVisible.value("btnIade", true)) << c.who;
    }
}

TEST(FrameView, SettingsSwitchOffWhatTheyOwn) {
    core::TProperties settings;  // defaults: no virtual POS, no returns, no catalogue button
    const app::FrameView v = app::frameView(userOf(0, false), {}, settings);
    EXPECT_FALSE(v.actionVisible.value("btnSanalPos", true));
    EXPECT_FALSE(v.actionVisible.value("btnIade", true));
    EXPECT_FALSE(v.actionVisible.value("btnKatalog", true));
    EXPECT_FALSE(v.actionText.contains("btnKatalog"));  // the built-in caption stays
    EXPECT_FALSE(v.customerNameBar);
    // The second payment system's tab only once the server offered it after login.
    EXPECT_FALSE(v.tabVisible.value("tabPos2", true));
    // One settings object is changed throughout, so later checks run with the earlier switches
    // still on, except for this address, which is cleared again.
    settings.SanalPOsUrl2 = "https://karvelo.example/";
    EXPECT_TRUE(app::frameView(userOf(0, false), {}, settings).tabVisible.value("tabPos2"));
    settings.SanalPOsUrl2.clear();
    settings.MusteriIsimVisible = true;
    EXPECT_TRUE(app::frameView(userOf(0, false), {}, settings).customerNameBar);

    // A customer with linked accounts changes among them only where the setting allows it.
    core::TProgramUser linked = userOf(0, false);
    linked.hasLinkedAccounts = true;
    // Both conditions are needed: linked accounts alone give no selection, with CokluCari they do,
    // and the last line shows CokluCari alone is not enough.
    EXPECT_FALSE(app::frameView(linked, {}, settings).actionVisible.value("ackCariSecim"));
    settings.CokluCari = true;
    EXPECT_TRUE(app::frameView(linked, {}, settings).actionVisible.value("ackCariSecim"));
    EXPECT_FALSE(app::frameView(userOf(0, false), {}, settings).actionVisible.value("ackCariSecim"));
}
