#include "lookup/RehberKatalog.h"

#include <gtest/gtest.h>

using namespace lookup;

namespace {

struct Case {
    const char* name;
    TRehberListType kind;
    QStringList filters;  // by column, in creation order
    QString kisit;
    QString sql;
    db::Params params;
    db::Params kisitParams = {};  // values the restriction names
};

// The statements each kind sends, written out by hand from the catalogue's sources.
QList<Case> cases() {
    return {
        {"every filter empty lists the source with the restriction, its value bound, and the sort",
         rbPlsAcikSepet, {}, rehberKisitPlasiyer("120.001").items.join(""),
         "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR from vw_pls_aciksepet"
         " where 1=1\nand plasiyer_kodu=:KISIT_PLASIYER ORDER BY cari_kodu",
         {{"KISIT_PLASIYER", QString("120.001")}}, rehberKisitPlasiyer("120.001").params},
        {"blank filters and no restriction", rbTumAcikSepet, {"", "", ""}, "",
         "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR from vw_pls_aciksepet"
         " where 1=1 ORDER BY cari_kodu",
         {}},
        {"Turkish letters are converted inside the percent signs", rbCari, {"", "DİŞLİ"},
         " AND PLASIYER_KODU='P01'",
         "select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu from VW_CARIBAKIYE"
         " where 1=1\n and dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange(:F2,'')"
         "\n AND PLASIYER_KODU='P01' ORDER BY cari_kod",
         {{"F2", QString("%DÝÞLÝ%")}}},
        {"a quote stays in the value and out of the text; no sort for brands", rbMarka,
         {"O'NEIL"}, "",
         "select MARKA from VW_MARKA where 1=1\n"
         " and dbo.af_EngChange(MARKA,'') LIKE dbo.af_EngChange(:F1,'')",
         {{"F1", QString("%O'NEIL%")}}},
        {"typed wildcards stay; filled fields in creation order", rbMuadil,
         {"50%_A", "", "", "", "", "ı"}, "",
         "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP from vw_liste where 1=1\n"
         " and dbo.af_EngChange(stok_kodu,'') LIKE dbo.af_EngChange(:F1,'')\n"
         " and dbo.af_EngChange(MUADIL_GRUP,'') LIKE dbo.af_EngChange(:F6,'') ORDER BY MUADIL_GRUP",
         {{"F1", QString("%50%_A%")}, {"F6", QString("%ý%")}}},
        {"same-account restriction after the filter", rbMusteri, {"", "ŞAHİN"},
         rehberKisitAyniCari("G01"),
         "select cari_kod,cari_isim,KOSUL_KODU from VW_CARI where 1=1\n"
         " and dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange(:F2,'')\n"
         "AND AYNICARI <> '' AND AYNICARI =N'G01' ORDER BY cari_kod",
         {{"F2", QString("%ÞAHÝN%")}}},
        {"a typed bracket is a literal on SQL Server too; wildcards stay", rbCari, {"[ACİL]%_"},
         "",
         "select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu from VW_CARIBAKIYE"
         " where 1=1\n and dbo.af_EngChange(cari_kod,'') LIKE dbo.af_EngChange(:F1,'') ORDER BY cari_kod",
         {{"F1", QString("%[[]ACÝL]%_%")}}},
        {"descending date sort", rbMusteriSiparis, {"", "", "", "2024"}, "",
         "select FATIRS_NO,CARI_KOD,CARI_ISIM,TARIH from VW_MUSTERI_SIPARIS where 1=1\n"
         " and dbo.af_EngChange(TARIH,'') LIKE dbo.af_EngChange(:F4,'') ORDER BY TARIH DESC",
         {{"F4", QString("%2024%")}}},
        {"upper-case fixed condition", rbTamamlayici, {"", "fren"}, "",
         "select TAMAMLAYICI_ID,ACIKLAMA from TB_TAMAMLAYICI_URUN WHERE 1=1\n"
         " and dbo.af_EngChange(ACIKLAMA,'') LIKE dbo.af_EngChange(:F2,'') ORDER BY TAMAMLAYICI_ID",
         {{"F2", QString("%fren%")}}},
        {"open baskets of all customers", rbMusteriAcikSepet, {}, "",
         "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KAYITTARIH,KALEMADET,TUTAR from"
         " vw_musteri_aciksepet where 1=1 ORDER BY cari_kodu",
         {}},
        {"stock", rbStok, {}, "",
         "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2 from vw_liste where 1=1 ORDER BY stok_kodu",
         {}},
        {"waiting orders", rbBekleyenSip, {}, "",
         "select sipno,cari_kod,cari_isim,Tarih from VW_SIPARIS_TESLIM where 1=1 ORDER BY TARIH DESC",
         {}},
    };
}

TEST(RehberSorgu, ComposesTheStatementOfEachCase) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const TRehberTanim& t = rehberTanim(c.kind);
        const RehberSorgu s = rehberSorgu(t.tableName, t.columns, c.filters, c.kisit, t.sortField, c.kisitParams);
        EXPECT_EQ(s.sql, c.sql);
        ASSERT_EQ(s.params.size(), c.params.size());
        for (qsizetype i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(s.params.nameAt(i), c.params.nameAt(i));
            EXPECT_EQ(s.params.valueAt(i), c.params.valueAt(i));
        }
    }
}

TEST(RehberSorgu, RestrictionsQuoteOrBindTheUserValue) {
    EXPECT_EQ(rehberKisitAyniCari("G'01Ş"), "AND AYNICARI <> '' AND AYNICARI =N'G''01Ş'");
    const RehberKisit plasiyer = rehberKisitPlasiyer("P'01' OR 1=1 --");
    EXPECT_EQ(plasiyer.items, QStringList{"and plasiyer_kodu=:KISIT_PLASIYER"});
    ASSERT_EQ(plasiyer.params.size(), 1);
    EXPECT_EQ(plasiyer.params.value("KISIT_PLASIYER"), QVariant("P'01' OR 1=1 --"));
}

}  // namespace
