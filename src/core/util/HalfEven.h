#pragma once

#include <cmath>
#include <cstdint>

namespace core {

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// The average-maturity figures round this way; qRound would take halves away from zero.
inline std::int64_t roundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    auto whole = static_cast<std::int64_t>(lower);
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

}  // namespace core
