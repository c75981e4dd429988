// The printed statement on the demo database: what the PDF says, and when nothing prints.
#include "DemoSession.h"
#include "RecordingPrompter.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "finance/FinanceQueries.h"
#include "finance/StatementPrint.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the printed statement from two sides: one test exports a PDF and reads its text back, the
// others call the print functions and see whether a preview was requested or a message given. The
// modal runner notes each dialog and reports it as cancelled, so no preview waits for a user. It
// captures the fixture, so the destructor has to remove it.
class StatementPrintTest : public ::testing::Test, protected DemoSession {
protected:
    StatementPrintTest() {
        settings.FirmaUnvan = "TESVİRA OTOMOTİV A.Ş.";
        user.CariKodu = user.KullaniciKodu = "120.001";
        user.Cariisim = "YILDIRIM OTO YEDEK PARÇA TİC. LTD. ŞTİ.";
        core::setModalRunner([this](QDialog& d) {
            shown << d.objectName() + " " + d.windowTitle();
            return int(QDialog::Rejected);
        });
    }
    ~StatementPrintTest() override { core::setModalRunner({}); }

    ScopedPrompter messages;
    QStringList shown;
};

TEST_F(StatementPrintTest, ThePdfCarriesTheHeaderEveryRowAndTheTotalsAsOnScreen) {
    // The customer with the longest demo statement, so that it takes more than one page.
    const finance::CariHareketDokumu dokum = finance::cariHareketDokumu(data.dbSirket(), "120.021");
    // The page count check below depends on this many rows; if the demo data shrinks, the test
    // stops here with the real cause.
    ASSERT_GT(dokum.rows.rowCount(), 45);
    QTemporaryDir dir;
    const QString file = dir.filePath("ekstre.pdf");
    finance::exportStatementPdf(dokum.rows,
                                {settings.FirmaUnvan, "120.021", dokum.isim, dokum.adres, dokum.il, dokum.ilce,
                                 dokum.tel, dokum.borc, dokum.alacak},
                                file);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
    EXPECT_GE(pdf.pageCount(), 2);
    QString all;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        const QString text = pdf.getAllText(p).text();
        // Pages are counted from 0 here but printed from 1, so the first of two reads "Sayfa 1 /
        // 2".
        EXPECT_TRUE(text.contains(QString("Sayfa %1 / %2").arg(p + 1).arg(pdf.pageCount()))) << p;
        EXPECT_TRUE(text.contains("TESVİRA OTOMOTİV A.Ş.")) << p;
        EXPECT_TRUE(text.contains("Fiş No")) << p;
        // A row may fall on any page, so the row and total checks search the joined text.
        all += text;
    }
    EXPECT_TRUE(all.contains("BOĞAZİÇİ OTOMOTİV PAZARLAMA A.Ş."));
    EXPECT_TRUE(all.contains("Maslak Sanayi Sitesi 3. Blok No: 18"));
    EXPECT_TRUE(all.contains("0212 285 43 67"));
    EXPECT_TRUE(all.contains("SARIYER / İSTANBUL"));
    for (int r = 0; r < dokum.rows.rowCount(); ++r)
        EXPECT_TRUE(all.contains(dokum.rows.text(r, "BELGE_NO"))) << dokum.rows.text(r, "BELGE_NO").toStdString();
    // The part after the semicolon formats negative values, which the balance, debit minus credit,
    // can be.
    const QString amount = ",0.00;-,0.00";
    for (double total : {dokum.borc, dokum.alacak, dokum.borc - dokum.alacak})
        EXPECT_TRUE(all.contains(ui::DisplayFormat::formatFloat(amount, total))) << total;
}

TEST_F(StatementPrintTest, StatementOfACustomerWithRowsOpensThePreviewAndWithoutNothing) {
    // This customer has no rows, so neither a preview nor a message is expected.
    finance::CariHareketYazdir(context, "120.022");
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(messages.prompter.log.isEmpty());
    finance::CariHareketYazdir(context, "120.001");
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(messages.prompter.log.isEmpty());
}

TEST_F(StatementPrintTest, PriorYearWithoutRowsOnlyTells) {
    user.CariKodu = "120.002";
    // Takes the customer from the user in the context, not as an argument, so the test switches
    // customers by changing CariKodu.
    finance::oncekiSeneYazdir(context);
    EXPECT_EQ(messages.prompter.log, QStringList({"0:Önceki seneden cari hareketi bulunmamaktadır."}));
    EXPECT_TRUE(shown.isEmpty());
    user.CariKodu = "120.001";
    finance::oncekiSeneYazdir(context);
    EXPECT_EQ(shown.size(), 1);
    // Still the one message from the first call: printing with rows adds none.
    EXPECT_EQ(messages.prompter.log.size(), 1);
}

}  // namespace
