/*
 * Copies one receipt row into a report of its own and shows it in the preview or writes it as a
 * PDF. Both ways go through makbuzRaporu, so the masking and the date conversion happen in one
 * place. The preview tells the user about a ReportError, while the PDF export passes it on to its
 * caller.
 */
#include "finance/MakbuzPrint.h"

#include "core/messages/Messages.h"
#include "finance/SanalPosRules.h"
#include "platform/report/Report.h"

namespace finance {

report::Report makbuzRaporu(const db::DataSet& rows, int row) {
    QList<QVariant> values;
    for (int c = 0; c < rows.columnCount(); ++c) values << rows.value(row, c);
    const auto at = [&rows](const char* name) { return rows.columnIndex(QString::fromLatin1(name)); };
    // A column the result lacks gives a negative index and is left alone.
    if (const int c = at("KARTNO"); c >= 0) values[c] = kartNoMaskele(rows.text(row, c));
    // The server may hand the date over as text; the layout formats a date.
    if (const int c = at("ISLEMTARIHI"); c >= 0) values[c] = rows.dateTime(row, c);
    // The report gets a one-row copy with the same columns, so the caller's rows stay unchanged.
    db::DataSet makbuz(rows.columns());
    makbuz.appendRow(values);
    report::Report r = report::Report::fromResource(QStringLiteral(":/reports/Makbuz.rpt"));
    r.setDataSet(QStringLiteral("Makbuz"), makbuz);
    return r;
}

void makbuzYazdir(QWidget* parent, const db::DataSet& rows, int row) {
    report::Report r = makbuzRaporu(rows, row);
    try {
        r.preview(parent, QStringLiteral("Kredi Kartı Makbuzu"));
    } catch (const report::ReportError& e) {
        UyariGoster(QStringLiteral("Hata : ") + e.text(), core::MessageKind::Attention);
    }
}

void exportMakbuzPdf(const db::DataSet& rows, int row, const QString& path) { makbuzRaporu(rows, row).exportPdf(path); }

}  // namespace finance
