#pragma once

#include <QString>

namespace basket {

// Rounds to two decimals, a half going to the even neighbour (70.005 -> 70.00, 70.015 ->
// 70.02). Halves are recognised on the decimal value, not on its binary neighbour.
double round2(double value);

// Net price after a pocket discount, and the discount a wished-for net price means. A net
// price of 0 gives no discount to work from: the discount stays as it was.
double iskontoluFiyat(double netFiat, double cepIsk);
double fiyattanIskonto(double netFiat, double fiyat, double eskiIskonto);

// True when the quantity should be offered the rest of its box: a box of at least 2, a
// quantity that is not the box itself, not a whole number of boxes, and at least half a box.
bool koliTamamlamaTeklifi(double miktar, int koliAdedi);
// The quantity rounded up to whole boxes.
double koliyeTamamla(double miktar, int koliAdedi);
// The quantity is a multiple of the minimum order quantity. A minimum of 0 (no value on
// the stock card) puts no condition on the quantity, as a minimum of 1 would.
bool minimumunKati(double miktar, double minSiparis);

}  // namespace basket
