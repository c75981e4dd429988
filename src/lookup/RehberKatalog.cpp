#include "RehberKatalog.h"

#include "core/util/Utils.h"
#include "platform/db/SqlQuote.h"

#include <QHash>

namespace lookup {

namespace {

using K = TRehberKolon;

// Shared by rbStok and rbMuadil, which read the same view; a column added here appears in both
// dialogs.
QList<TRehberKolon> stokKolonlari() {
    return {K{"stok_kodu", "Stok Kodu", 80}, K{"stok_adi", "Stok Adı", 200},
            K{"grup_kodu", "Grup Kodu", 80}, K{"kod_1", "Kod 1", 80}, K{"kod_2", "Kod 2", 80}};
}

// The two kinds on vw_pls_aciksepet differ only in how wide the code and name columns are, hence
// the parameters.
QList<TRehberKolon> acikSepetKolonlari(int kodGenislik, int isimGenislik) {
    return {K{"cari_kodu", "Cari Kod", kodGenislik}, K{"cari_isim", "Cari İsim", isimGenislik},
            K{"ilce", "ilçe", 100}, K{"il", "İl", 100}, K{"PLASIYER_KODU", "Pls Kodu", 40},
            K{"KALEMADET", "Adedi", 40}, K{"TUTAR", "Tutarı", 60}};
}

QHash<int, TRehberTanim> katalog() {
    QHash<int, TRehberTanim> k;
    k[rbCari] = {"Cari Rehber", "VW_CARIBAKIYE where 1=1",
                 {K{"cari_kod", "Cari Kodu", 80}, K{"cari_isim", "Cari İsim", 200},
                  K{"tel1", "Telefon", 80}, K{"il", "İl", 80}, K{"ilce", "İlçe", 80},
                  K{"BAKIYE_R", "Bakiye", 100}, K{"PLASIYER_KODU", "Pls Kodu", 40},
                  K{"Kosul_Kodu", "Koşul Kodu", 80}},
                 "cari_kod", "cari_kod", "cari_isim", 950};
    k[rbStok] = {"Stok Rehber", "vw_liste where 1=1", stokKolonlari(),
                 "stok_kodu", "stok_kodu", {}, 800};
    k[rbPlsAcikSepet] = {"Plasiyer Açık Sepet Rehberi", "vw_pls_aciksepet where 1=1",
                         acikSepetKolonlari(100, 400), "cari_kodu", "cari_kodu", {}, 1100};
    k[rbTumAcikSepet] = {"Tüm Plasiyer Açık Sepet Rehberi", "vw_pls_aciksepet where 1=1",
                         acikSepetKolonlari(80, 300), "cari_kodu", "cari_kodu", {}, 950};
    k[rbMusteriAcikSepet] = {"Tüm Açık Sepet Rehberi", "vw_musteri_aciksepet where 1=1",
                             {K{"cari_kodu", "Cari Kod", 80}, K{"cari_isim", "Cari İsim", 300},
                              K{"ilce", "ilçe", 100}, K{"il", "İl", 100},
                              K{"PLASIYER_KODU", "Pls Kodu", 40}, K{"KAYITTARIH", "Son Ekleme", 80},
                              K{"KALEMADET", "Adedi", 40}, K{"TUTAR", "Tutarı", 70}},
                             "cari_kodu", "cari_kodu", {}, 1100};
    // The sort is a whole ORDER BY expression, so it may carry a direction. The focus name "tarih"
    // still finds the column "Tarih" because the dialog compares field names without regard to
    // case.
    k[rbBekleyenSip] = {"Bekleyen Sipariş Rehberi", "VW_SIPARIS_TESLIM where 1=1",
                        {K{"sipno", "Sipariş No", 120}, K{"cari_kod", "Cari Kodu", 100},
                         K{"cari_isim", "Cari İsim", 220}, K{"Tarih", "Tarih", 100}},
                        "sipno", "TARIH DESC", "tarih", 700};
    k[rbMusteriSiparis] = {"Müşteri Sipariş Rehberi", "VW_MUSTERI_SIPARIS where 1=1",
                           {K{"FATIRS_NO", "Sipariş No", 120}, K{"CARI_KOD", "Cari Kodu", 100},
                            K{"CARI_ISIM", "Cari İsim", 220}, K{"TARIH", "Tarih", 100}},
                           "FATIRS_NO", "TARIH DESC", "TARIH", 700};
    // A copy of the stock columns with the group column added last, so its filter is the sixth and
    // binds as :F6.
    QList<TRehberKolon> muadil = stokKolonlari();
    muadil.append(K{"MUADIL_GRUP", "Muadil Grup", 80});
    k[rbMuadil] = {"Muadil Rehberi", "vw_liste where 1=1", muadil,
                   "MUADIL_GRUP", "MUADIL_GRUP", "stok_adi", 800};
    k[rbTamamlayici] = {"Tamamlayıcı Rehberi", "TB_TAMAMLAYICI_URUN WHERE 1=1",
                        {K{"TAMAMLAYICI_ID", "Tamamlayıcı ID", 100},
                         K{"ACIKLAMA", "Tamamlayıcı Grubu", 300}},
                        "TAMAMLAYICI_ID", "TAMAMLAYICI_ID", "ACIKLAMA", 500};
    k[rbMusteri] = {"Cari Rehber", "VW_CARI where 1=1",
                    {K{"cari_kod", "Cari Kodu", 80}, K{"cari_isim", "Cari İsim", 200},
                     K{"KOSUL_KODU", "Koşul Kodu", 80}},
                    "cari_kod", "cari_kod", "cari_isim", 580};
    // The empty sort field makes rehberSorgu leave out ORDER BY, so the rows come in whatever
    // order the server gives.
    k[rbMarka] = {"Marka Rehberi", "VW_MARKA where 1=1", {K{"MARKA", "MARKA", 300}},
                  "MARKA", {}, "MARKA", 700};
    return k;
}

}  // namespace

// The map is built on the first call and never changed, so the returned reference stays valid for
// the rest of the run. The find result is dereferenced unchecked: a new enumerator needs its entry
// in katalog() before it is used here.
const TRehberTanim& rehberTanim(TRehberListType kind) {
    static const QHash<int, TRehberTanim> k = katalog();
    return *k.find(kind);
}

RehberSorgu rehberSorgu(const QString& tableName, const QList<TRehberKolon>& columns, const QStringList& filters,
                        const QString& kisit, const QString& sortField, const db::Params& kisitParams) {
    RehberSorgu out;
    QStringList fields;
    for (const TRehberKolon& c : columns) fields << c.field;
    out.sql = QStringLiteral("select ") + fields.join(QLatin1Char(',')) + QStringLiteral(" from ") +
              tableName;
    for (int i = 0; i < columns.size() && i < filters.size(); ++i) {
        if (filters.at(i).isEmpty()) continue;
        // The typed text is a value, never SQL; its "%" and "_" stay wildcards, while a "["
        // would open a character class on SQL Server.
        const QString name = QStringLiteral("F") + QString::number(i + 1);
        out.sql += QStringLiteral("\n and dbo.af_EngChange(") + columns.at(i).field +
                   QStringLiteral(",'') LIKE dbo.af_EngChange(:") + name + QStringLiteral(",'')");
        out.params.set(name,
                       QStringLiteral("%") + LikeBracketEscaped(TurkceDonustur(filters.at(i))) + QStringLiteral("%"));
    }
    if (!kisit.isEmpty()) out.sql += QLatin1Char('\n') + kisit;
    for (qsizetype i = 0; i < kisitParams.size(); ++i) out.params.set(kisitParams.nameAt(i), kisitParams.valueAt(i));
    if (!sortField.isEmpty()) out.sql += QStringLiteral(" ORDER BY ") + sortField;
    return out;
}

// The restriction becomes part of the statement text and is not bound, which is why the value goes
// through SqlQuote. The first condition keeps out rows whose AYNICARI is empty, so customers
// without a group never match one another.
QString rehberKisitAyniCari(const QString& ayniCari) {
    return QStringLiteral("AND AYNICARI <> '' AND AYNICARI =") + SqlQuote(ayniCari);
}

RehberKisit rehberKisitPlasiyer(const QString& kullaniciKodu) {
    return {{QStringLiteral("and plasiyer_kodu=:KISIT_PLASIYER")}, {{QStringLiteral("KISIT_PLASIYER"), kullaniciKodu}}};
}

}  // namespace lookup
