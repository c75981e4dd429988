#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace core {

// What the server says about one stock for the session's customer, and the customer's
// basket line for it. One instance lives as long as the main window; every add-to-basket
// operation sets StokKodu and GonderimYeri and fills it anew.
class TStokBilgi {
public:
    QString StokKodu;
    QString StokAdi;
    double ListeFiat = 0;
    double NetFiat = 0;
    double KdvliNetFiyat = 0;
    QString StokDurum;
    QString StokDurum1;
    QString StokDurum2;
    qint32 FabrikaDurum = 0;
    qint32 MinSiparis = 0;
    bool Yeni = true;
    qint32 Image = 0;
    qint32 KoliAdedi = 0;
    QString Birim;
    double SiparisMiktar = 0;
    double CepIsk = 0;
    qint32 IskontoKisit = 0;
    qint32 KayitNumarasi = 0;
    QString GonderimYeri;  // "liste" from a stock list, "sepet" from the basket
    QString SatirNot;
    QString Uyari;
    double OzelFiyat = 0;
    // The points a unit earns and their value, for the entry dialog's points fields.
    double Puan = 0;
    double PuanDegeri = 0;

    // Reads the stock's prices, states and units for the customer. Every other field is
    // cleared first (StokKodu and GonderimYeri stay), so a stock the server does not know
    // never inherits the previous stock's minimum, box or discount cap.
    void BilgiGetir(db::Connection& connection, const QString& cariKodu);
    // Finds the customer's basket line for the stock. Coming from a list, an existing line
    // is announced with who added it and how many, since saving will change it.
    void SepetKotrol(db::Connection& connection, const QString& cariKodu);
    // What the customer still waits for of this stock in his open orders; 0 when nothing.
    double SiparisKontrol(db::Connection& connection, const QString& cariKodu) const;

    void clear();
};

}  // namespace core
