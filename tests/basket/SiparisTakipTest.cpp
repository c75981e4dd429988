// The order-tracking writes on the embedded server: which followed stocks are offered when
// they arrive and what moving them writes, and that a balance moved into the basket and
// its cancellation record are kept together or not at all.
#include "EmbeddedFixture.h"
#include "basket/SiparisTakipQueries.h"
#include "core/session/TProgramUser.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class SiparisTakipTest : public ::testing::Test {
protected:
    SiparisTakipTest() {
        user.CariKodu = "120.009";
        user.KullaniciKodu = "120.009";
        user.TerninalNo = 4;
        server.execute("DELETE FROM tb_sepet WHERE cari_kodu = '120.009'");
    }
    // A stock of the catalogue in the given state now.
    QString stockIn(const char* durum, int offset = 0) {
        // The sort by code makes the choice repeatable: offset 0 and 1 give two different stocks
        // of one state. The state is read at the time of the call, so after a stock changes, the
        // same arguments may give another code. If none matches, the result is an empty string.
        const db::DataSet d = server.query(
            "SELECT STOK_KODU FROM vw_liste WHERE stok_durum = :d ORDER BY STOK_KODU LIMIT 1 OFFSET :o",
            {{"d", durum}, {"o", offset}});
        return d.isEmpty() ? QString() : d.text(0, 0);
    }
    db::DataSet basket() {
        return server.query("SELECT * FROM tb_sepet WHERE cari_kodu = '120.009' ORDER BY inckeyno");
    }
    db::DataSet decisions() {
        return server.query("SELECT * FROM tb_siparisbakiyeislem WHERE cari_kod = '120.009' ORDER BY inc_key_no");
    }
    int followKey(const QString& stok) {
        // The marking, moving and deleting functions identify an entry by this key and not by its
        // stock code. It must be fetched while the entry still exists.
        return int(server.query("SELECT INCKEYNO FROM tb_stoktakiplistesi WHERE CARI_KODU = '120.009' AND "
                                "STOK_KODU = :s",
                                {{"s", stok}})
                       .integer(0, 0));
    }
    // Makes the next insert into the basket fail, as a server refusing it would.
    void refuseBasketWrites() {
        // RAISE(ABORT) undoes the failing statement but leaves an open transaction open, so
        // undoing earlier writes is up to the function under test. The trigger stays in place and
        // refuses later inserts too.
        server.execute("CREATE TRIGGER TR_TEST_SEPET BEFORE INSERT ON tb_sepet BEGIN "
                       "SELECT RAISE(ABORT, 'sepet yazılamadı'); END");
    }

    EmbeddedFixture server;
    // Refers into server, which therefore has to be declared before it.
    db::Connection& c = server.connection();
    core::TProgramUser user;
};

TEST_F(SiparisTakipTest, ArrivedStocksAreThoseInStockOrCriticalOnly) {
    const struct {
        const char* durum;
        bool offered;
    } cases[] = {{"1VAR", true}, {"2KRT", true}, {"3YOL", false}, {"5YOK", false}};
    for (const auto& k : cases) {
        const QString stok = stockIn(k.durum);
        ASSERT_FALSE(stok.isEmpty()) << k.durum;
        basket::takibeEkle(c, "120.009", stok, 2);
    }
    const db::DataSet gelen = basket::gelenTakipler(c, "120.009");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.durum);
        int found = 0;
        // The comparison adds 1 or 0 per row, so found counts occurrences: an offered stock must
        // appear exactly once, not merely be present.
        for (int r = 0; r < gelen.rowCount(); ++r) found += gelen.text(r, "stok_kodu") == stockIn(k.durum);
        EXPECT_EQ(found, k.offered ? 1 : 0);
    }
    EXPECT_EQ(gelen.rowCount(), 2);

    // The same stock changing to critical is offered from then on.
    const QString yolda = stockIn("3YOL");
    // A balance of 1 is in stock but below the minimum of 5, which makes the state critical. The
    // arrivals go from 2 to 3 with no change to the follow-up entry itself.
    server.execute("UPDATE TB_STOKSABIT SET STOK_BAKIYE = 1, ASGARI_STOK = 5 WHERE STOK_KODU = :s", {{"s", yolda}});
    EXPECT_EQ(basket::gelenTakipler(c, "120.009").rowCount(), 3);
}

TEST_F(SiparisTakipTest, FollowingAStockTwiceIsSeenAndRefusedByTheServer) {
    const QString stok = stockIn("5YOK");
    EXPECT_FALSE(basket::takipteMi(c, "120.009", stok));
    basket::takibeEkle(c, "120.009", stok, 3);
    EXPECT_TRUE(basket::takipteMi(c, "120.009", stok));
    // The check is per dealer: the entry of 120.009 does not count for 120.008.
    EXPECT_FALSE(basket::takipteMi(c, "120.008", stok));
    // takibeEkle does not look for an existing entry and return quietly; a duplicate surfaces as a
    // DbError. Callers that want a friendly message ask takipteMi first.
    EXPECT_THROW(basket::takibeEkle(c, "120.009", stok, 1), db::DbError);
    const db::DataSet list = basket::takipListesi(c, "120.009");
    ASSERT_EQ(list.rowCount(), 1);
    // Still 3: the refused second call did not overwrite the quantity with 1.
    EXPECT_DOUBLE_EQ(list.real(0, "MIKTAR"), 3);
    basket::takiptenSil(c, int(list.integer(0, "INCKEYNO")));
    EXPECT_TRUE(basket::takipListesi(c, "120.009").isEmpty());
}

TEST_F(SiparisTakipTest, MarkedArrivalsBecomeBasketLinesAndLeaveTheListUnmarkedOnesStay) {
    const QString a = stockIn("1VAR"), b = stockIn("1VAR", 1), kalan = stockIn("2KRT");
    for (const QString& s : {a, b, kalan}) basket::takibeEkle(c, "120.009", s, 2);
    // The stock is in the basket already: a second line, no question asked.
    server.execute("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, kayit_id) VALUES ('120.009', :s, 7, 'x')",
                   {{"s", a}});
    basket::takipOnayYaz(c, followKey(a), true);
    basket::takipOnayYaz(c, followKey(b), true);
    EXPECT_EQ(server.query("SELECT SUM(onay) FROM tb_stoktakiplistesi WHERE CARI_KODU = '120.009'").integer(0, 0), 2);

    // Each item names the entry's key, the stock and the quantity. The keys are looked up while
    // the arguments are built, before the move removes the entries.
    basket::takipleriSepeteAktar(c, user, {{followKey(a), a, 2}, {followKey(b), b, 2}});

    const db::DataSet lines = basket();
    ASSERT_EQ(lines.rowCount(), 3);
    // Row 0 is the line of 7 inserted beforehand, so the moved ones are rows 1 and 2, in the order
    // they were passed. The quantity of 2 was not added to the 7.
    EXPECT_EQ(lines.text(1, "stok_kodu"), a);
    EXPECT_EQ(lines.text(2, "stok_kodu"), b);
    for (int r = 1; r < 3; ++r) {
        EXPECT_DOUBLE_EQ(lines.real(r, "miktar"), 2);
        EXPECT_EQ(lines.text(r, "kayit_id"), "120.009");
        EXPECT_EQ(lines.text(r, "plasiyermi"), "H");
        EXPECT_EQ(lines.integer(r, "terminal_no"), 4);
        EXPECT_EQ(lines.text(r, "sp_not"), "");
        EXPECT_DOUBLE_EQ(lines.real(r, "cep_isk"), 0);
    }
    const db::DataSet left = basket::takipListesi(c, "120.009");
    ASSERT_EQ(left.rowCount(), 1);
    // The stock that was neither marked nor passed keeps its place in the list.
    EXPECT_EQ(left.text(0, "STOK_KODU"), kalan);
}

TEST_F(SiparisTakipTest, ArrivalsMoveAllOrNone) {
    const QString a = stockIn("1VAR"), b = stockIn("1VAR", 1);
    for (const QString& s : {a, b}) basket::takibeEkle(c, "120.009", s, 2);
    refuseBasketWrites();
    EXPECT_THROW(basket::takipleriSepeteAktar(c, user, {{followKey(a), a, 2}, {followKey(b), b, 2}}), db::DbError);
    EXPECT_TRUE(basket().isEmpty());
    // The failed insert must not cost the dealer the follow-ups: both entries are still there to
    // be moved later.
    EXPECT_EQ(basket::takipListesi(c, "120.009").rowCount(), 2);
}

TEST_F(SiparisTakipTest, BalanceIntoBasketWritesTheLineAndItsOpenCancellation) {
    // Makes the user a representative. The records are then signed with PlasiyerKodu, P01, and not
    // with the user code 120.009, while the line still belongs to the dealer's basket.
    user.Plasiyermi = "E";
    user.PlasiyerKodu = "P01";
    const QString stok = stockIn("1VAR");
    // The date is passed in, so the record's islem_tarih can be compared with a fixed day whenever
    // the test runs.
    basket::bakiyeyiSepeteAktar(c, user, {"B2B000000000777", stok, 3}, QDate(2026, 12, 23));

    const db::DataSet lines = basket();
    ASSERT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(lines.text(0, "stok_kodu"), stok);
    EXPECT_DOUBLE_EQ(lines.real(0, "miktar"), 3);
    EXPECT_EQ(lines.text(0, "sp_not"), "Sipariş Bakiyeden");
    EXPECT_EQ(lines.text(0, "kayit_id"), "P01");
    EXPECT_EQ(lines.text(0, "plasiyer_kodu"), "P01");
    EXPECT_DOUBLE_EQ(lines.real(0, "OZELFIYAT"), 0);

    const db::DataSet d = decisions();
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(d.text(0, "islem"), "IPTAL");
    EXPECT_EQ(d.text(0, "durum"), "A");
    EXPECT_EQ(d.text(0, "siparis_no"), "B2B000000000777");
    EXPECT_EQ(d.text(0, "stok_kodu"), stok);
    // The cancellation covers the same quantity as the basket line, so the balance is not counted
    // both as open and as ordered again.
    EXPECT_DOUBLE_EQ(d.real(0, "kalan_miktar"), 3);
    EXPECT_EQ(d.text(0, "ACIKLAMA"), "Sepete eklendi.");
    EXPECT_EQ(d.text(0, "KAYITID"), "P01");
    EXPECT_EQ(d.integer(0, "TERMINALNO"), 4);
    EXPECT_EQ(d.dateTime(0, "islem_tarih").date(), QDate(2026, 12, 23));
    // The quantity is written without decimals when it is whole: 3 and not 3.00.
    EXPECT_EQ(basket::bakiyeEklendiMesaji({"B2B000000000777", stok, 3}),
              "Sipariş Bakiyesi " + stok + " Kodlu stok 3 adet olarak eklendi");
}

TEST_F(SiparisTakipTest, ABasketWriteThatFailsLeavesNoCancellationBehind) {
    refuseBasketWrites();
    EXPECT_THROW(basket::bakiyeyiSepeteAktar(c, user, {"B2B000000000777", stockIn("1VAR"), 3}, QDate(2026, 12, 23)),
                 db::DbError);
    EXPECT_TRUE(decisions().isEmpty());
    EXPECT_TRUE(basket().isEmpty());
    // The connection must be out of its transaction after the exception, or later writes on it
    // would join the abandoned one.
    EXPECT_FALSE(c.inTransaction());
}

TEST(SiparisBakiyeTarihleri, FromTheFirstOfLastYearToTheEndOfThisOne) {
    // The middle of the range does not matter, just the year: 23 December and 1 January 2026 both
    // give 1 January 2025 to 31 December 2026. The leap day is included because 29 February has no
    // counterpart in the year before.
    const struct {
        QDate today, from, to;
    } cases[] = {{QDate(2026, 12, 23), QDate(2025, 1, 1), QDate(2026, 12, 31)},
                 {QDate(2026, 1, 1), QDate(2025, 1, 1), QDate(2026, 12, 31)},
                 {QDate(2024, 2, 29), QDate(2023, 1, 1), QDate(2024, 12, 31)}};
    for (const auto& k : cases) {
        const auto [from, to] = basket::bakiyeTarihAraligi(k.today);
        // The day is added to the message, since a failure inside the loop would not tell which
        // case it came from.
        EXPECT_EQ(from, k.from) << qPrintable(k.today.toString());
        EXPECT_EQ(to, k.to) << qPrintable(k.today.toString());
    }
}

}  // namespace
