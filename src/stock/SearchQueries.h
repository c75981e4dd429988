#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/RowSource.h"

#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
class PositionalExec;
}  // namespace db
namespace core {
class TProgramUser;
}

namespace stock {

// An item of a value/description list (cmbAna, cmbAlt1, cmbAlt2).
struct CodedItem {
    QString value;
    QString description;
    bool operator==(const CodedItem&) const = default;
};

// The criteria lists: first column of every row (or the named one), in the server's order.
QStringList markaListesi(db::Connection& connection);                            // ap_Marka, column MARKA
QStringList aracMarkaListesi(db::Connection& connection);                        // ap_AracMarka
QStringList aracModelListesi(db::Connection& connection, const QString& marka);  // ap_AracModel
QList<CodedItem> anaKategoriListesi(db::Connection& connection);                 // ap_AnaKategori
// KOD is the main-group value followed by "%".
QList<CodedItem> altKategoriListesi(db::Connection& connection, const QString& kod);  // ap_AltKategori
QList<CodedItem> altKategori2Listesi(db::Connection& connection);                     // ap_AltKategori2

// Every brand of the stock list, for the supplier list dialog.
QStringList tedarikciListesi(db::Connection& connection);

// The search result (qryListe), read a window at a time as the grid needs its rows; its
// exact row count comes from the cursor.
std::unique_ptr<db::RowSource> listeAc(db::Connection& connection, const db::PositionalExec& call);

// One row of TB_ARAMA for a search just made.
struct AramaKaydi {
    QString KULLID;
    int TERMINALNO = 0;
    QString KISIT1;
    int SONUC = 0;
    double AKTIFSURE = 0;
};
// KULLID is the representative code for representatives, the customer code otherwise.
QString aramaKullId(const core::TProgramUser& user);
void aramaKaydet(db::Connection& connection, const AramaKaydi& row);

}  // namespace stock
