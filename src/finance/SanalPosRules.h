#pragma once

#include "core/session/OdemeIstegi.h"

#include <QString>
#include <QUrl>

namespace core {
class TProgramUser;
}

namespace finance {

// The payment request the POS page registers when its payment tab is shown: no basket
// behind it, so no amount, note of its own and no shipping.
core::OdemeIstegi direktOdemeIstegi(const core::TProgramUser& user);

// Who pays on the other payment system's page: the representative's code for a
// representative, else the customer's.
QString digerOdemeKullanici(const core::TProgramUser& user);

// The other payment system's page for a user and a customer; invalid unless its base
// address is http(s).
QUrl digerOdemeAdresi(const QString& sanalPosUrl2, const QString& kullaniciId, const QString& cariKod);

// A card number as a receipt may print it: every digit but the first six and the last four
// becomes "*", separators stay. A number the POS stored masked already keeps only those ten
// digits and so comes back unchanged.
QString kartNoMaskele(const QString& kartNo);

}  // namespace finance
