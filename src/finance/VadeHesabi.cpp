#include "finance/VadeHesabi.h"

#include "core/util/HalfEven.h"

#include <cmath>

namespace finance {

bool VadeHesabi::ekle(const QDate& vade, double tutar) {
    // Also refuses NaN and infinity: only a real positive amount is an entry.
    if (!(tutar > 0) || !std::isfinite(tutar) || !vade.isValid()) return false;
    VadeSatiri satir;
    satir.INC_KEYNO = ++m_sayac;
    satir.VD_VADE = vade;
    satir.VD_TUTAR = tutar;
    hesapla(satir);
    m_satirlar.append(satir);
    return true;
}

bool VadeHesabi::sil(int index) {
    if (index < 0 || index >= m_satirlar.size()) return false;
    m_satirlar.removeAt(index);
    yenidenHesapla();
    return true;
}

void VadeHesabi::setBazTarihi(const QDate& baz) {
    m_baz = baz;
    yenidenHesapla();
}

void VadeHesabi::temizle() {
    m_satirlar.clear();
    m_toplam = 0;
    m_adat = 0;
}

void VadeHesabi::hesapla(VadeSatiri& satir) {
    m_toplam += satir.VD_TUTAR;
    satir.VD_TOPLAM = m_toplam;
    const qint64 gun = m_baz.daysTo(satir.VD_VADE);
    m_adat += double(gun) * satir.VD_TUTAR;
    // A / T is an average of the rows' day counts, so it stays within their range.
    satir.VD_GUN = int(core::roundHalfEven(m_adat / m_toplam));
    satir.VD_ORTVADE = m_baz.addDays(satir.VD_GUN);
}

void VadeHesabi::yenidenHesapla() {
    m_toplam = 0;
    m_adat = 0;
    for (VadeSatiri& satir : m_satirlar) hesapla(satir);
}

}  // namespace finance
