// The stock search procedures ap_Liste and ap_ListeNew on the small demo catalogue, called
// the way the search panel calls them: fourteen arguments by position, empty texts for
// criteria not set.

#include "EmbeddedFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/PositionalExec.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Runs the stock search with chosen criteria and compares the result with plain queries on the
// same database. A test fills a Criteria, search() passes it to the procedure, and codes() reduces
// the rows to stock codes that can be compared with expected(). Since these lists keep their
// order, an equal result also means equal sorting and no repeated stock. Where the demo catalogue
// lacks a needed case, a test inserts its own stocks, pictures, purchases or basket lines first.
struct Criteria {
    // The customer is preset because prices and markers depend on him. The other texts stay empty,
    // which the search takes as not set.
    QString metin, marka, carikod = QStringLiteral("120.001"), anagrup, altgrup1, altgrup2, aracmarka, aracmodel,
                          muadil, tamamlayici, stokdurum;
    bool kmp = false, yeni = false, isplasiyer = false;
};

PositionalExec call(const Criteria& k, const QString& procedure) {
    return PositionalExec(procedure)
        .arg("METIN", k.metin)
        .arg("MARKA", k.marka)
        .arg("CARIKOD", k.carikod)
        .arg("ANAGRUP", k.anagrup)
        .arg("ALTGRUP1", k.altgrup1)
        .arg("ALTGRUP2", k.altgrup2)
        .arg("ARACMARKA", k.aracmarka)
        .arg("ARACMODEL", k.aracmodel)
        .arg("MUADIL", k.muadil)
        .arg("TAMAMLAYICI", k.tamamlayici)
        .arg("STOKDURUM", k.stokdurum)
        .arg("KMP", k.kmp)
        .arg("YENI", k.yeni)
        .arg("ISPLASIYER", k.isplasiyer);
}

DataSet search(Connection& c, const Criteria& k, const QString& procedure = QStringLiteral("ap_Liste")) {
    return call(k, procedure).query(c);
}

// The rows are neither sorted nor made unique here, so a wrong order or a repeated stock stays
// visible to the comparison.
QStringList codes(const DataSet& d) {
    QStringList out;
    for (int r = 0; r < d.rowCount(); ++r) out.append(d.text(r, "stok_kodu"));
    return out;
}

class StockSearchTest : public ::testing::Test {
protected:
    // server must be declared before c, which takes its connection from it during initialisation.
    EmbeddedFixture server;
    Connection& c = server.connection();

    // The condition becomes part of the SQL text, while values can be bound through params. The
    // alias gives the column the name codes() reads, and the ORDER BY sets the order the search
    // has to deliver.
    QStringList expected(const QString& where, const Params& params = {}) {
        return codes(
            c.query("SELECT STOK_KODU AS stok_kodu FROM vw_liste WHERE " + where + " ORDER BY STOK_KODU", params));
    }
};

TEST_F(StockSearchTest, ResultHasEveryColumnTheGridAndThePanelsRead) {
    Criteria k;
    k.anagrup = "FRN%";
    const DataSet list = search(c, k);
    // Without rows the loops below would pass without checking anything.
    ASSERT_GT(list.rowCount(), 0);
    const QStringList needed = {
        "stok_kodu",      "stok_adi",      "IMG",          "muadil",        "muadil_kod", "tamamlayici",
        "STOKNOT",        "uretici_kodu",  "Marka",        "ACIKLAMA",      "ACIKLAMA1",  "ACIKLAMA2",
        "STOKICON",       "arac_marka",    "KMP_ACIKLAMA", "olcu_br1",      "br1_payda",  "br2_payda",
        "stok_durum",     "stok_durum1",   "stok_durum2",  "TSTOKDURUM",    "GIRISMIK",   "CIKISMIK",
        "stok_bakiye",    "stok_bakiye1",  "stok_bakiye2", "stok_bakiye3",  "KAMPANYA",   "DOV_FIAT",
        "DOVIZ_ACIKLAMA", "LISTE_FIAT",    "STOKPUAN",     "STOKPUANDEGER", "oran1",      "oran2",
        "oran3",          "oran4",         "ORAN5",        "ORAN6",         "ORAN7",      "netmaliyet",
        "KDVNETMALIYET",  "sizin_fiat",    "ISKFIAT",      "raf_kodu",      "RENK1",      "RENK2",
        "ORJINAL_KOD",    "LISTE_FIATKDV", "SATIS1",       "KULL1S"};
    for (const QString& name : needed) EXPECT_TRUE(list.hasColumn(name)) << name.toStdString();
    // Only the catalogue procedure delivers the picture itself; the plain list tells by IMG
    // whether there is one.
    EXPECT_FALSE(list.hasColumn("STOK_IMG"));

    // The markers the grid compares with texts must come as texts or plain numbers.
    const QSet<QString> states = {"1VAR", "2KRT", "3YOL", "3ARA", "3MAL", "4SU", "5YOK"};
    for (int r = 0; r < list.rowCount(); ++r) {
        EXPECT_TRUE(states.contains(list.text(r, "stok_durum"))) << list.text(r, "stok_durum").toStdString();
        // Reading the marker as text also checks its form: a value arriving as 1.0 or true would
        // not be in the list.
        EXPECT_TRUE(QStringList({"0", "1", "2"}).contains(list.text(r, "muadil")));
        EXPECT_TRUE(QStringList({"0", "1"}).contains(list.text(r, "IMG")));
        EXPECT_TRUE(QStringList({"0", "1"}).contains(list.text(r, "tamamlayici")));
        EXPECT_TRUE(QStringList({"0", "1", "2"}).contains(list.text(r, "KAMPANYA")));
        EXPECT_GT(list.real(r, "LISTE_FIAT"), 0.0);
    }

    // The catalogue view has the same rows, plus the first picture of each stock that has one.
    const QString pictured = list.text(1, "stok_kodu");
    // The length is given because these are picture bytes and not text: four bytes and the six
    // characters of the rest make 10. The blank after E0 also ends the hex escape, which would
    // otherwise take in the f.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0 first", 10);
    // The picture with SIRA 2 is stored first and the one with SIRA 1 after it. Getting the latter
    // back proves that SIRA decides and not the order of insertion.
    server.execute("INSERT INTO TBLEVRAK (KOD, SIRA, DOSYAADI, BILGI) VALUES (:K, 2, 'b.jpg', :B)",
                   {{"K", pictured}, {"B", QByteArray("second")}});
    server.execute("INSERT INTO TBLEVRAK (KOD, SIRA, DOSYAADI, BILGI) VALUES (:K, 1, 'a.jpg', :B)",
                   {{"K", pictured}, {"B", jpeg}});
    // The criteria are the same as for the plain list, which was read before the pictures were
    // stored. Only the codes of the two results are compared, not their IMG values.
    const DataSet catalogue = search(c, k, "ap_ListeNew");
    const int row = codes(catalogue).indexOf(pictured);
    ASSERT_GE(row, 0);
    EXPECT_EQ(catalogue.integer(row, "IMG"), 1);
    EXPECT_EQ(catalogue.value(row, "STOK_IMG").toByteArray(), jpeg);
    ASSERT_TRUE(catalogue.hasColumn("STOK_IMG"));
    // Joining the pictures must neither drop nor repeat a stock. The one with two pictures would
    // appear twice if both were joined.
    EXPECT_EQ(codes(catalogue), codes(list));
    for (const QString& name : needed) EXPECT_TRUE(catalogue.hasColumn(name)) << name.toStdString();
    // Whether STOK_IMG is null and whether IMG is 0 must agree in each row, so a client can rely
    // on IMG alone.
    for (int r = 0; r < catalogue.rowCount(); ++r)
        EXPECT_EQ(catalogue.value(r, "STOK_IMG").isNull(), catalogue.integer(r, "IMG") == 0) << r;
}

TEST_F(StockSearchTest, EachCriterionSelectsItsStocks) {
    // The group is looked up instead of written down, so the test survives a renumbered catalogue.
    // Zero is left out, as only numbers above it are used as groups here.
    const int muadil = c.query("SELECT MIN(MUADILID) FROM TB_STOKSABIT WHERE MUADILID > 0").value(0, 0).toInt();
    const QStringList members =
        codes(c.query("SELECT stok_kodu FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = "
                      "(SELECT MIN(tamamlayici_id) FROM tb_tamamlayici_urundetay) ORDER BY stok_kodu"));
    // With a single member the list would contain no comma, and the case with blanks after the
    // commas would test nothing.
    ASSERT_GE(members.size(), 2);
    QStringList quoted;
    // The quotes belong to the criterion itself: the search receives one text holding a whole
    // parenthesised list, such as ('A','B').
    for (const QString& m : members) quoted.append("'" + m + "'");

    struct Case {
        const char* what;
        Criteria criteria;
        QString where;
    };
    // Builds a fresh Criteria on each call and lets the given function set its fields. A case can
    // thus be written as one expression and inherits nothing from the case before it.
    auto with = [](auto set) {
        Criteria k;
        set(k);
        return k;
    };
    // Each case pairs the criteria with the condition on vw_liste that should select the same
    // stocks. Combined criteria become an AND, so a search that ignored one of them would return
    // too many rows.
    const Case cases[] = {
        {"supplier", with([](Criteria& k) { k.marka = "FRENKO"; }), "MARKA = 'FRENKO'"},
        {"supplier typed in lower case", with([](Criteria& k) { k.marka = QStringLiteral("demtaş"); }),
         QStringLiteral("MARKA = 'DEMTAŞ'")},
        {"main group as a prefix", with([](Criteria& k) { k.anagrup = "FRN%"; }), "KOD_1 = 'FRN'"},
        {"sub group", with([](Criteria& k) { k.altgrup1 = "FRN02"; }), "KOD_2 = 'FRN02'"},
        {"second sub group", with([](Criteria& k) { k.altgrup2 = "OES"; }), "KOD_3 = 'OES'"},
        {"vehicle make", with([](Criteria& k) { k.aracmarka = "RENAULT"; }), "arac_marka = 'RENAULT'"},
        {"vehicle make and model", with([](Criteria& k) {
             // The model is given together with its make, and both have to hold for a stock to be
             // listed.
             k.aracmarka = "RENAULT";
             k.aracmodel = "CLIO IV";
         }),
         "arac_marka = 'RENAULT' AND arac_model = 'CLIO IV'"},
        {"equivalence group", with([&](Criteria& k) { k.muadil = QString::number(muadil); }),
         QStringLiteral("MUADIL_GRUP = %1").arg(muadil)},
        {"complementary group as a list", with([&](Criteria& k) { k.tamamlayici = " (" + quoted.join(',') + ")"; }),
         "stok_kodu IN (" + quoted.join(',') + ")"},
        {"complementary list with blanks after the commas",
         with([&](Criteria& k) { k.tamamlayici = " (" + quoted.join(", ") + ")"; }),
         "stok_kodu IN (" + quoted.join(',') + ")"},
        {"S1 in stock", with([](Criteria& k) { k.stokdurum = "S1"; }), "stok_durum = '1VAR'"},
        {"S2 critical", with([](Criteria& k) { k.stokdurum = "S2"; }), "stok_durum = '2KRT'"},
        {"S3 being supplied", with([](Criteria& k) { k.stokdurum = "S3"; }), "stok_durum = '3YOL'"},
        {"S4 on order", with([](Criteria& k) { k.stokdurum = "S4"; }), "stok_durum = '4SU'"},
        {"S5 out of stock", with([](Criteria& k) { k.stokdurum = "S5"; }), "stok_durum = '5YOK'"},
        {"S6 call us", with([](Criteria& k) { k.stokdurum = "S6"; }), "stok_durum = '3ARA'"},
        {"S7 goods receipt", with([](Criteria& k) { k.stokdurum = "S7"; }), "stok_durum = '3MAL'"},
        {"blank state item", with([](Criteria& k) { k.stokdurum = " "; }), "1 = 1"},
        {"campaign", with([](Criteria& k) { k.kmp = true; }), "KAMPANYA > 0"},
        {"new product", with([](Criteria& k) { k.yeni = true; }), "YENI_URUN = 1"},
        {"supplier and campaign", with([](Criteria& k) {
             k.marka = "ALTIRA";
             k.kmp = true;
         }),
         "MARKA = 'ALTIRA' AND KAMPANYA > 0"},
        {"group, state and vehicle", with([](Criteria& k) {
             // The main group arrives with a trailing percent sign, while the expected condition
             // compares KOD_1 with the bare FRN.
             k.anagrup = "FRN%";
             k.stokdurum = "S1";
             k.aracmarka = "FIAT";
         }),
         "KOD_1 = 'FRN' AND stok_durum = '1VAR' AND arac_marka = 'FIAT'"},
        {"sub group and supplier", with([](Criteria& k) {
             k.altgrup1 = "FRN02";
             k.marka = "FRENKO";
         }),
         "KOD_2 = 'FRN02' AND MARKA = 'FRENKO'"},
        {"equivalence group and sub group", with([&](Criteria& k) {
             k.muadil = QString::number(muadil);
             // The sub group is read from a stock of the same equivalence group, so the two
             // criteria cannot contradict each other. The expected rows are the whole group.
             k.altgrup1 =
                 c.query("SELECT KOD_2 FROM TB_STOKSABIT WHERE MUADILID = :M", {{"M", muadil}}).value(0, 0).toString();
         }),
         QStringLiteral("MUADIL_GRUP = %1").arg(muadil)},
        {"quick text and supplier", with([](Criteria& k) {
             // The word FREN with the supplier FRENKO must come down to that supplier's stocks in
             // the main group FRN.
             k.metin = "FREN";
             k.marka = "FRENKO";
         }),
         "MARKA = 'FRENKO' AND KOD_1 = 'FRN'"},
        {"unknown supplier", with([](Criteria& k) { k.marka = "YOKBOYLE"; }), "1 = 0"},
    };
    for (const Case& t : cases) {
        const QStringList want = expected(t.where);
        EXPECT_EQ(codes(search(c, t.criteria)), want) << t.what;
        // Two empty lists would be equal, so each case must expect at least one stock. The unknown
        // supplier is the exception, as it is meant to find nothing.
        if (QString(t.where) != "1 = 0") {
            EXPECT_FALSE(want.isEmpty()) << t.what;
        }
    }
}

TEST_F(StockSearchTest, QuickTextFindsCodeFragmentsWithOrWithoutSeparators) {
    // One stock of each code style: "ALT-123456", "BRV123456", "CNV 123.456".
    for (const char* marka : {"ALTIRA", "BORVEK", "CENVARO"}) {
        // A stock without ORJINAL_KOD is passed over because that number is one of the fragments,
        // and an empty text would set no criterion at all.
        const DataSet stok = c.query(
            "SELECT STOK_KODU, URETICI_KODU, ORJINAL_KOD FROM TB_STOKSABIT WHERE MARKA = :M AND ORJINAL_KOD <> '' "
            "ORDER BY STOK_KODU LIMIT 1",
            {{"M", marka}});
        ASSERT_EQ(stok.rowCount(), 1) << marka;
        const QString kod = stok.text(0, 0);
        QString bare = kod;
        // Dash, dot and blank are the separators in use, so CNV 123.456 becomes CNV123456.
        bare.remove(QRegularExpression("[-. ]"));
        // Each code style starts with three letters, so the digits begin at position 3 once the
        // separators are gone.
        const QString digits = bare.mid(3);
        QString uretici = stok.text(0, 1);
        uretici.remove(QRegularExpression("[-. ]"));
        // For ALT-123456 the bare form is ALT123456 and the digits are 123456. The fourth fragment
        // is then ALT 123.456 and the one from the middle 2345. For this style the third fragment
        // equals the code as written; for the other two it brings in a separator they do not have.
        const QStringList fragments = {
            kod,                          // as written
            bare,                         // without separators
            bare.left(3) + "-" + digits,  // another separator
            bare.left(3) + " " + digits.left(3) + "." + digits.mid(3),
            digits.mid(1, 4),  // from the middle
            bare.toLower(),    // lower case
            uretici,           // maker code without its separators
            stok.text(0, 2),   // vehicle maker's number as written
        };
        for (const QString& f : fragments) {
            Criteria k;
            k.metin = f;
            // The stock only has to be among the results, since a short fragment such as 2345 may
            // also occur in other codes.
            EXPECT_TRUE(codes(search(c, k)).contains(kod)) << marka << " " << f.toStdString();
        }
    }
}

TEST_F(StockSearchTest, QuickTextFoldsTurkishLettersAndNeedsEveryWord) {
    struct Case {
        QString text;
        QString nameContains;  // every row's name holds this, and some row does
    };
    // The cases vary one name at a time: Turkish or plain letters, upper or lower case, words in
    // another order, extra blanks between and around words. DİSKİ FREN must still find names
    // containing FREN DİSKİ, so the words are matched one by one and not as a phrase.
    const Case cases[] = {
        {QStringLiteral("FREN DİSKİ"), QStringLiteral("FREN DİSKİ")},
        {QStringLiteral("FREN DISKI"), QStringLiteral("FREN DİSKİ")},
        {QStringLiteral("fren diski"), QStringLiteral("FREN DİSKİ")},
        {QStringLiteral("DİSKİ FREN"), QStringLiteral("FREN DİSKİ")},
        {QStringLiteral("ŞANZIMAN"), QStringLiteral("ŞANZIMAN")},
        {QStringLiteral("SANZIMAN"), QStringLiteral("ŞANZIMAN")},
        {QStringLiteral("şanzıman"), QStringLiteral("ŞANZIMAN")},
        {QStringLiteral("KÖRÜĞÜ"), QStringLiteral("KÖRÜĞÜ")},
        {QStringLiteral("KORUGU"), QStringLiteral("KÖRÜĞÜ")},
        {QStringLiteral("körüğü"), QStringLiteral("KÖRÜĞÜ")},
        {QStringLiteral("ALTERNATÖR"), QStringLiteral("ALTERNATÖR")},
        {QStringLiteral("ÇIKIŞ"), QString()},
        {QStringLiteral("  TRİGER   SETİ "), QStringLiteral("TRİGER SETİ")},
    };
    for (const Case& t : cases) {
        Criteria k;
        k.metin = t.text;
        const DataSet d = search(c, k);
        // An empty nameContains marks a text that must find nothing.
        if (t.nameContains.isEmpty()) {
            EXPECT_EQ(d.rowCount(), 0) << t.text.toStdString();
            continue;
        }
        // At least one row is required, otherwise the check of the names below would pass on an
        // empty result.
        EXPECT_GT(d.rowCount(), 0) << t.text.toStdString();
        for (int r = 0; r < d.rowCount(); ++r)
            EXPECT_TRUE(d.text(r, "stok_adi").contains(t.nameContains))
                << t.text.toStdString() << ": " << d.text(r, "stok_adi").toStdString();
    }
    // Letter forms of one word find the same rows.
    Criteria dotted, plain;
    // This pair is delicate because the dotted capital İ corresponds to the small i in Turkish,
    // while the usual upper case of buji is BUJI with a plain I. Both forms have to lead to the
    // same rows.
    dotted.metin = QStringLiteral("BUJİ");
    plain.metin = QStringLiteral("buji");
    EXPECT_EQ(codes(search(c, dotted)), codes(search(c, plain)));
    // The comparison with the stored names ties the result to real stocks; two equally wrong
    // searches would still agree with each other.
    EXPECT_EQ(codes(search(c, dotted)), expected(QStringLiteral("stok_adi LIKE '%BUJİ%'")));
}

TEST_F(StockSearchTest, QuotesAndWildcardsInTheTextMatchLiterally) {
    // In SQL a doubled quote stands for one, so the code is ZZT'01 and the name starts with
    // O'NEIL. The quote, the percent sign and the underscore are thus present in the row's own
    // texts.
    server.execute(QStringLiteral(
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, KOD_1, KOD_2, SATIS_FIAT1) VALUES "
        "('ZZT''01', 'O''NEIL %50 İNDİRİMLİ_SET', 'Q_1', 'ALTIRA', 'FRN', 'FRN01', 100)"));
    struct Case {
        QString text;
        QStringList want;
    };
    const QStringList testRow = {"ZZT'01"};
    // Each text would behave differently as a pattern. A lone % would match every stock, and _SET
    // would match any character before SET, as in TRİGER SETİ. Taken literally, they find only the
    // row that contains them, and %% finds none.
    const Case cases[] = {
        {"%", testRow},
        {"%50", testRow},
        {"O'NEIL", testRow},
        {"_SET", testRow},
        {"ZZT'01", testRow},
        {"Q_1", testRow},
        {"'", testRow},
        {"%%", {}},
        {"' OR 1=1 --", {}},
        {"X%Y", {}},
        // shorter than the trigram index
        {"'0", testRow},
        {"%5", testRow},
        {QStringLiteral("o'neil indirimli"), testRow},
    };
    // The whole list of codes is compared, so an additional stock found through a wildcard fails
    // the case as much as a missing one.
    for (const Case& t : cases) {
        Criteria k;
        k.metin = t.text;
        EXPECT_EQ(codes(search(c, k)), t.want) << t.text.toStdString();
    }
    // The stored search forms follow a changed name.
    server.execute(QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = 'YENİ AD' WHERE STOK_KODU = 'ZZT''01'"));
    Criteria k;
    // %50 occurred only in the old name, so a hit here would come from a search form that was not
    // renewed by the update.
    k.metin = "%50";
    EXPECT_EQ(search(c, k).rowCount(), 0);
    k.metin = "YENI AD";
    EXPECT_EQ(codes(search(c, k)), testRow);
}

TEST_F(StockSearchTest, AnyTypedTextSearchesAsPlainText) {
    // A name full of what the full-text query language means something by.
    server.execute(QStringLiteral(
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, KOD_1, KOD_2, SATIS_FIAT1) VALUES "
        "('ZZQ-771', 'KAPAK \"SÜPER\" NEAR(AND) OR* ^UÇ {X}', 'Q:77', 'ALTIRA', 'FRN', 'FRN01', 100)"));
    const QStringList testRow = {"ZZQ-771"};
    const QChar nul(0);
    struct Case {
        QString text;
        QStringList want;
    };
    const Case cases[] = {
        // Control characters part words like a blank: a NUL ends a text for the query
        // language and for SQLite's text functions.
        {QStringLiteral("ZZQ") + nul + QStringLiteral("771"), testRow},
        {QStringLiteral("KAPAK") + nul + QStringLiteral("SÜPER"), testRow},
        {nul + QStringLiteral("ZZQ771") + nul, testRow},
        {QStringLiteral("KAPAK\tSÜPER\r\n"), testRow},
        {QStringLiteral("ZZQ\x01\x1f\x7f" "771"), testRow},
        {QStringLiteral("KAPAK ZZQ") + nul, testRow},
        // Quotes and operators of the query language are letters like any other.
        {"\"SÜPER\"", testRow},
        {"\"", testRow},
        {"\"\"\"", {}},
        {"NEAR(AND)", testRow},
        {"OR*", testRow},
        {"^UÇ", testRow},
        {"{X}", testRow},
        {"Q:77", testRow},
        {"KAPAK AND", testRow},
        {"KAPAK OR ZZQ", testRow},
        {"FREN OR ZZQ", {}},
        {"KAPAK NOT SÜPER", {}},
        {"ARAMA_KOD:ZZQ", {}},
        {"ARAMA_KOD : \"ZZQ\"", {}},
        {"ZZQ*", {}},
        {"\" OR \"ZZQ", {}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.text.toUtf8().toHex().toStdString());
        for (const char* procedure : {"ap_Liste", "ap_ListeNew"}) {
            Criteria k;
            k.metin = t.text;
            try {
                const QStringList got = codes(search(c, k, QString::fromLatin1(procedure)));
                EXPECT_TRUE(got == t.want) << procedure << ": " << got.size() << " rows, "
                                           << got.mid(0, 3).join(' ').toStdString();
            } catch (const DbError& e) {
                ADD_FAILURE() << procedure << ": " << e.message().toStdString();
            }
        }
    }
}

TEST_F(StockSearchTest, PricesFollowTheCustomersTerms) {
    // A BORVEK stock outside campaigns: brand discount 15, then the terms' discounts.
    const QString kod = c.query("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT WHERE MARKA = 'BORVEK' AND KAMPANYA = 0")
                            .value(0, 0)
                            .toString();
    // An empty code would turn the searches below into searches without a text criterion.
    ASSERT_FALSE(kod.isEmpty());
    struct Case {
        const char* cari;
        // oran4 and oran6 are percentages, while carpan is the factor that leads from the net
        // price with tax to sizin_fiat.
        double oran4, oran6, carpan;
    };
    // With a list price of 100, customer 120.001 pays 100 * 0.85 * 0.95 * 0.96 = 77.52 net. With
    // tax that is 93.02, and times 1.35 about 125.58. The last two customers get the brand
    // discount only and a factor of 1, so an unknown customer still sees prices.
    const Case cases[] = {
        {"120.001", 5, 4, 1.35},  // K1
        {"120.003", 3, 2, 1.35},  // K2
        {"120.004", 0, 0, 1.35},  // K3: no discount of its own on this brand
        {"120.090", 0, 0, 1.0},   // no price terms
        {"999.999", 0, 0, 1.0},   // no such customer
    };
    for (const Case& t : cases) {
        Criteria k;
        k.metin = kod;
        k.carikod = t.cari;
        const DataSet d = search(c, k);
        // Exactly one row must come back, which makes row 0 below the stock in question.
        ASSERT_EQ(codes(d), QStringList{kod}) << t.cari;
        const double liste = d.real(0, "LISTE_FIAT");
        EXPECT_DOUBLE_EQ(d.real(0, "oran1"), 15.0);
        EXPECT_DOUBLE_EQ(d.real(0, "oran4"), t.oran4) << t.cari;
        EXPECT_DOUBLE_EQ(d.real(0, "ORAN6"), t.oran6) << t.cari;
        // The discounts apply one after the other and are not added up: 15, 5 and 4 percent leave
        // 77.52 of 100, while their sum of 24 would leave 76.
        const double net = liste * 0.85 * (1 - t.oran4 / 100) * (1 - t.oran6 / 100);
        EXPECT_NEAR(d.real(0, "netmaliyet"), net, 0.006) << t.cari;
        // The calculation starts from the net price the search returned, so the rounding of that
        // price is not counted a second time.
        EXPECT_NEAR(d.real(0, "KDVNETMALIYET"), d.real(0, "netmaliyet") * 1.2, 0.006) << t.cari;
        // The margin is wider than above because a rounding difference in the taxed price grows
        // with the factor.
        EXPECT_NEAR(d.real(0, "sizin_fiat"), d.real(0, "netmaliyet") * 1.2 * t.carpan, 0.01) << t.cari;
    }

    // A net-price campaign is net: the customer's terms add nothing to it.
    Criteria campaign;
    campaign.kmp = true;
    const DataSet d = search(c, campaign);
    int netCampaigns = 0;
    for (int r = 0; r < d.rowCount(); ++r) {
        // The campaign criterion selects each KAMPANYA above 0, but only the value 1 is a
        // net-price campaign. The others are skipped, as customer terms may apply to them.
        if (d.integer(r, "KAMPANYA") != 1) continue;
        ++netCampaigns;
        EXPECT_DOUBLE_EQ(d.real(r, "oran4"), 0.0);
        EXPECT_LT(d.real(r, "netmaliyet"), d.real(r, "LISTE_FIAT"));
        // vw_liste is read without naming a customer, so its net price is free of his terms.
        // Equality shows that the search added nothing to it.
        EXPECT_DOUBLE_EQ(d.real(r, "netmaliyet"), c.query("SELECT netmaliyet FROM vw_liste WHERE stok_kodu = :K",
                                                          {{"K", d.text(r, "stok_kodu")}})
                                                      .value(0, 0)
                                                      .toDouble());
    }
    // Makes sure the loop met at least one net-price campaign and did not skip every row.
    EXPECT_GT(netCampaigns, 0);
}

TEST_F(StockSearchTest, PurchaseAndBasketMarkerTellsWhatTheCustomerDidWithTheStock) {
    // Eight stocks are needed because three yes-or-no facts have eight combinations, one stock for
    // each.
    const QStringList stocks =
        codes(c.query("SELECT STOK_KODU AS stok_kodu FROM TB_STOKSABIT WHERE KOD_2 = 'FLT01' "
                      "ORDER BY STOK_KODU LIMIT 8"));
    // The loops below index stocks up to 7, so a smaller sub group has to stop the test here.
    ASSERT_EQ(stocks.size(), 8);
    // The year is taken from the clock because the marker speaks of this year and last year. A
    // fixed year in the test would soon be out of date.
    const int year = QDate::currentDate().year();
    // this year, last year, in the basket -> marker
    struct Case {
        bool thisYear, lastYear, basket;
        const char* marker;
    };
    // The marker is made of digits in ascending order: 1 for this year, 2 for last year, 3 for the
    // basket, and 0 alone if none applies. A stock bought this year and lying in the basket
    // therefore shows 13.
    const Case cases[] = {
        {false, false, false, "0"}, {true, false, false, "1"}, {false, true, false, "2"}, {false, false, true, "3"},
        {true, true, false, "12"},  {true, false, true, "13"}, {false, true, true, "23"}, {true, true, true, "123"},
    };
    for (int i = 0; i < 8; ++i) {
        const Case& t = cases[i];
        if (t.thisYear)
            server.execute("INSERT INTO TB_CARIALIM (CARI_KOD, STOK_KODU, YIL, MIKTAR) VALUES ('120.005', :K, :Y, 3)",
                           {{"K", stocks[i]}, {"Y", year}});
        if (t.lastYear)
            server.execute("INSERT INTO TB_CARIALIM (CARI_KOD, STOK_KODU, YIL, MIKTAR) VALUES ('120.005', :K, :Y, 1)",
                           {{"K", stocks[i]}, {"Y", year - 1}});
        if (t.basket)
            server.execute("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('120.005', :K, 2)",
                           {{"K", stocks[i]}});
    }
    // Purchases two years ago and other customers' baskets do not count.
    server.execute("INSERT INTO TB_CARIALIM (CARI_KOD, STOK_KODU, YIL, MIKTAR) VALUES ('120.005', :K, :Y, 5)",
                   {{"K", stocks[0]}, {"Y", year - 2}});
    // Both extra rows go to the first stock, whose expected marker is 0. If either of them
    // counted, that case would fail.
    server.execute("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES ('120.006', :K, 2)", {{"K", stocks[0]}});

    Criteria k;
    // The search uses the sub group the eight stocks were taken from, so a single call brings them
    // all back.
    k.altgrup1 = "FLT01";
    k.carikod = "120.005";
    const DataSet d = search(c, k);
    for (int i = 0; i < 8; ++i) {
        const int row = codes(d).indexOf(stocks[i]);
        // A missing stock gives row -1, which must not be used to read the marker.
        ASSERT_GE(row, 0) << i;
        EXPECT_EQ(d.text(row, "STOKICON"), cases[i].marker) << i;
    }
    // The same stocks are asked for a customer with neither purchases nor a basket here. A marker
    // other than 0 would mean that another customer's data shows through.
    k.carikod = "120.007";
    const DataSet other = search(c, k);
    for (int r = 0; r < other.rowCount(); ++r) EXPECT_EQ(other.text(r, "STOKICON"), "0");
}

TEST_F(StockSearchTest, ComplementaryMembersArriveWithTheClientsLetterForms) {
    // The client sends members after its Turkish-letter substitution (Ş as Þ, İ as Ý) and
    // with inner quotes doubled.
    server.execute(
        QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, KOD_1, KOD_2, SATIS_FIAT1) "
                       "VALUES ('ŞİM-01', 'ŞİMŞEK TAKIM', 'ALTIRA', 'FRN', 'FRN01', 10), "
                       "('O''K-02', 'O''K PARÇA', 'ALTIRA', 'FRN', 'FRN01', 10), "
                       "('ŞİM-03', 'ŞİMŞEK YEDEK', 'ALTIRA', 'FRN', 'FRN01', 10)"));
    Criteria k;
    // The first member reads ŞİM-01 once its letters are turned back, and the second is O'K-02
    // with its quote doubled. The list keeps the blank before the parenthesis, as in the other
    // complementary cases.
    k.tamamlayici = QStringLiteral(" ('ÞÝM-01','O''K-02')");
    // The result is sorted by code, so O'K-02 comes before ŞİM-01 although the list names it
    // second. ŞİM-03 was not asked for and must stay out.
    EXPECT_EQ(codes(search(c, k)), QStringList({QStringLiteral("O'K-02"), QStringLiteral("ŞİM-01")}));
    // A member written with the real Turkish letters has to work as well, so turning letters back
    // must leave these unchanged.
    k.tamamlayici = QStringLiteral(" ('ŞİM-03')");
    EXPECT_EQ(codes(search(c, k)), QStringList({QStringLiteral("ŞİM-03")}));
}

TEST_F(StockSearchTest, DemoDealerShowsEveryPurchaseAndBasketMarker) {
    Criteria k;
    // A single blank as state selects every stock, so the markers are gathered over the whole
    // catalogue for the preset customer 120.001.
    k.stokdurum = " ";
    const DataSet d = search(c, k);
    QSet<QString> markers;
    for (int r = 0; r < d.rowCount(); ++r) markers.insert(d.text(r, "STOKICON"));
    // Comparing the sets demands that all eight markers occur in the demo data and that no other
    // value does.
    EXPECT_EQ(markers, QSet<QString>({"0", "1", "2", "3", "12", "13", "23", "123"}));
}

TEST_F(StockSearchTest, SearchIsLoggedAsTheClientWritesIt) {
    // The values are bound, so the quote in O'NEIL goes in without doubling and must come back
    // unchanged. ARAMA_ID and ZAMANI are not supplied, which leaves them for the database to fill.
    server.execute(
        "INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)\n"
        "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)",
        {{"KULLID", "120.001"},
         {"TERMINALNO", 2},
         {"KISIT1", QStringLiteral("[Hızlı Arama]->{FREN} [Tedarikçi]->{O'NEIL} ")},
         {"SONUC", 63},
         {"AKTIFSURE", 12.5}});
    const DataSet d = c.query("SELECT * FROM TB_ARAMA");
    // The log must hold just this row, so it has to start out empty, without entries from the demo
    // data.
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(d.text(0, "KULLID"), "120.001");
    EXPECT_EQ(d.integer(0, "TERMINALNO"), 2);
    EXPECT_EQ(d.text(0, "KISIT1"), QStringLiteral("[Hızlı Arama]->{FREN} [Tedarikçi]->{O'NEIL} "));
    EXPECT_EQ(d.integer(0, "SONUC"), 63);
    EXPECT_DOUBLE_EQ(d.real(0, "AKTIFSURE"), 12.5);
    // Shows that the database gave the row a number of its own.
    EXPECT_GT(d.integer(0, "ARAMA_ID"), 0);
    // The time is compared with the test's own clock and has to fall within a minute of it. qAbs
    // accepts a difference in either direction.
    EXPECT_LE(qAbs(d.dateTime(0, "ZAMANI").secsTo(QDateTime::currentDateTime())), 60);
}

}  // namespace

// What the quick text finds, worked out the slow way: every active stock's search forms
// read in code order and searched for the folded text (its codes without separators) or for
// each of its words, with the stock state of the criteria. Every kind of text must give
// exactly these rows in this order, whether an index can serve it or not.
TEST_F(StockSearchTest, QuickTextsFindWhatASubstringScanOfTheSearchFormsFinds) {
    server.execute(QStringLiteral(
        "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, KOD_1, KOD_2, SATIS_FIAT1) VALUES "
        "('ZZT''01', 'O''NEIL %50 İNDİRİMLİ_SET Q7', 'Q_1', 'ALTIRA', 'FRN', 'FRN01', 100)"));
    const DataSet forms = c.query(QStringLiteral(
        "SELECT s.STOK_KODU, a.ARAMA_KOD, a.ARAMA_METIN, "
        "       CASE WHEN s.STOK_BAKIYE > s.ASGARI_STOK THEN '1VAR' WHEN s.STOK_BAKIYE > 0 THEN '2KRT' "
        "            ELSE s.TEDARIK_DURUM END AS durum "
        "FROM TB_STOKSABIT s JOIN TB_STOKARAMA a ON a.rowid = s.rowid WHERE s.AKTIF = 1 ORDER BY s.STOK_KODU"));
    auto scan = [&](const QString& typed, const QString& durum) {
        QString plain = typed;
        for (QChar& ch : plain)
            if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) ch = QLatin1Char(' ');
        const QString metin = c.query(QStringLiteral("SELECT af_EngChange(trim(:T), '')"), {{"T", plain}}).text(0, 0);
        QString kod = metin;
        kod.remove(QRegularExpression(QStringLiteral("[-. /|]")));
        const QStringList words = metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList out;
        for (int r = 0; r < forms.rowCount(); ++r) {
            if (!durum.isEmpty() && forms.text(r, 3) != durum) continue;
            bool words_ = true;
            for (const QString& w : words) words_ = words_ && forms.text(r, 2).contains(w);
            if ((!kod.isEmpty() && forms.text(r, 1).contains(kod)) || words_) out.append(forms.text(r, 0));
        }
        return out;
    };
    const QChar nul(0);
    const QString texts[] = {
        // served by the trigram index
        "FREN",
        "BALATA CLIO",
        "fren diski",
        "ANTIFRIZ 3 LT",
        "ALT-1",
        "54.301",
        // short words and short codes
        "Q7",
        "3 LT",
        "LT",
        "3",
        "H4",
        "5W",
        "W-30",
        "A",
        "Q 7",
        "7 Q",
        // Turkish letters
        QStringLiteral("ŞANZIMAN"),
        QStringLiteral("körüğü"),
        QStringLiteral("İ"),
        QStringLiteral("Ö"),
        QStringLiteral("ç"),
        // quotes, wildcards, separators and control characters
        "'",
        "O'NEIL",
        "\"",
        "%",
        "%5",
        "_",
        "Q_1",
        "-",
        ".",
        "/",
        " - ",
        "|",
        QStringLiteral("Q") + nul + QStringLiteral("7"),
        QStringLiteral("3\tLT"),
    };
    for (const QString& t : texts) {
        for (const QString& durum : {QString(), QStringLiteral("S1"), QStringLiteral("S5")}) {
            SCOPED_TRACE((t + " / " + durum).toUtf8().toHex().toStdString());
            const QString kodu = durum == "S1" ? "1VAR" : durum == "S5" ? "5YOK" : QString();
            const QStringList want = scan(t, kodu);
            for (const char* procedure : {"ap_Liste", "ap_ListeNew"}) {
                Criteria k;
                k.metin = t;
                k.stokdurum = durum;
                const QStringList got = codes(search(c, k, QString::fromLatin1(procedure)));
                EXPECT_TRUE(got == want) << procedure << " " << t.toStdString() << " " << durum.toStdString() << ": "
                                         << got.size() << " rows against " << want.size();
                // Read a window at a time, as the grid reads it.
                const PositionalExec exec = call(k, QString::fromLatin1(procedure));
                const std::unique_ptr<RowSource> cursor = c.openCursor(exec.sql(), exec.params());
                DataSet windows;
                while (!cursor->atEnd()) cursor->fetch(windows, 50);
                EXPECT_TRUE(codes(windows) == want) << procedure << " in windows: " << windows.rowCount();
                EXPECT_EQ(cursor->rowCount(), want.size());
            }
        }
    }
    // The short-text index follows a changed name and a removed stock.
    server.execute(QStringLiteral("UPDATE TB_STOKSABIT SET STOK_ADI = 'YENİ AD J9' WHERE STOK_KODU = 'ZZT''01'"));
    Criteria k;
    k.metin = "J9";
    EXPECT_EQ(codes(search(c, k)), QStringList{"ZZT'01"});
    k.metin = "_S";
    EXPECT_FALSE(codes(search(c, k)).contains("ZZT'01"));
    server.execute(QStringLiteral("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = 'ZZT''01'"));
    k.metin = "J9";
    EXPECT_TRUE(codes(search(c, k)).isEmpty());
}

// Read in windows smaller than the result, the search gives the rows the whole read gives,
// in the same order and with the same values, and its count is theirs: also with a stock
// state, which is decided among the keys, and for the catalogue view.
TEST_F(StockSearchTest, WindowsOfTheResultAddUpToTheWholeResultAndItsCount) {
    struct Case {
        const char* metin;
        const char* stokdurum;
        const char* procedure;
        const char* marka = "";
    };
    // Broad texts and a stock state alone walk the stocks (and sort the keys after a stretch
    // that found too few: a supplier beside the text); a supplier, a text with few candidates
    // sort their keys.
    for (const Case t : {Case{"FREN", "", "ap_Liste"}, Case{"FREN", "S1", "ap_Liste"},
                         Case{"FREN", "S5", "ap_ListeNew"}, Case{"", "S2", "ap_Liste"}, Case{"Q7", "", "ap_Liste"},
                         Case{"XQXQX", "", "ap_Liste"}, Case{"", "", "ap_Liste", "ALTIRA"},
                         Case{"", "S1", "ap_ListeNew", "BORVEK"}, Case{"FREN", "S2", "ap_Liste", "ALTIRA"}}) {
        SCOPED_TRACE(std::string(t.metin) + " " + t.stokdurum + " " + t.procedure + " " + t.marka);
        Criteria k;
        k.marka = QString::fromUtf8(t.marka);
        k.metin = QString::fromUtf8(t.metin);
        k.stokdurum = QString::fromLatin1(t.stokdurum);
        const QString procedure = QString::fromLatin1(t.procedure);
        const DataSet whole = search(c, k, procedure);
        const PositionalExec exec = call(k, procedure);
        const std::unique_ptr<RowSource> cursor = c.openCursor(exec.sql(), exec.params());
        DataSet windows;
        int fetches = 0;
        while (!cursor->atEnd()) {
            const int got = cursor->fetch(windows, 7);
            EXPECT_LE(got, 7);
            ++fetches;
            if (fetches == 2) {
                EXPECT_EQ(cursor->rowCount(), whole.rowCount());  // asked for in the middle
            }
        }
        EXPECT_EQ(cursor->rowCount(), whole.rowCount());
        EXPECT_EQ(windows.columns(), whole.columns());
        ASSERT_EQ(windows.rowCount(), whole.rowCount());
        for (int r = 0; r < whole.rowCount(); ++r)
            for (int col = 0; col < whole.columnCount(); ++col)
                ASSERT_EQ(windows.value(r, col), whole.value(r, col))
                    << r << " " << whole.columnName(col).toStdString();
        if (whole.rowCount() > 7) {
            EXPECT_GT(fetches, 1);
        }
        if (!k.stokdurum.isEmpty()) {
            const QString durum = k.stokdurum == "S1" ? "1VAR" : k.stokdurum == "S2" ? "2KRT" : "5YOK";
            for (int r = 0; r < windows.rowCount(); ++r) EXPECT_EQ(windows.text(r, "stok_durum"), durum);
        }
    }
    // The keys kept for a search's windows are its own: the same criteria searched again after
    // a change find the stock added, in the rows and in the count.
    auto read = [&](const Criteria& k) {
        const PositionalExec exec = call(k, QStringLiteral("ap_Liste"));
        const std::unique_ptr<RowSource> cursor = c.openCursor(exec.sql(), exec.params());
        DataSet rows;
        cursor->fetch(rows, 5);
        const int count = cursor->rowCount();
        while (!cursor->atEnd()) cursor->fetch(rows, 5);
        return std::make_pair(codes(rows), count);
    };
    Criteria altira;
    altira.marka = QStringLiteral("ALTIRA");
    const auto before = read(altira);
    server.execute(
        QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, KOD_1, KOD_2, SATIS_FIAT1) VALUES "
                       "('ALT-000000', 'YENİ PARÇA', 'ALTIRA', 'FRN', 'FRN01', 100)"));
    const auto after = read(altira);
    EXPECT_EQ(after.second, before.second + 1);
    EXPECT_EQ(after.first.size(), before.first.size() + 1);
    EXPECT_EQ(after.first.value(0), "ALT-000000");
}
