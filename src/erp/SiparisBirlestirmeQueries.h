#pragma once

#include "platform/db/DataSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
}

namespace erp {

// The statements of "Sipariş Birleştirme": the open lines of ERP sales orders, the customer
// record and the order's extra descriptions, the clean-up of the application's copy of an
// order, and the dialog's own print of a dispatch note.

// The open lines of a customer's ERP orders (form 1) and of one ERP order (form 2), on the
// ERP database; of a customer's shipping requests (form 3), on the application database.
db::DataSet birlestirmeCariSatirlari(db::Connection& erpDb, const QString& cariKodu, const QString& subeKodu);
db::DataSet birlestirmeSiparisSatirlari(db::Connection& erpDb, const QString& fisNo, const QString& subeKodu);
db::DataSet birlestirmeTalepSatirlari(db::Connection& connection, const QString& cariKodu, const QString& subeKodu);

// The customer as the dispatch note needs it: ISKOSUL, CARI_KOD, PLASIYER_KODU. Empty when
// there is no such card.
db::DataSet birlestirmeCari(db::Connection& connection, const QString& cariKodu);
// An ERP customer order matching the text (a LIKE pattern, as typed): its customer, or
// empty when none.
QString siparisCarisi(db::Connection& connection, const QString& belgeNo);
// ACIK1 ... ACIK14 of an ERP sales order.
db::DataSet siparisEkleri(db::Connection& connection, const QString& fatirsNo, const QString& cariKodu);

// Deletes the application's copy of an order's lines of a stock.
void siparisTempSil(db::Connection& connection, qlonglong siparisNo, const QString& stokKodu);

// The dialog's own print of a dispatch note, on the ERP database: its header (empty when the
// note is not found), its lines, and the variables of the layout.
db::DataSet ozelIrsaliyeUst(db::Connection& erpDb, const QString& fatirsNo, const QString& cariKodu);
db::DataSet ozelIrsaliyeSatirlari(db::Connection& erpDb, const QString& fatirsNo, const QString& cariKodu);
struct OzelIrsaliyeDegiskenleri {
    QString siparisNumaralari;  // the orders the lines deliver, each after a space
    QDateTime siparisTarihi;    // the date of the last of them
};
OzelIrsaliyeDegiskenleri ozelIrsaliyeDegiskenleri(db::Connection& erpDb, const QString& fatirsNo,
                                                  const QString& cariKodu);

}  // namespace erp
