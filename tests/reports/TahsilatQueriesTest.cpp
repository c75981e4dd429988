// The visit and collection statements on the embedded server with its demo visits, and the
// day figures worked by hand.
#include "EmbeddedFixture.h"
#include "ScriptedConnection.h"
#include "core/session/TProgramUser.h"
#include "platform/db/Connection.h"
#include "reports/TahsilatQueries.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

// Runs the visit and collection queries against the embedded server, with a new fixture in each of
// those tests, and tahsilatOzeti() on rows built in memory. Expected days are counted from the
// current date, since the demo visits are laid relative to it. The write tests go through a full
// round: write, read back for the customer and day, change or delete, read again. They also check
// that demo rows of the same day survive.
QDate today() { return QDate::currentDate(); }

// Turns each row into one line such as "23.12 120.001 P01 10000", so that a whole result, order
// included, is compared in one step. The amount goes through arg(double), which prints 10000
// without decimals and 1200.5 with one.
QStringList listed(const db::DataSet& rows) {
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << QString("%1 %2 %3 %4")
                   .arg(rows.dateTime(r, "TARIH").date().toString("dd.MM"), rows.text(r, "CARI_KOD"),
                        rows.text(r, "PLASIYER_KODU"))
                   .arg(rows.real(r, "TAHSILAT"));
    return out;
}

TEST(ZiyaretListesi, DemoVisitsAndCollectionsByRepresentativeAndDays) {
    EmbeddedFixture server;
    core::TProgramUser user;
    user.CariPlasiyerKodu = "P01";
    const QString t = today().toString("dd.MM");
    // Today: 120.001 paid 2,500 cash and a 7,500 cheque; 120.004 was visited for nothing.
    EXPECT_EQ(listed(ziyaretListesi(server.connection(), user, today(), today())),
              (QStringList{t + " 120.001 P01 10000", t + " 120.004 P01 0"}));
    // Over four days and for every representative: a collection without a visit counts too.
    user.CariPlasiyerKodu.clear();
    // Both end days are included: rows of three days ago and of yesterday come back.
    EXPECT_EQ(listed(ziyaretListesi(server.connection(), user, today().addDays(-3), today().addDays(-1))),
              (QStringList{today().addDays(-3).toString("dd.MM") + " 120.013 P02 5000",
                           today().addDays(-2).toString("dd.MM") + " 120.003 P01 3000",
                           today().addDays(-1).toString("dd.MM") + " 120.002 P01 1200.5"}));
    user.CariPlasiyerKodu = "P02";
    // Yesterday's row of 120.002 belongs to P01, so P02 gets nothing for these two days.
    EXPECT_EQ(listed(ziyaretListesi(server.connection(), user, today().addDays(-1), today())), QStringList{});
}

TEST(TahsilatQueries, ACollectionIsWrittenReadForItsDayAndDeleted) {
    EmbeddedFixture server;
    db::Connection& c = server.connection();
    // The apostrophe and the negative amount must come back exactly as given.
    tahsilatKaydet(c, {"120.005", today(), "Senet", today().addDays(60), -75.25, "O'Brien notu", "P01"});
    db::DataSet rows = gununTahsilatlari(c, "120.005", today());
    ASSERT_EQ(rows.rowCount(), 1);
    // No key was passed in; it is assigned on writing, and tahsilatSil() below needs it.
    EXPECT_GT(rows.integer(0, "TL_INCKEYNO"), 0);
    EXPECT_EQ(rows.text(0, "TL_TAHSILATSEKLI"), "Senet");
    EXPECT_EQ(rows.dateTime(0, "TL_VADE").date(), today().addDays(60));
    EXPECT_EQ(rows.real(0, "TL_MIKTAR"), -75.25);
    EXPECT_EQ(rows.text(0, "TL_NOT"), "O'Brien notu");
    EXPECT_EQ(rows.text(0, "TL_KAYDEDEN"), "P01");
    EXPECT_EQ(gununTahsilatlari(c, "120.005", today().addDays(-1)).rowCount(), 0);
    tahsilatSil(c, rows.integer(0, "TL_INCKEYNO"));
    EXPECT_EQ(gununTahsilatlari(c, "120.005", today()).rowCount(), 0);
    // The demo's own collections of the day are still there.
    EXPECT_EQ(gununTahsilatlari(c, "120.001", today()).rowCount(), 2);
}

TEST(TahsilatQueries, AVisitIsInsertedOnceAndThenUpdated) {
    EmbeddedFixture server;
    db::Connection& c = server.connection();
    const QDateTime giris(today(), QTime(8, 15, 0));
    EXPECT_FALSE(gununZiyareti(c, "120.006", today()));
    // The last argument chooses the statement: true inserts, false further down updates the row
    // already there.
    ziyaretKaydet(c, {"120.006", today(), giris, giris, "ilk not"}, true);
    std::optional<ZiyaretKaydi> ziyaret = gununZiyareti(c, "120.006", today());
    ASSERT_TRUE(ziyaret);
    EXPECT_EQ(ziyaret->giristarih, giris);
    EXPECT_EQ(ziyaret->notlar, "ilk not");
    ziyaret->cikistarih = giris.addSecs(3600);
    ziyaret->notlar = "çıkışta";
    ziyaretKaydet(c, *ziyaret, false);
    // Counted without a day, so a second row under any date would show up too.
    EXPECT_EQ(server.query("SELECT COUNT(*) AS N FROM TB_ZIYARET WHERE cari_kod = '120.006'").integer(0, "N"), 1);
    ziyaret = gununZiyareti(c, "120.006", today());
    ASSERT_TRUE(ziyaret);
    EXPECT_EQ(ziyaret->cikistarih, giris.addSecs(3600));
    EXPECT_EQ(ziyaret->notlar, "çıkışta");
    // The demo visit of the same day is untouched.
    EXPECT_EQ(gununZiyareti(c, "120.001", today())->notlar, "Yeni kampanya anlatıldı.");
}

// Another program may write a visit without an entry time; the update still finds it, and
// tells when it found nothing (the visit was deleted or its entry time changed meanwhile).
TEST(TahsilatQueries, AVisitUpdateMatchesAMissingEntryTimeAndCountsWhatItChanged) {
    EmbeddedFixture server;
    db::Connection& c = server.connection();
    const QDateTime giris(today(), QTime(8, 15, 0));
    server.execute("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) "
                   "VALUES ('120.006', :t, NULL, NULL, 'başka program')",
                   {{"t", today()}});
    server.execute("INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) "
                   "VALUES ('120.007', :t, :g, NULL, 'giriş saatli')",
                   {{"t", today()}, {"g", giris}});
    const struct {
        const char* cari;
        const char* before;  // a statement another workstation runs in between
        int changed;
    } cases[] = {
        {"120.006", nullptr, 1},
        {"120.007", nullptr, 1},
        {"120.007",
         "UPDATE TB_ZIYARET SET giristarih = datetime(giristarih, '+1 minutes') WHERE cari_kod = '120.007'", 0},
        {"120.006", "DELETE FROM TB_ZIYARET WHERE cari_kod = '120.006'", 0},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.cari) + (k.before ? k.before : ""));
        const QString notlar = QString("çıkış notu %1").arg(++n);
        std::optional<ZiyaretKaydi> ziyaret = gununZiyareti(c, k.cari, today());
        ASSERT_TRUE(ziyaret);
        if (k.before) server.execute(k.before);
        ziyaret->cikistarih = QDateTime(today(), QTime(11, 0));
        ziyaret->notlar = notlar;
        EXPECT_EQ(ziyaretKaydet(c, *ziyaret, false), k.changed);
        if (k.changed) {
            const std::optional<ZiyaretKaydi> yeni = gununZiyareti(c, k.cari, today());
            ASSERT_TRUE(yeni);
            EXPECT_EQ(yeni->giristarih, ziyaret->giristarih);
            EXPECT_EQ(yeni->cikistarih, QDateTime(today(), QTime(11, 0)));
            EXPECT_EQ(yeni->notlar, notlar);
        }
    }
    EXPECT_FALSE(gununZiyareti(c, "120.006", today()));
    EXPECT_EQ(gununZiyareti(c, "120.007", today())->notlar, "çıkış notu 2");
}

// Day figures: d = due date - today; average = today + (sum d x amount) / total, halves to even.
struct Gun {
    const char* name;
    QList<std::pair<int, double>> satirlar;  // days ahead, amount
    double toplam;
    // Empty when the amounts add up to zero, as there is then no total to divide by.
    std::optional<int> ortalamaGun;
};

TEST(TahsilatOzeti, HandWorkedDays) {
    const QList<Gun> cases{
        {"two rows", {{10, 1000}, {30, 3000}}, 4000, 25},
        {"single row today", {{0, 500}}, 500, 0},
        // 1 and 4 days: 2.5 goes to 2; 1 and 6 days: 3.5 goes to 4.
        {"half down", {{1, 100}, {4, 100}}, 200, 2},
        {"half up", {{1, 100}, {6, 100}}, 200, 4},
        // A refund: (10 x 300 - 20 x 100) / 200 = 5.
        {"negative amount", {{10, 300}, {20, -100}}, 200, 5},
        {"overdue items", {{-10, 200}, {-5, 200}}, 400, -8},
        {"cancelling out", {{10, 250}, {30, -250}}, 0, std::nullopt},
        {"float remainder of zero", {{10, 0.1}, {40, 0.2}, {0, -0.3}}, 0, std::nullopt},
    };
    for (const Gun& c : cases) {
        QList<QList<QVariant>> rows;
        for (const auto& [gun, miktar] : c.satirlar) rows << QList<QVariant>{today().addDays(gun), miktar};
        const TahsilatOzeti ozet = tahsilatOzeti(makeDataSet({"TL_VADE", "TL_MIKTAR"}, rows), today());
        EXPECT_EQ(ozet.belgeAdedi, c.satirlar.size()) << c.name;
        // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, not 0, hence the tolerance; taken as a
        // real total it would put the average absurdly far ahead.
        EXPECT_NEAR(ozet.toplam, c.toplam, 1e-9) << c.name;
        // Stops here on a mismatch, so the optional below is never read while empty.
        ASSERT_EQ(ozet.ortalamaVade.has_value(), c.ortalamaGun.has_value()) << c.name;
        if (c.ortalamaGun) {
            // For the overdue items (-10 x 200 - 5 x 200) / 400 = -7.5, which goes to the even -8.
            EXPECT_EQ(*ozet.ortalamaVade, today().addDays(*c.ortalamaGun)) << c.name;
        }
    }
}

}  // namespace
