#include "core/util/Utils.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

struct AmountCase {
    int mode;
    double amount;
    const char* words;
};

class TutarYaziCases : public ::testing::TestWithParam<AmountCase> {};

TEST_P(TutarYaziCases, WritesTheAmountInWords) {
    const AmountCase& c = GetParam();
    EXPECT_EQ(TutarYazi(c.mode, c.amount), QString::fromUtf8(c.words)) << c.amount;
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, TutarYaziCases,
    ::testing::Values(
        AmountCase{0, 1250.75, "BİNİKİYÜZELLİ.TL / YETMİŞBEŞ.KR "},
        AmountCase{0, 101000, "YÜZBİRBİN.TL / .KR "},
        AmountCase{0, 2000000.05, "İKİMİLYON.TL / BEŞ.KR "},
        AmountCase{0, 0, ".TL / .KR "},
        AmountCase{1, 1000, "BİN.TL "},
        AmountCase{2, 12.5, "ELLİ.KR "},
        // Further decimals are cut, not rounded; the binary noise of 12.349 does not show.
        AmountCase{0, 12.349, "ONİKİ.TL / OTUZDÖRT.KR "},
        AmountCase{2, 0.1 + 0.2, "OTUZ.KR "},
        AmountCase{2, 0.29, "YİRMİDOKUZ.KR "},
        AmountCase{2, 0.999, "DOKSANDOKUZ.KR "},
        AmountCase{2, 0.005, ".KR "},
        // Only a thousands group of exactly one becomes "BİN"; 1001000 keeps its BİR MİLYON.
        AmountCase{1, 1001000, "BİRMİLYONBİN.TL "},
        AmountCase{1, 11000, "ONBİRBİN.TL "},
        AmountCase{1, 201001, "İKİYÜZBİRBİNBİR.TL "},
        AmountCase{1, 100, "YÜZ.TL "},
        AmountCase{1, 999, "DOKUZYÜZDOKSANDOKUZ.TL "},
        // Large amounts are written digit for digit, never through an exponent.
        AmountCase{1, 1e15, "BİRKATRİLYON.TL "},
        AmountCase{1, 1e17, "YÜZKATRİLYON.TL "},
        AmountCase{1, 123456789012345, "YÜZYİRMİÜÇTRİLYONDÖRTYÜZELLİALTIMİLYARYEDİYÜZSEKSENDOKUZMİLYONONİKİBİNÜÇYÜZKIRKBEŞ.TL "},
        AmountCase{0, 999999999999999.0, "DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ.TL / .KR "}));

TEST(TutarYazi, RefusesAmountsOutOfRange) {
    EXPECT_THROW(TutarYazi(0, -0.01), std::invalid_argument);
    EXPECT_THROW(TutarYazi(0, 1e18), std::invalid_argument);
    EXPECT_THROW(TutarYazi(1, 5e20), std::invalid_argument);
    // The largest double below 10^18 reads as 10^18 at fifteen digits.
    EXPECT_THROW(TutarYazi(1, 999999999999999872.0), std::invalid_argument);
    EXPECT_THROW(TutarYazi(0, std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(TutarYazi(3, 1), std::invalid_argument);
    EXPECT_EQ(TutarYazi(1, 9e17), QString::fromUtf8("DOKUZYÜZKATRİLYON.TL "));
}

}  // namespace
