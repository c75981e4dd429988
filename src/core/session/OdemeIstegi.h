#pragma once

#include <QString>
#include <QUrl>

namespace db {
class Connection;
}

namespace core {

// A payment request for the web POS, as ap_OdemeIstekKaydet takes it: registered by an
// order that must be paid first and by the POS page's direct payment.
struct OdemeIstegi {
    QString cariKodu;
    QString plasiyermi;
    QString plasiyerKodu;
    int terminalNo = 0;
    bool tumu = false;
    QString siparisNotu;
    QString sevkTipi;
    QString sevkFirma;
    QString gonderenId;  // representative code, or the customer's own
    double nakliye = 0;
    QString subeKodu;
    QString depoKodu;
    double tutar = 0;
};

// Registers the request and returns its number (0: none registered, nothing to open).
int odemeIstekKaydet(db::Connection& connection, const OdemeIstegi& istek);

// The web POS page of a registered request; invalid unless the POS address is http(s).
QUrl odemeAdresi(const QString& sanalPosUrl, int odemeNo);

// Why no payment page can be opened with this POS address ("Sanal Pos adresi
// tanımlanmamış", ...); empty when it can. Asked before a request is registered, so that
// none is left that nobody can pay.
QString sanalPosAdresSorunu(const QString& sanalPosUrl);

}  // namespace core
