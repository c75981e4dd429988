// The order-tracking procedures on known ERP order lines: what a balance is (ordered,
// delivered, remaining) and which lines have one, and what putting an old order into the
// basket again writes.

#include "EmbeddedFixture.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Checks the order-tracking procedures by writing known orders and reading back what they return.
// The constructor prepares what most tests build on: twelve stock codes in stok and two order
// headers of customer 120.009. A test then adds order lines through line(), or saved orders
// through server.execute, runs a procedure over c and compares the rows. An index into stok ties a
// written row to its expected result, so a case is found again by its stock code. The last two
// tests write nothing and read the demo data instead.
class SiparisTakipProceduresTest : public ::testing::Test {
protected:
    SiparisTakipProceduresTest() {
        // The ORDER BY makes the choice of twelve codes repeatable. The tests index stok by case
        // number, up to 6 for the seven balance cases, so the demo catalogue has to reach past its
        // hundredth stock.
        const DataSet stocks = c.query("SELECT STOK_KODU FROM vw_liste ORDER BY STOK_KODU LIMIT 12 OFFSET 100");
        for (int i = 0; i < stocks.rowCount(); ++i) stok << stocks.text(i, 0);
        // The two headers differ only in number and date. The first lies inside the default range
        // of balances(), the second before it, which gives the date test an order to leave out.
        server.execute("INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH) VALUES "
                       "('T00000000000001', '6', '120.009', '2026-03-01'), ('T00000000000002', '6', '120.009', "
                       "'2024-06-01')");
    }
    // One ERP line of 120.009's order.
    void line(int sira, double ordered, double delivered, const QString& htur = "H", const QString& yedek6 = "",
              const QString& fis = "T00000000000001", const QString& tarih = "2026-03-01") {
        // sira picks the stock and also serves as the line's position, so lines with different
        // sira never share a stock. The ordered quantity goes to STHAR_GCMIK and the delivered one
        // to FIRMA_DOVTUT. The price STHAR_NF is fixed at 10, which makes an expected amount
        // simply the rest times 10.
        server.execute("INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_GCMIK, FIRMA_DOVTUT, "
                       "STHAR_TARIH, STHAR_NF, STHAR_HTUR, STHAR_GCKOD, STHAR_ACIKLAMA, STHAR_CARIKOD, C_YEDEK6, "
                       "STRA_SIPKONT) VALUES (:f, '6', :s, :o, :d, :t, 10, :h, 'C', '120.009', '120.009', :y, :k)",
                       {{"f", fis}, {"s", stok[sira]}, {"o", ordered}, {"d", delivered}, {"t", tarih}, {"h", htur},
                        {"y", yedek6}, {"k", sira}});
    }
    // The default range takes in the order of 2026-03-01 and leaves out the one of 2024-06-01. The
    // customer is fixed, so lines written for another one would not be asked for.
    DataSet balances(const QDate& from = QDate(2025, 1, 1), const QDate& to = QDate(2026, 12, 31)) {
        return c.query("EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH",
                       {{"CARKODS", "120.009"}, {"ILKTARIH", from}, {"SONTARIH", to}});
    }
    // server has to stay declared before c: members are initialised in declaration order, and c is
    // bound to a connection that server hands out.
    EmbeddedFixture server;
    Connection& c = server.connection();
    QStringList stok;
};

// Every case becomes one line of the same order with a stock of its own. All are written before a
// single call of balances(), so the cases also have to hold side by side.
TEST_F(SiparisTakipProceduresTest, BalanceIsOrderedLessDeliveredAndOnlyOpenLinesWithARestHaveOne) {
    struct Case {
        const char* what;
        double ordered, delivered;
        const char* htur;
        const char* yedek6;
        // A negative value rather than 0 marks the missing row: a fully delivered line (4 of 4)
        // must be absent, not listed with a rest of 0.
        double remaining;  // < 0: no balance row
    };
    // The fractional case orders 2.5 and delivers 1, so KALANMIK must be 1.5 and NETTUTAR 15. The
    // closed and proforma lines use 5 and 2 like the partly delivered one, so only their marker
    // can be what removes them.
    const Case cases[] = {
        {"nothing delivered", 5, 0, "H", "", 5},
        {"partly delivered", 5, 2, "H", "", 3},
        {"fractional rest", 2.5, 1, "H", "", 1.5},
        {"fully delivered", 4, 4, "H", "", -1},
        {"more delivered than ordered", 4, 6, "H", "", -1},
        {"closed line", 5, 2, "K", "", -1},
        {"proforma line", 5, 2, "H", "P", -1},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) line(i, cases[i].ordered, cases[i].delivered, cases[i].htur,
                                                          cases[i].yedek6);
    const DataSet rows = balances();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        int found = -1;
        // Rows are looked up by stock code because the test assumes no order of the result. If a
        // stock came twice, the last row would win here; the row count after the loop catches
        // that.
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.text(r, "stok_kodu") == stok[i]) found = r;
        if (cases[i].remaining < 0) {
            EXPECT_EQ(found, -1);
            continue;
        }
        // ASSERT leaves the test here, since the checks below would otherwise read row -1.
        ASSERT_GE(found, 0);
        EXPECT_EQ(rows.text(found, "FISNO"), "T00000000000001");
        EXPECT_DOUBLE_EQ(rows.real(found, "STHAR_GCMIK"), cases[i].ordered);
        EXPECT_DOUBLE_EQ(rows.real(found, "TESLIMMIK"), cases[i].delivered);
        EXPECT_DOUBLE_EQ(rows.real(found, "KALANMIK"), cases[i].remaining);
        EXPECT_DOUBLE_EQ(rows.real(found, "NETTUTAR"), cases[i].remaining * 10);
    }
    // Three of the seven cases expect a rest. The count also refuses rows that belong to no case,
    // such as balances left over from the demo data.
    EXPECT_EQ(rows.rowCount(), 3);
}

TEST_F(SiparisTakipProceduresTest, BalancesKeepToTheDateRangeAndLeaveOutCancelledOnes) {
    // This line leaves a rest of 4, the quantity the cancellation below names. The next line
    // belongs to the 2024 order and shows up only once the range is widened.
    line(0, 5, 1);
    line(1, 3, 0, "H", "", "T00000000000002", "2024-06-01");
    EXPECT_EQ(balances().rowCount(), 1);
    EXPECT_EQ(balances(QDate(2024, 1, 1), QDate(2026, 12, 31)).rowCount(), 2);
    // The range starts one day after the order's date, so neither line falls into it.
    EXPECT_EQ(balances(QDate(2026, 3, 2), QDate(2026, 12, 31)).rowCount(), 0);
    EXPECT_EQ(balances(QDate(2026, 3, 1), QDate(2026, 3, 1)).rowCount(), 1);  // both ends count

    // An open cancellation takes the balance off the list; a closed one or a shipping request does not.
    const auto decide = [&](const char* islem, const char* durum) {
        // Clearing the table first makes the calls independent. Without it the open cancellation
        // of the first call would still hide the balance in the second.
        server.execute("DELETE FROM tb_siparisbakiyeislem");
        server.execute("INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, "
                       "islem, durum) VALUES ('120.009', '2026-03-05', :s, 'T00000000000001', 4, :i, :d)",
                       {{"s", stok[0]}, {"i", islem}, {"d", durum}});
        // The default range holds just the line of stok[0], so the result is 1 when the balance
        // stays and 0 when it is taken off.
        return balances().rowCount();
    };
    EXPECT_EQ(decide("IPTAL", "A"), 0);
    // Only the state differs from the call before, so the pair shows that IPTAL alone is not
    // enough to hide a balance.
    EXPECT_EQ(decide("IPTAL", "K"), 1);
    EXPECT_EQ(decide("SEVK", "A"), 1);
}

TEST_F(SiparisTakipProceduresTest, OneStockBalancesListEveryCustomerWaitingForIt) {
    line(0, 5, 2);
    // This procedure is asked by stock and has no customer argument, so the customer's code and
    // name must come back in the row.
    const DataSet rows =
        c.query("EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU", {{"STOKKODU", stok[0]}, {"SUBEKODU", 0}});
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.text(0, "CARI_KODU"), "120.009");
    // Neither the header nor line() writes a name, so it has to come from the customer's own
    // record.
    EXPECT_FALSE(rows.text(0, "CARI_ISIM").isEmpty());
    EXPECT_DOUBLE_EQ(rows.real(0, "KALANMIK"), 3);
}

TEST_F(SiparisTakipProceduresTest, ReorderWritesEveryLiveLineInTheWritersNameAtTodaysTerms) {
    // An empty basket for this customer is what makes the closing count of 2 meaningful.
    server.execute("DELETE FROM tb_sepet WHERE cari_kodu = '120.009'");
    server.execute("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis) VALUES (9001, '120.009', 'E')");
    struct Case {
        const char* what;
        double miktar;
        bool passive;
        bool inBasket;  // a line expected in the basket after the re-order
    };
    const Case cases[] = {
        {"ordinary line", 3, false, true},
        {"line with discount and special price", 2, false, true},
        {"stock no longer sold", 4, true, false},
        {"empty line", 0, false, false},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // Each saved line carries a discount of 5, a special price of 12.5 and a note. The checks
        // below expect the first two as 0 and the note unchanged, which tells old terms from
        // carried-over text.
        server.execute("INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar, cep_isk, OZELFIYAT, "
                       "sp_not, kayit_id) VALUES (9001, '120.009', :s, :m, 5, 12.5, 'eski not', '120.009')",
                       {{"s", stok[i]}, {"m", cases[i].miktar}});
        // The stock is switched off while its order line stays, so the line is still there to be
        // read and must be skipped because of the stock.
        if (cases[i].passive) server.execute("UPDATE TB_STOKSABIT SET AKTIF = 0 WHERE STOK_KODU = :s", {{"s", stok[i]}});
    }
    // The same stock already in the basket gets a second line.
    server.execute("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, kayit_id) VALUES ('120.009', :s, 1, '120.009')",
                   {{"s", stok[0]}});

    // KAYITID is P01 while the saved order and the existing basket line carry 120.009. That
    // difference is what lets the checks pick out the rows written by this call.
    c.execute("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID",
              {{"SIPNO", 9001}, {"PLASIYERMI", "E"}, {"PLASIYERKODU", "P01"}, {"TERMINALNO", 3}, {"KAYITID", "P01"}});

    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        const DataSet rows = c.query("SELECT * FROM tb_sepet WHERE cari_kodu = '120.009' AND stok_kodu = :s "
                                     "AND kayit_id = 'P01'",
                                     {{"s", stok[i]}});
        // A repeated or missing row stops the test before row 0 is read. For the two cases left
        // out, no row may exist at all.
        ASSERT_EQ(rows.rowCount(), cases[i].inBasket ? 1 : 0);
        if (!cases[i].inBasket) continue;
        EXPECT_DOUBLE_EQ(rows.real(0, "miktar"), cases[i].miktar);
        EXPECT_EQ(rows.text(0, "plasiyermi"), "E");
        EXPECT_EQ(rows.text(0, "plasiyer_kodu"), "P01");
        EXPECT_EQ(rows.integer(0, "terminal_no"), 3);
        EXPECT_DOUBLE_EQ(rows.real(0, "cep_isk"), 0);
        EXPECT_DOUBLE_EQ(rows.real(0, "OZELFIYAT"), 0);
        EXPECT_EQ(rows.text(0, "sp_not"), "eski not");
    }
    // One line was there before and one came from the re-order. A count of 1 would mean that the
    // two had been merged or the old one replaced.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '120.009' AND stok_kodu = :s", {{"s", stok[0]}})
                  .integer(0, 0),
              2);
}

TEST_F(SiparisTakipProceduresTest, OrdersAndTheirLinesByState) {
    // These orders come from the demo data: 120.002 needs at least one with state H and 120.001 at
    // least one with state E.
    const DataSet waiting = c.query("EXEC ap_Siparis :CARIKOD,:ONAY", {{"CARIKOD", "120.002"}, {"ONAY", "H"}});
    const DataSet approved = c.query("EXEC ap_Siparis :CARIKOD,:ONAY", {{"CARIKOD", "120.001"}, {"ONAY", "E"}});
    ASSERT_GE(waiting.rowCount(), 1);
    ASSERT_GE(approved.rowCount(), 1);
    EXPECT_EQ(approved.text(0, "entegre_no"), "B2B000000000101");
    const DataSet lines = c.query("EXEC ap_SiparisDetay :CARIKOD,:ONAY", {{"CARIKOD", "120.001"}, {"ONAY", "E"}});
    ASSERT_GE(lines.rowCount(), 1);
    for (int r = 0; r < lines.rowCount(); ++r) {
        // Comparing each line with the first approved order works only while the demo lines of
        // 120.001 in this state belong to that one order.
        EXPECT_EQ(lines.integer(r, "siparis_no"), approved.integer(0, "siparis_no"));
        // The tolerance of 0.006 leaves room for an amount rounded to two decimals, which can be
        // off by 0.005.
        EXPECT_NEAR(lines.real(r, "nettutar"), lines.real(r, "net_fiat") * lines.real(r, "miktar"), 0.006);
        EXPECT_GE(lines.real(r, "kdvnettutar"), lines.real(r, "nettutar"));
    }
}

TEST_F(SiparisTakipProceduresTest, EveryFollowUpOrARepresentativesOnes) {
    // A null representative asks for the whole list, so the result is the upper bound for the
    // filtered one.
    const DataSet all = c.query("EXEC ap_TakipListesiTum :PLASIYERKODU", {{"PLASIYERKODU", QVariant()}});
    const DataSet p01 = c.query("EXEC ap_TakipListesiTum :PLASIYERKODU", {{"PLASIYERKODU", "P01"}});
    const DataSet none = c.query("EXEC ap_TakipListesiTum :PLASIYERKODU", {{"PLASIYERKODU", "P99"}});
    EXPECT_GE(all.rowCount(), 2);
    EXPECT_GE(p01.rowCount(), 1);
    EXPECT_LE(p01.rowCount(), all.rowCount());
    for (int r = 0; r < p01.rowCount(); ++r) EXPECT_EQ(p01.text(r, "PLASIYER_KODU"), "P01");
    // An unknown representative must give an empty list and not fall back to everybody's
    // follow-ups.
    EXPECT_EQ(none.rowCount(), 0);
}

}  // namespace
