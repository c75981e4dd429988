/*
 * Fills one object with a stock's data for a customer, in steps that share StokKodu as their key.
 * BilgiGetir clears the object and loads prices, states and units; SepetKotrol then adds the
 * customer's basket line. That order matters, because BilgiGetir's clear also wipes the basket
 * fields. SiparisKontrol stands apart: it returns the waiting quantity and changes nothing in the
 * object.
 */
#include "core/stockinfo/TStokBilgi.h"

#include "core/messages/Messages.h"
#include "platform/db/Connection.h"
#include "platform/ui/DisplayFormat.h"

namespace core {

// Assigning a fresh object returns each field to its default in the class, so a newly added field
// is covered without a change here. The two values the caller set beforehand are saved first and
// put back.
void TStokBilgi::clear() {
    const QString kod = StokKodu;
    const QString yer = GonderimYeri;
    *this = TStokBilgi();
    StokKodu = kod;
    GonderimYeri = yer;
}

void TStokBilgi::BilgiGetir(db::Connection& connection, const QString& cariKodu) {
    // Must come before the query: when no row returns, the early exit leaves defaults and not the
    // previous stock's values. StokKodu survives it and is used as the parameter.
    clear();
    const db::DataSet row = connection.query(QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"),
                                             {{QStringLiteral("STOK_KODU"), StokKodu},
                                              {QStringLiteral("CARIKOD"), cariKodu}});
    if (row.isEmpty()) return;
    ListeFiat = row.real(0, QStringLiteral("LISTE_FIAT"));
    NetFiat = row.real(0, QStringLiteral("NETMALIYET"));
    KdvliNetFiyat = row.real(0, QStringLiteral("KDVNETMALIYET"));
    StokDurum = row.text(0, QStringLiteral("STOK_DURUM"));
    StokDurum1 = row.text(0, QStringLiteral("STOK_DURUM1"));
    StokDurum2 = row.text(0, QStringLiteral("STOK_DURUM2"));
    FabrikaDurum = qint32(row.integer(0, QStringLiteral("TSTOKDURUM")));
    StokAdi = row.text(0, QStringLiteral("STOK_ADI"));
    // The minimum order comes from the first unit's BR1_PAYDA, and the box quantity below from the
    // second unit's BR2_PAYDA.
    MinSiparis = qint32(row.integer(0, QStringLiteral("BR1_PAYDA")));
    IskontoKisit = qint32(row.integer(0, QStringLiteral("KISIT")));
    Birim = row.text(0, QStringLiteral("OLCU_BR1"));
    KoliAdedi = qint32(row.integer(0, QStringLiteral("BR2_PAYDA")));
    Image = qint32(row.integer(0, QStringLiteral("IMG")));
    Uyari = row.text(0, QStringLiteral("UYARI"));
    // The points columns are ours; a server without them shows no points.
    if (row.hasColumn(QStringLiteral("STOKPUAN"))) Puan = row.real(0, QStringLiteral("STOKPUAN"));
    if (row.hasColumn(QStringLiteral("STOKPUANDEGER"))) PuanDegeri = row.real(0, QStringLiteral("STOKPUANDEGER"));
}

void TStokBilgi::SepetKotrol(db::Connection& connection, const QString& cariKodu) {
    const db::DataSet row = connection.query(
        QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where "
                       "stok_kodu=:stok_kodu\nand cari_kodu=:cari_kodu"),
        {{QStringLiteral("stok_kodu"), StokKodu}, {QStringLiteral("cari_kodu"), cariKodu}});
    // No basket line: the entry starts as new, with quantity, discount, special price and note
    // reset, so values from an earlier line do not carry over.
    if (row.isEmpty()) {
        Yeni = true;
        SiparisMiktar = 0;
        CepIsk = 0;
        OzelFiyat = 0;
        SatirNot.clear();
        return;
    }
    Yeni = false;
    // The notice appears only for "liste"; a line opened from the basket loads silently. It only
    // informs: the fields below are filled whatever the user does with it.
    if (GonderimYeri == QLatin1String("liste"))
        UyariGoster(QStringLiteral("Bu ürün ") + row.text(0, QStringLiteral("kayit_id")) +
                        QStringLiteral(" kullanıcı tarafından ") +
                        ui::DisplayFormat().format(row.real(0, QStringLiteral("miktar"))) +
                        QStringLiteral(" adet eklenmiş değiştirmek üzeresiniz.."),
                    MessageKind::Attention);
    SiparisMiktar = row.real(0, QStringLiteral("miktar"));
    CepIsk = row.real(0, QStringLiteral("cep_isk"));
    // The line's own key, inckeyno, is kept here; kayit_id appears only in the notice, as the user
    // who added the line.
    KayitNumarasi = qint32(row.integer(0, QStringLiteral("inckeyno")));
    SatirNot = row.text(0, QStringLiteral("sp_not"));
    OzelFiyat = row.real(0, QStringLiteral("OZELFIYAT"));
}

double TStokBilgi::SiparisKontrol(db::Connection& connection, const QString& cariKodu) const {
    const db::DataSet row = connection.query(QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"),
                                             {{QStringLiteral("STOKKODU"), StokKodu},
                                              {QStringLiteral("CARIKODU"), cariKodu}});
    // The quantity is read by position, so the procedure must return it as its first column.
    return row.isEmpty() ? 0 : row.real(0, 0);
}

}  // namespace core
