#pragma once

#include "platform/db/DataSet.h"

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace finance {

// The card payment receipts of a customer, as the server orders them.
db::DataSet bankaMakbuz(db::Connection& connection, const QString& cariKodu);
// The distributor's bank accounts.
db::DataSet bankaBilgileri(db::Connection& connection);
// The base address of the other payment system when the server offers it.
std::optional<QString> digerOdemeSistemi(db::Connection& connection);

// The payment the office is to be told about now: the first row the server returns.
struct PosMesaji {
    QString mesaj;     // the first two fields, a blank between
    double tutar = 0;  // the third
};
std::optional<PosMesaji> posMesaji(db::Connection& connection);

}  // namespace finance
