// The embedded server's own content: schema, criteria-list procedures and demo data, run
// through the embedded backend as the program runs them.

#include "EmbeddedFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/embedded/EmbeddedConnection.h"

#include <QCryptographicHash>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Flattens one result column to text in row order, so a test can compare a complete list, order
// included, with a literal QStringList in one expectation. A result without rows gives an empty
// list.
QStringList column(const DataSet& d, int index) {
    QStringList out;
    for (int r = 0; r < d.rowCount(); ++r) out.append(d.value(r, index).toString());
    return out;
}

QSet<QString> foldedColumns(const DataSet& d) {
    QSet<QString> out;
    for (const QString& name : d.columns()) out.insert(name.toUpper());
    return out;
}

// GoogleTest builds a new fixture object for each TEST_F, so a test reaches its server through its
// own members and not through state kept by another test.
class ServerDatabaseTest : public ::testing::Test {
protected:
    EmbeddedFixture server;
    // Borrowed from server, which must stay declared above it: members are initialised in
    // declaration order, and this reference comes from a call on server.
    Connection& c = server.connection();
};

// Digest of every generated row, in key order.
QByteArray catalogueDigest(Connection& c) {
    // One running hash takes in the four result sets one after the other, so a changed, missing or
    // extra value in one of the tables changes the single digest returned.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Each query has its own ORDER BY. Without it the row order would be up to the database, and
    // two equal catalogues could give different digests. SELECT * also draws columns added later
    // into the digest.
    for (const char* sql : {"SELECT * FROM TB_STOKSABIT ORDER BY STOK_KODU",
                            "SELECT * FROM tb_tamamlayici_urundetay ORDER BY tamamlayici_id, stok_kodu",
                            "SELECT * FROM tb_tamamlayici_urun ORDER BY tamamlayici_id",
                            "SELECT * FROM TBLSTOKBIL ORDER BY STOK_KODU"}) {
        const DataSet d = c.query(sql);
        // The 0x1f character after each cell marks where it ends. Without it the cells "AB","C"
        // and "A","BC" would feed the same bytes "ABC" and the digest could not tell them apart.
        for (int r = 0; r < d.rowCount(); ++r)
            for (int col = 0; col < d.columnCount(); ++col)
                hash.addData((d.value(r, col).toString() + QChar(0x1f)).toUtf8());
    }
    return hash.result();
}

TEST_F(ServerDatabaseTest, CriteriaListsComeBackInTheOrderTheClientReadsThem) {
    // Supplier list: by name, only brands that have stocks.
    const DataSet marka = c.query("EXEC ap_Marka");
    // An empty list would count as sorted and would skip the loop below, so the minimum size is
    // asserted before anything is concluded from the order.
    ASSERT_GT(marka.rowCount(), 20);
    EXPECT_EQ(marka.columnName(0).toUpper(), "MARKA");
    QStringList names = column(marka, 0);
    // Sorting a copy and comparing it with the list as received shows that the procedure itself
    // delivers the order. The comparison folds case and goes by character code, not by the rules
    // of a locale.
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);
    // One count per brand: a brand listed without a row in vw_liste would offer the user a choice
    // that finds nothing. The brand is streamed so that a failure names it.
    for (const QString& m : names)
        EXPECT_GT(c.query("SELECT COUNT(*) FROM vw_liste WHERE MARKA = :M", {{"M", m}}).value(0, 0).toInt(), 0)
            << m.toStdString();

    // Vehicle makes, then the models of a make, whatever its letter case.
    const QStringList makes = column(c.query("EXEC ap_AracMarka"), 0);
    EXPECT_TRUE(makes.contains("RENAULT"));
    EXPECT_TRUE(makes.contains(QStringLiteral("TOFAŞ")));
    // Kept as the reference for the lower-case call below, which must return the same models in
    // the same order.
    const QStringList renault = column(c.query("EXEC ap_AracModel :MARKA", {{"MARKA", "RENAULT"}}), 0);
    EXPECT_TRUE(renault.contains("CLIO IV"));
    // A model of another make must be missing; without this check a procedure that ignored its
    // parameter and returned all models would pass the line above.
    EXPECT_FALSE(renault.contains("DOBLO"));
    EXPECT_EQ(column(c.query("EXEC ap_AracModel :MARKA", {{"MARKA", "renault"}}), 0), renault);
    EXPECT_EQ(column(c.query("EXEC ap_AracModel :MARKA", {{"MARKA", QStringLiteral("TOFAŞ")}}), 0),
              QStringList({QStringLiteral("DOĞAN"), "KARTAL", QStringLiteral("ŞAHİN")}));
    // An empty make means no models. It does not mean "no filter", unlike the "%" pattern of the
    // sub-group procedure further down.
    EXPECT_EQ(c.query("EXEC ap_AracModel :MARKA", {{"MARKA", ""}}).rowCount(), 0);

    // Main groups: column 0 value, column 1 description; each value + "%" selects exactly
    // its own sub-groups, and every sub-group offered has stocks to find.
    const DataSet ana = c.query("EXEC ap_AnaKategori");
    // Fatal checks, because the code below reads columns 0 and 1 by index.
    ASSERT_GE(ana.rowCount(), 10);
    ASSERT_GE(ana.columnCount(), 2);
    // indexOf gives -1 when the group is missing, so the result is asserted before it serves as a
    // row number.
    const int fren = column(ana, 0).indexOf("FRN");
    ASSERT_GE(fren, 0);
    EXPECT_EQ(ana.value(fren, 1).toString(), QStringLiteral("FREN SİSTEMİ"));
    // Adds up the sub-groups offered under the main groups, to be compared with the size of
    // TB_ALTGRUP after the loop.
    int subGroups = 0;
    for (const QString& kod : column(ana, 0)) {
        // The caller adds the wildcard, not the procedure: main group "FRN" is sent as "FRN%",
        // which matches sub-groups such as "FRN02".
        const DataSet alt = c.query("EXEC ap_AltKategori :KOD", {{"KOD", kod + "%"}});
        ASSERT_GT(alt.rowCount(), 0) << kod.toStdString();
        subGroups += alt.rowCount();
        for (int r = 0; r < alt.rowCount(); ++r) {
            const QString value = alt.value(r, 0).toString();
            EXPECT_TRUE(value.startsWith(kod)) << value.toStdString();
            EXPECT_FALSE(alt.value(r, 1).toString().isEmpty());
            // Both codes are in the condition, so the stock has to be filed under this main group
            // as well as under the sub-group. A sub-group whose stocks carry another kod_1 would
            // fail here.
            EXPECT_GT(c.query("SELECT COUNT(*) FROM vw_liste WHERE kod_1 = :A AND kod_2 = :B",
                              {{"A", kod}, {"B", value}})
                          .value(0, 0)
                          .toInt(),
                      0)
                << value.toStdString();
        }
    }
    // The sum must meet the table's row count exactly. If one main-group code were the beginning
    // of another, say "FR" and "FRN", the pattern "FR%" would also return the sub-groups of "FRN"
    // and they would be counted twice. A sub-group that no main group reaches would make the sum
    // too small.
    EXPECT_EQ(subGroups, c.query("SELECT COUNT(*) FROM TB_ALTGRUP").value(0, 0).toInt());
    // The same pattern in lower case must still find the brake group, so the LIKE behind the
    // procedure may not depend on letter case.
    const DataSet frn = c.query("EXEC ap_AltKategori :KOD", {{"KOD", "frn%"}});
    EXPECT_TRUE(column(frn, 1).contains(QStringLiteral("FREN BALATASI")));
    // A bare "%" stands for no main group chosen and returns the sub-groups of all of them, hence
    // the same number as the sum above.
    EXPECT_EQ(c.query("EXEC ap_AltKategori :KOD", {{"KOD", "%"}}).rowCount(), subGroups);

    const DataSet alt2 = c.query("EXEC ap_AltKategori2");
    ASSERT_EQ(alt2.rowCount(), 4);
    // The order is fixed and not alphabetical: sorted by code the list would read ESD, OES, ORJ,
    // YRL.
    EXPECT_EQ(column(alt2, 0), QStringList({"ORJ", "OES", "ESD", "YRL"}));
    EXPECT_EQ(alt2.value(3, 1).toString(), QStringLiteral("YERLİ ÜRETİM"));
}

TEST_F(ServerDatabaseTest, StockViewHasTheColumnsTheClientReadsAndNoneThatJoinsWouldMakeAmbiguous) {
    // The condition is false for every row, so the query costs no data and still delivers the
    // view's column names.
    const QSet<QString> have = foldedColumns(c.query("SELECT * FROM vw_liste WHERE 1 = 0"));
    // Lookup columns, the columns other statements read and the search result columns
    // that do not depend on the customer.
    const QStringList needed = {
        "stok_kodu", "stok_adi", "grup_kodu", "kod_1", "kod_2", "MUADIL_GRUP", "MARKA",
        "URETICI_KODU", "stok_durum", "STOK_BAKIYE", "IMG", "STOK_IMG", "muadil", "muadil_kod",
        "tamamlayici", "STOKNOT", "ACIKLAMA", "ACIKLAMA1", "ACIKLAMA2", "arac_marka",
        "KMP_ACIKLAMA", "olcu_br1", "br1_payda", "br2_payda", "stok_durum1", "stok_durum2",
        "TSTOKDURUM", "GIRISMIK", "CIKISMIK", "stok_bakiye1", "stok_bakiye2", "stok_bakiye3",
        "KAMPANYA", "DOV_FIAT", "DOVIZ_ACIKLAMA", "LISTE_FIAT", "STOKPUAN", "STOKPUANDEGER",
        "oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7", "netmaliyet",
        "KDVNETMALIYET", "sizin_fiat", "ISKFIAT", "raf_kodu", "RENK1", "RENK2", "ORJINAL_KOD",
        "LISTE_FIATKDV", "SATIS1", "KULL1S"};
    // The list above keeps mixed spellings such as stok_kodu and TSTOKDURUM; upper-casing here
    // brings them to the form foldedColumns returns.
    for (const QString& name : needed) EXPECT_TRUE(have.contains(name.toUpper())) << name.toStdString();
    // Now the other way round: the loop runs over the columns the view has and rejects those that
    // must not be there. The names are already upper case, so the prefixes and the list below have
    // to be written in upper case too. A forbidden name in lower case would match nothing and the
    // check would pass unnoticed.
    for (const QString& name : have) {
        EXPECT_FALSE(name.startsWith("STHAR_") || name.startsWith("STRA_") || name.startsWith("FIRMA_"))
            << name.toStdString();
        // These are compared as complete names, unlike the prefixes above, so a column that merely
        // contains one of them, such as TSTOKDURUM with DURUM in it, remains allowed.
        EXPECT_FALSE(QStringList({"INCKEYNO", "MIKTAR", "ONAY", "CARI_KODU", "DURUM", "ISLEM", "KKMALF"})
                         .contains(name))
            << name.toStdString();
    }

    // The lookups as the lookup builder sends them; the Turkish letters arrive converted.
    const DataSet stok = c.query(
        "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP from vw_liste where 1=1\n"
        " and dbo.af_EngChange(stok_adi,'') LIKE dbo.af_EngChange('%FREN DÝSKÝ%','') ORDER BY MUADIL_GRUP");
    // The loop below proves nothing on an empty result, so at least one hit is required first.
    ASSERT_GT(stok.rowCount(), 0);
    for (int r = 0; r < stok.rowCount(); ++r) {
        // The search text was sent as "DÝSKÝ" and the rows read "DİSKİ". They can meet because
        // af_EngChange is applied to both sides of the LIKE. The pattern begins with "%", so the
        // match at the very start of the name is a property of the demo data, not of the query.
        EXPECT_TRUE(stok.value(r, "stok_adi").toString().startsWith(QStringLiteral("FREN DİSKİ")));
        EXPECT_EQ(stok.value(r, "kod_2").toString(), "FRN02");
    }

    // The supplier dialog's brand query as it stands lists the same brands as ap_Marka, and
    // so does the text the source's doubled quotes stand for; neither lists a stock without
    // a brand (a brand must exist in TB_MARKA, so it is never empty).
    server.execute(
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1) VALUES ('ZZ-BOS', 'MARKASIZ', NULL, 1)");
    // Read again after the insert, so the comparison covers a list made while a stock without a
    // brand is in the table.
    const QStringList marka = column(c.query("EXEC ap_Marka"), 0);
    const DataSet brands =
        c.query("SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA");
    // In SQL the literal '''' is a text of one quote character. A NULL brand therefore becomes '
    // through ISNULL, the test ' <> ' is false and the row drops out. In the second query the same
    // row becomes '' and fails '' <> ''. Both texts thus lose the ZZ-BOS row and agree with the
    // procedure.
    EXPECT_EQ(column(brands, 0), marka);
    const DataSet meant =
        c.query("SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'')<>'' GROUP BY MARKA order by MARKA");
    EXPECT_EQ(column(meant, 0), marka);
}

TEST_F(ServerDatabaseTest, CustomerTablesServeTheLoginAndTheCustomerCard) {
    const QSet<QString> cari = foldedColumns(c.query("SELECT * FROM TB_CARISABIT WHERE 1 = 0"));
    // The order header joins this table by unqualified names.
    for (const char* name : {"SUBE_KODU", "DEPO_KODU", "TARIH", "CARI_KODU", "SIPARIS_NO", "KDV"})
        EXPECT_FALSE(cari.contains(name)) << name;
    // Customers and representatives log in from different tables, and the flags below must exist
    // in both, so the two column sets are loaded side by side.
    const QSet<QString> plasiyer = foldedColumns(c.query("SELECT * FROM tb_plasiyer WHERE 1 = 0"));
    const QStringList flags = {
        "kl_baslik", "kl_carpan", "kl_iskcarpan", "kl_resim", "kl_stok_kodu", "kl_stok_adi",
        "kl_marka", "kl_arac", "kl_TedarikciDurum", "kl_birim", "kl_min_siparisadet",
        "kl_stok_durumu", "kl_bakiye", "kl_liste_fiyati", "kl_ureticikodu", "kl_stoknot",
        "kl_isk1", "kl_isk2", "kl_isk3", "kl_isk4", "kl_isk5", "kl_isk6", "kl_isk7",
        "kl_net_maliyet", "kl_kdv_dahil_net_maliyet", "kl_sizin_fiyatiniz", "kl_isk_fiat",
        "kl_muadil", "kl_tamamlayici", "kl_kampanya_fiyati", "kl_rafkodu", "kl_kampanya",
        "kl_dovizfiat", "kl_doviztipi", "KL_KOLIADEDI"};
    // Guards the literal above: C++ joins adjacent string literals, so one lost comma would turn
    // two names into one and leave 34 entries.
    ASSERT_EQ(flags.size(), 35);
    for (const QString& f : flags) {
        EXPECT_TRUE(cari.contains(f.toUpper())) << f.toStdString();
        EXPECT_TRUE(plasiyer.contains(f.toUpper())) << f.toStdString();
    }

    // Every demo password is the digest of "demo".
    const QString demo =
        QString::fromLatin1(QCryptographicHash::hash("demo", QCryptographicHash::Md5).toHex().toUpper());
    // Reads the twelve password columns as one row, so that result column 0 is sifre1 and column
    // 11 is sifre12.
    const DataSet sifre = c.query(
        "SELECT sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 from\n"
        " tb_carisabit WHERE tb_carisabit.cari_kod=:cari_kod",
        {{"cari_kod", "120.001"}});
    ASSERT_EQ(sifre.rowCount(), 1);
    // The text is compared exactly, so the stored digests must be upper-case hexadecimal like the
    // expected value; the same digest in lower case would fail.
    for (int col = 0; col < 12; ++col) EXPECT_EQ(sifre.value(0, col).toString(), demo) << col;
    // The two logins share tb_plasiyer and differ in KULLANICI_TIPI, 1 for P01 and 2 for D01,
    // which is checked after the loop.
    for (const char* kod : {"P01", "D01"}) {
        const DataSet p = c.query("select * from tb_plasiyer where plasiyer_giris_kodu=:kodu", {{"kodu", kod}});
        ASSERT_EQ(p.rowCount(), 1) << kod;
        EXPECT_EQ(p.value(0, "sifre").toString(), demo) << kod;
    }
    EXPECT_EQ(c.query("select KULLANICI_TIPI from tb_plasiyer where plasiyer_giris_kodu='P01'").value(0, 0), QVariant(1));
    EXPECT_EQ(c.query("select KULLANICI_TIPI from tb_plasiyer where plasiyer_giris_kodu='D01'").value(0, 0), QVariant(2));

    // The customer card as MusteriYukle reads it; the two demo dealers share one group.
    const DataSet card = c.query("select * from VW_CARI where cari_kod=:cari_kod", {{"cari_kod", "120.002"}});
    ASSERT_EQ(card.rowCount(), 1);
    // Reading the fields by name also shows that VW_CARI has them; an empty one would leave a gap
    // on the card.
    for (const char* f : {"cari_isim", "adres1", "il", "ilce", "tel1", "cari_durumu", "KOSUL_KODU"})
        EXPECT_FALSE(card.value(0, f).toString().isEmpty()) << f;
    EXPECT_EQ(card.value(0, "IS_KARGOLIMIT"), QVariant(true));
    // The group code is taken from the card and not written out, so the demo data may rename it.
    // It must not be empty, because the next query excludes empty groups and would then find
    // nobody.
    const QString group = card.value(0, "AYNICARI").toString();
    ASSERT_FALSE(group.isEmpty());
    // The condition AYNICARI <> '' keeps customers without a group from being matched with one
    // another through their empty code.
    EXPECT_EQ(column(c.query("SELECT CARI_KOD FROM VW_CARI WHERE AYNICARI <> '' AND AYNICARI =:AYNICARI "
                             "ORDER BY CARI_KOD",
                             {{"AYNICARI", group}}),
                     0),
              QStringList({"120.001", "120.002"}));
    // The view is what the client reads for the card, so the password column of the table beneath
    // must not come through it.
    EXPECT_FALSE(foldedColumns(card).contains("SIFRE1"));
    // The representative's code on the card has to lead to exactly one row: none would leave the
    // customer without a contact, two would make the lookup ambiguous.
    EXPECT_EQ(c.query("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD", {{"KOD", card.value(0, "PLASIYER_KODU")}})
                  .rowCount(),
              1);
}

TEST_F(ServerDatabaseTest, DemoUsersHaveTheirOwnColumnChoices) {
    // The order of the names in this text is the order of the characters in Case::values below:
    // result column n belongs to character n - 1, since column 0 is kl_baslik. Moving a name here
    // means moving its character in every case.
    const QString flags = "kl_resim, kl_stok_kodu, kl_stok_adi, kl_marka, kl_arac, kl_TedarikciDurum, kl_birim, "
                          "kl_min_siparisadet, kl_stok_durumu, kl_bakiye, kl_liste_fiyati, kl_ureticikodu, kl_stoknot, "
                          "kl_isk1, kl_isk2, kl_isk3, kl_isk4, kl_isk5, kl_isk6, kl_isk7, kl_net_maliyet, "
                          "kl_kdv_dahil_net_maliyet, kl_sizin_fiyatiniz, kl_isk_fiat, kl_muadil, kl_tamamlayici, "
                          "kl_kampanya_fiyati, kl_rafkodu, kl_kampanya, kl_dovizfiat, kl_doviztipi, KL_KOLIADEDI";
    // One expected user: the login code, the table it lives in, the heading text and the flags
    // packed into a string, which shows a whole row of differences in a single failure message.
    struct Case {
        const char* code;
        // Chooses both the table and the key column: tb_plasiyer by plasiyer_giris_kodu when true,
        // tb_carisabit by cari_kod when false.
        bool representative;
        const char* baslik;    // nullptr: NULL
        QString values;        // the 32 flags in the order above, '.' for NULL
    };
    // Flags are not plain yes or no, as 2 occurs as well. For 120.001 the tenth character is 2 and
    // the tenth name in the list is kl_bakiye, so that column must hold 2. P03 has made no choice,
    // which is NULL throughout and differs from 120.004, whose flags are stored as 0.
    const Case cases[] = {
        {"120.001", false, "SATIŞ FİYATINIZ", "11111111121111100102110011021001"},
        {"120.002", false, "PERAKENDE FİYAT", "01110010121110000002101010021111"},
        {"120.004", false, "SATIŞ FİYATINIZ", "00000000000000000000000000000000"},
        {"P01", true, "SATIŞ FİYATI", "11111111111111111100112111211111"},
        {"P03", true, nullptr, "................................"},
    };
    for (const Case& t : cases) {
        const DataSet d = t.representative
                              ? c.query("select kl_baslik, " + flags + " from tb_plasiyer where plasiyer_giris_kodu=:kodu",
                                        {{"kodu", t.code}})
                              : c.query("select kl_baslik, " + flags + " from tb_carisabit where cari_kod=:kodu",
                                        {{"kodu", t.code}});
        ASSERT_EQ(d.rowCount(), 1) << t.code;
        // A missing heading must be a real NULL; an empty text would not satisfy the second
        // branch.
        if (t.baslik)
            EXPECT_EQ(d.text(0, 0), QString::fromUtf8(t.baslik)) << t.code;
        else
            EXPECT_TRUE(d.value(0, 0).isNull()) << t.code;
        QString got;
        // Starts at 1 to skip the heading. A flag becomes its digit by adding it to '0', so 2
        // gives '2'; this holds for the values 0 to 9. NULL is tested first and gets its own
        // character, so that it cannot be mistaken for 0.
        for (int col = 1; col < d.columnCount(); ++col)
            got += d.value(0, col).isNull() ? QChar('.') : QChar(char16_t(u'0' + d.integer(0, col)));
        EXPECT_EQ(got, t.values) << t.code;
    }
}

TEST_F(ServerDatabaseTest, CodeComparisonsIgnoreLetterCase) {
    const QString stok = c.query("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 1").value(0, 0).toString();
    // The code must contain a letter. If it had none, its lower-case form would be the same text
    // and the cases built from it would prove nothing.
    ASSERT_NE(stok, stok.toLower());
    // Two queries that must agree: one with the code in lower case, one with the spelling stored
    // in the data. Each has its own parameters, since some cases bind the code and others write it
    // into the SQL.
    struct Case {
        const char* sql;
        Params params;
        const char* upperSql;
        Params upperParams;
    };
    // The cases cover different ways of comparing: a bound value with =, a sub-query with IN that
    // lower-cases the codes itself, an IN list of literals, and plain literals joined by AND. The
    // pairs run against tables as well as views.
    const Case cases[] = {
        {"SELECT COUNT(*) FROM vw_liste WHERE stok_kodu = :K", {{"K", stok.toLower()}},
         "SELECT COUNT(*) FROM vw_liste WHERE stok_kodu = :K", {{"K", stok}}},
        {"SELECT COUNT(*) FROM TB_STOKSABIT WHERE STOK_KODU IN (SELECT LOWER(STOK_KODU) FROM TB_STOKSABIT)", {},
         "SELECT COUNT(*) FROM TB_STOKSABIT", {}},
        {"SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA", {{"MARKA", "altira"}},
         "SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA", {{"MARKA", "ALTIRA"}}},
        {"select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD", {{"AYNIKOD", "g001"}},
         "select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD", {{"AYNIKOD", "G001"}}},
        {"select * from tb_plasiyer where plasiyer_giris_kodu=:kodu", {{"kodu", "p01"}},
         "select * from tb_plasiyer where plasiyer_giris_kodu=:kodu", {{"kodu", "P01"}}},
        {"SELECT COUNT(*) FROM vw_liste WHERE stok_durum IN ('1var','2krt')", {},
         "SELECT COUNT(*) FROM vw_liste WHERE stok_durum IN ('1VAR','2KRT')", {}},
        {"SELECT COUNT(*) FROM TB_CARISABIT WHERE KOSUL_KODU = 'k1' AND CARI_DURUMU = 'a'", {},
         "SELECT COUNT(*) FROM TB_CARISABIT WHERE KOSUL_KODU = 'K1' AND CARI_DURUMU = 'A'", {}},
    };
    for (const Case& t : cases) {
        const DataSet lower = c.query(t.sql, t.params);
        const DataSet upper = c.query(t.upperSql, t.upperParams);
        ASSERT_GT(upper.rowCount(), 0) << t.upperSql;
        // The reference query has to find something. With a count of 0 on both sides the
        // comparison below would hold although nothing had matched.
        EXPECT_NE(upper.value(0, 0), QVariant(0)) << t.upperSql;
        EXPECT_EQ(lower.rowCount(), upper.rowCount()) << t.sql;
        // For the count queries this compares the number found. For the queries that return rows
        // it compares the first column of the first row, and the row counts are compared above.
        EXPECT_EQ(lower.value(0, 0), upper.value(0, 0)) << t.sql;
    }
}

TEST_F(ServerDatabaseTest, DemoCatalogueShowsEveryStatusAndMarker) {
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM TB_STOKSABIT").value(0, 0), QVariant(500));
    // Grouping gives each status once and ORDER BY 1 sorts by that first column, so the comparison
    // demands exactly these seven codes: a new one fails the test as well as a missing one.
    const QStringList states = column(c.query("SELECT stok_durum FROM vw_liste GROUP BY stok_durum ORDER BY 1"), 0);
    EXPECT_EQ(states, QStringList({"1VAR", "2KRT", "3ARA", "3MAL", "3YOL", "4SU", "5YOK"}));
    // Pairs a readable name for the failure message with a piece of SQL that is appended to the
    // WHERE of the count below.
    struct Marker {
        const char* what;
        const char* condition;
    };
    const Marker markers[] = {
        {"equivalent in stock", "muadil = '1'"},
        {"equivalent out of stock", "muadil = '2'"},
        {"no equivalent", "muadil = '0'"},
        {"complementary group", "tamamlayici = 1"},
        {"net-price campaign", "KAMPANYA = 1 AND netmaliyet < LISTE_FIAT"},
        {"percentage campaign", "KAMPANYA = 2 AND ORAN5 > 0"},
        {"new product", "YENI_URUN = 1"},
        {"supplier stock", "TSTOKDURUM = 1"},
        {"stock note", "STOKNOT = 1"},
        {"euro price", "DOVIZ_ACIKLAMA = 'EURO' AND DOV_FIAT > 0 AND LISTE_FIAT > DOV_FIAT"},
        {"dollar price", "DOVIZ_ACIKLAMA = 'USD' AND DOV_FIAT > 0"},
        {"first highlight", "RENK1 > 0"},
        {"second highlight", "RENK2 > 0"},
        {"previous code", "ONCEKI_KOD <> ''"},
        {"part for any vehicle", "arac_marka = ''"},
        {"depot balance", "STOK_BAKIYE1 > 0"},
    };
    for (const Marker& m : markers)
        EXPECT_GT(c.query(QStringLiteral("SELECT COUNT(*) FROM vw_liste WHERE ") + m.condition).value(0, 0).toInt(), 0)
            << m.what;

    // The grid compares these markers with the text "1", so they must not read as booleans.
    for (const char* marker : {"TSTOKDURUM", "STOKNOT", "tamamlayici", "KAMPANYA"})
        EXPECT_EQ(c.query(QStringLiteral("SELECT %1 FROM vw_liste WHERE %1 > 0 ORDER BY %1 LIMIT 1").arg(marker))
                      .value(0, 0)
                      .toString(),
                  "1")
            << marker;

    // An equivalence group holds the same part from different brands.
    const DataSet group = c.query(
        "SELECT COUNT(*), COUNT(DISTINCT MARKA), COUNT(DISTINCT URETICI_KODU) FROM vw_liste "
        "WHERE MUADIL_GRUP = (SELECT MIN(MUADILID) FROM TB_STOKSABIT WHERE MUADILID > 0)");
    // The sub-query picks the smallest positive MUADILID as a sample. At least two members are
    // required, because a group of one would meet the next check by itself.
    EXPECT_GE(group.value(0, 0).toInt(), 2);
    // As many different brands as rows means that no brand occurs twice in the group.
    EXPECT_EQ(group.value(0, 1), group.value(0, 0));
    // Net prices follow the discounts shown beside them.
    const DataSet price = c.query(
        "SELECT COUNT(*) FROM vw_liste WHERE KAMPANYA <> 1 AND ABS(netmaliyet - LISTE_FIAT * (1 - oran1 / 100.0) "
        "* (1 - oran2 / 100.0) * (1 - oran3 / 100.0) * (1 - ORAN5 / 100.0)) > 0.01");
    // The query counts the rows that break the rule, so 0 is the good result. A list price of 100
    // with discounts 10, 5 and 0 and an ORAN5 of 0 must give 100 * 0.9 * 0.95 = 85.5. Dividing by
    // 100.0 keeps fractions that integer division would cut to 0. Rows with KAMPANYA = 1 are left
    // out because their net price is set by the campaign.
    EXPECT_EQ(price.value(0, 0), QVariant(0));
    // The price with tax is the net price times 1.2, so a net price of 85.5 must come with 102.6;
    // a difference of up to 0.01 is accepted for rounding.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM vw_liste WHERE ABS(KDVNETMALIYET - netmaliyet * 1.2) > 0.01").value(0, 0),
              QVariant(0));
}

TEST(ServerDemoGenerator, SameSizeGivesTheSameRowsAndTheSizeFollowsTheParameter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto build = [&](const QString& name, int rows) {
        EmbeddedOptions options{dir.filePath(name), rows};
        options.whenMissing = EmbeddedOptions::WhenMissing::CreateDemo;
        auto c = std::make_unique<EmbeddedConnection>(options);
        c->open(EmbeddedFixture::connectionString());
        return c;
    };
    auto first = build("a.db", 1201);
    auto second = build("b.db", 1201);
    auto smaller = build("c.db", 37);
    EXPECT_EQ(first->query("SELECT COUNT(*) FROM TB_STOKSABIT").value(0, 0), QVariant(1201));
    EXPECT_EQ(smaller->query("SELECT COUNT(*) FROM TB_STOKSABIT").value(0, 0), QVariant(37));
    EXPECT_EQ(catalogueDigest(*first), catalogueDigest(*second));
    EXPECT_NE(catalogueDigest(*first), catalogueDigest(*smaller));
    // Stock codes stay unique and every stock resolves its brand, group and vehicle.
    const DataSet orphans = first->query(
        "SELECT COUNT(*) FROM TB_STOKSABIT s WHERE NOT EXISTS (SELECT 1 FROM TB_MARKA m WHERE m.MARKA = s.MARKA) "
        "OR NOT EXISTS (SELECT 1 FROM TB_ALTGRUP a WHERE a.ALT_KOD = s.KOD_2 AND a.ANA_KOD = s.KOD_1) "
        "OR (s.ARAC_MARKA <> '' AND NOT EXISTS (SELECT 1 FROM TB_ARACMODEL v WHERE v.ARAC_MARKA = s.ARAC_MARKA "
        "AND v.ARAC_MODEL = s.ARAC_MODEL))");
    EXPECT_EQ(orphans.value(0, 0), QVariant(0));
    EXPECT_EQ(first->query("SELECT COUNT(DISTINCT UPPER(STOK_KODU)) FROM TB_STOKSABIT").value(0, 0), QVariant(1201));
}

}  // namespace
