#pragma once

#include "platform/db/DataSet.h"

#include <QString>

namespace db {
class Connection;
}

namespace stock {

// The stock note of the result grid's note hint (ap_GetStokBilgi); empty when there is none.
QString stokNotu(db::Connection& connection, const QString& stokKodu);
// The rate of a currency by its id; 0 when the server has no such currency.
double dovizKuru(db::Connection& connection, int dovizId);

// The stock's memo of the product-information panel (qryStokBil), by the code after the
// letter substitution; empty when it has none.
QString stokBilgisi(db::Connection& connection, const QString& stokKodu);

}  // namespace stock
