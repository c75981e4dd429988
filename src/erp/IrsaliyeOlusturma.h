#pragma once

#include "platform/db/DataSet.h"
#include "platform/erp/Kernel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {
class Connection;
}
namespace core {
class TProperties;
}
namespace report {
class Report;
}

namespace erp {

class SessionScope;

// The settings "İrsaliye Oluştur" reads.
struct IrsaliyeAyarlari {
    bool seriOtomatik = false;  // SeriOtomatik
    bool projeAktif = false;    // ProjeAktif
    QString projeKodu;          // ProjeKodu

    static IrsaliyeAyarlari from(const core::TProperties& properties);
};

// The checks before the question (steps 1 and 2 of "İrsaliye Oluştur"): the first three
// only move the focus (to the order number, the customer, the dispatch number), the last two
// are told.
enum class IrsaliyeKontrolu { Tamam, ListeBos, CariYok, IrsaliyeNoHatali, SecimYok, TeslimYok };
IrsaliyeKontrolu irsaliyeKontrolu(bool listeAcik, const db::DataSet& satirlar, const QList<int>& secilenler,
                                  const QString& cariKodu, const QString& irsaliyeNo);
// The message of a failed check; empty for none and for the silent ones.
QString irsaliyeKontrolMesaji(IrsaliyeKontrolu kontrol);

// One line of the note: the listed row it is made of (the first selected of its order line)
// and the requests of every selected row of that order line.
struct IrsaliyeSatiri {
    int satir = -1;
    double miktar = 0;  // KESILECEKMIK
    QList<QVariant> talepler;
};
// The note's lines in selection order: rows with nothing to deliver are left out, and rows
// of one order line (two shipping requests for it) make one line.
QList<IrsaliyeSatiri> irsaliyeSatirlari(const db::DataSet& satirlar, const QList<int>& secilenler);

// What the dialog hands the creation.
struct IrsaliyeIstegi {
    db::DataSet satirlar;      // the listed lines
    QList<int> secilenler;     // their selected rows, in selection order
    QString cariKodu;          // edtCariKodu
    int sube = 0;              // cmbSubeKodu
    QString irsaliyeNo;        // edtIrsaliyeNo
    QString seriNo;            // edtSeriNo
    QDate tarih;               // dtIrsTarih
    bool bakiyeIslem = false;  // chkSiparisBakiyeIslem: the rows' requests are closed
    db::DataSet ekler;         // the order's extra descriptions, when loaded
    db::DataSet cari;          // the customer record (ISKOSUL, PLASIYER_KODU)
};

struct IrsaliyeSonucu {
    enum Durum {
        Olusturuldu,  // the ERP holds the note, the application's writes are committed
        ErpYok,       // the kernel could not be made; told, the action ends
        Hata,         // rolled back and told
    };
    Durum durum = Hata;
    QStringList mesajlar;  // attention notices in the order they arose
    QString belgeNo;
};

// "İrsaliye Oluştur" from the question on (steps 4 to 10): one transaction on the
// application connection holds the ERP's note (when the kernel writes through it), the
// clean-up of the application's order copies and the closed requests; any failure rolls it
// back. A kernel that saves on its own gets the application's writes before its save and
// the commit right after it. The session stays open for the print until kapat().
class IrsaliyeOlusturma {
public:
    IrsaliyeOlusturma(db::Connection& connection, KernelFactory kernels, SessionParams session,
                      IrsaliyeAyarlari ayarlar, QString kapatanKullanici);
    ~IrsaliyeOlusturma();

    IrsaliyeSonucu olustur(const IrsaliyeIstegi& istek);
    // The ERP's print of the note made last; the message of a failure, empty when printed.
    QString yazdir();
    void kapat();

private:
    IrsaliyeSonucu hata(IrsaliyeSonucu sonuc, const QString& mesaj);
    // Makes and saves the note; the number it was given or drew goes into `sonuc` first.
    std::unique_ptr<Document> kaydet(const IrsaliyeIstegi& istek, const QList<IrsaliyeSatiri>& satirlar,
                                     IrsaliyeSonucu& sonuc);

    db::Connection& m_connection;
    KernelFactory m_kernels;
    SessionParams m_session;
    IrsaliyeAyarlari m_ayarlar;
    QString m_kullanici;
    std::unique_ptr<SessionScope> m_scope;
    QString m_belgeNo;
    QString m_cariKodu;
};

// The dialog's own print of a dispatch note, from the ERP database: false (and told "Sipariş
// bulunamadı tekrar kontrol ediniz...") when the note is not there. `cikti` shows or prints
// the report; the preview unless given. Throws db::DbError and report::ReportError.
bool ozelIrsaliyeBas(db::Connection& erpDb, const QString& fatirsNo, const QString& cariKodu, const QString& yazdiran,
                     const std::function<void(report::Report&, const QString&)>& cikti = {});

}  // namespace erp
