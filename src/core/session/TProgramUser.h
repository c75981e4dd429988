#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The logged-in user and the customer currently worked for. One instance for the whole
// run: the login fills the user part, MusteriYukle replaces the customer part.
class TProgramUser {
public:
    int KullaniciTipi = 0;      // 0 customer; for representatives the login's type (2 sales support)
    QString KullaniciKodu;
    QString CariKodu;
    QString PlasiyerKodu = QStringLiteral("");  // empty for customers
    QString Plasiyermi = QStringLiteral("H");  // "E" representative, "H" customer
    QString CariPlasiyerKodu;
    QString Durumu;             // "B" locked for invoices, "C" locked for everything
    int TerninalNo = 1;
    QString KosulKodu;
    bool CepIsk = false;
    bool CepIskKisit = false;
    bool SiparisGecebilme = false;
    bool Aramayapsin = false;
    bool KargoLimitAktif = false;
    bool SiparisMessage = false;
    bool PosMessage = false;
    bool IsOzelFiyat = false;
    QString IadeYetki;
    QStringList PlasiyerCariKisit;  // SQL conditions restricting the customers a representative may pick
    QString TicarisetUser;
    QString TicarisetPassword;
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    QString AyniCari;
    // Other customers share the AyniCari group, so a customer may switch to them.
    bool hasLinkedAccounts = false;
    double FYedek = 0;
    QString SYedek;
    bool bYedek = false;

    bool isPlasiyer() const { return Plasiyermi == QLatin1String("E"); }
    // The writer code of basket lines and orders: representative code or customer code.
    QString kayitId() const { return isPlasiyer() ? PlasiyerKodu : CariKodu; }
};

}  // namespace core
