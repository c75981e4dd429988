#include "erp/IrsaliyeOlusturma.h"

#include "core/messages/Messages.h"
#include "core/settings/TProperties.h"
#include "erp/SessionScope.h"
#include "erp/SiparisBirlestirmeQueries.h"
#include "erp/SiparisKapatmaQueries.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"

#include <QDateTime>
#include <QSet>
#include <optional>

namespace erp {

namespace {

// A failed number allocation, told with its own message.
struct NumaraHatasi {
    QString text;
};

QString uyari(const QString& text) { return QStringLiteral("Netsis Uyari Mesajı: %1").arg(text); }

// The order line a listed row belongs to.
QString siparisSatiriAnahtari(const db::DataSet& rows, int row) {
    return rows.text(row, "FISNO").trimmed() + QLatin1Char('\x1f') + rows.text(row, "STRA_SIPKONT").trimmed() +
           QLatin1Char('\x1f') + rows.text(row, "STOK_KODU").trimmed();
}

}  // namespace

IrsaliyeAyarlari IrsaliyeAyarlari::from(const core::TProperties& p) {
    IrsaliyeAyarlari a;
    a.seriOtomatik = p.SeriOtomatik;
    a.projeAktif = p.ProjeAktif;
    a.projeKodu = p.ProjeKodu;
    return a;
}

IrsaliyeKontrolu irsaliyeKontrolu(bool listeAcik, const db::DataSet& satirlar, const QList<int>& secilenler,
                                  const QString& cariKodu, const QString& irsaliyeNo) {
    if (listeAcik && satirlar.rowCount() == 0) return IrsaliyeKontrolu::ListeBos;
    if (cariKodu.isEmpty()) return IrsaliyeKontrolu::CariYok;
    if (!irsaliyeNo.isEmpty() && irsaliyeNo.size() != kDocumentNumberLength) return IrsaliyeKontrolu::IrsaliyeNoHatali;
    if (secilenler.isEmpty()) return IrsaliyeKontrolu::SecimYok;
    double toplam = 0;
    for (int r : secilenler) {
        const double m = satirlar.real(r, "KESILECEKMIK");
        if (m > 0) toplam += m;
    }
    return toplam > 0 ? IrsaliyeKontrolu::Tamam : IrsaliyeKontrolu::TeslimYok;
}

QString irsaliyeKontrolMesaji(IrsaliyeKontrolu kontrol) {
    switch (kontrol) {
    case IrsaliyeKontrolu::SecimYok: return QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...");
    case IrsaliyeKontrolu::TeslimYok: return QStringLiteral("Teslim edilecek stok bulunamadı......");
    case IrsaliyeKontrolu::Tamam:
    case IrsaliyeKontrolu::ListeBos:
    case IrsaliyeKontrolu::CariYok:
    case IrsaliyeKontrolu::IrsaliyeNoHatali: break;
    }
    return {};
}

QList<IrsaliyeSatiri> irsaliyeSatirlari(const db::DataSet& satirlar, const QList<int>& secilenler) {
    QList<IrsaliyeSatiri> out;
    QHash<QString, qsizetype> yer;
    const bool talepli = satirlar.hasColumn(QStringLiteral("INC_KEY_NO"));
    for (int r : secilenler) {
        if (r < 0 || r >= satirlar.rowCount()) continue;
        const double miktar = satirlar.real(r, "KESILECEKMIK");
        if (miktar <= 0) continue;
        const QString anahtar = siparisSatiriAnahtari(satirlar, r);
        auto it = yer.constFind(anahtar);
        if (it == yer.constEnd()) {
            it = yer.insert(anahtar, out.size());
            out.append({r, miktar, {}});
        }
        if (talepli) {
            const QVariant talep = satirlar.value(r, QStringLiteral("INC_KEY_NO"));
            if (!talep.isNull() && !out[*it].talepler.contains(talep)) out[*it].talepler << talep;
        }
    }
    return out;
}

IrsaliyeOlusturma::IrsaliyeOlusturma(db::Connection& connection, KernelFactory kernels, SessionParams session,
                                     IrsaliyeAyarlari ayarlar, QString kapatanKullanici)
    : m_connection(connection),
      m_kernels(std::move(kernels)),
      m_session(std::move(session)),
      m_ayarlar(std::move(ayarlar)),
      m_kullanici(std::move(kapatanKullanici)) {}

IrsaliyeOlusturma::~IrsaliyeOlusturma() { kapat(); }

void IrsaliyeOlusturma::kapat() { m_scope.reset(); }

IrsaliyeSonucu IrsaliyeOlusturma::hata(IrsaliyeSonucu sonuc, const QString& mesaj) {
    kapat();
    sonuc.durum = IrsaliyeSonucu::Hata;
    sonuc.mesajlar << mesaj;
    return sonuc;
}

IrsaliyeSonucu IrsaliyeOlusturma::olustur(const IrsaliyeIstegi& istek) {
    IrsaliyeSonucu sonuc;
    kapat();
    const QList<IrsaliyeSatiri> satirlar = irsaliyeSatirlari(istek.satirlar, istek.secilenler);
    if (satirlar.isEmpty()) return hata(sonuc, irsaliyeKontrolMesaji(IrsaliyeKontrolu::TeslimYok));

    db::Connection& c = m_connection;
    std::optional<db::Transaction> tx;
    try {
        tx.emplace(c);
    } catch (const db::DbError& e) {
        return hata(sonuc, uyari(e.message()));
    }
    SessionParams params = m_session;
    params.branch = istek.sube;
    m_scope =
        std::make_unique<SessionScope>(m_kernels, params, [&sonuc](const QString& text) { sonuc.mesajlar << text; });
    if (!m_scope->hasKernel()) {
        tx->rollback();
        kapat();
        sonuc.durum = IrsaliyeSonucu::ErpYok;
        return sonuc;
    }
    const bool ortakIslem = m_scope->kernel().savesInCallerTransaction();
    bool kaydedildi = false;
    try {
        std::unique_ptr<Document> doc = kaydet(istek, satirlar, sonuc);
        kaydedildi = true;
        // The ERP has committed its note: the application's writes for it are kept at once.
        if (!ortakIslem) tx->commit();
        sonuc.belgeNo = doc->header().documentNumber();
        if (tx->isActive()) tx->commit();
        m_belgeNo = sonuc.belgeNo;
        m_cariKodu = istek.cariKodu;
        sonuc.durum = IrsaliyeSonucu::Olusturuldu;
        return sonuc;
    } catch (const NumaraHatasi& e) {
        if (tx->isActive()) tx->rollback();
        return hata(sonuc, QStringLiteral("Fatura Kaydedilemedi. Hata mesaji: %1").arg(e.text));
    } catch (const std::exception& e) {
        if (tx->isActive()) tx->rollback();
        const auto* erp = dynamic_cast<const Error*>(&e);
        const auto* dbe = dynamic_cast<const db::DbError*>(&e);
        QString mesaj = uyari(erp ? erp->text() : dbe ? dbe->message() : QString::fromUtf8(e.what()));
        // An ERP that saved on its own keeps its note whatever failed after the save.
        if (kaydedildi && !ortakIslem)
            mesaj += sonuc.belgeNo.isEmpty()
                         ? QStringLiteral("\nİrsaliye Netsis'e kaydedildi; numarasını Netsis'ten kontrol ediniz.")
                         : QStringLiteral("\nİrsaliye %1 numarasıyla Netsis'e kaydedildi.").arg(sonuc.belgeNo);
        return hata(sonuc, mesaj);
    }
}

std::unique_ptr<Document> IrsaliyeOlusturma::kaydet(const IrsaliyeIstegi& istek, const QList<IrsaliyeSatiri>& satirlar,
                                                    IrsaliyeSonucu& sonuc) {
    std::unique_ptr<Document> doc = m_scope->newDocument(DocumentKind::SalesDispatchNote);
    QString belgeNo = istek.irsaliyeNo;
    if (belgeNo.isEmpty() && m_ayarlar.seriOtomatik) {
        try {
            belgeNo = doc->nextNumber(istek.seriNo);
        } catch (const Error& e) {
            throw NumaraHatasi{e.text()};
        }
    }
    sonuc.belgeNo = belgeNo;

    const db::DataSet kosul = m_scope->newQuery()->open(
        QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =") +
        QString::number(istek.sube));
    const bool kosulModu = !kosul.isEmpty() && kosul.text(0, "C_YEDEK16") == QLatin1String("E") &&
                           !istek.cari.isEmpty() && istek.cari.boolean(0, "ISKOSUL");

    doc->setOption(DocumentOption::AutoPricing, false);
    Header& h = doc->header();
    h.set(HeaderField::DocumentNumber, belgeNo);
    h.set(HeaderField::Customer, istek.cariKodu);
    for (HeaderField f : {HeaderField::Date, HeaderField::DeliveryDate, HeaderField::ActualDate}) h.set(f, istek.tarih);
    h.set(HeaderField::VatIncluded, false);
    if (!istek.ekler.isEmpty())
        for (int i = 1; i <= 14; ++i) h.setExtraDescription(i, istek.ekler.text(0, QStringLiteral("ACIK%1").arg(i)));
    if (kosulModu) {
        doc->prepareConditions();
        doc->applyConditions();
    } else {
        doc->setOption(DocumentOption::KeepLinePrices, true);
        h.set(HeaderField::Representative, istek.cari.isEmpty() ? QString() : istek.cari.text(0, "PLASIYER_KODU"));
    }
    if (m_ayarlar.projeAktif) h.set(HeaderField::ProjectCode, m_ayarlar.projeKodu);

    const db::DataSet& k = istek.satirlar;
    static const char* const iskontolar[] = {"STHAR_SATISK1", "STHAR_SATISK2", "STRA_SATISK3",
                                             "STRA_SATISK4",  "STRA_SATISK5",  "STRA_SATISK6"};
    static const LineField alanlar[] = {LineField::Discount1, LineField::Discount2, LineField::Discount3,
                                        LineField::Discount4, LineField::Discount5, LineField::Discount6};
    for (const IrsaliyeSatiri& s : satirlar) {
        const int r = s.satir;
        const QString stok = k.text(r, "STOK_KODU");
        Line& l = doc->newLine(stok);
        l.set(LineField::Quantity, s.miktar);
        l.set(LineField::GrossPrice, k.real(r, "STHAR_BF"));
        l.set(LineField::OrderNumber, k.text(r, "FISNO"));
        l.set(LineField::OrderLine, int(k.integer(r, "STRA_SIPKONT")));
        // The application's copy of the order goes with the delivered stock. An order that
        // did not come from the application (its description no number) has none; a failure
        // here undoes only this clean-up.
        bool sayi = false;
        const qlonglong uygulamaSiparisi = k.text(r, "ACIKLAMA").trimmed().toLongLong(&sayi);
        if (sayi) {
            try {
                db::Transaction temizlik(m_connection);
                siparisTempSil(m_connection, uygulamaSiparisi, stok);
                temizlik.commit();
            } catch (const db::DbError&) {
            }
        }
        for (int d = 0; d < 6; ++d) l.set(alanlar[d], k.real(r, iskontolar[d]));
        l.set(LineField::NetPrice, k.real(r, "STHAR_NF"));
        l.set(LineField::Warehouse, int(k.integer(r, "DEPO_KODU")));
        l.set(LineField::Text, k.text(r, "EKALAN1"));
        const QVariant vade = k.value(r, QStringLiteral("VADE_TARIHI"));
        if (!vade.isNull()) l.set(LineField::DueDate, k.dateTime(r, "VADE_TARIHI"));
        l.set(LineField::PaymentDays, int(k.integer(r, "STHAR_ODEGUN")));
        if (m_ayarlar.projeAktif) l.set(LineField::ProjectCode, m_ayarlar.projeKodu);
        if (istek.bakiyeIslem)
            for (const QVariant& talep : s.talepler) talepKapat(m_connection, talep, m_kullanici);
    }

    doc->save();
    return doc;
}

QString IrsaliyeOlusturma::yazdir() {
    try {
        if (!m_scope) throw Error(QStringLiteral("Açık ERP oturumu yok"));
        m_scope->newPrintJob()->print(DocumentKind::SalesDispatchNote, m_belgeNo, m_cariKodu);
    } catch (const Error& e) {
        return QStringLiteral("Irsaliye Basılamadı. Hata mesaji: %1").arg(e.text());
    }
    return {};
}

bool ozelIrsaliyeBas(db::Connection& erpDb, const QString& fatirsNo, const QString& cariKodu, const QString& yazdiran,
                     const std::function<void(report::Report&, const QString&)>& cikti) {
    const db::DataSet ust = ozelIrsaliyeUst(erpDb, fatirsNo, cariKodu);
    if (ust.isEmpty()) {
        UyariGoster(QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz..."), core::MessageKind::Attention);
        return false;
    }
    const db::DataSet satirlar = ozelIrsaliyeSatirlari(erpDb, fatirsNo, cariKodu);
    const OzelIrsaliyeDegiskenleri d = ozelIrsaliyeDegiskenleri(erpDb, fatirsNo, cariKodu);
    report::Report report = report::Report::fromResource(QStringLiteral(":/erp/IrsaliyeOzelBasim.rpt"));
    report.setDataSet(QStringLiteral("Ust"), ust);
    report.setDataSet(QStringLiteral("Kalem"), satirlar);
    // Plain values: the engine prints them as they are.
    report.setVariable(QStringLiteral("SiparisNumaralari"), d.siparisNumaralari);
    report.setVariable(QStringLiteral("SiparisTarihi"), d.siparisTarihi);
    report.setVariable(QStringLiteral("Yazdiran"), yazdiran);
    const QString baslik = QStringLiteral("İrsaliye %1").arg(fatirsNo);
    if (cikti)
        cikti(report, baslik);
    else
        report.preview(nullptr, baslik);
    return true;
}

}  // namespace erp
