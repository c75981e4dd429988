/*
 * Plain arithmetic for discounts, boxes and minimum quantities, with no state; both discount
 * functions round through round2.
 */
#include "basket/EntryRules.h"

#include <cmath>

namespace basket {

// Flooring makes negative halves go to even as well: -0.125 scales to -12.5, the floor -13 is odd,
// so the result is -0.12.
double round2(double value) {
    const double scaled = value * 100.0;
    const double floor = std::floor(scaled);
    const double rest = scaled - floor;
    // Within binary noise of a half: to the even hundredth.
    if (std::abs(rest - 0.5) < 1e-7) {
        const double even = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
        return even / 100.0;
    }
    return std::round(scaled) / 100.0;
}

double iskontoluFiyat(double netFiat, double cepIsk) {
    return round2((100.0 - cepIsk) * netFiat / 100.0);
}

// For a net price of 200, 170 means a discount of 15 and 220 one of -10.
double fiyattanIskonto(double netFiat, double fiyat, double eskiIskonto) {
    if (netFiat == 0) return eskiIskonto;
    return round2(100.0 - fiyat * 100.0 / netFiat);
}

// With a box of 12, 6 is offered the rest and 5 is not; 11.5 counts as 12 and is not.
bool koliTamamlamaTeklifi(double miktar, int koliAdedi) {
    if (koliAdedi < 2) return false;
    if (miktar == koliAdedi) return false;
    if (std::fmod(std::ceil(miktar), double(koliAdedi)) == 0) return false;
    return miktar / koliAdedi >= 0.5;
}

double koliyeTamamla(double miktar, int koliAdedi) {
    if (koliAdedi < 1) return miktar;
    return std::ceil(miktar / koliAdedi) * koliAdedi;
}

// Both sides are rounded up first: a minimum of 2.5 counts as 3, so 5.2, taken as 6, passes.
bool minimumunKati(double miktar, double minSiparis) {
    const double min = std::ceil(minSiparis);
    if (min <= 0) return true;
    return std::fmod(std::ceil(miktar), min) == 0;
}

}  // namespace basket
