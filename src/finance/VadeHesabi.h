#pragma once

#include <QDate>
#include <QList>

namespace finance {

// One entered amount of the maturity calculator with the running figures up to it.
struct VadeSatiri {
    int INC_KEYNO = 0;
    QDate VD_VADE;
    double VD_TUTAR = 0;
    double VD_TOPLAM = 0;
    int VD_GUN = 0;
    QDate VD_ORTVADE;
};

// The calculator's arithmetic: the running total T, the day-weighted sum A (the adat) and the
// amount-weighted average days from the base date, kept per row in order of entry.
class VadeHesabi {
public:
    explicit VadeHesabi(const QDate& bazTarihi = QDate::currentDate()) : m_baz(bazTarihi) {}

    // Adds a row when the amount is greater than 0; false (nothing added) otherwise.
    bool ekle(const QDate& vade, double tutar);
    // Removes the row at this position and recomputes; false when there is no such row.
    bool sil(int index);
    // A new base date: every row is computed again.
    void setBazTarihi(const QDate& baz);
    // Empties the rows; the entry counter keeps counting.
    void temizle();

    const QDate& bazTarihi() const { return m_baz; }
    const QList<VadeSatiri>& satirlar() const { return m_satirlar; }
    double toplam() const { return m_toplam; }
    double adat() const { return m_adat; }
    int sayac() const { return m_sayac; }

private:
    void hesapla(VadeSatiri& satir);
    void yenidenHesapla();

    QDate m_baz;
    QList<VadeSatiri> m_satirlar;
    double m_toplam = 0;
    double m_adat = 0;
    int m_sayac = 0;
};

}  // namespace finance
