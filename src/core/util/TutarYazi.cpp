/*
 * Spells an amount in Turkish words by turning it into decimal text and reading that text digit by
 * digit. The lira part is padded to 18 digits and read as six groups of three, the kuruş part is
 * cut to two digits, and the mode selects which parts are returned.
 */
#include "core/util/TutarYazi.h"

#include "platform/ui/DisplayFormat.h"

#include <cmath>
#include <stdexcept>

namespace {

// Index 0 is empty, so zero digits add no word and an amount of 0 leaves the words blank.
const char* const kOnes[] = {"", "BİR", "İKİ", "ÜÇ", "DÖRT", "BEŞ", "ALTI", "YEDİ", "SEKİZ", "DOKUZ"};
const char* const kTens[] = {"", "ON", "YİRMİ", "OTUZ", "KIRK", "ELLİ", "ALTMIŞ", "YETMİŞ", "SEKSEN", "DOKSAN"};
const char* const kGroups[] = {"KATRİLYON", "TRİLYON", "MİLYAR", "MİLYON", "BİN", ""};

int digitAt(const QString& digits, int i) { return digits.at(i).digitValue(); }

QString tens(int d) { return QString::fromUtf8(kTens[d]); }
QString ones(int d) { return QString::fromUtf8(kOnes[d]); }

}  // namespace

QString TutarYazi(int mode, double amount) {
    if (mode < 0 || mode > 2) throw std::invalid_argument("TutarYazi: unknown mode");
    if (!(amount >= 0) || amount >= 1e18)  // also refuses NaN
        throw std::invalid_argument("TutarYazi: amount out of range");

    // The general text with 15 significant digits, so a double's binary noise never
    // reaches the kuruş (12.349 stays 12.349, not 12.348999...).
    QString text = ui::plainDecimal(amount, 15);
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".00");
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString lira = text.left(point);
    // An amount just below 10^18 rounds up to it at 15 digits.
    if (lira.size() > 18) throw std::invalid_argument("TutarYazi: amount out of range");
    lira = lira.rightJustified(18, QLatin1Char('0'));
    // Further decimals are cut, not rounded: 12.349 gives "34", while 12.5 is filled up to "50".
    const QString kurus = text.mid(point + 1, 2).leftJustified(2, QLatin1Char('0'));

    QString liraWords;
    for (int g = 0; g < 6; ++g) {
        const int h = digitAt(lira, g * 3), t = digitAt(lira, g * 3 + 1), u = digitAt(lira, g * 3 + 2);
        QString group;
        if (h == 1) group += QStringLiteral("YÜZ");
        else if (h > 1) group += ones(h) + QStringLiteral("YÜZ");
        group += tens(t) + ones(u);
        // A group of 000 stays empty and must not get its group name.
        if (!group.isEmpty()) group += QString::fromUtf8(kGroups[g]);
        // Turkish says BİN for one thousand, so 1234 becomes BİN followed by İKİYÜZOTUZDÖRT; 21000
        // keeps its BİR as YİRMİBİRBİN.
        if (g == 4 && group == QStringLiteral("BİRBİN")) group = QStringLiteral("BİN");
        liraWords += group;
    }
    const QString kurusWords = tens(digitAt(kurus, 0)) + ones(digitAt(kurus, 1));

    switch (mode) {
    case 0: return liraWords + QStringLiteral(".TL / ") + kurusWords + QStringLiteral(".KR ");
    case 1: return liraWords + QStringLiteral(".TL ");
    default: return kurusWords + QStringLiteral(".KR ");
    }
}
