#pragma once

#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QVariantHash>

namespace core {
struct AppContext;
}
namespace db {
class Connection;
}

namespace finance {

// What ap_GetYaslandirma gives for one customer: its open documents and the header outputs.
struct Yaslandirma {
    db::DataSet rows;  // TARIH, FISNO, ACIKLAMA, VADE, TUTAR, ADAT, GUN, TOPLAM
    int gecikmeGun = 0;
    QDate odemeVade;
    QString cariIsim, cariAdres, cariIl, cariIlce, cariTel, cariKosulKod;
    // Set when the delay or the payment date could not be read; both stay 0 then.
    QString okumaHatasi;
};

// The procedure command, with the 90 s time-out the aging computation may need.
Yaslandirma getYaslandirma(db::Connection& connection, const QString& cariKodu);

// The report variables: the condition line carries the customer's condition code only for a
// representative; the debt total is TOPLAM of the last row.
QVariantHash yaslandirmaVariables(const Yaslandirma& y, const QString& cariKodu, const QString& firmaUnvan,
                                  bool plasiyer);

// The aging report of a customer in the preview, or the message that there is no debt.
void YaslandirmaRaporu(core::AppContext& context, const QString& cariKodu);

// Writes the aging report to a PDF file (the preview's export does the same); throws
// report::ReportError.
void exportYaslandirmaPdf(const Yaslandirma& y, const QVariantHash& variables, const QString& path);

}  // namespace finance
