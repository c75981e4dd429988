#pragma once

#include "platform/db/DataSet.h"

#include <QString>
#include <functional>
#include <optional>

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
// records who wrote it: the representative's code, or the customer's own. Both return the
// rows written.
int sepeteEkle(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris);
int sepetiGuncelle(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris,
                   int inckeyno);

// The customer's basket line of a stock, as the entry dialog showed it or as it is now.
struct SepetSatiri {
    int inckeyno = 0;
    double miktar = 0;
    double cepIsk = 0;
    QString kayitId;
    QString spNot;
    double ozelFiyat = 0;
    // The values the dialog shows and writes; the writer may differ.
    bool sameValues(const SepetSatiri& other) const {
        return inckeyno == other.inckeyno && miktar == other.miktar && cepIsk == other.cepIsk &&
               spNot == other.spNot && ozelFiyat == other.ozelFiyat;
    }
};

struct SepetYazimi {
    enum Sonuc {
        Yazildi,        // the entry is in the basket
        SatirEklenmis,  // there was no line when the dialog opened; now there is one
        SatirDegismis,  // the line the dialog shows was changed by someone else
        SatirSilinmis   // the line the dialog shows is no longer in the customer's basket
    };
    Sonuc sonuc = Yazildi;
    SepetSatiri satir;  // the line as it is now, for SatirEklenmis and SatirDegismis
};

// Writes the entry dialog's line in one unit. Another workstation may have added, changed,
// deleted or moved the line since the dialog read it (`okunan`, empty when there was none),
// so the customer's lines of the stock are read again inside the transaction, locked
// against a second writer, and the entry is written only over what the dialog showed;
// otherwise nothing is written and the result tells what the basket holds now.
// `kontrolSonrasi` runs inside the unit right after that read (a test lets a second
// workstation in there). Throws db::DbError; the unit is then undone.
SepetYazimi sepeteYaz(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris,
                      const std::optional<SepetSatiri>& okunan, const std::function<void()>& kontrolSonrasi = {});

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
// Moves the marked lines of the scope, as they are, from one customer's basket to another's,
// in one unit.
void sepetCariDegistir(db::Connection& connection, const core::TProgramUser& user, const QString& eskiCariKod,
                       const QString& yeniCariKod, bool tumSepet);

}  // namespace basket
