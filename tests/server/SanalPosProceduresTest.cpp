// The card payment procedures and tables as the client calls them: receipts, bank accounts,
// the office's payment alert (each payment once) and the period report, on the demo data.

#include "EmbeddedFixture.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace db;

namespace {

class SanalPosProceduresTest : public ::testing::Test {
protected:
    QStringList column(const DataSet& d, const QString& name) {
        QStringList out;
        for (int r = 0; r < d.rowCount(); ++r) out << d.text(r, name);
        return out;
    }
    DataSet posMessage() { return c.query("EXEC ap_PosMessage"); }
    DataSet report(const QVariant& plasiyer, const QDate& bas, const QDate& bit) {
        return c.query("EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS",
                       {{"PLASIYERKODU", plasiyer}, {"BASLAMA", bas}, {"BITIS", bit}});
    }
    void payment(const QString& cari, double tutar) {
        server.execute("INSERT INTO TB_BANKAMAKBUZ (CARI_KOD, ISLEMTARIHI, BANKAADI, TUTAR, KOMISYONLUTUTAR) "
                       "VALUES (:c, datetime('now', 'localtime'), 'İMBAT BANK', :t, :t)",
                       {{"c", cari}, {"t", tutar}});
    }

    // Declared before c, which refers to the connection inside it and is initialised after it.
    EmbeddedFixture server;
    Connection& c = server.connection();
};

}  // namespace

TEST_F(SanalPosProceduresTest, ReceiptsOfOneCustomerOldestFirstWithTheFieldsTheReceiptPrints) {
    const DataSet d = c.query("EXEC ap_BankaMakbuz :KOD", {{"KOD", "120.001"}});
    ASSERT_EQ(d.rowCount(), 3);
    for (const char* field : {"ISLEMTARIHI", "BANKAADI", "TAKSITSAYISI", "KARTUZERINDEKIISIM", "ONAYKODU", "ISLEMNO",
                              "KOMISYONLUTUTAR", "CARI_KOD", "CARI_ISIM", "KARTNO", "TUTAR", "IPADRES"})
        EXPECT_GE(d.columnIndex(field), 0) << field;
    EXPECT_EQ(column(d, "BANKAADI"), (QStringList{"POYRAZ BANKASI", "LODOS BANKASI", "KARAYEL BANK"}));
    EXPECT_LT(d.dateTime(0, "ISLEMTARIHI"), d.dateTime(1, "ISLEMTARIHI"));
    EXPECT_EQ(d.text(0, "CARI_ISIM"), "YILDIRIM OTO YEDEK PARÇA TİC. LTD. ŞTİ.");
    EXPECT_EQ(d.integer(2, "TAKSITSAYISI"), 6);
    EXPECT_DOUBLE_EQ(d.real(2, "TUTAR"), 21750.5);

    EXPECT_EQ(c.query("EXEC ap_BankaMakbuz :KOD", {{"KOD", "120.022"}}).rowCount(), 0);
    // The code is a value, never part of the statement.
    EXPECT_EQ(c.query("EXEC ap_BankaMakbuz :KOD", {{"KOD", "120.001' OR '1'='1"}}).rowCount(), 0);
}

// Card numbers leave the server masked as the receipt prints them: the first six and the
// last four digits, every digit between them a '*'; whatever else the POS stored stays.
TEST_F(SanalPosProceduresTest, ReceiptsNeverCarryTheFullCardNumber) {
    const struct {
        QVariant stored;
        QVariant returned;
    } cases[] = {
        {"4546711234567890", "454671******7890"},
        {"454671******7890", "454671******7890"},
        {"4546 7112 3456 7890", "4546 71** **** 7890"},
        {"5400-6112-3456-1234-567", "5400-61**-****-***4-567"},
        {"12345678901", "123456*8901"},
        {"1234567890", "1234567890"},
        {"", ""},
        {QVariant(), QVariant()},
    };
    server.execute("DELETE FROM TB_BANKAMAKBUZ WHERE CARI_KOD = '120.002'");
    int day = 0;
    for (const auto& k : cases)
        server.execute("INSERT INTO TB_BANKAMAKBUZ (CARI_KOD, ISLEMTARIHI, KARTNO) "
                       "VALUES ('120.002', datetime('now', 'localtime', :d || ' days'), :k)",
                       {{"d", -40 + day++}, {"k", k.stored}});
    const DataSet d = c.query("EXEC ap_BankaMakbuz :KOD", {{"KOD", "120.002"}});
    ASSERT_EQ(d.rowCount(), int(std::size(cases)));
    for (int r = 0; r < d.rowCount(); ++r) {
        SCOPED_TRACE(cases[r].stored.toString().toStdString());
        EXPECT_EQ(d.value(r, "KARTNO").isNull(), cases[r].returned.isNull());
        EXPECT_EQ(d.text(r, "KARTNO"), cases[r].returned.toString());
    }
    // The demo's number stored in full by an older POS version.
    EXPECT_EQ(c.query("EXEC ap_BankaMakbuz :KOD", {{"KOD", "120.001"}}).text(0, "KARTNO"), "454671******7890");
}

TEST_F(SanalPosProceduresTest, BankAccountsInTheirListingOrder) {
    const DataSet d = c.query("EXEC ap_BankaBilgileri");
    EXPECT_EQ(d.columns(), (QStringList{"banka_adi", "subesi", "hesap_no", "iban_no", "aciklama"}));
    ASSERT_EQ(d.rowCount(), 4);
    EXPECT_EQ(d.text(0, "banka_adi"), "POYRAZ BANKASI");
    EXPECT_TRUE(d.text(0, "iban_no").startsWith("TR"));
}

// The office is told one payment a tick: each call marks and returns only the oldest payment
// not yet told, so payments that arrive together are announced on the ticks that follow.
TEST_F(SanalPosProceduresTest, EachCallAnnouncesTheOldestUntoldPaymentOnly) {
    DataSet d = posMessage();
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(d.text(0, 0), "120.006");
    EXPECT_EQ(d.text(0, 1), "ERTUĞRUL FREN BALATA TİCARET");
    EXPECT_DOUBLE_EQ(d.real(0, 2), 4380.75);
    EXPECT_EQ(posMessage().rowCount(), 0);

    payment("120.003", 1500);
    payment("120.004", 250.5);
    payment("120.005", 99);
    // A payment of a customer without a card is still told, with no name.
    payment("999.999", 10);
    server.execute("UPDATE TB_BANKAMAKBUZ SET ISLEMTARIHI = datetime('now', 'localtime', '-1 hours') "
                   "WHERE CARI_KOD = '120.005'");
    // A second workstation's connection takes its turn in between.
    const std::unique_ptr<db::EmbeddedConnection> other = server.openAnother("ofis2");
    const struct {
        Connection* by;
        const char* cari;
        const char* isim;
        double tutar;
    } ticks[] = {
        {&c, "120.005", "DOĞAN RULMAN VE OTO YEDEK PARÇA", 99},
        {other.get(), "120.003", "ÖZGÜR OTOMOTİV SAN. VE TİC. A.Ş.", 1500},
        {&c, "120.004", "KARDEŞLER OTO PARÇA", 250.5},
        {other.get(), "999.999", "", 10},
    };
    for (const auto& t : ticks) {
        SCOPED_TRACE(t.cari);
        d = t.by->query("EXEC ap_PosMessage");
        ASSERT_EQ(d.rowCount(), 1);
        EXPECT_EQ(d.text(0, 0), t.cari);
        EXPECT_EQ(d.text(0, 1), t.isim);
        EXPECT_DOUBLE_EQ(d.real(0, 2), t.tutar);
    }
    EXPECT_EQ(posMessage().rowCount(), 0);
    EXPECT_EQ(server.query("SELECT COUNT(*) AS N FROM TB_BANKAMAKBUZ WHERE BILDIRILDI = 0").integer(0, "N"), 0);
}

TEST_F(SanalPosProceduresTest, PeriodReportByWholeDaysAndByTheCustomersRepresentative) {
    // Read once, so that all cases and the final report use the same day.
    const QDate today = QDate::currentDate();
    // An empty string and a null both mean every representative. Otherwise the customer's
    // representative decides: 120.013 belongs to P02 and 120.006 to P01. Both ends of the period
    // count, so a fromDaysAgo of 3 covers four days.
    struct Case {
        const char* what;
        QVariant plasiyer;
        int fromDaysAgo;
        QStringList customers;
    } cases[] = {
        {"today, every representative", QString(), 0, {"120.013", "120.006"}},
        {"today, no representative given", QVariant(), 0, {"120.013", "120.006"}},
        {"today, P01's customers", "P01", 0, {"120.006"}},
        {"today, P02's customers", "P02", 0, {"120.013"}},
        {"the last four days for P01", "P01", 3, {"120.003", "120.001", "120.006"}},
        {"a representative without customers", "P09", 40, {}},
    };
    for (const Case& k : cases) {
        // The end is passed as a plain date, yet today's payments must be found, so the period has
        // to run through the whole of its last day.
        const DataSet d = report(k.plasiyer, today.addDays(-k.fromDaysAgo), today);
        // The lists are compared in order, so the sorting of the report is checked along with the
        // filter.
        EXPECT_EQ(column(d, "cari_kod"), k.customers) << k.what;
    }
    const DataSet all = report(QString(), today.addDays(-40), today);
    ASSERT_EQ(all.rowCount(), 7);
    for (const char* field : {"cari_kod", "cari_isim", "PLASIYER_KODU", "ISLEMTARIHI", "BANKAADI", "TAKSITSAYISI",
                              "KARTUZERINDEKIISIM", "IS3D", "TUTAR"})
        EXPECT_GE(all.columnIndex(field), 0) << field;
}

TEST_F(SanalPosProceduresTest, TheSecondPaymentSystemIsOfferedOnlyWhenItsRowIsActive) {
    // The condition on ISAKTIF is part of the query, so a switched-off row looks the same to the
    // caller as no row at all.
    const QString sql = "select * from tb_snlps_DigerOdemeSistemleri where ISAKTIF = 1 AND SISTEM_ADI = 'KARVELO'";
    EXPECT_EQ(c.query(sql).rowCount(), 0);
    // Changing the flag alone must be enough to make the row appear, with its URL already filled
    // in.
    server.execute("UPDATE tb_snlps_DigerOdemeSistemleri SET ISAKTIF = 1 WHERE SISTEM_ADI = 'KARVELO'");
    const DataSet d = c.query(sql);
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(d.text(0, "URL"), "https://karvelo.tesvira.example/");
}

// The demo is a made-up distributor: the banks it names, on receipts, accounts, cheques and
// collection notes, are made up too.
TEST_F(SanalPosProceduresTest, DemoDataNamesNoRealBank) {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QStringList realBanks = {"ZİRAAT", "ZIRAAT", "İŞ BANK", "IS BANK", "İŞBANK", "GARANTİ", "GARANTI",
                                   "YAPI KRED", "AKBANK", "HALKBANK", "HALK BANK", "VAKIF", "DENİZBANK",
                                   "DENIZBANK", "ŞEKERBANK", "KUVEYT", "ALBARAKA", "ODEABANK", "FİBABANKA",
                                   "ANADOLUBANK", "TÜRKİYE FİNANS", "EMLAK", "BBVA"};
    const QStringList realBankWords = {"TEB", "ING", "QNB", "HSBC"};
    const char* const texts[] = {"SELECT BANKAADI FROM TB_BANKAMAKBUZ", "SELECT banka_adi FROM TB_BANKAHESAPLARI",
                                 "SELECT subesi FROM TB_BANKAHESAPLARI", "SELECT aciklama FROM TB_BANKAHESAPLARI",
                                 "SELECT EVRAK_BILGI FROM TBLCEKSENET", "SELECT TL_NOT FROM TB_TAHSILATLISTESI"};
    int seen = 0;
    for (const char* sql : texts) {
        const DataSet d = c.query(sql);
        for (int r = 0; r < d.rowCount(); ++r) {
            const QString text = turkish.toUpper(d.text(r, 0));
            if (text.isEmpty()) continue;
            ++seen;
            for (const QString& bank : realBanks) EXPECT_FALSE(text.contains(bank)) << sql << ": " << text.toStdString();
            const QStringList words = text.split(QRegularExpression("[^\\w]+"), Qt::SkipEmptyParts);
            for (const QString& bank : realBankWords)
                EXPECT_FALSE(words.contains(bank)) << sql << ": " << text.toStdString();
        }
    }
    EXPECT_GT(seen, 20);  // the demo does name banks
}
