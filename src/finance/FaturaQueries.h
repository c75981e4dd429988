#pragma once

#include "platform/db/DataSet.h"
#include "platform/report/Report.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QVariantHash>
#include <optional>

namespace db {
class Connection;
}

namespace core {
class TProgramUser;
}

namespace finance {

// The movement direction and document kind of a document's lines, from its type code;
// both empty for a code outside "1".."4".
struct SatirFiltresi {
    QString gcKod;
    QString bgTip;
};
SatirFiltresi satirFiltresi(const QString& ftirsip);

// The ERP keeps the first line discount divided by 100000.
double isk1(double stharSatisk);

// The document header; no row when the document is not found.
db::DataSet faturaBaslik(db::Connection& connection, const QString& faturaNo, const QString& cariKodu,
                         const QDateTime& tarih);
// The lines of the header's first row, with ISK1 added to every row.
db::DataSet faturaSatirlari(db::Connection& connection, const db::DataSet& baslik, const QString& faturaNo,
                            const QString& cariKodu);
db::DataSet faturaEkBilgi(db::Connection& connection, const db::DataSet& baslik, const QString& faturaNo,
                          const QString& cariKodu);

struct EBelge {
    QString tip;
    QString uuid;
};
// The first row of ap_eBelgeBilgi; nullopt when it has none.
std::optional<EBelge> eBelgeBilgi(db::Connection& connection, const QString& belgeNo);

// The cargo company knows a shipment by the last six characters of the document number.
QString kargoTakipNo(const QString& belgeNo);
QUrl kargoTakipAddress(const QString& baseUrl, const QString& takipNo, const QString& musteriNo);
// The web return form of a registered return request.
QUrl iadeAddress(const QString& iadeUrl, int iadeNo);

// A product return request as ap_IadeIstekKaydet takes it.
struct IadeIstegi {
    QString cariKodu;
    QString role;
    QString kullId;    // the terminal of a customer, the code of a representative
    QString kullIsim;  // empty for a representative
    bool plasiyermi = false;
};
IadeIstegi iadeIstegi(const core::TProgramUser& user);
// Registers the request; the number the web form continues it by, 0 when none was made.
int iadeIstekKaydet(db::Connection& connection, const IadeIstegi& istek);

// The printout's variables (the amount in words of the document's total).
QVariantHash faturaVariables(double genelToplam);
// The printout: the header's first row above its lines; values only as data and variables.
report::Report faturaReport(const db::DataSet& baslik, const db::DataSet& satirlar);
// The printed document as a PDF file; throws report::ReportError when it cannot be written.
void exportFaturaPdf(const db::DataSet& baslik, const db::DataSet& satirlar, const QString& path);

}  // namespace finance
