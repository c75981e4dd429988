#pragma once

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

}  // namespace basket
