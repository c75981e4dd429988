#pragma once

#include "platform/db/DataSet.h"
#include "platform/erp/Kernel.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {
class Connection;
}
namespace core {
class TProperties;
}

namespace erp {

class SessionScope;

// The settings the transfer reads.
struct AktarimAyarlari {
    bool muhasebeOnay = false;      // MuhasebeOnay
    bool seriOtomatik = false;      // SeriOtomatik
    bool kdvDahil = false;          // KdvDahil
    bool isPlasiyerChange = false;  // IsPlasiyerChange
    bool projeAktif = false;        // ProjeAktif
    QString projeKodu;              // ProjeKodu
    QString companyBr;              // FCompanyBr

    static AktarimAyarlari from(const core::TProperties& properties);
};

// The checks before the question (steps 2 to 5 of "Netsis'e Aktar").
enum class AktarimKontrolu {
    Tamam,
    MuhasebeOnayiYok,  // "Muhasebe Onayından sonra netsise çevirebilirsiniz...."
    KalemYok,          // "Siparişte Kalem Bilgileri Bulunamadı"
    BelgeNoHatali,     // the ERP number is neither empty nor 15 characters: focus it, silently
    CariYok,           // "Sipariş Üst Bilgileri Bulunamadı"
};
AktarimKontrolu aktarimKontrolu(const AktarimAyarlari& ayarlar, const QString& muhasebeOnay, bool kalemlerAcik,
                                int kalemSayisi, const QString& belgeNo, const QString& cariKodu);
// The message of a failed check; empty for none (and for the silent one).
QString aktarimKontrolMesaji(AktarimKontrolu kontrol);

// A stock code as the ERP knows it: the part before the first "_K".
QString erpStokKodu(const QString& stokKodu);

// What the dialog hands the transfer: the order's header row (qrySiparis) and lines
// (ap_SiparisDetayKalem) as the dialog shows them, and the ERP fields of the dialog. The ERP
// order is made of the order as the database holds it once claimed; the dialog's copies
// only tell whether the user is to hear that it changed since.
struct AktarimIstegi {
    int siparisNo = 0;
    db::DataSet ust;
    db::DataSet kalemler;
    QString belgeNo;       // edtSiparisNo
    QString seriNo;        // edtSeriNo
    QDate tarih;           // dtSipTarih
    QString cevap;         // edtCevap
    QString plasiyerKodu;  // cmbPlasiyerKodu, read when IsPlasiyerChange is on
};

struct AktarimSonucu {
    enum Durum {
        Aktarildi,        // the ERP holds the order and the order says so
        ZatenAktarilmis,  // another transfer was first; the dialog closes
        ErpYok,           // the kernel could not be made; told, the action ends
        Hata,             // rolled back and told; the dialog stays
    };
    Durum durum = Hata;
    // Attention notices in the order they arose.
    QStringList mesajlar;
    // The ERP number the header held, or the one the order carries: the dialog shows it.
    QString belgeNo;
};

// "Netsis'e Aktar" from the question on: the order is re-checked and claimed inside a
// transaction on the application connection, its header and lines are read again, the ERP
// sales order is made from them, the ERP number is recorded on the order right after the
// save, the order is marked transferred, and the transaction committed. Any failure rolls
// back. After a transfer the session stays open for the print until kapat().
class SiparisAktarim {
public:
    SiparisAktarim(db::Connection& connection, KernelFactory kernels, SessionParams session, AktarimAyarlari ayarlar,
                   QString kullanici);
    ~SiparisAktarim();

    AktarimSonucu aktar(const AktarimIstegi& istek);
    // Prints the transferred document; the message of a failure, empty when it printed.
    QString yazdir();
    void kapat();

    // Runs once the order was found still waiting, before the transaction (tests).
    std::function<void()> kontrolSonrasi;

private:
    AktarimSonucu hata(AktarimSonucu sonuc, const QString& mesaj, Document* doc);
    AktarimSonucu zatenAktarilmis(AktarimSonucu sonuc, const QString& belgeNo);
    // The number of this customer's ERP sales order described with this order's number, if any.
    QString kayitliErpSiparisi(const QString& cariKodu, int siparisNo);
    // Makes and saves the ERP sales order of the header and lines; returns its number.
    QString belgeyiKaydet(const AktarimIstegi& istek, const db::DataSet& ust, const db::DataSet& kalemler, int sube,
                          std::unique_ptr<Document>& doc, AktarimSonucu& sonuc);

    db::Connection& m_connection;
    KernelFactory m_kernels;
    SessionParams m_session;
    AktarimAyarlari m_ayarlar;
    QString m_kullanici;
    std::unique_ptr<SessionScope> m_scope;
    QString m_belgeNo;
    QString m_cariKodu;
};

}  // namespace erp
