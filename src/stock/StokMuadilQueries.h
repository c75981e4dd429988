#pragma once

#include "platform/db/DataSet.h"

#include <QStringList>

namespace db {
class Connection;
}

namespace stock {

// The equivalents editor's search (ap_HizliStok); its brand list is the search's (ap_Marka).
db::DataSet hizliStok(db::Connection& connection, const QString& metin, const QString& marka, const QString& muadilId);

// What a group change did: the stocks that were gone when it ran (then nothing changed).
struct MuadilSonucu {
    int muadilId = 0;
    QStringList bulunamayan;
    bool ok() const { return bulunamayan.isEmpty(); }
};

// Puts the stocks into one new group, drawn as the highest number plus one, all in one
// transaction: the highest number is read under an update lock, so two users never draw the
// same one, and a failure leaves every stock in its old group.
MuadilSonucu muadilYap(db::Connection& connection, const QStringList& stokKodlari);
// Takes the stocks out of their groups, in one transaction.
MuadilSonucu muadildenCikar(db::Connection& connection, const QStringList& stokKodlari);

}  // namespace stock
