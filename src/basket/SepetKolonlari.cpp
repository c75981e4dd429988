/*
 * Describes the basket grid as plain data: one function builds the column list with widths and
 * alignment, and two others turn settings, user rights and the search grid's flags into show, hide
 * and caption operations. The caller installs the columns first and applies the operations on top
 * of them, as often as settings or rights change. The column id is the link between all the tables
 * here, and it is compared exactly, so its mixed upper and lower case must be kept. Nothing is
 * remembered between calls except constant tables.
 */
#include "basket/SepetKolonlari.h"

#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

#include <QHash>

namespace basket {

namespace {

// The id and the field are plain ASCII and are read as Latin-1, while the caption comes as a
// QString because it may hold Turkish letters. Width and alignment are filled in later by
// sepetKolonlari.
ui::GridColumn col(const char* id, const QString& caption, const char* field, const QString& format = {},
                   bool visible = true) {
    ui::GridColumn c;
    c.id = QString::fromLatin1(id);
    c.caption = caption;
    c.field = QString::fromLatin1(field);
    c.displayFormat = format;
    c.visible = visible;
    return c;
}

// Gives an operation in both cases: a column shown for one user has to be hidden again when the
// next one lacks the right.
ui::ColumnOp shownIf(const QString& id, bool shown) { return shown ? ui::ColumnOp::show(id) : ui::ColumnOp::hide(id); }

// The position ties three lists together: index 5 is grdv_spt_KmpIsk, which reads ORAN6 and takes
// its caption from IskKolon6. Reordering the entries would put rates under the wrong headings.
const char* const kIskKolonlari[] = {"grdv_Spt_isk1", "grdv_spt_isk2",   "grdv_spt_isk3", "grdv_spt_isk4",
                                     "grdv_spt_isk5", "grdv_spt_KmpIsk", "grdv_spt_isk7"};

}  // namespace

QList<ui::GridColumn> sepetKolonlari() {
    // Net prices carry three decimals, while kTutarFormat gives the other amounts two.
    const QString net = QStringLiteral(",0.000;-,0.000");
    QList<ui::GridColumn> c = {
        col("grdv_spt_onay", QStringLiteral("Onay"), "sp_onay"),
        col("grdv_Spt_StokKodu", QStringLiteral("Stok Kodu"), "stok_kodu"),
        col("Grdv_Spt_StokAdi", QStringLiteral("Ürün Adı"), "STOK_ADI"),
        col("grdSepetViewResim", QStringLiteral("Resim"), "IMG"),
        col("grdv_spt_not", QStringLiteral("Not"), "sp_not"),
        col("grdv_spt_kullanici", QStringLiteral("Sepete atan"), "sepet_kayit"),
        col("grdv_spt_ureticikodu", QStringLiteral("ORJİNAL KODU"), "uretici_kodu", {}, false),
        col("grdv_spt_tarih", QStringLiteral("Tarih Saat"), "kayit_zamani"),
        col("Grdv_Spt_Marka", QStringLiteral("Tedarikçi"), "marka"),
        col("grdv_spt_Muadil", QStringLiteral("M"), "muadil"),
        col("Grdv_Spt_Miktar", QStringLiteral("Miktar"), "miktar", QStringLiteral("#,##0.")),
        col("grdv_Spt_stokdurum", QStringLiteral("Stok Durumu"), "stok_durum", {}, false),
        col("grdv_Spt_stokdurum1", {}, "stok_durum1", {}, false),
        col("grdv_Spt_stokdurum2", {}, "stok_durum2", {}, false),
        col("grdv_Spt_stokdurum3", {}, "stok_durum3", {}, false),
        col("grdSepetViewFabrikaStok", QStringLiteral("Fabrika Stok"), "TSTOKDURUM", {}, false),
        col("Grdv_Spt_Bakiye", QStringLiteral("Stok Durumu"), "STOK_BAKIYE", {}, false),
        col("Grdv_Spt_Bakiye1", {}, "STOK_BAKIYE1", {}, false),
        col("Grdv_Spt_Bakiye2", {}, "STOK_BAKIYE2", {}, false),
        col("Grdv_Spt_Bakiye3", {}, "STOK_BAKIYE3", {}, false),
        col("grdv_Spt_birim", QStringLiteral("Birim"), "olcu_br1", {}, false),
        col("Grdv_Spt_ListeFiyati", QStringLiteral("Liste Fiyatı"), "Liste_fiat", kTutarFormat, false),
    };
    const char* const oranlar[] = {"ORAN1", "ORAN2", "ORAN3", "ORAN4", "ORAN5", "ORAN6", "ORAN7"};
    // The discount columns start without a caption and hidden; sepetBaslikIslemleri names them and
    // sepetBayrakIslemleri shows them.
    for (int i = 0; i < 7; ++i) c << col(kIskKolonlari[i], {}, oranlar[i], kTutarFormat, false);
    c << col("grdv_spt_CepIsk", QStringLiteral("CEP %"), "cep_isk", kTutarFormat, false)
      << col("grdv_spt_OzelFiyat", QStringLiteral("Özel Fiyat"), "OZELFIYAT", kTutarFormat, false)
      << col("Grdv_Spt_NetFiyat", QStringLiteral("Net Fiyat"), "NETMALIYET", net, false)
      << col("grdv_Spt_KDVNetFiyat", QStringLiteral("KDV'li Net Fiyat"), "KDVNETMALIYET", net, false)
      << col("Grdv_Spt_NetToplam", QStringLiteral("Net Toplam"), "NETTOPLAM", kTutarFormat)
      << col("Grdv_Spt_KDVNetToplam", QStringLiteral("KDV'li Net Toplam"), "KDVLINETTOPLAM", kTutarFormat, false)
      << col("grdSepetViewRafKodu", QStringLiteral("Raf Kodu"), "raf_kodu", {}, false)
      << col("grdSepetViewKampanya", {}, "KAMPANYA", {}, false);
    // Starting widths that fit the usual columns on one screen.
    static const QHash<QString, int> kWidths = {
        {"grdv_spt_onay", 48},   {"grdv_Spt_StokKodu", 110}, {"Grdv_Spt_StokAdi", 250}, {"grdSepetViewResim", 52},
        {"grdv_spt_not", 130},   {"grdv_spt_kullanici", 90}, {"grdv_spt_tarih", 125},   {"Grdv_Spt_Marka", 90},
        {"grdv_spt_Muadil", 36}, {"Grdv_Spt_Miktar", 64},    {"grdv_Spt_birim", 60},    {"grdv_spt_CepIsk", 64},
    };
    for (ui::GridColumn& column : c) {
        // The table wins, then the format decides: Grdv_Spt_Miktar gets its listed 64,
        // Grdv_Spt_NetToplam is not listed but has a format and gets 90, and grdSepetViewRafKodu
        // has neither and gets 0.
        column.width = kWidths.value(column.id, column.displayFormat.isEmpty() ? 0 : 90);
        if (column.id == QLatin1String("grdv_spt_onay") || column.id == QLatin1String("grdSepetViewResim") ||
            column.id == QLatin1String("grdv_spt_Muadil"))
            column.alignment = Qt::AlignCenter;
        // The heading is just "M", so the full word goes into the header hint.
        if (column.id == QLatin1String("grdv_spt_Muadil")) column.headerHint = QStringLiteral("Muadil");
    }
    return c;
}

ui::ColumnOps sepetBaslikIslemleri(const core::TProperties& s, const core::TProgramUser& user) {
    ui::ColumnOps ops;
    const QString durum[] = {s.StokDurumCaption, s.StokDurumCaption1, s.StokDurumCaption2, s.StokDurumCaption3};
    for (int i = 0; i < 4; ++i) {
        // The first column of each group has no number in its id, so i = 0 gives
        // grdv_Spt_stokdurum and i = 2 gives grdv_Spt_stokdurum2. The state and the balance column
        // of one index share a caption.
        const QString suffix = i == 0 ? QString() : QString::number(i);
        ops << ui::ColumnOp::caption(QStringLiteral("grdv_Spt_stokdurum") + suffix, durum[i])
            << ui::ColumnOp::caption(QStringLiteral("Grdv_Spt_Bakiye") + suffix, durum[i]);
    }
    const QString isk[] = {s.IskKolon1, s.IskKolon2, s.IskKolon3, s.IskKolon4, s.IskKolon5, s.IskKolon6, s.IskKolon7};
    for (int i = 0; i < 7; ++i) ops << ui::ColumnOp::caption(QString::fromLatin1(kIskKolonlari[i]), isk[i]);
    // Both columns are absent from the flag table in sepetBayrakIslemleri, so the two sets of
    // operations never contradict each other on visibility.
    ops << shownIf(QStringLiteral("grdv_spt_CepIsk"), user.isPlasiyer())
        << shownIf(QStringLiteral("grdv_spt_OzelFiyat"), user.isPlasiyer() && user.IsOzelFiyat);
    return ops;
}

// Asks for the search column's visibility once per table row, during this call. An empty function
// hides every column in the table. Two basket columns may follow one search column, as
// grdv_Spt_KDVNetFiyat and Grdv_Spt_KDVNetToplam do.
ui::ColumnOps sepetBayrakIslemleri(const SearchColumnOf& searchColumn) {
    // Basket column and the search column its flag switches first.
    static const std::pair<const char*, const char*> kFlagged[] = {
        {"grdv_Spt_stokdurum", "grdAramaViewStokDurumu"},
        {"Grdv_Spt_Bakiye", "grdAramaViewBakiye"},
        {"grdv_Spt_birim", "grdAramaViewBirim"},
        {"Grdv_Spt_ListeFiyati", "grdAramaViewListeFiyati"},
        {"grdv_Spt_isk1", "grdAramaViewIsk1"},
        {"grdv_spt_isk2", "grdAramaViewIsk2"},
        {"grdv_spt_isk3", "grdAramaViewIsk3"},
        {"grdv_spt_isk4", "grdAramaViewIsk4"},
        {"grdv_spt_isk5", "grdAramaViewIsk5"},
        {"grdv_spt_KmpIsk", "grdAramaViewIsk6"},
        {"grdv_spt_isk7", "grdAramaViewIsk7"},
        {"Grdv_Spt_NetFiyat", "grdAramaViewNetMaliyet"},
        {"grdv_Spt_KDVNetFiyat", "grdAramaViewKDVDahilMaliyet"},
        {"Grdv_Spt_KDVNetToplam", "grdAramaViewKDVDahilMaliyet"},
        {"grdv_spt_ureticikodu", "grdAramaViewUreticiKodu"},
        {"grdSepetViewFabrikaStok", "grdAramaViewFabrikaStok"},
        {"grdSepetViewRafKodu", "grdAramaViewRafKodu"},
    };
    ui::ColumnOps ops;
    for (const auto& [basket, search] : kFlagged)
        ops << shownIf(QString::fromLatin1(basket), searchColumn && searchColumn(QString::fromLatin1(search)).visible);
    return ops;
}

}  // namespace basket
