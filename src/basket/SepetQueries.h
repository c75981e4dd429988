#pragma once

#include "platform/db/DataSet.h"

#include <QString>

namespace core {
class TProgramUser;
}
namespace db {
class Connection;
}

namespace basket {

// What the entry dialog writes into the customer's basket line.
struct SepetGirisi {
    QString stokKodu;
    double miktar = 0;
    double cepIsk = 0;
    QString spNot;
    double ozelFiyat = 0;
};

// A new line for the session's customer, or the change of the line `inckeyno`. The line
// records who wrote it: the representative's code, or the customer's own.
void sepeteEkle(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris);
void sepetiGuncelle(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris,
                    int inckeyno);

// The subtotals under the basket grid: what ap_Sepet returns over the marked lines.
struct SepetToplamlari {
    double brutTutar = 0;  // @BRUTTUTAR
    double satirIsk = 0;   // @SATIRISK
    double toplamIsk = 0;  // @TOPLAMISK
    double kdv = 0;        // @KDV
    double araToplam() const { return brutTutar - toplamIsk; }
    double genelToplam() const { return brutTutar - toplamIsk + kdv; }
};

struct AcikSepet {
    db::DataSet satirlar;
    SepetToplamlari toplamlar;
};

// The session customer's basket: the user's own lines at this workstation, or with
// `tumSepet` every line of the customer. Throws db::DbError.
AcikSepet sepetiAc(db::Connection& connection, const core::TProgramUser& user, bool tumSepet);
// Deletes the same scope, or one line by its key.
void sepetiSil(db::Connection& connection, const core::TProgramUser& user, bool tumSepet);
void sepetSatiriSil(db::Connection& connection, int inckeyno);
// The "Onay" mark of one line, and of every line of the scope.
void onayYaz(db::Connection& connection, int inckeyno, bool onay);
void tumunuOnayla(db::Connection& connection, const core::TProgramUser& user, bool tumSepet, bool onay);

// The customer the marked lines would move to: CARI_KOD and CARI_ISIM, no row when the code
// is unknown or (with a CariPlasiyerKodu) not assigned to the session's representative.
db::DataSet yeniCariKontrol(db::Connection& connection, const core::TProgramUser& user, const QString& cariKodu);
// Moves the marked lines of the scope from one customer's basket to another's.
void sepetCariDegistir(db::Connection& connection, const core::TProgramUser& user, const QString& eskiCariKod,
                       const QString& yeniCariKod, bool tumSepet);

}  // namespace basket
