#include "ScriptedConnection.h"
#include "core/session/TProgramUser.h"
#include "stock/SearchCriteria.h"
#include "stock/SearchQueries.h"

#include <gtest/gtest.h>

using stock::SearchCriteria;

namespace {

// An ordinary customer, marked by "H". User code and customer code are equal here, so tests that
// must tell the two apart use the representative instead.
core::TProgramUser customer() {
    core::TProgramUser u;
    u.KullaniciKodu = "120.001";
    u.CariKodu = "120.001";
    u.Plasiyermi = "H";
    u.TerninalNo = 2;
    return u;
}

// The representative's own code P01 differs from the customer code 120.005. That shows which one
// was used: the list call sends the customer code, while the log row carries P01.
core::TProgramUser representative() {
    core::TProgramUser u;
    u.KullaniciKodu = "P01";
    u.PlasiyerKodu = "P01";
    u.CariKodu = "120.005";
    u.Plasiyermi = "E";
    return u;
}

// Reads the names by index, so the result shows the order the parameters are held in and not just
// which ones exist.
QStringList names(const db::Params& p) {
    QStringList out;
    for (qsizetype i = 0; i < p.size(); ++i) out << p.nameAt(i);
    return out;
}

}  // namespace

TEST(ListeCall, SendsTheFourteenParametersInOrderWithEmptyTextsNotNull) {
    SearchCriteria c;
    c.hizli = "FILTRE";
    c.kmp = true;
    const db::PositionalExec call = stock::listeCall("ap_Liste", c, representative(), "tarvin");
    // The statement passes its arguments by place and gives the procedure no parameter names, so
    // moving one placeholder would silently feed a value to the wrong parameter.
    EXPECT_EQ(call.sql(),
              "EXEC ap_Liste :METIN, :MARKA, :CARIKOD, :ANAGRUP, :ALTGRUP1, :ALTGRUP2, :ARACMARKA, "
              ":ARACMODEL, :MUADIL, :TAMAMLAYICI, :STOKDURUM, :KMP, :YENI, :ISPLASIYER");
    EXPECT_EQ(names(call.params()),
              QStringList({"METIN", "MARKA", "CARIKOD", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL",
                           "MUADIL", "TAMAMLAYICI", "STOKDURUM", "KMP", "YENI", "ISPLASIYER"}));
    const db::Params& p = call.params();
    EXPECT_EQ(p.value("METIN"), QVariant("FILTRE"));
    EXPECT_EQ(p.value("CARIKOD"), QVariant("120.005"));
    for (const char* empty :
         {"MARKA", "ANAGRUP", "ALTGRUP1", "ALTGRUP2", "ARACMARKA", "ARACMODEL", "MUADIL", "TAMAMLAYICI", "STOKDURUM"}) {
        SCOPED_TRACE(empty);
        // A null variant also converts to an empty string, so the text check below could not tell
        // the two apart without this one.
        EXPECT_FALSE(p.value(empty).isNull());
        EXPECT_EQ(p.value(empty).toString(), "");
    }
    EXPECT_EQ(p.value("KMP"), QVariant(true));
    EXPECT_EQ(p.value("YENI"), QVariant(false));
    EXPECT_EQ(p.value("ISPLASIYER"), QVariant(true));
    // ISPLASIYER follows the user and not the criteria: the same criteria sent for a customer
    // carry false.
    EXPECT_EQ(stock::listeCall("ap_ListeNew", c, customer(), "tarvin").params().value("ISPLASIYER"), QVariant(false));
}

TEST(ListeCall, StockStateSendsTheSelectedValueAndTheBlankItemAsABlank) {
    SearchCriteria c;
    // A selection holds the index, the value and the shown text. The blank item's value is a
    // single space, which has to reach the server untrimmed.
    c.durum = {0, " ", ""};
    EXPECT_EQ(stock::listeCall("ap_Liste", c, customer(), "tarvin").params().value("STOKDURUM"), QVariant(" "));
    // The value S3 is sent, neither the index 3 nor the Turkish text.
    c.durum = {3, "S3", "Tedarik Sürecinde"};
    EXPECT_EQ(stock::listeCall("ap_Liste", c, customer(), "tarvin").params().value("STOKDURUM"), QVariant("S3"));
}

// One row of the group mapping: the edition, the criteria and the three values that must reach the
// group parameters.
struct GroupCase {
    const char* company;
    SearchCriteria criteria;
    const char* anaGrup;
    const char* altGrup1;
    const char* altGrup2;
};

class GroupValuesTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupValuesTest, MapsTheGroupsForTheEdition) {
    const GroupCase& t = GetParam();
    // The edition name is passed in as an argument, so a case needs no settings object and cannot
    // affect the next one.
    const stock::GroupValues g = stock::groupValues(t.criteria, t.company);
    EXPECT_EQ(g.anaGrup, t.anaGrup);
    EXPECT_EQ(g.altGrup1, t.altGrup1);
    EXPECT_EQ(g.altGrup2, t.altGrup2);
}

// Builds the three group selections. An index of -1 keeps its value filled in, so a case can show
// that the index decides whether anything is sent: alt1 with -1 and "0105" sends nothing.
SearchCriteria groups(int anaIndex, const char* ana, int alt1Index, const char* alt1, int alt2Index, const char* alt2) {
    SearchCriteria c;
    c.ana = {anaIndex, ana, QString(ana) + " Açıklama"};
    c.alt1 = {alt1Index, alt1, "Alt"};
    c.alt2 = {alt2Index, alt2, "Alt 2"};
    return c;
}

// Takes the criteria by value and returns the changed copy, which lets a case wrap it around
// groups() in one expression.
SearchCriteria withEditionFields(SearchCriteria c, bool ldYedek, const char* grup, const char* orjinal) {
    c.ldYedek = ldYedek;
    c.grupKodu = grup;
    c.orjinalKodu = orjinal;
    return c;
}

// A chosen main group 01 goes out as the prefix pattern 01%. For Dorvik the spare check box puts E
// in both sub groups, even with G as the group code. For Ostra the original code takes the main
// group's place and the group code that of the first sub group, giving OK, GK and X1. For Pemrun
// with both codes blank, the chosen 01 and 0105 are not sent at all.
INSTANTIATE_TEST_SUITE_P(
    Editions, GroupValuesTest,
    ::testing::Values(
        GroupCase{"tarvin", groups(2, "01", 1, "0105", 0, "X1"), "01%", "0105", "X1"},
        // The blank design item of the main group and "nothing selected" send nothing.
        GroupCase{"tarvin", groups(0, " ", -1, "0105", -1, "X1"), "", "", ""},
        GroupCase{"tarvin", withEditionFields(groups(2, "01", 1, "0105", 0, "X1"), true, "G", "O"), "01%", "0105",
                  "X1"},
        GroupCase{"Dorvik", withEditionFields(groups(2, "01", 1, "0105", 0, "X1"), true, "G", ""), "01%", "E", "E"},
        GroupCase{"Dorvik", withEditionFields(groups(2, "01", 1, "0105", 0, "X1"), false, "", ""), "01%", "0105", "X1"},
        GroupCase{"Ostra", withEditionFields(groups(2, "01", 1, "0105", 0, "X1"), true, "GK", "OK"), "OK", "GK", "X1"},
        GroupCase{"Pemrun", withEditionFields(groups(2, "01", 1, "0105", -1, "X1"), false, "", ""), "", "", ""},
        // The comparison is exact.
        GroupCase{"ostra", withEditionFields(groups(2, "01", 1, "0105", 0, "X1"), false, "GK", "OK"), "01%", "0105",
                  "X1"}));

// A case changes criteria that are otherwise at their defaults, so it shows whether that one
// criterion is enough by itself.
struct CriterionCase {
    const char* name;
    std::function<void(SearchCriteria&)> set;
    bool present;
};

class VrtkontrolTest : public ::testing::TestWithParam<CriterionCase> {};

TEST_P(VrtkontrolTest, CountsEveryCriterion) {
    SearchCriteria c;
    GetParam().set(c);
    // The name is added to the failure text, because the function in the case cannot be printed in
    // a useful way.
    EXPECT_EQ(stock::vrtkontrol(c), GetParam().present) << GetParam().name;
}

// The sub groups count as criteria at index 0 already, unlike the main group, whose index 0 is the
// blank item.
INSTANTIATE_TEST_SUITE_P(
    Criteria, VrtkontrolTest,
    ::testing::Values(CriterionCase{"nothing", [](SearchCriteria&) {}, false},
                      CriterionCase{"quick text", [](SearchCriteria& c) { c.hizli = "X"; }, true},
                      CriterionCase{"main group text",
                                    [](SearchCriteria& c) {
                                        c.ana = {2, "01", "Fren"};
                                    },
                                    true},
                      CriterionCase{"blank main group item",
                                    [](SearchCriteria& c) {
                                        // A space as the value at index 0 does not count for the
                                        // main group, so choosing the blank item is the same as
                                        // choosing nothing.
                                        c.ana = {0, " ", ""};
                                    },
                                    false},
                      CriterionCase{"sub group 1",
                                    [](SearchCriteria& c) {
                                        c.alt1 = {0, "0105", "Balata"};
                                    },
                                    true},
                      CriterionCase{"sub group 2",
                                    [](SearchCriteria& c) {
                                        c.alt2 = {0, "X", "Dip"};
                                    },
                                    true},
                      CriterionCase{"supplier", [](SearchCriteria& c) { c.marka = "ABC"; }, true},
                      CriterionCase{"model", [](SearchCriteria& c) { c.aracModel = "Doblo"; }, true},
                      CriterionCase{"vehicle make", [](SearchCriteria& c) { c.aracMarka = "FIAT"; }, true},
                      CriterionCase{"group code", [](SearchCriteria& c) { c.grupKodu = "E"; }, true},
                      CriterionCase{"original code", [](SearchCriteria& c) { c.orjinalKodu = "1"; }, true},
                      CriterionCase{"equivalence code", [](SearchCriteria& c) { c.muadil = "M1"; }, true},
                      CriterionCase{"complements", [](SearchCriteria& c) { c.tamamlayici = "'A','B'"; }, true},
                      CriterionCase{"blank stock state item",
                                    [](SearchCriteria& c) {
                                        // Here the blank item does count, unlike the one of the
                                        // main group: a search by this item alone is accepted.
                                        c.durum = {0, " ", ""};
                                    },
                                    true},
                      CriterionCase{"campaign", [](SearchCriteria& c) { c.kmp = true; }, true},
                      CriterionCase{"new", [](SearchCriteria& c) { c.yeni = true; }, true},
                      CriterionCase{"spare check box", [](SearchCriteria& c) { c.ldYedek = true; }, true}));

TEST(TypedText, DropsControlCharactersAndPartsWordsAtLineBreaks) {
    const QChar nul(0);
    const struct {
        QString typed;
        QString text;
    } cases[] = {
        {QStringLiteral("FREN DİSKİ"), QStringLiteral("FREN DİSKİ")},
        {QStringLiteral("FREN") + nul + QStringLiteral("DİSKİ"), QStringLiteral("FRENDİSKİ")},
        {nul, QStringLiteral("")},
        {QStringLiteral("FREN\tDİSKİ\r\n"), QStringLiteral("FREN DİSKİ  ")},
        {QStringLiteral("\x1b[2JALT\x7f-123\u0085"), QStringLiteral("[2JALT-123 ")},
        // Quotes and operators are left to the server, which searches them as letters.
        {QStringLiteral("\"O'NEIL\" AND %_*"), QStringLiteral("\"O'NEIL\" AND %_*")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toUtf8().toHex().toStdString());
        EXPECT_EQ(stock::typedText(c.typed), c.text);
    }
}

TEST(CriteriaSummary, ListsTheCriteriaInTheLogOrder) {
    SearchCriteria c;
    c.hizli = "FILTRE";
    c.marka = "ABC";
    // Every entry ends with a space, the last one included, and the comparison is exact, so
    // trimming the summary would break it.
    EXPECT_EQ(stock::criteriaSummary(c), "[Hızlı Arama]->{FILTRE} [Tedarikçi]->{ABC} ");

    // The fields are filled in an order that differs from the expected text, so the order can only
    // come from the summary function.
    SearchCriteria all;
    all.grupKodu = "G";
    all.orjinalKodu = "O";
    all.muadil = "M";
    all.yeni = true;
    all.kmp = true;
    // Selections are logged by their shown text: Alt İki appears in the summary and the value A2
    // does not. Flags are logged as x.
    all.alt2 = {1, "A2", "Alt İki"};
    all.alt1 = {1, "A1", "Alt Bir"};
    all.ana = {1, "01", "Fren"};
    all.marka = "ABC";
    all.durum = {2, "S2", "Kritik"};
    all.aracModel = "Doblo";
    all.aracMarka = "FIAT";
    all.hizli = "X";
    EXPECT_EQ(stock::criteriaSummary(all),
              "[Hızlı Arama]->{X} [Araç Marka]->{FIAT} [Araç Model]->{Doblo} [Stok Durumu]->{Kritik} "
              "[Tedarikçi]->{ABC} [Ana Ürün Grubu]->{Fren} [Alt Ürün Grubu 1]->{Alt Bir} "
              "[Alt Ürün Grubu 2]->{Alt İki} [Kampanya]->{x} [Yeni]->{x} [Muadil]->{M} [Orjinal Kodu]->{O} "
              "[Grup Kodu]->{G} ");
}

TEST(CriteriaSummary, LeavesOutTheBlankStockStateItem) {
    SearchCriteria c;
    // The blank item passes vrtkontrol as a criterion and even has a text here, yet it adds no
    // entry to the summary.
    c.durum = {0, " ", "Boş"};
    EXPECT_EQ(stock::criteriaSummary(c), "");
}

// The message is put together from four criteria in a fixed order: supplier, campaign, new, quick
// text. Each part brings its own spaces, so the double spaces and the one at the end belong to the
// expected text.
struct NotFoundCase {
    const char* marka;
    bool kmp;
    bool yeni;
    const char* hizli;
    const char* message;
};

class NotFoundTest : public ::testing::TestWithParam<NotFoundCase> {};

TEST_P(NotFoundTest, NamesWhatWasSearched) {
    const NotFoundCase& t = GetParam();
    SearchCriteria c;
    c.marka = t.marka;
    c.kmp = t.kmp;
    c.yeni = t.yeni;
    c.hizli = t.hizli;
    c.aracMarka = "FIAT";  // never named
    EXPECT_EQ(stock::notFoundMessage(c), QString::fromUtf8(t.message));
}

// The last case sets none of the four named parts. The message is then empty although a vehicle
// make is set, and the page relies on that to show no message box.
INSTANTIATE_TEST_SUITE_P(Messages, NotFoundTest,
                         ::testing::Values(NotFoundCase{"", true, false, "", " Kampanyalı  ürün bulunamadı.. "},
                                           NotFoundCase{"ABC", false, false, "X",
                                                        "ABC Markalı  X aramalı  ürün bulunamadı.. "},
                                           NotFoundCase{"", false, true, "", " Yeni  ürün bulunamadı.. "},
                                           NotFoundCase{"ABC", true, true, "X",
                                                        "ABC Markalı  Kampanyalı  Yeni  X aramalı  ürün bulunamadı.. "},
                                           NotFoundCase{"", false, false, "", ""}));

TEST(SearchHistory, KeepsTheLast21AndWalksBackFromTheNewestWrapping) {
    stock::SearchHistory h;
    auto search = [](int i) {
        stock::TArama a;
        a.Hizli = QString("S%1").arg(i);
        return a;
    };
    // One save more than the history can hold, which pushes out the oldest entry, S1.
    for (int i = 1; i <= 22; ++i) h.save(search(i));
    h.resetCursor();
    EXPECT_EQ(h.stepBack().Hizli, "S22");  // the search just made
    EXPECT_EQ(h.stepBack().Hizli, "S21");
    // Two steps have returned S22 and S21. These 18 pass over S20 down to S3, so the next step
    // reaches S2, and the one after it starts again at the newest.
    for (int i = 0; i < 18; ++i) h.stepBack();
    EXPECT_EQ(h.cursor(), 1);
    EXPECT_EQ(h.stepBack().Hizli, "S2");  // the oldest kept: S1 dropped out
    EXPECT_EQ(h.stepBack().Hizli, "S22");
}

TEST(SearchHistory, UnwrittenSlotsAreEmpty) {
    stock::SearchHistory h;
    stock::TArama a;
    a.Hizli = "X";
    a.StokDurumu = 3;
    a.GrupKodu = "E";
    h.save(a);
    // No resetCursor is needed here: in a new history the first step after a save already returns
    // the saved search.
    EXPECT_EQ(h.stepBack(), a);
    // Stepping does not skip slots that were never written; they come back as default entries.
    EXPECT_EQ(h.stepBack(), stock::TArama());
    // An empty entry holds -1, the index for nothing selected. A 0 would select the blank stock
    // state item, which counts as a criterion.
    EXPECT_EQ(h.stepBack().StokDurumu, -1);
}

TEST(SearchHistory, SavedSearchTakesTheFieldsOfTheCriteria) {
    SearchCriteria c;
    c.hizli = "H";
    c.kmp = true;
    c.durum = {4, "S4", "Sipariş İle"};
    c.marka = "ABC";
    c.aracMarka = "FIAT";
    c.aracModel = "Doblo";
    c.orjinalKodu = "O";
    c.grupKodu = "G";
    c.ana = {2, "01", "Fren"};  // not saved
    // The stock state is kept as its index 4, not as the value S4 or the text. The parentheses
    // around the braces stop the macro from splitting the list at its commas.
    EXPECT_EQ(stock::toTArama(c), (stock::TArama{"H", true, false, 4, "ABC", "FIAT", "Doblo", "O", "G"}));
}

TEST(SearchQueries, ListsAreReadFromTheirProcedures) {
    ScriptedConnection c;
    c.on("EXEC ap_Marka", makeDataSet({"MARKA"}, {{"ABC"}, {"XYZ"}}));
    c.on("EXEC ap_AracModel", makeDataSet({"ARAC_MODEL"}, {{"Doblo"}}));
    // With its trailing space this key cannot match a statement for ap_AltKategori2.
    c.on("EXEC ap_AltKategori ", makeDataSet({"ALT_KOD", "ACIKLAMA"}, {{"0105", "Balata"}}));
    EXPECT_EQ(stock::markaListesi(c), QStringList({"ABC", "XYZ"}));
    EXPECT_EQ(stock::aracModelListesi(c, "FIAT"), QStringList({"Doblo"}));
    EXPECT_EQ(stock::altKategoriListesi(c, "01%"), (QList<stock::CodedItem>{{"0105", "Balata"}}));
    // Stops the test if a call is missing, since the indexed reads below would run past the end of
    // the list.
    ASSERT_EQ(c.calls().size(), 3);
    EXPECT_EQ(c.calls()[1].sql, "EXEC ap_AracModel :MARKA");
    EXPECT_EQ(c.calls()[1].params.value("MARKA"), QVariant("FIAT"));
    EXPECT_EQ(c.calls()[2].sql, "EXEC ap_AltKategori :KOD");
    EXPECT_EQ(c.calls()[2].params.value("KOD"), QVariant("01%"));
}

TEST(SearchQueries, TheLogRowNamesTheRepresentativeOrTheCustomer) {
    // The log names the person who searched: the customer by the customer's own code, the
    // representative by P01 and not by the customer 120.005 being served.
    EXPECT_EQ(stock::aramaKullId(customer()), "120.001");
    EXPECT_EQ(stock::aramaKullId(representative()), "P01");

    ScriptedConnection c;
    c.on("INSERT INTO TB_ARAMA", 1);
    // The values follow the column order of the insert: user, terminal 3, summary, result count 7
    // and the duration 125.0.
    stock::aramaKaydet(c, {"P01", 3, "[Yeni]->{x} ", 7, 125.0});
    ASSERT_EQ(c.calls().size(), 1);
    // Only the two ends of the statement are compared, so whatever stands between the column list
    // and VALUES is left open.
    EXPECT_TRUE(c.calls()[0].sql.startsWith("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)"));
    EXPECT_TRUE(c.calls()[0].sql.endsWith("VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"));
    const db::Params& p = c.calls()[0].params;
    EXPECT_EQ(p.value("KULLID"), QVariant("P01"));
    EXPECT_EQ(p.value("TERMINALNO"), QVariant(3));
    EXPECT_EQ(p.value("KISIT1"), QVariant("[Yeni]->{x} "));
    EXPECT_EQ(p.value("SONUC"), QVariant(7));
    // An integer 125 would pass the value check below as well, so the stored type is checked
    // separately.
    EXPECT_EQ(p.value("AKTIFSURE").typeId(), QMetaType::Double);
    EXPECT_EQ(p.value("AKTIFSURE").toDouble(), 125.0);
}
