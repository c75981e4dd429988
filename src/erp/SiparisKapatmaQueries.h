#pragma once

#include "platform/db/DataSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
}

namespace erp {

class Query;

// The branches the closing screens offer: every branch of a multi-branch installation,
// else the installation's own.
QStringList kapatmaSubeleri(db::Connection& connection, bool isCokluSube);

// The branch the closing screens send: the ERP's SUBE_KODU is a number, so an empty or
// non-numeric code would list another branch's lines (or stop the statement) on SQL Server.
bool subeKoduGecerli(const QString& subeKodu);

// The checks of the closing screens' fields: an ERP customer order whose number matches
// the text (as a LIKE pattern, as typed: '%' and '_' are wildcards, '[' a letter), a
// customer card, a brand.
bool siparisNoVar(db::Connection& connection, const QString& belgeNo);
bool cariVar(db::Connection& connection, const QString& cariKodu);
bool markaVar(db::Connection& connection, const QString& marka);

// The open lines of a customer order in the ERP: of one order (mode A), of a customer's
// cancellation requests (B), of a customer (C), of a brand (D, branch 0 only).
db::DataSet siparisSatirlari(db::Connection& connection, const QString& fisNo, const QString& subeKodu);
db::DataSet talepSatirlari(db::Connection& connection, const QString& cariKodu, const QString& subeKodu);
db::DataSet cariSatirlari(db::Connection& connection, const QString& cariKodu, const QString& subeKodu);
db::DataSet markaSatirlari(db::Connection& connection, const QString& marka, const QString& subeKodu);

// Closes a balance request in the name of a user.
void talepKapat(db::Connection& connection, const QVariant& incKeyNo, const QString& kapatanKullanici);
// The open balance requests, oldest first.
db::DataSet bakiyeIslemleri(db::Connection& connection);

// An order line to close in the ERP, with the request it came from (null when none).
struct KapatilacakSatir {
    QString fisNo;
    QString stokKodu;
    QString sipKont;
    QString cariKodu;
    QVariant talepKey;
};
KapatilacakSatir kapatilacakSatir(const db::DataSet& rows, int row);

// The two ERP statements that close a line: the order line, then its stock movements.
QString siparisSatiriKapatma(const KapatilacakSatir& satir);
QString stokHareketiKapatma(const KapatilacakSatir& satir);
// Both as one batch that the ERP runs all or nothing.
QString satirKapatmaBatch(const KapatilacakSatir& satir);

// Closes the lines in the given order through an ERP query object. Each line's two
// statements go as one batch and, with `talepler`, its request is closed after it on the
// application connection; with `ortakIslem` (a kernel that works in the application
// connection's transaction) a line and its request are kept together or not at all. The
// first failure stops the run: the lines before it stay closed, and the erp::Error thrown
// tells the ERP's message ("Netsis Uyari Mesajı: %s") and the lines already closed.
void siparisleriKapat(Query& query, db::Connection& connection, const QList<KapatilacakSatir>& satirlar,
                      bool talepler, const QString& kapatanKullanici, bool ortakIslem);

// How a closed line is named in messages: order number / line number / stock code.
QString satirAdi(const KapatilacakSatir& satir);

}  // namespace erp
