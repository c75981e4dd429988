#include "erp/SiparisAktarim.h"

#include "core/settings/TProperties.h"
#include "erp/SessionScope.h"
#include "erp/SiparisQueries.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlQuote.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace erp {

namespace {

const QString kZatenAktarilmis = QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız..");
// A lock another session holds is neither the ERP's fault nor lasting.
const QString kMesgul =
    QStringLiteral("Veritabanı şu anda başka bir işlem tarafından kullanılıyor, birazdan tekrar deneyiniz.");

// A failed number allocation, told with its own message.
struct NumaraHatasi {
    QString text;
    bool busy = false;
};

QString hataMesaji(const QString& text, bool busy) {
    return busy ? kMesgul : QStringLiteral("Netsis Uyari Mesajı: %1").arg(text);
}

// The fields the ERP order is made of, for telling whether the order changed under the dialog.
bool ayniSatirlar(const db::DataSet& a, const db::DataSet& b, std::initializer_list<const char*> alanlar) {
    if (a.rowCount() != b.rowCount()) return false;
    for (int r = 0; r < a.rowCount(); ++r)
        for (const char* alan : alanlar)
            if (a.text(r, alan) != b.text(r, alan)) return false;
    return true;
}

bool ayniSiparis(const db::DataSet& ust1, const db::DataSet& kalem1, const db::DataSet& ust2,
                 const db::DataSet& kalem2) {
    return ayniSatirlar(
               ust1, ust2,
               {"kayit_carikodu", "SUBE_KODU", "ISKOSUL", "kart_plasiyer_kodu", "plasiyermi", "plasiyer_kodu",
                "siparis_not", "SEVKTIPI", "SEVKFIRMA", "ISNAKLIYE", "NAKLIYE_TUTAR", "CARICARPAN", "genel_toplam"}) &&
           ayniSatirlar(kalem1, kalem2,
                        {"inckeyno", "stok_kodu", "miktar", "DEPO_KODU", "KDV_ORANI", "brutfiyat", "isk1", "isk2",
                         "isk3", "isk4", "isk5", "isk6", "sp_not"});
}

}  // namespace

AktarimAyarlari AktarimAyarlari::from(const core::TProperties& p) {
    AktarimAyarlari a;
    a.muhasebeOnay = p.MuhasebeOnay;
    a.seriOtomatik = p.SeriOtomatik;
    a.kdvDahil = p.KdvDahil;
    a.isPlasiyerChange = p.IsPlasiyerChange;
    a.projeAktif = p.ProjeAktif;
    a.projeKodu = p.ProjeKodu;
    a.companyBr = p.FCompanyBr;
    return a;
}

// The first failing check decides the result. The line count is tested only while the lines are
// open, and an empty document number passes because aktar() may allocate one.
AktarimKontrolu aktarimKontrolu(const AktarimAyarlari& ayarlar, const QString& muhasebeOnay, bool kalemlerAcik,
                                int kalemSayisi, const QString& belgeNo, const QString& cariKodu) {
    if (ayarlar.muhasebeOnay && muhasebeOnay == QLatin1String("H")) return AktarimKontrolu::MuhasebeOnayiYok;
    if (kalemlerAcik && kalemSayisi == 0) return AktarimKontrolu::KalemYok;
    if (!belgeNo.isEmpty() && belgeNo.size() != kDocumentNumberLength) return AktarimKontrolu::BelgeNoHatali;
    if (cariKodu.isEmpty()) return AktarimKontrolu::CariYok;
    return AktarimKontrolu::Tamam;
}

QString aktarimKontrolMesaji(AktarimKontrolu kontrol) {
    switch (kontrol) {
    case AktarimKontrolu::MuhasebeOnayiYok:
        return QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz....");
    case AktarimKontrolu::KalemYok: return QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı");
    case AktarimKontrolu::CariYok: return QStringLiteral("Sipariş Üst Bilgileri Bulunamadı");
    case AktarimKontrolu::Tamam:
    // These two give an empty text, so a caller must handle a wrong document number itself.
    case AktarimKontrolu::BelgeNoHatali: break;
    }
    return {};
}

// Cuts the code at the first "_K": "ABC_K12" becomes "ABC", and a code without it is returned
// whole.
QString erpStokKodu(const QString& stokKodu) {
    const qsizetype k = stokKodu.indexOf(QLatin1String("_K"));
    return k < 0 ? stokKodu : stokKodu.left(k);
}

SiparisAktarim::SiparisAktarim(db::Connection& connection, KernelFactory kernels, SessionParams session,
                               AktarimAyarlari ayarlar, QString kullanici)
    : m_connection(connection),
      m_kernels(std::move(kernels)),
      m_session(std::move(session)),
      m_ayarlar(std::move(ayarlar)),
      m_kullanici(std::move(kullanici)) {}

SiparisAktarim::~SiparisAktarim() { kapat(); }

void SiparisAktarim::kapat() { m_scope.reset(); }

// Works on a copy of the result, so messages gathered earlier stay ahead of the new one. A null
// doc means there is no document to read a number from.
AktarimSonucu SiparisAktarim::hata(AktarimSonucu sonuc, const QString& mesaj, Document* doc) {
    if (doc) {
        try {
            sonuc.belgeNo = doc->header().documentNumber();
        } catch (const Error&) {
            // The number cannot be read back either; the dialog keeps what it shows.
        }
    }
    // Comes after the number is read, because the document belongs to the session that ends here.
    kapat();
    sonuc.durum = AktarimSonucu::Hata;
    sonuc.mesajlar << mesaj;
    return sonuc;
}

AktarimSonucu SiparisAktarim::aktar(const AktarimIstegi& istek) {
    AktarimSonucu sonuc;
    kapat();
    db::Connection& c = m_connection;
    if (istek.ust.isEmpty()) return hata(sonuc, aktarimKontrolMesaji(AktarimKontrolu::CariYok), nullptr);

    // Step 7, and an order that carries an ERP number already has its document.
    const QString oncekiNo = siparisEntegreNo(c, istek.siparisNo);
    if (!siparisBekliyor(c, istek.siparisNo) || !oncekiNo.isEmpty()) return zatenAktarilmis(sonuc, oncekiNo);

    if (kontrolSonrasi) kontrolSonrasi();

    std::optional<db::Transaction> tx;
    db::DataSet ust, kalemler;
    try {
        tx.emplace(c);
        // Claimed inside the transaction: a second workstation that passed step 7 meanwhile
        // finds it taken here.
        if (!siparisiAyir(c, istek.siparisNo, m_kullanici)) {
            tx->rollback();
            return zatenAktarilmis(sonuc, siparisEntegreNo(c, istek.siparisNo));
        }
        // The order as it stands now, claimed: another workstation may have changed it after
        // the dialog read it, and the ERP gets what the database holds.
        ust = siparisUst(c, istek.siparisNo);
        kalemler = siparisKalemleri(c, istek.siparisNo);
        const AktarimKontrolu kontrol = ust.isEmpty()
                                            ? AktarimKontrolu::CariYok
                                            : aktarimKontrolu(m_ayarlar, ust.text(0, "muhasebe_onay"), true,
                                                              kalemler.rowCount(), QString(), ust.text(0, "cari_kodu"));
        if (kontrol != AktarimKontrolu::Tamam) {
            tx->rollback();
            return hata(sonuc, aktarimKontrolMesaji(kontrol), nullptr);
        }
    } catch (const db::DbError& e) {
        if (tx && tx->isActive()) tx->rollback();
        return hata(sonuc, hataMesaji(e.message(), e.isBusy()), nullptr);
    }

    const int sube = ust.text(0, "SUBE_KODU").trimmed().toInt();
    SessionParams params = m_session;
    params.branch = sube;
    m_scope =
        std::make_unique<SessionScope>(m_kernels, params, [&sonuc](const QString& text) { sonuc.mesajlar << text; });
    if (!m_scope->hasKernel()) {
        tx->rollback();
        kapat();
        sonuc.durum = AktarimSonucu::ErpYok;
        return sonuc;
    }

    std::unique_ptr<Document> doc;
    try {
        const QString kayitCari = ust.text(0, "kayit_carikodu");
        // An ERP that commits on its own may hold this order's document from an earlier try
        // that failed before the order carried its number: that one is recorded, not a second.
        QString entegreNo;
        if (!m_scope->kernel().savesInCallerTransaction()) {
            entegreNo = kayitliErpSiparisi(kayitCari, istek.siparisNo);
            if (!entegreNo.isEmpty())
                sonuc.mesajlar << QStringLiteral(
                                      "Bu sipariş için Netsis'te %1 numaralı belge zaten kayıtlı; sipariş bu belgeyle "
                                      "işaretlendi.")
                                      .arg(entegreNo);
        }
        if (entegreNo.isEmpty()) entegreNo = belgeyiKaydet(istek, ust, kalemler, sube, doc, sonuc);
        sonuc.belgeNo = entegreNo;
        // From here the ERP has the document: the order carries its number at once, so no
        // later failure lets a second press make another one. An ERP that committed on its
        // own keeps the document whatever happens here, so the number is kept too.
        entegreNoKaydet(c, istek.siparisNo, entegreNo);
        if (!m_scope->kernel().savesInCallerTransaction()) {
            tx->commit();
            tx.emplace(c);
        }
        if (siparisAktarildi(c, istek.siparisNo, istek.cevap, m_kullanici, entegreNo) != 1)
            throw db::DbError(QStringLiteral("Sipariş %1 bulunamadı").arg(istek.siparisNo));
        tx->commit();
        if (!ayniSiparis(istek.ust, istek.kalemler, ust, kalemler))
            sonuc.mesajlar << QStringLiteral(
                "Sipariş açıldıktan sonra başka bir kullanıcı tarafından değiştirilmiş; Netsis'e siparişin şu anki "
                "hali aktarıldı.");
        m_belgeNo = entegreNo;
        m_cariKodu = kayitCari;
        sonuc.durum = AktarimSonucu::Aktarildi;
        return sonuc;
    } catch (const NumaraHatasi& e) {
        if (tx->isActive()) tx->rollback();
        return hata(sonuc, e.busy ? kMesgul : QStringLiteral("Numara Alınamadı. Hata mesaji: %1").arg(e.text), nullptr);
    } catch (const Error& e) {
        if (tx->isActive()) tx->rollback();
        return hata(sonuc, hataMesaji(e.text(), e.busy()), doc.get());
    } catch (const db::DbError& e) {
        if (tx->isActive()) tx->rollback();
        return hata(sonuc, hataMesaji(e.message(), e.isBusy()), doc.get());
    }
}

AktarimSonucu SiparisAktarim::zatenAktarilmis(AktarimSonucu sonuc, const QString& belgeNo) {
    sonuc.durum = AktarimSonucu::ZatenAktarilmis;
    sonuc.belgeNo = belgeNo;
    sonuc.mesajlar << kZatenAktarilmis;
    return sonuc;
}

QString SiparisAktarim::kayitliErpSiparisi(const QString& cariKodu, int siparisNo) {
    const db::DataSet rows = m_scope->newQuery()->open(
        QStringLiteral("SELECT FATIRS_NO FROM TBLSIPAMAS WHERE FTIRSIP = '6' AND CARI_KODU = ") + SqlQuote(cariKodu) +
        QStringLiteral(" AND ACIKLAMA = ") + SqlQuote(QString::number(siparisNo)) +
        QStringLiteral(" ORDER BY FATIRS_NO"));
    return rows.isEmpty() ? QString() : rows.text(0, "FATIRS_NO").trimmed();
}

QString SiparisAktarim::belgeyiKaydet(const AktarimIstegi& istek, const db::DataSet& ust, const db::DataSet& k,
                                      int sube, std::unique_ptr<Document>& doc, AktarimSonucu& sonuc) {
    QString belgeNo = istek.belgeNo;
    if (belgeNo.isEmpty() && m_ayarlar.seriOtomatik) {
        try {
            belgeNo = m_scope->newDocument(DocumentKind::SalesOrder)->nextNumber(istek.seriNo);
        } catch (const Error& e) {
            throw NumaraHatasi{e.text(), e.busy()};
        }
    }
    sonuc.belgeNo = belgeNo;

    const db::DataSet kosul = m_scope->newQuery()->open(
        QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =") +
        QString::number(sube));
    const bool kosulModu =
        !kosul.isEmpty() && kosul.text(0, "C_YEDEK16") == QLatin1String("E") && ust.boolean(0, "ISKOSUL");

    doc = m_scope->newDocument(DocumentKind::SalesOrder);
    doc->setOption(DocumentOption::AutoPricing, false);
    Header& h = doc->header();
    const QString kayitCari = ust.text(0, "kayit_carikodu");
    h.set(HeaderField::DocumentNumber, belgeNo);
    h.set(HeaderField::Customer, kayitCari);
    for (HeaderField f : {HeaderField::Date, HeaderField::DeliveryDate, HeaderField::ActualDate,
                          HeaderField::PaymentDate, HeaderField::PostingDate})
        h.set(f, istek.tarih);
    h.set(HeaderField::VatIncluded, m_ayarlar.kdvDahil);
    if (kosulModu) {
        doc->prepareConditions();
        doc->applyConditions();
    } else {
        doc->setOption(DocumentOption::KeepLinePrices, true);
    }
    h.set(HeaderField::Representative,
          m_ayarlar.isPlasiyerChange ? istek.plasiyerKodu : ust.text(0, "kart_plasiyer_kodu"));
    h.set(HeaderField::Description, QString::number(istek.siparisNo));
    h.setExtraDescription(3, ust.text(0, "SEVKTIPI"));
    h.setExtraDescription(4, ust.text(0, "SEVKFIRMA"));
    const QString not_ = ust.text(0, "siparis_not");
    h.setExtraDescription(8, not_.mid(0, 100));
    h.setExtraDescription(9, not_.mid(100, 100));
    h.setExtraDescription(10, not_.mid(200, 100));
    h.setExtraDescription(11,
                          ust.text(0, "plasiyermi") != QLatin1String("E") ? kayitCari : ust.text(0, "plasiyer_kodu"));
    if (ust.boolean(0, "ISNAKLIYE")) {
        h.setExtraDescription(14, QStringLiteral("NAKLİYE YAZILACAK"));
        h.set(HeaderField::FreightAmount, ust.real(0, "NAKLIYE_TUTAR"));
    }
    if (m_ayarlar.companyBr == QLatin1String("Pemrun")) h.set(HeaderField::SpecialFlag, QStringLiteral("E"));
    if (m_ayarlar.projeAktif) h.set(HeaderField::ProjectCode, m_ayarlar.projeKodu);

    const double cariCarpan = ust.real(0, "CARICARPAN");
    static const char* const iskontolar[] = {"isk1", "isk2", "isk3", "isk4", "isk5", "isk6"};
    static const LineField alanlar[] = {LineField::Discount1, LineField::Discount2, LineField::Discount3,
                                        LineField::Discount4, LineField::Discount5, LineField::Discount6};
    for (int i = 0; i < k.rowCount(); ++i) {
        doc->newLine(erpStokKodu(k.text(i, "stok_kodu"))).set(LineField::Quantity, k.real(i, "miktar"));
        Line& l = kosulModu ? doc->conditionLine(i) : doc->line(i);
        l.set(LineField::Warehouse, int(k.integer(i, "DEPO_KODU")));
        l.set(LineField::ListPrice, l.value(LineField::ListPrice));
        l.set(LineField::ListPrice2, l.value(LineField::ListPrice));
        l.set(LineField::SalePrice, l.value(LineField::SalePrice).toDouble() * cariCarpan);
        l.set(LineField::VatRate, k.real(i, "KDV_ORANI"));
        for (int d = 0; d < 6; ++d) l.set(alanlar[d], k.real(i, iskontolar[d]));
        l.set(LineField::GrossPrice, k.real(i, "brutfiyat"));
        if (kosulModu) {
            l.set(LineField::PaymentDays, l.value(LineField::PaymentDays));
            l.set(LineField::DueDate, l.value(LineField::DueDate));
        }
        l.set(LineField::Text, k.text(i, "sp_not"));
        if (m_ayarlar.projeAktif) l.set(LineField::ProjectCode, m_ayarlar.projeKodu);
    }

    doc->save();
    return h.documentNumber();
}

// Needs the session left by a successful aktar(). An empty return means success; an ERP error
// comes back as text and does not affect the transferred order.
QString SiparisAktarim::yazdir() {
    try {
        if (!m_scope) throw Error(QStringLiteral("Açık ERP oturumu yok"));
        m_scope->newPrintJob()->print(DocumentKind::SalesOrder, m_belgeNo, m_cariKodu);
    } catch (const Error& e) {
        return QStringLiteral("Sipariş Basılamadı. Hata mesaji: %1").arg(e.text());
    }
    return {};
}

}  // namespace erp
