/*
 * Turns a customer's account movements into a report, shown in a preview or written to a PDF. The
 * two print functions query the rows, stop when there are none, and pass rows and header to the
 * local preview. Preview and PDF export build the report through the same helper, so both carry
 * the same data set and variables.
 */
#include "finance/StatementPrint.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "finance/FinanceQueries.h"
#include "platform/report/Report.h"

namespace finance {

namespace {

// Both the customer statement and the previous year's one use this layout, so a change to the data
// set or variable names affects both.
report::Report statementReport(const db::DataSet& rows, const StatementHeader& header) {
    report::Report r = report::Report::fromResource(QStringLiteral(":/reports/OncekiSeneHareket.rpt"));
    r.setDataSet(QStringLiteral("frxGecenSene"), rows);
    const QVariantHash variables = statementVariables(header);
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) r.setVariable(it.key(), it.value());
    return r;
}

void preview(core::AppContext& context, const db::DataSet& rows, const StatementHeader& header) {
    report::Report r = statementReport(rows, header);
    try {
        // Without a shell the preview simply gets no parent window.
        r.preview(context.shell ? context.shell->mainWindow() : nullptr, QStringLiteral("Cari Hesap Ekstresi"));
    } catch (const report::ReportError& e) {
        // A printer or a file that failed: told, and the statement is still there to print again.
        UyariGoster(QStringLiteral("Hata : ") + e.text(), core::MessageKind::Attention);
    }
}

}  // namespace

// The balance is debit minus credit: 1500 against 400 gives 1100, and a customer with more credit
// than debit gets a negative figure.
QVariantHash statementVariables(const StatementHeader& h) {
    // Totals travel as numbers, so the layout's number format prints them as on screen.
    return {{QStringLiteral("FirmaUnvan"), h.firmaUnvan},
            {QStringLiteral("CariKod"), h.cariKod},
            {QStringLiteral("CariIsim"), h.cariIsim},
            {QStringLiteral("CariAdres"), h.cariAdres},
            {QStringLiteral("CariIL"), h.cariIl},
            {QStringLiteral("CariILCE"), h.cariIlce},
            {QStringLiteral("CariTEL"), h.cariTel},
            {QStringLiteral("ToplamBorc"), h.toplamBorc},
            {QStringLiteral("ToplamAlacak"), h.toplamAlacak},
            {QStringLiteral("Bakiye"), h.toplamBorc - h.toplamAlacak}};
}

void CariHareketYazdir(core::AppContext& context, const QString& cariKodu) {
    const CariHareketDokumu dokum = cariHareketDokumu(context.data->dbSirket(), cariKodu);
    if (dokum.rows.isEmpty()) return;
    // The header is filled by position and begins with seven strings, so a swapped pair would
    // still compile and print under the wrong caption.
    preview(context, dokum.rows,
            {context.properties->FirmaUnvan, cariKodu, dokum.isim, dokum.adres, dokum.il, dokum.ilce, dokum.tel,
             dokum.borc, dokum.alacak});
}

void oncekiSeneYazdir(core::AppContext& context) {
    const core::TProgramUser& u = *context.user;
    const db::DataSet rows = oncekiSeneCariHareket(context.data->dbSirket(), u.CariKodu);
    if (rows.isEmpty()) {
        UyariGoster(QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."), core::MessageKind::Success);
        return;
    }
    // The totals need a second query here, made only once there are rows to print.
    const StatementTotals totals = oncekiSeneCariToplam(context.data->dbSirket(), u.CariKodu);
    preview(context, rows,
            {context.properties->FirmaUnvan, u.CariKodu, u.Cariisim, u.CariAdres, u.CariIl, u.CariIlce, u.CariTel,
             totals.borc, totals.alacak});
}

// A report error is not caught here, unlike in the preview, so the caller has to handle it.
void exportStatementPdf(const db::DataSet& rows, const StatementHeader& header, const QString& path) {
    statementReport(rows, header).exportPdf(path);
}

}  // namespace finance
