#pragma once

#include "platform/db/DataSet.h"

#include <QString>

class QWidget;

namespace report {
class Report;
}

namespace finance {

// The receipt "Makbuz" of one receipt row (ap_BankaMakbuz). The card number is masked
// before the report sees it, so no preview, print, save or export can show it in full.
report::Report makbuzRaporu(const db::DataSet& rows, int row);

// The receipt in the print preview; a failed printer or file is told.
void makbuzYazdir(QWidget* parent, const db::DataSet& rows, int row);

// The same receipt as a PDF file (throws report::ReportError).
void exportMakbuzPdf(const db::DataSet& rows, int row, const QString& path);

}  // namespace finance
