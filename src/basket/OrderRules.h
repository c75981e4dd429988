#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace core {
class TProgramUser;
class TProperties;
struct SubeSecenek;
}  // namespace core
namespace db {
class DataSet;
}

namespace basket {

// The rules of "Sipariş Gönder" that decide from values alone, in the order the
// submission applies them. An empty text or no value means the rule lets the order pass.

// No right to send orders, or a customer below the minimum order amount.
QString yetkiReddi(const core::TProperties& properties, const core::TProgramUser& user, double genelToplam);

// Below the free-freight threshold: the question to ask, and the order then carries freight.
std::optional<QString> nakliyeSorusu(const core::TProperties& properties, const core::TProgramUser& user,
                                     double genelToplam);

// The branch the order leaves from. With several branches one must be selected; a
// single-branch installation may have none and sends empty values.
QString subeReddi(const core::TProperties& properties, const core::SubeSecenek* sube);
std::optional<QString> subeSorusu(const core::TProperties& properties, const core::SubeSecenek* sube);

// The customer's lock for invoices or for everything.
QString kilitReddi(const core::TProperties& properties, const core::TProgramUser& user);

// Nothing marked: the basket total is 0.
QString isaretReddi(double genelToplam);

// What the server answered to the payment check: an empty answer means no payment.
struct OdemeKarari {
    bool gerekli = false;
    double tutar = 0;
};
OdemeKarari odemeKarari(const db::DataSet& answer);

// The values of a branch as the order procedures take them: the first character of the
// branch's value and its warehouse tag; empty and 0 without a branch.
struct SubeDegerleri {
    QString subeKodu;
    int depoKodu = 0;
    bool secili = false;
};
SubeDegerleri subeDegerleri(const core::SubeSecenek* sube);

// The web POS address of a payment request; invalid unless the base is an http(s) address.
QUrl odemeAdresi(const QString& sanalPosUrl, int odemeNo);

}  // namespace basket
