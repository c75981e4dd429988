#pragma once

#include "basket/OrderRules.h"

#include <QString>

namespace db {
class Connection;
class DataSet;
}  // namespace db

namespace basket {

// What the payment request and the order take besides the shipping choice.
struct SiparisDegerleri {
    QString cariKodu;
    QString plasiyermi;
    QString plasiyerKodu;
    int terminalNo = 0;
    bool tumu = false;
    QString siparisNotu;
    QString gonderenId;  // representative code, or the customer's own
    bool nakliye = false;
    SubeDegerleri sube;
};

// Whether this customer must pay before ordering, and how much.
OdemeKarari odemeyeYonlendir(db::Connection& connection, const SiparisDegerleri& siparis, double tutar,
                             bool plasiyer);

// Registers the payment request of an order and returns its number (0: none registered).
int odemeIstekKaydet(db::Connection& connection, const SiparisDegerleri& siparis, double tutar);

// The shipping methods offered to the customer; the first row is a prompt row.
db::DataSet sevkTipleri(db::Connection& connection, const QString& cariKodu, bool plasiyer);

// Writes the order from the marked lines of the basket. `sevkTipi` is the balance-tracking
// choice ("BVAR", "BYOK" or empty), `sevkFirma` the shipping method.
void siparisKaydet(db::Connection& connection, const SiparisDegerleri& siparis, const QString& sevkTipi,
                   const QString& sevkFirma);

}  // namespace basket
