/*
 * Checks the SQL text, parameters and results of the stock information reads. Most tests use a
 * ScriptedConnection, which answers a statement by a fragment of its text and records each call,
 * so answers must be set up before the read and calls are inspected after it. The last test runs
 * the order reads against an embedded database, where the WHERE clause itself does the work.
 * Expected statements are compared whole, so spaces and line breaks count.
 */
#include "EmbeddedFixture.h"
#include "ScriptedConnection.h"
#include "core/stockinfo/StockHints.h"
#include "platform/db/DbError.h"
#include "stock/ResultGridRules.h"
#include "stock/StockInfoQueries.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// A line is open when its ordered and delivered quantities differ: L_YEDEK9 = -1 compares
// STHAR_GCMIK2, any other value STHAR_GCMIK. The sum uses STHAR_GCMIK in both cases. ISNULL turns
// a null C_YEDEK6 into '' because a null compared with 'P' would be unknown and drop the line.
const QString kSupplierOrders =
    "SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)\n"
    "AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='G') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> "
    "FIRMA_DOVMAL))\n"
    "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> "
    "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))\n"
    "AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\n"
    "GROUP BY STOK_KODU";

// Derives the customer statement from the supplier one: no date column, and 'C' instead of 'G'.
// QString::replace does nothing when its text is not found, so an edit to kSupplierOrders must
// keep both fragments intact or change them here too.
QString customerOrders() {
    QString sql = kSupplierOrders;
    sql.replace("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT)", "SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT)");
    sql.replace("STHAR_GCKOD='G'", "STHAR_GCKOD='C'");
    return sql;
}

}  // namespace

TEST(StockInfoQueries, NotesAreTheFirstColumnOfTheFirstRowOrEmpty) {
    ScriptedConnection server;
    // The second row is there to show that it is ignored.
    server.on("ap_GetStokBilgi", makeDataSet({"STOKNOT_BILGI"}, {{"Yalnız takım satılır"}, {"ikinci"}}));
    // Has the column but no rows; the note must then be an empty text.
    server.on("ap_TedarikciStokAciklama", db::DataSet({"ACIKLAMA"}));
    EXPECT_EQ(stock::stokNotu(server, "ALT-1"), "Yalnız takım satılır");
    EXPECT_EQ(core::tedarikciStokAciklama(server, "ALT-1", true), "");
    // The result does not matter here; the call is made so that a second code and a false flag can
    // be seen in the recorded parameters.
    core::tedarikciStokAciklama(server, "ALT-2", false);
    ASSERT_EQ(server.calls().size(), 3);
    EXPECT_EQ(server.calls()[0].sql, "EXEC ap_GetStokBilgi :STOKKODU");
    EXPECT_EQ(server.calls()[0].params.value("STOKKODU"), QVariant("ALT-1"));
    EXPECT_EQ(server.calls()[1].sql, "EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI");
    EXPECT_EQ(server.calls()[1].params.value("PLASIYERMI"), QVariant(true));
    EXPECT_EQ(server.calls()[2].params.value("STOKKODU"), QVariant("ALT-2"));
    EXPECT_EQ(server.calls()[2].params.value("PLASIYERMI"), QVariant(false));
}

TEST(StockInfoQueries, OpenOrdersAreAskedForInTheirFiveLines) {
    ScriptedConnection server;
    // The columns have empty names because the aggregates in the statement carry no alias.
    server.on("TBLSIPATRA", db::DataSet({"", ""}));
    core::tedarikciSiparisleri(server, "ALT-1");
    core::musteriSiparisleri(server, "ALT-1");
    ASSERT_EQ(server.calls().size(), 2);
    EXPECT_EQ(server.calls()[0].sql, kSupplierOrders);
    EXPECT_EQ(server.calls()[1].sql, customerOrders());
    for (const auto& call : server.calls()) {
        EXPECT_EQ(call.params.size(), 1);
        EXPECT_EQ(call.params.value("STOKKODU"), QVariant("ALT-1"));
    }
}

TEST(StockInfoQueries, CurrencyRateIsZeroForAnUnknownCurrency) {
    ScriptedConnection server;
    server.on("TB_DOVIZ", db::DataSet({"DOVIZ_DEGER"}));
    // The trailing 1 limits this answer to one call. The first read gets 35.214, and the next
    // falls back to the empty set above.
    server.on("TB_DOVIZ", makeDataSet({"DOVIZ_DEGER"}, {{35.214}}), 1);
    EXPECT_DOUBLE_EQ(stock::dovizKuru(server, 2), 35.214);
    // No row gives 0.0 rather than an error, so a caller cannot tell an unknown currency from a
    // rate of zero.
    EXPECT_EQ(stock::dovizKuru(server, 9), 0.0);
    EXPECT_EQ(server.calls()[0].sql, "SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID");
    EXPECT_EQ(server.calls()[1].params.value("DOVIZ_ID"), QVariant(9));
}

TEST(StockInfoQueries, TheMemoIsReadByTheCodeInTheOldLetters) {
    ScriptedConnection server;
    server.on("TBLSTOKBIL", db::DataSet({"BILGI"}));
    server.on("TBLSTOKBIL", makeDataSet({"BILGI"}, {{"Ambalaj: 10 ADET"}}), 1);
    EXPECT_EQ(stock::stokBilgisi(server, "ŞİĞ-01"), "Ambalaj: 10 ADET");
    EXPECT_EQ(stock::stokBilgisi(server, "X"), "");
    EXPECT_EQ(server.calls()[0].sql, "select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU");
    // The code is sent with the Turkish letters replaced by the Latin-1 characters that share
    // their Windows-1254 bytes: Ş (DE) becomes Þ, İ (DD) becomes Ý and Ğ (D0) becomes Ð. Sent as
    // typed, it would not match a key stored in that form.
    EXPECT_EQ(server.calls()[0].params.value("STOKKODU"), QVariant("ÞÝÐ-01"));
}

TEST(StockInfoQueries, HintErrorsPassOn) {
    ScriptedConnection server;
    server.on("TBLSIPATRA", db::DbError("Invalid object name 'TBLSIPATRA'"));
    EXPECT_THROW(core::tedarikciSiparisleri(server, "ALT-1"), db::DbError);
}

// The same reads on the embedded server: only open lines of branch 0 count, proformas not,
// and lines counted in the second unit by their own quantities.
TEST(StockInfoQueries, OpenOrderLinesOnTheEmbeddedServer) {
    EmbeddedFixture db;
    // STHAR_MALFISK, FIRMA_DOVMAL and KKMALF are not set here, so the quantities decide whether a
    // line is open. STOK_KODU is fixed, which leaves TEST-02 without lines.
    const QString insert =
        "INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, "
        "STHAR_TARIH, STHAR_HTUR, STHAR_GCKOD, SUBE_KODU, L_YEDEK9, C_YEDEK6) "
        "VALUES ('T1', '7', 'TEST-01', :GCMIK, :GCMIK2, :DOVTUT, :TARIH, :HTUR, :GCKOD, :SUBE, :YEDEK9, :YEDEK6)";
    auto line = [&](double gcmik, double gcmik2, double dovtut, const QDateTime& tarih, const char* htur,
                    const char* gckod, int sube, int yedek9, const QVariant& yedek6) {
        db.execute(insert, {{"GCMIK", gcmik},
                            {"GCMIK2", gcmik2},
                            {"DOVTUT", dovtut},
                            {"TARIH", tarih},
                            {"HTUR", htur},
                            {"GCKOD", gckod},
                            {"SUBE", sube},
                            {"YEDEK9", yedek9},
                            {"YEDEK6", yedek6}});
    };
    const QDateTime early(QDate(2026, 11, 2), QTime(0, 0));
    const QDateTime late(QDate(2026, 12, 1), QTime(0, 0));
    // 20 ordered less 5 delivered leaves 15.
    line(20, 0, 5, early, "H", "G", 0, 0, QVariant());       // 15 open
    // Carries an empty C_YEDEK6 where the line above has a null; both must count as not a
    // proforma.
    line(10, 0, 0, late, "H", "G", 0, 0, "");                // 10 open
    // This line and the three after it must be filtered out. Their dates lie after late, so one
    // that slipped through would move the reported date as well as the sum.
    line(10, 0, 10, late.addDays(3), "H", "G", 0, 0, {});    // delivered
    line(10, 0, 0, late.addDays(4), "H", "G", 0, 0, "P");    // proforma
    line(10, 0, 0, late.addDays(5), "H", "G", 1, 0, {});     // another branch
    line(10, 0, 0, late.addDays(6), "K", "G", 0, 0, {});     // closed
    // Open because 4 differs from 10 in the second unit, yet it adds 10 - 10 = 0 to the sum. Its
    // date, one day before late, leaves the maximum alone.
    line(10, 4, 10, late.addDays(-1), "H", "G", 0, -1, {});  // second unit: open, 0 in the first
    line(12, 0, 2, early, "H", "C", 0, 0, {});               // a customer's 10

    const db::DataSet incoming = core::tedarikciSiparisleri(db.connection(), "TEST-01");
    // 15 + 10 + 0 gives the 25, and the latest of the open lines is dated 01.12.2026.
    EXPECT_EQ(core::tedarikciSiparisSatiri(incoming), "Siparis Tarihi:01.12.2026 25 Adet");
    const db::DataSet customers = core::musteriSiparisleri(db.connection(), "TEST-01");
    EXPECT_EQ(core::musteriSiparisSatiri(customers, true), "Müşteri Siparişi :10 Adet");
    // GROUP BY makes the result empty when nothing matches; without it the aggregates would return
    // one row of nulls.
    EXPECT_TRUE(core::tedarikciSiparisleri(db.connection(), "TEST-02").isEmpty());
    // Relies on the fixture's own data holding a rate for currency 2 and none for 7.
    EXPECT_DOUBLE_EQ(stock::dovizKuru(db.connection(), 2), 35.214);
    EXPECT_EQ(stock::dovizKuru(db.connection(), 7), 0.0);
}
