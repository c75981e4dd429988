#pragma once

#include "platform/db/DataSet.h"

#include <QDate>
#include <QList>
#include <QString>

namespace core {
class TProgramUser;
}
namespace db {
class Connection;
}

namespace basket {

// The customer's orders sent from the basket and their lines: waiting (`onaylanmis` "H")
// or transferred into the ERP ("E").
db::DataSet siparisler(db::Connection& connection, const QString& cariKodu, bool onaylanmis);
db::DataSet siparisDetaylari(db::Connection& connection, const QString& cariKodu, bool onaylanmis);
// The lines of one order among the lines of every listed order.
db::DataSet siparisinSatirlari(const db::DataSet& satirlar, qint64 siparisNo);
// Puts an earlier order's lines into its customer's basket again, in the session writer's
// name; the number of lines that arrived (the server leaves passive stocks out).
int siparisiSepeteEkle(db::Connection& connection, const core::TProgramUser& user, int siparisNo);

// The follow-up list of a customer, and its writes.
db::DataSet takipListesi(db::Connection& connection, const QString& cariKodu);
bool takipteMi(db::Connection& connection, const QString& cariKodu, const QString& stokKodu);
void takibeEkle(db::Connection& connection, const QString& cariKodu, const QString& stokKodu, int miktar);
void takiptenSil(db::Connection& connection, int inckeyno);
// The followed stocks of a customer that are in stock now (state 1VAR or 2KRT).
db::DataSet gelenTakipler(db::Connection& connection, const QString& cariKodu);
// The arrival dialog's "Onay" mark of one row.
void takipOnayYaz(db::Connection& connection, int inckeyno, bool onay);
// A marked arrival: moved into the session customer's basket at its followed quantity.
struct GelenTakip {
    int inckeyno = 0;
    QString stokKodu;
    double miktar = 0;
};
// Every marked arrival becomes a basket line and leaves the follow-up list, all or none.
void takipleriSepeteAktar(db::Connection& connection, const core::TProgramUser& user,
                          const QList<GelenTakip>& gelenler);
// Every customer's follow-ups; with a representative code only his customers'.
db::DataSet tumTakipler(db::Connection& connection, const QString& plasiyerKodu);

// The open ERP order balances of a customer between two dates.
db::DataSet siparisBakiyeleri(db::Connection& connection, const QString& cariKodu, const QDate& ilk,
                              const QDate& son);
// Every customer's open order balances of one stock.
db::DataSet stokMusteriSiparisleri(db::Connection& connection, const QString& stokKodu);

// A remaining balance moved into the basket: the order it belongs to, the stock and what
// remains of it.
struct BakiyeSatiri {
    QString fisNo;
    QString stokKodu;
    double kalanMiktar = 0;
};
// Records the balance as cancelled ("IPTAL", open) and writes its basket line, in one
// transaction: a balance is never cancelled without its basket line, nor the other way.
void bakiyeyiSepeteAktar(db::Connection& connection, const core::TProgramUser& user, const BakiyeSatiri& satir,
                         const QDate& bugun);
// The notice after a balance moved into the basket.
QString bakiyeEklendiMesaji(const BakiyeSatiri& satir);

// The date range the balance page opens with: 1 January of the previous year to
// 31 December of the current one.
std::pair<QDate, QDate> bakiyeTarihAraligi(const QDate& bugun);

}  // namespace basket
