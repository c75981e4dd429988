// The shipping dialog "Sipariş Bilgi": its list, the prompt row it refuses, the free text
// without a list and the balance-tracking choice.
#include "AccessibleNamesCheck.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "basket/TfrmSiparisBilgi.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Compared as a whole log entry, so the leading "1:" counts as well as the text.
const QString kRefusal = "1:Lüften Sevk Şeklini seçiniz...";

class SiparisBilgiTest : public ::testing::Test {
protected:
    // The members properties and user are declared before data, so both exist when its constructor
    // receives them.
    SiparisBilgiTest() : data(properties, user) {
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        // The factory has to be set before dbSirket() is called, because the cast is valid only
        // for a connection which that factory made. The pointer owns nothing.
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        user.CariKodu = "120.001";
        context = {&properties, &user, &data, nullptr, nullptr};
        methods({{"SEVK ŞEKLİ SEÇİNİZ", "Seçiniz", ""},
                 {"KARGO", "Adrese teslim", "KARGO (01.12.2026)"},
                 {"AMBAR", "Ambar ile", "KARGO (01.12.2026)"}});
    }
    // Scripts the answer to the list query. A test that wants another list calls this again before
    // shown(), where the dialog is filled.
    void methods(const QList<QList<QVariant>>& rows) {
        server->on("ap_CariSepetSevkTipiGetir", makeDataSet({"SEVK_TIPI", "SEVK_ACIKLAMA", "SEVK_DETAY"}, rows));
    }
    std::unique_ptr<basket::TfrmSiparisBilgi> shown() {
        auto d = std::make_unique<basket::TfrmSiparisBilgi>(context);
        d->FormShow();
        return d;
    }
    // Presses "Tamam"; true when the dialog closed with OK.
    static bool tamam(basket::TfrmSiparisBilgi& d) {
        d.findChild<QPushButton*>("btnTamam")->click();
        // A dialog that has not been accepted keeps its initial result, Rejected, so a refused
        // click reads as false.
        return d.result() == QDialog::Accepted;
    }
    static QComboBox* sevk(basket::TfrmSiparisBilgi& d) { return d.findChild<QComboBox*>("cmbSevkSekli"); }

    ScopedPrompter messages;
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data;
    core::AppContext context;
    ScriptedConnection* server = nullptr;
};

}  // namespace

TEST_F(SiparisBilgiTest, ListsTheCustomersMethodsAndRefusesThePromptRow) {
    // Has to be set before shown() sends the query, where "E" is expected to arrive as TIP = true.
    user.Plasiyermi = "E";
    auto d = shown();
    const ScriptedConnection::Call& call = server->calls().last();
    EXPECT_EQ(call.sql, "EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP");
    EXPECT_EQ(call.params.value("CARIKOD"), QVariant("120.001"));
    EXPECT_EQ(call.params.value("TIP"), QVariant(true));

    QComboBox* cmb = sevk(*d);
    EXPECT_FALSE(cmb->isEditable());
    EXPECT_EQ(cmb->count(), 3);
    EXPECT_EQ(cmb->currentIndex(), 0);
    // Row 0 is the prompt and is preselected, so pressing the button without choosing must be
    // refused with one message.
    EXPECT_FALSE(tamam(*d));
    EXPECT_EQ(messages.prompter.log, QStringList{kRefusal});

    cmb->setCurrentIndex(2);
    // The columns cross over: row 2 is {"AMBAR", "Ambar ile", "KARGO (01.12.2026)"}, so
    // txtAciklama shows SEVK_DETAY and txtDetay shows SEVK_ACIKLAMA.
    EXPECT_EQ(d->findChild<QLineEdit*>("txtAciklama")->text(), "KARGO (01.12.2026)");
    EXPECT_EQ(d->findChild<QPlainTextEdit*>("txtDetay")->toPlainText(), "Ambar ile");
    EXPECT_TRUE(tamam(*d));
    EXPECT_EQ(d->sevkSekli(), "AMBAR");
    // Still the one entry from the refused click; the accepted one adds no message.
    EXPECT_EQ(messages.prompter.log.size(), 1);
}

TEST_F(SiparisBilgiTest, KelvaneStartsOnTheFirstRealMethod) {
    // With this value row 0 is skipped at the start, so the button succeeds without any choice by
    // the user.
    properties.FCompanyBr = "kelvane";
    auto d = shown();
    EXPECT_EQ(sevk(*d)->currentIndex(), 1);
    EXPECT_EQ(d->findChild<QPlainTextEdit*>("txtDetay")->toPlainText(), "Adrese teslim");
    EXPECT_TRUE(tamam(*d));
    EXPECT_EQ(d->sevkSekli(), "KARGO");
}

TEST_F(SiparisBilgiTest, WithoutAListTheMethodIsTypedAndMayNotBeEmpty) {
    methods({});
    auto d = shown();
    QComboBox* cmb = sevk(*d);
    ASSERT_TRUE(cmb->isEditable());
    EXPECT_FALSE(tamam(*d));
    // Blanks count as empty: the untouched field and this one are both refused, which gives two
    // log entries.
    cmb->setEditText("  ");
    EXPECT_FALSE(tamam(*d));
    EXPECT_EQ(messages.prompter.log, QStringList({kRefusal, kRefusal}));
    cmb->setEditText("Müşteri aracı");
    EXPECT_TRUE(tamam(*d));
    EXPECT_EQ(d->sevkSekli(), "Müşteri aracı");
}

TEST_F(SiparisBilgiTest, BalanceTrackingIsAskedOnlyWhereTheInstallationTracksIt) {
    auto off = shown();
    // isHidden() tells whether the box itself was hidden; isVisible() would also be false merely
    // because the dialog is not on screen.
    EXPECT_TRUE(off->findChild<QGroupBox*>("grbBakiyeTakibi")->isHidden());
    EXPECT_EQ(off->bakiyeTakibi(), "");

    // Set between the two dialogs, since each shown() builds a new one that goes by the settings
    // of that moment.
    properties.BakiyeTakibi = true;
    auto on = shown();
    EXPECT_EQ(unnamedControls(on.get()), QStringList{});
    auto* cmb = on->findChild<QComboBox*>("cmbBakiyeTakibi");
    EXPECT_FALSE(on->findChild<QGroupBox*>("grbBakiyeTakibi")->isHidden());
    EXPECT_EQ(cmb->currentText(), "BAKİYE TAKİBİ VAR");
    EXPECT_EQ(on->bakiyeTakibi(), "BVAR");
    // Chosen by its caption, while bakiyeTakibi() returns a short code: "BVAR" for the preselected
    // entry, "BYOK" for this one.
    cmb->setCurrentIndex(cmb->findText("BAKİYE TAKİBİ YAPILMASIN"));
    EXPECT_EQ(on->bakiyeTakibi(), "BYOK");
}
