#pragma once

#include "platform/db/DataSet.h"

#include <QString>
#include <QVariantHash>

namespace core {
struct AppContext;
}

namespace finance {

// The header and total variables of the statement report OncekiSeneHareket.
struct StatementHeader {
    QString firmaUnvan, cariKod, cariIsim, cariAdres, cariIl, cariIlce, cariTel;
    double toplamBorc = 0;
    double toplamAlacak = 0;
};
QVariantHash statementVariables(const StatementHeader& header);

// "Cari Hesap Yazdır" and the representative list's print: the statement of a customer
// in the preview; nothing when the customer has no movements.
void CariHareketYazdir(core::AppContext& context, const QString& cariKodu);
// "Önceki Sene ": the previous year's statement of the current customer in the preview,
// or the information that there is none.
void oncekiSeneYazdir(core::AppContext& context);

// Writes the statement report of these rows to a PDF file (the preview's export does the
// same); throws report::ReportError.
void exportStatementPdf(const db::DataSet& rows, const StatementHeader& header, const QString& path);

}  // namespace finance
