#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace core {

// What the error report shows, taken from the report window's fields.
struct HataRaporBilgisi {
    QString company;      // the server settings' Company
    QString cariKodu;     // the customer worked for; empty before one is loaded
    QString cariIsim;
    QString versiyon;     // edtVersiyon
    QString zaman;        // edtZAMAN
    QString baslik;       // edtBASLIK
    QString sinifAdi;     // edtSINIF
    QString gonderen;     // edtGONDEREN
    QString aciklama;     // memHATA
};

// The HTML report, one list entry per line. Every value is escaped: error texts and
// customer names come from outside.
QStringList HataRaporuSatirlari(const HataRaporBilgisi& bilgi);

// A date and time as the error log and the report show it: the system's short date and
// long time.
QString tarihSaatMetni(const QDateTime& zaman);

// The class name of an error as the program writes it ("db::DbError").
QString hataSinifAdi(const std::exception& error);

}  // namespace core
