#include "finance/Yaslandirma.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCommand.h"
#include "platform/report/Report.h"

namespace finance {

namespace {

constexpr int kYaslandirmaTimeout = 90;

// Preview and PDF export both come through here and so use the same layout and data set name.
report::Report yaslandirmaReport(const Yaslandirma& y, const QVariantHash& variables) {
    report::Report r = report::Report::fromResource(QStringLiteral(":/reports/YaslandirmaReport.rpt"));
    r.setDataSet(QStringLiteral("frxCariHareket"), y.rows);
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) r.setVariable(it.key(), it.value());
    return r;
}

}  // namespace

Yaslandirma getYaslandirma(db::Connection& connection, const QString& cariKodu) {
    db::ProcedureCommand command(QStringLiteral("ap_GetYaslandirma"));
    command.addInput(QStringLiteral("@CARIKOD"), db::ParamType::String, cariKodu)
        .addOutput(QStringLiteral("@GECIKMEGUN"), db::ParamType::Integer)
        .addOutput(QStringLiteral("@ODEMEVADE"), db::ParamType::DateTime)
        .addOutput(QStringLiteral("@CARIISIM"), db::ParamType::String, 100)
        .addOutput(QStringLiteral("@CARIADRES"), db::ParamType::String, 100)
        .addOutput(QStringLiteral("@CARIL"), db::ParamType::String, 30)
        .addOutput(QStringLiteral("@CARIILCE"), db::ParamType::String, 30)
        .addOutput(QStringLiteral("@CARITEL"), db::ParamType::String, 30)
        .addOutput(QStringLiteral("@CARIKOSULKOD"), db::ParamType::String, 12);
    Yaslandirma y;
    // The outputs are there only once every row has been fetched, which callProcedure does.
    y.rows = connection.callProcedure(command, kYaslandirmaTimeout);
    y.cariIsim = command.output(QStringLiteral("@CARIISIM")).toString();
    y.cariAdres = command.output(QStringLiteral("@CARIADRES")).toString();
    y.cariIl = command.output(QStringLiteral("@CARIL")).toString();
    y.cariIlce = command.output(QStringLiteral("@CARIILCE")).toString();
    y.cariTel = command.output(QStringLiteral("@CARITEL")).toString();
    y.cariKosulKod = command.output(QStringLiteral("@CARIKOSULKOD")).toString();
    if (y.rows.isEmpty()) return y;
    const QVariant gun = command.output(QStringLiteral("@GECIKMEGUN"));
    const QVariant vade = command.output(QStringLiteral("@ODEMEVADE"));
    bool ok = false;
    const int days = gun.toInt(&ok);
    QDate date = vade.toDate();
    if (!date.isValid()) date = QDate::fromString(vade.toString().left(10), Qt::ISODate);
    if (!ok || !date.isValid()) {
        y.okumaHatasi = QStringLiteral("Gecikme günü ya da ödeme tarihi okunamadı (%1, %2)")
                            .arg(gun.toString(), vade.toString());
        return y;
    }
    y.gecikmeGun = days;
    y.odemeVade = date;
    return y;
}

QVariantHash yaslandirmaVariables(const Yaslandirma& y, const QString& cariKodu, const QString& firmaUnvan,
                                  bool plasiyer) {
    // With no rows this is -1, and the debt becomes 0 instead of reading a row that is not there.
    const int last = y.rows.rowCount() - 1;
    // The debt is TOPLAM of the last row, not a sum over the rows: 100, 250 and 400 give 400. The
    // order in which the rows arrive therefore matters.
    const double borc = last < 0 ? 0.0 : y.rows.value(last, QStringLiteral("TOPLAM")).toDouble();
    return {{QStringLiteral("CariKod"), cariKodu},
            {QStringLiteral("CariIsim"), y.cariIsim},
            {QStringLiteral("CariAdres"), y.cariAdres},
            {QStringLiteral("CariIL"), y.cariIl},
            {QStringLiteral("CariILCE"), y.cariIlce},
            {QStringLiteral("CariTEL"), y.cariTel},
            {QStringLiteral("FirmaUnvan"), firmaUnvan},
            {QStringLiteral("KOSUL"), plasiyer ? y.cariKosulKod : QString()},
            {QStringLiteral("CariGun"), QString::number(y.gecikmeGun)},
            // A number, so the layout's "%2.2n" prints it as the column above it.
            {QStringLiteral("BorcToplami"), borc},
            // The short date as the program shows dates everywhere.
            {QStringLiteral("OdemeTarihi"),
             y.odemeVade.isValid() ? y.odemeVade.toString(QStringLiteral("dd.MM.yyyy")) : QString()}};
}

void YaslandirmaRaporu(core::AppContext& context, const QString& cariKodu) {
    const Yaslandirma y = getYaslandirma(context.data->dbSirket(), cariKodu);
    if (y.rows.isEmpty()) {
        UyariGoster(QStringLiteral("Müşterinin borcu bulunmamaktadır."), core::MessageKind::Success);
        return;
    }
    // The user is told, but the report still opens, with the delay and the date as getYaslandirma
    // left them.
    if (!y.okumaHatasi.isEmpty()) UyariGoster(QStringLiteral("Hata : ") + y.okumaHatasi, core::MessageKind::Attention);
    // The user's role decides about KOSUL: the condition code is filled in for a plasiyer and
    // stays empty for others.
    report::Report r = yaslandirmaReport(
        y, yaslandirmaVariables(y, cariKodu, context.properties->FirmaUnvan, context.user->isPlasiyer()));
    try {
        r.preview(context.shell ? context.shell->mainWindow() : nullptr, QStringLiteral("Yaşlandırma Raporu"));
    } catch (const report::ReportError& e) {
        UyariGoster(QStringLiteral("Hata : ") + e.text(), core::MessageKind::Attention);
    }
}

// Takes finished rows and variables, so it needs no query or session; a report error goes on to
// the caller.
void exportYaslandirmaPdf(const Yaslandirma& y, const QVariantHash& variables, const QString& path) {
    yaslandirmaReport(y, variables).exportPdf(path);
}

}  // namespace finance
