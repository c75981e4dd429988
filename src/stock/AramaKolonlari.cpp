#include "stock/AramaKolonlari.h"

#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/db/Connection.h"

#include <QHash>

namespace stock {

namespace {

// Starts the column hidden, so that it appears only once something shows it. Ids and field names
// are read as Latin-1 but captions and hints as UTF-8, because the latter carry Turkish letters;
// such a letter in an id would come out garbled and no longer match.
ui::GridColumn col(const char* id, const char* caption, const char* field, const QString& format = {},
                   Qt::Alignment alignment = {}, const char* hint = "") {
    ui::GridColumn c;
    c.id = QString::fromLatin1(id);
    c.caption = QString::fromUtf8(caption);
    c.field = QString::fromLatin1(field);
    c.displayFormat = format;
    c.alignment = alignment;
    c.headerHint = QString::fromUtf8(hint);
    c.visible = false;
    return c;
}

// Keeps the order and spelling of the list. The names are read as Latin-1, which suits the plain
// component and column names used here but not Turkish captions.
QStringList names(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* s : list) out << QString::fromLatin1(s);
    return out;
}

// The flags the grid reads, in the order it selects them.
const QStringList& gridFlagColumns() {
    // Holds the three header fields plus the 32 flags of kolonFlaglari. KolonAyar::fromRow reads
    // each of them by name, so a flag added to that table must be selected here too. The names go
    // into the SQL text as they stand, for tb_plasiyer as well as tb_carisabit, so both tables
    // need a column for each.
    static const QStringList columns = names({"kl_baslik",
                                              "kl_carpan",
                                              "kl_iskcarpan",
                                              "kl_resim",
                                              "kl_stok_kodu",
                                              "kl_stok_adi",
                                              "kl_marka",
                                              "kl_arac",
                                              "kl_TedarikciDurum",
                                              "kl_birim",
                                              "kl_min_siparisadet",
                                              "kl_stok_durumu",
                                              "kl_bakiye",
                                              "kl_liste_fiyati",
                                              "kl_ureticikodu",
                                              "kl_stoknot",
                                              "kl_isk1",
                                              "kl_isk2",
                                              "kl_isk3",
                                              "kl_isk4",
                                              "kl_isk5",
                                              "kl_isk6",
                                              "kl_isk7",
                                              "kl_net_maliyet",
                                              "kl_kdv_dahil_net_maliyet",
                                              "kl_sizin_fiyatiniz",
                                              "kl_isk_fiat",
                                              "kl_muadil",
                                              "kl_tamamlayici",
                                              "kl_kampanya_fiyati",
                                              "kl_rafkodu",
                                              "kl_kampanya",
                                              "kl_dovizfiat",
                                              "kl_doviztipi",
                                              "KL_KOLIADEDI"});
    return columns;
}

// The columns the settings dialog writes, in the order it sets them.
const QStringList& savedFlagColumns() {
    // Has the names of gridFlagColumns without kl_TedarikciDurum, 34 instead of 35, so a save
    // leaves that flag as the row has it. Apart from the three header fields, kolonAyarKaydet
    // writes whatever is listed here as an integer flag, with 0 when the KolonAyar holds no entry
    // for it.
    static const QStringList columns = names({"kl_baslik",
                                              "kl_carpan",
                                              "kl_iskcarpan",
                                              "kl_resim",
                                              "kl_stok_kodu",
                                              "kl_stok_adi",
                                              "kl_marka",
                                              "kl_arac",
                                              "kl_birim",
                                              "kl_min_siparisadet",
                                              "kl_stok_durumu",
                                              "kl_bakiye",
                                              "kl_liste_fiyati",
                                              "kl_kampanya_fiyati",
                                              "kl_isk1",
                                              "kl_isk2",
                                              "kl_isk3",
                                              "kl_isk4",
                                              "kl_isk5",
                                              "kl_isk6",
                                              "kl_isk7",
                                              "kl_ureticikodu",
                                              "kl_net_maliyet",
                                              "kl_kdv_dahil_net_maliyet",
                                              "kl_sizin_fiyatiniz",
                                              "kl_isk_fiat",
                                              "kl_muadil",
                                              "kl_tamamlayici",
                                              "kl_rafkodu",
                                              "kl_kampanya",
                                              "kl_dovizfiat",
                                              "kl_doviztipi",
                                              "kl_stoknot",
                                              "KL_KOLIADEDI"});
    return columns;
}

}  // namespace

// The ids are the keys by which the rest of the code finds a column: the widths below, captionOps,
// kolonFlaglari and GridMarkers::install repeat them as strings. Renaming one here without the
// others breaks the match without a compile error.
QList<ui::GridColumn> aramaKolonlari() {
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Captions of the stock status, balance and discount columns are starting texts, which the
    // operations from captionOps replace; gridValues does the same for grdAramaViewSizinFiat.
    // Columns that no flag names, such as grdAramaViewRenk1, get no show operation from the flag
    // table and stay hidden as far as it is concerned.
    QList<ui::GridColumn> c = {
        col("grdAramaViewResim", "", "IMG"),
        col("grdAramaViewstokkodu", "STOK KODU", "stok_kodu"),
        col("grdAramaViewStokAdi", "ÜRÜN ADI", "stok_adi"),
        col("grdAramaViewStokNot", "Not", "STOKNOT"),
        col("grdAramaViewUreticiKodu", "ORJİNAL KODU", "uretici_kodu"),
        col("grdAramaViewMarka", "TEDARİKÇİ", "Marka"),
        col("grdAramaViewAciklama", "AÇIKLAMA", "ACIKLAMA"),
        col("grdAramaViewAciklama1", "", "ACIKLAMA1"),
        col("grdAramaViewAciklama2", "", "ACIKLAMA2"),
        col("grdAramaViewStokIcon", "Alım / Sepet", "STOKICON"),
        col("grdAramaViewArac", "ARAÇ", "arac_marka"),
        col("grdAramaViewmuadil", "MUADİL", "muadil", {}, {}, "Muadillerin gelmesi için çif tıklayınız.."),
        col("grdAramaViewtamamlayici", "T", "tamamlayici", {}, {}, "Tamamlayıcı Ürün"),
        col("grdAramaViewKampanyaAciklama", "KMP", "KMP_ACIKLAMA"),
        col("grdAramaViewBirim", "BİRİM", "olcu_br1", {}, centre),
        col("grdAramaViewMinSipAdet", "MİN. SİP. ADET", "br1_payda", kIntegerFormat),
        col("grdAramaViewKoliAdet", "KOLİ ADET", "br2_payda", kIntegerFormat),
        col("grdAramaViewStokDurumu", "Stok ", "stok_durum"),
        col("grdAramaViewStokDurumu1", "2", "stok_durum1"),
        col("grdAramaViewStokDurumu2", "3", "stok_durum2"),
        col("grdAramaViewStokDurumu3", "4", ""),
        col("grdAramaViewFabrikaStok", "Fabrika Stok", "TSTOKDURUM"),
        col("grdAramaViewGiris", "GİRİŞ", "GIRISMIK", kIntegerFormat),
        col("grdAramaViewCikis", "ÇIKIŞ", "CIKISMIK", kIntegerFormat),
        col("grdAramaViewBakiye", "BAKIYE", "stok_bakiye", kIntegerFormat),
        col("grdAramaViewBakiye1", "DEPO", "stok_bakiye1", kIntegerFormat),
        col("grdAramaViewBakiye2", "DEPO 3", "stok_bakiye2", kIntegerFormat),
        col("grdAramaViewBakiye3", "", "stok_bakiye3", kIntegerFormat),
        col("grdAramaViewKampanya", "KMP", "KAMPANYA"),
        col("grdAramaViewDovizFiat", "DÖVİZ FİYATI", "DOV_FIAT", kAmountFormat),
        col("grdAramaViewDovizTipi", "DÖVİZ TİPİ", "DOVIZ_ACIKLAMA"),
        col("grdAramaViewListeFiyati", "LİSTE FİYATI", "LISTE_FIAT", kAmountFormat),
        col("grdAramaViewKampanyaFiyati", "KAMPANYA FIYATI", "", kAmountFormat),
        col("grdAramaViewPuan", "Puan", "STOKPUAN"),
        col("grdAramaViewPuanDeger", "Stok puan Değeri", "STOKPUANDEGER"),
        col("grdAramaViewIsk1", "İSK1 %", "oran1", kIntegerFormat),
        col("grdAramaViewIsk2", "İSK2 %", "oran2", kIntegerFormat),
        col("grdAramaViewIsk3", "İSK3 %", "oran3", kIntegerFormat),
        col("grdAramaViewIsk4", "İSK1 %", "oran4", kIntegerFormat),
        col("grdAramaViewIsk5", "KMP %", "ORAN5", kIntegerFormat),
        col("grdAramaViewIsk6", "İSK6 %", "ORAN6", kIntegerFormat),
        col("grdAramaViewIsk7", "", "ORAN7", kIntegerFormat),
        col("grdAramaViewNetMaliyet", "NET MALİYET", "netmaliyet", kTlFormat),
        col("grdAramaViewKDVDahilMaliyet", "KDV DAHİL NET MALİYET", "KDVNETMALIYET", kTlFormat),
        col("grdAramaViewSizinFiat", "SATIŞ FİYATINIZ", "sizin_fiat", kTlFormat),
        col("grdAramaViewIskFiat", "İsk. Fiyat", "ISKFIAT", kTlFormat),
        col("grdAramaViewRafKodu", "Raf Kodu", "raf_kodu", {}, left),
        col("grdAramaViewRenk1", "", "RENK1"),
        col("grdAramaViewRenk2", "", "RENK2"),
    };
    // Starting widths, so names and codes read in full; the user's own widths are kept
    // by the layout store over these.
    static const QHash<QString, int> widths = {
        {QStringLiteral("grdAramaViewResim"), 30},       {QStringLiteral("grdAramaViewstokkodu"), 115},
        {QStringLiteral("grdAramaViewStokAdi"), 280},    {QStringLiteral("grdAramaViewStokNot"), 40},
        {QStringLiteral("grdAramaViewUreticiKodu"), 125}, {QStringLiteral("grdAramaViewMarka"), 105},
        {QStringLiteral("grdAramaViewStokIcon"), 85},    {QStringLiteral("grdAramaViewArac"), 110},
        {QStringLiteral("grdAramaViewmuadil"), 65},      {QStringLiteral("grdAramaViewtamamlayici"), 36},
        {QStringLiteral("grdAramaViewBirim"), 65},
    };
    // Runs over the finished list by reference, so the changes land in the columns that are
    // returned.
    for (ui::GridColumn& column : c) {
        // No flag in kolonFlaglari names this column, so gridValues issues no operation for it.
        // Setting it visible here is what puts it on the screen.
        if (column.id == QLatin1String("grdAramaViewStokIcon")) column.visible = true;
        // A width already set wins over the table. For a column at 0, value() supplies the entry
        // or falls back to 0: grdAramaViewBirim gets 65, while grdAramaViewGiris has no entry and
        // remains at 0.
        if (column.width == 0) column.width = widths.value(column.id, 0);
    }
    return c;
}

// Yields 15 operations: four pairs for stock status and balance, then seven for the discounts. The
// status column and the balance column of one warehouse share a caption, so either can be shown in
// place of the other under the same heading.
ui::ColumnOps captionOps(const core::TProperties& s) {
    ui::ColumnOps ops;
    const QString durum[] = {s.StokDurumCaption, s.StokDurumCaption1, s.StokDurumCaption2, s.StokDurumCaption3};
    for (int i = 0; i < 4; ++i) {
        // The first warehouse has no number in its id. Position 0 gives grdAramaViewStokDurumu
        // with StokDurumCaption, and position 2 gives grdAramaViewStokDurumu2 with
        // StokDurumCaption2.
        const QString suffix = i == 0 ? QString() : QString::number(i);
        ops << ui::ColumnOp::caption(QStringLiteral("grdAramaViewStokDurumu") + suffix, durum[i])
            << ui::ColumnOp::caption(QStringLiteral("grdAramaViewBakiye") + suffix, durum[i]);
    }
    const QString isk[] = {s.IskKolon1, s.IskKolon2, s.IskKolon3, s.IskKolon4, s.IskKolon5, s.IskKolon6, s.IskKolon7};
    // The array counts from 0 and the ids from 1, hence the added 1: isk[3], which is IskKolon4,
    // goes to grdAramaViewIsk4. The order of the array therefore has to stay that of the column
    // numbers.
    for (int i = 0; i < 7; ++i) ops << ui::ColumnOp::caption(QStringLiteral("grdAramaViewIsk%1").arg(i + 1), isk[i]);
    return ops;
}

// Applies the same settings as captionOps under the names other screens use. Grid columns get
// operations, whereas the labels go into a map from label name to text.
OtherCaptions otherCaptions(const core::TProperties& s, bool plasiyer) {
    OtherCaptions out;
    const QString durum[] = {s.StokDurumCaption, s.StokDurumCaption1, s.StokDurumCaption2, s.StokDurumCaption3};
    for (int i = 0; i < 4; ++i) {
        const QString suffix = i == 0 ? QString() : QString::number(i);
        out.basketOps << ui::ColumnOp::caption(QStringLiteral("grdv_Spt_stokdurum") + suffix, durum[i])
                      << ui::ColumnOp::caption(QStringLiteral("Grdv_Spt_Bakiye") + suffix, durum[i]);
    }
    const QString isk[] = {s.IskKolon1, s.IskKolon2, s.IskKolon3, s.IskKolon4, s.IskKolon5, s.IskKolon6, s.IskKolon7};
    // This array, the labels below and isk run in parallel: position i holds the column, label and
    // caption of discount i + 1. The names are listed rather than built from the number because
    // the sixth breaks the pattern, with IskKolon6 going to grdv_spt_KmpIsk.
    const char* basket[] = {"grdv_Spt_isk1", "grdv_spt_isk2",   "grdv_spt_isk3", "grdv_spt_isk4",
                            "grdv_spt_isk5", "grdv_spt_KmpIsk", "grdv_spt_isk7"};
    // The first three discounts belong to the lblGenel labels and the other four to lblSatir, so
    // IskKolon4 at position 3 becomes the text of lblSatir1. kolonFlaglari pairs the same labels
    // with kl_isk1 to kl_isk7; if the two disagreed, a caption would stand beside a field that
    // another flag switches.
    const char* labels[] = {"lblGenel1", "lblGenel2", "lblGenel3", "lblSatir1", "lblSatir2", "lblSatir3", "lblSatir4"};
    for (int i = 0; i < 7; ++i) {
        out.basketOps << ui::ColumnOp::caption(QString::fromLatin1(basket[i]), isk[i]);
        out.labels.insert(QString::fromLatin1(labels[i]), isk[i]);
    }
    const QString cepIsk = QStringLiteral("grdv_spt_CepIsk");
    // Issues an operation in both cases, so applying the list settles the column whatever its
    // state was before.
    out.basketOps << (plasiyer ? ui::ColumnOp::show(cepIsk) : ui::ColumnOp::hide(cepIsk));
    return out;
}

// Built on the first call and then returned by reference. The position within a columns list
// carries meaning: gridValues takes the second and third entries as further warehouses and shows
// them depending on StokDurum. An unrelated column therefore can't simply be appended to a flag's
// list; it would be hidden whenever StokDurum is below 2.
const QList<KolonFlag>& kolonFlaglari() {
    // Arguments follow the field order of KolonFlag, which is filled by position: name, result
    // columns, other controls, dialog row. Only the last is read as UTF-8, as it can hold Turkish
    // text.
    auto f = [](const char* name, std::initializer_list<const char*> columns, std::initializer_list<const char*> others,
                const char* row) {
        return KolonFlag{QString::fromLatin1(name), names(columns), names(others), QString::fromUtf8(row)};
    };
    // A control name should stand under one flag only. gridValues stores the others in a hash,
    // where a second insert for the same name replaces the first, so the later flag would decide
    // alone.
    static const QList<KolonFlag> flags = {
        f("kl_resim", {"grdAramaViewResim"}, {}, "Resim"),
        f("kl_stok_kodu", {"grdAramaViewstokkodu"}, {}, "Stok Kodu"),
        f("kl_stok_adi", {"grdAramaViewStokAdi"}, {}, "Ürün Adı"),
        f("kl_marka", {"grdAramaViewMarka"}, {}, "Marka"),
        f("kl_arac", {"grdAramaViewArac"}, {}, "Araç"),
        f("kl_TedarikciDurum", {"grdAramaViewFabrikaStok"}, {"grdSepetViewFabrikaStok"}, ""),
        f("kl_birim", {"grdAramaViewBirim"}, {"grdv_Spt_birim"}, "Birim"),
        f("kl_min_siparisadet", {"grdAramaViewMinSipAdet"}, {}, "Min Sip. Adet"),
        f("KL_KOLIADEDI", {"grdAramaViewKoliAdet"}, {}, "Koli Adet"),
        f("kl_stok_durumu", {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2"},
          {"grdv_Spt_stokdurum"}, "Stok Durumu"),
        f("kl_bakiye", {"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2"},
          {"Grdv_Spt_Bakiye", "grdv_sb_StokBakiye"}, "Bakiye"),
        f("kl_liste_fiyati", {"grdAramaViewListeFiyati"}, {"Grdv_Spt_ListeFiyati"}, "Liste Fiyatı"),
        f("kl_kampanya_fiyati", {"grdAramaViewKampanyaFiyati"}, {}, "Kampanya Fiyatı"),
        f("kl_isk1", {"grdAramaViewIsk1"}, {"grdv_Spt_isk1", "lblGenel1", "numGenel1"}, "IskKolon1"),
        f("kl_isk2", {"grdAramaViewIsk2"}, {"grdv_spt_isk2", "lblGenel2", "numGenel2"}, "IskKolon2"),
        f("kl_isk3", {"grdAramaViewIsk3"}, {"grdv_spt_isk3", "lblGenel3", "numGenel3"}, "IskKolon3"),
        f("kl_isk4", {"grdAramaViewIsk4"}, {"grdv_spt_isk4", "lblSatir1", "numSatir1"}, "IskKolon4"),
        f("kl_isk5", {"grdAramaViewIsk5"}, {"grdv_spt_isk5", "lblSatir2", "numSatir2"}, "IskKolon5"),
        f("kl_isk6", {"grdAramaViewIsk6"}, {"grdv_spt_KmpIsk", "lblSatir3", "numSatir3"}, "IskKolon6"),
        f("kl_isk7", {"grdAramaViewIsk7"}, {"grdv_spt_isk7", "lblSatir4", "numSatir4"}, "IskKolon7"),
        f("kl_net_maliyet", {"grdAramaViewNetMaliyet"}, {"Grdv_Spt_NetFiyat"}, "Net Maliyet"),
        f("kl_kdv_dahil_net_maliyet", {"grdAramaViewKDVDahilMaliyet"},
          {"grdv_Spt_KDVNetFiyat", "Grdv_Spt_KDVNetToplam"}, "KDV Dahil Net Maliyet"),
        f("kl_sizin_fiyatiniz", {"grdAramaViewSizinFiat"}, {}, "Sizin Fiyatınız"),
        f("kl_isk_fiat", {"grdAramaViewIskFiat"}, {}, "İsk. Fiyat"),
        f("kl_muadil", {"grdAramaViewmuadil"}, {}, "Muadil"),
        f("kl_tamamlayici", {"grdAramaViewtamamlayici"}, {}, "Tamamlayıcı "),
        f("kl_ureticikodu", {"grdAramaViewUreticiKodu"}, {"grdv_spt_ureticikodu"}, "Üretici Kodu"),
        f("kl_rafkodu", {"grdAramaViewRafKodu"}, {"grdSepetViewRafKodu"}, "Raf Kodu"),
        f("kl_kampanya", {"grdAramaViewKampanya"}, {}, "Kampanya"),
        f("kl_stoknot", {"grdAramaViewStokNot"}, {}, "Stok Not"),
        f("kl_dovizfiat", {"grdAramaViewDovizFiat"}, {}, "Döviz Fiyatı"),
        f("kl_doviztipi", {"grdAramaViewDovizTipi"}, {}, "Döviz Tipi"),
    };
    return flags;
}

KolonAyar KolonAyar::fromRow(const db::DataSet& rows) {
    KolonAyar a;
    for (const KolonFlag& f : kolonFlaglari()) a.flags.insert(f.name, 0);
    if (rows.isEmpty()) return a;
    a.kl_baslik = rows.text(0, QStringLiteral("kl_baslik"));
    a.kl_carpan = rows.value(0, QStringLiteral("kl_carpan"));
    a.kl_iskcarpan = rows.value(0, QStringLiteral("kl_iskcarpan"));
    for (const KolonFlag& f : kolonFlaglari()) a.flags[f.name] = int(rows.integer(0, f.name));
    return a;
}

// The steps build on one another: the loop over the flags fills out.controls, and the panels are
// then decided from what it stored. The points columns and their tab come from program settings
// and do not look at the user's flags.
GridValues gridValues(const KolonAyar& ayar, const core::TProperties& settings) {
    GridValues out;
    // Replaces the caption given in aramaKolonlari with the heading from the user's own row. The
    // column's visibility is settled separately, by kl_sizin_fiyatiniz in the loop below.
    out.ops << ui::ColumnOp::caption(QStringLiteral("grdAramaViewSizinFiat"), ayar.kl_baslik);
    for (const KolonFlag& f : kolonFlaglari()) {
        const bool shown = flagShows(ayar.flag(f.name));
        // Position 1 needs a StokDurum of at least 2 and position 2 exactly 3. With StokDurum 2
        // and kl_bakiye 1, grdAramaViewBakiye and grdAramaViewBakiye1 are shown and
        // grdAramaViewBakiye2 is hidden. With kl_bakiye 2, flagShows is false and all three are
        // hidden.
        for (int i = 0; i < f.columns.size(); ++i) {
            // Warehouse 2 and 3 exist only where StokDurum says so.
            const bool exists = i == 0 || (i == 1 && settings.StokDurum >= 2) || (i == 2 && settings.StokDurum == 3);
            // Hides explicitly as well as shows, so that applying the list again after a flag was
            // turned off takes the column away.
            out.ops << (shown && exists ? ui::ColumnOp::show(f.columns[i]) : ui::ColumnOp::hide(f.columns[i]));
        }
        // These follow the flag alone, without the warehouse test. With kl_stok_durumu at 1,
        // grdv_Spt_stokdurum is set to true whatever StokDurum is.
        for (const QString& other : f.others) out.controls.insert(other, shown);
    }
    // Reads the entries the loop above has stored, so it can't be called earlier. A name that
    // isn't in the map gives false and counts as hidden.
    auto anyShown = [&out](std::initializer_list<const char*> controls) {
        for (const char* c : controls)
            if (out.controls.value(QString::fromLatin1(c))) return true;
        return false;
    };
    // One visible field is enough to keep both panels. With kl_isk1 and kl_isk2 at 0 and kl_isk3
    // at 1, numGenel3 is true, and so are pnlGenel1 and pnlGenel2.
    const bool genel = anyShown({"numGenel1", "numGenel2", "numGenel3"});
    out.controls.insert(QStringLiteral("pnlGenel1"), genel);
    out.controls.insert(QStringLiteral("pnlGenel2"), genel);
    const bool satir = anyShown({"numSatir1", "numSatir2", "numSatir3"});
    out.controls.insert(QStringLiteral("pnlSatir1"), satir);
    out.controls.insert(QStringLiteral("pnlSatir2"), satir);

    // Each of the two columns is tested against its own setting, so one can be shown without the
    // other.
    out.ops << (settings.PuanUygulamasi ? ui::ColumnOp::show(QStringLiteral("grdAramaViewPuan"))
                                        : ui::ColumnOp::hide(QStringLiteral("grdAramaViewPuan")))
            << (settings.PuanDeger ? ui::ColumnOp::show(QStringLiteral("grdAramaViewPuanDeger"))
                                   : ui::ColumnOp::hide(QStringLiteral("grdAramaViewPuanDeger")));
    // Uses the setting that also switches grdAramaViewPuan, so the tab and that column appear and
    // vanish together.
    out.controls.insert(QStringLiteral("tabPuan"), settings.PuanUygulamasi);
    return out;
}

// Names the columns instead of asking for the whole row, since fromRow needs just these. The
// user's code is bound as :kodu and never joined into the SQL text. When no row matches, the empty
// result leads fromRow to its zero defaults.
db::DataSet gridFlagRow(db::Connection& connection, const core::TProgramUser& user) {
    const QString select = QStringLiteral("select ") + gridFlagColumns().join(QStringLiteral(", "));
    if (user.isPlasiyer())
        return connection.query(select + QStringLiteral(" from tb_plasiyer where plasiyer_giris_kodu=:kodu"),
                                {{QStringLiteral("kodu"), user.KullaniciKodu}});
    return connection.query(select + QStringLiteral(" from tb_carisabit where cari_kod=:kodu"),
                            {{QStringLiteral("kodu"), user.CariKodu}});
}

// Picks the table and key as gridFlagRow does. kolonAyarKaydet makes the same choice, so the
// dialog saves to the row it was loaded from; a change to one of the three has to be made in the
// others.
db::DataSet dialogFlagRow(db::Connection& connection, const core::TProgramUser& user) {
    if (user.isPlasiyer())
        return connection.query(QStringLiteral("select * from tb_plasiyer where plasiyer_giris_kodu=:kodu"),
                                {{QStringLiteral("kodu"), user.KullaniciKodu}});
    return connection.query(QStringLiteral("select * from tb_carisabit where cari_kod=:kodu"),
                            {{QStringLiteral("kodu"), user.CariKodu}});
}

// Builds a single UPDATE, so the 34 columns change together. It doesn't insert: for a user without
// a row nothing is stored and the count returned is 0, which the caller can use to tell the cases
// apart.
int kolonAyarKaydet(db::Connection& connection, const core::TProgramUser& user, const KolonAyar& ayar) {
    QStringList sets;
    db::Params params;
    for (const QString& column : savedFlagColumns()) {
        // The column name doubles as the parameter name, so kl_resim becomes kl_resim=:kl_resim.
        // The text comes from the fixed list, and the values travel as parameters.
        sets << column + QStringLiteral("=:") + column;
        // The three header fields are members of KolonAyar and not entries in flags, so they need
        // branches of their own; flag() would return 0 for them. A null heading, as left by
        // fromRow for an empty result, is exchanged for a non-null string before it is bound.
        if (column == QLatin1String("kl_baslik"))
            params.set(column, ayar.kl_baslik.isNull() ? QStringLiteral("") : ayar.kl_baslik);
        else if (column == QLatin1String("kl_carpan"))
            params.set(column, ayar.kl_carpan);
        else if (column == QLatin1String("kl_iskcarpan"))
            params.set(column, ayar.kl_iskcarpan);
        else
            params.set(column, ayar.flag(column));
    }
    const bool plasiyer = user.isPlasiyer();
    // The name kod can't collide with a value set in the loop, because the saved columns begin
    // with kl_ or KL_.
    params.set(QStringLiteral("kod"), plasiyer ? user.KullaniciKodu : user.CariKodu);
    // The table, its key column and the code bound above hang on the same plasiyer value. They
    // have to change together, or the WHERE would compare a login code with customer codes.
    const QString sql =
        (plasiyer ? QStringLiteral("UPDATE tb_plasiyer") : QStringLiteral("UPDATE tb_carisabit")) +
        QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
        (plasiyer ? QStringLiteral(" WHERE plasiyer_giris_kodu=:kod") : QStringLiteral(" WHERE cari_kod=:kod"));
    return connection.execute(sql, params);
}

}  // namespace stock
