/*
 * Turns a double into cell text with '.' for thousands and ',' for decimals, or rewrites the same
 * pattern in spreadsheet notation. The constructor parses the pattern into sections once, and both
 * outputs read those sections. Formatting works on decimal text: plainDecimal writes the digits of
 * the absolute value, splitDecimal cuts them at the point, roundDigits rounds the characters, and
 * formatSection pads, groups and adds the literals. The sign is kept apart from the digits and put
 * back last.
 */
#include "DisplayFormat.h"

#include <cmath>

namespace ui {

namespace {

const QChar kThousands = QLatin1Char('.');
const QChar kDecimal = QLatin1Char(',');

// Splits plainDecimal's text of a non-negative value into integer and fraction digits.
void splitDecimal(double value, QString& intDigits, QString& fracDigits) {
    const QString text = plainDecimal(value);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    intDigits = dot < 0 ? text : text.left(dot);
    fracDigits = dot < 0 ? QString() : text.mid(dot + 1);
}

// Rounds the digits half away from zero to `places` decimals.
void roundDigits(QString& intDigits, QString& fracDigits, int places) {
    // Short fractions stay as they are; formatSection adds the missing zeros.
    if (fracDigits.size() <= places) return;
    const bool up = fracDigits.at(places) >= QLatin1Char('5');
    fracDigits.truncate(places);
    if (!up) return;
    // Integer and fraction are joined so that a carry can cross the point: "1" and "005" at 2
    // places give "100", then "101", cut into "1" and "01".
    QString digits = intDigits + fracDigits;
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits.at(i) == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits.at(i).unicode() + 1);
            break;
        }
    }
    // The loop runs off the front only when all digits were 9: "9" and "995" become "999", then
    // "000", then "1000", cut into "10" and "00".
    if (i < 0) digits.prepend(QLatin1Char('1'));
    intDigits = digits.left(digits.size() - places);
    fracDigits = digits.right(places);
}

bool allZero(const QString& a, const QString& b) {
    for (QChar c : a)
        if (c != QLatin1Char('0')) return false;
    for (QChar c : b)
        if (c != QLatin1Char('0')) return false;
    return true;
}

// Spreadsheet formats show these characters as they are; others need quotes.
QString spreadsheetLiteral(const QString& text) {
    static const QString plain = QStringLiteral("$-+/():!^&'~{}<>= ");
    QString out;
    QString quoted;
    // Closes the pending quoted run, so neighbouring letters share one pair of quotes: " TL"
    // becomes a bare space followed by "TL" in quotes.
    auto flush = [&] {
        if (!quoted.isEmpty()) out += QLatin1Char('"') + quoted + QLatin1Char('"');
        quoted.clear();
    };
    for (QChar c : text) {
        if (plain.contains(c)) {
            flush();
            out += c;
        } else if (c == QLatin1Char('"')) {
            flush();
            out += QStringLiteral("\\\"");
        } else {
            quoted += c;
        }
    }
    flush();
    return out;
}

}  // namespace

QString plainDecimal(double value, int significant) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Keeps the precision passed below at zero or more; 17 digits are enough to tell any two
    // doubles apart.
    significant = qBound(1, significant, 17);
    // "d.ddde+XX": the digits rounded by the C library, then written out in full.
    const QString e = QString::number(std::fabs(value), 'e', significant - 1);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    const int exponent = e.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    // Catches zero before the sign is added, so negative zero gives "0" too.
    if (digits == QLatin1String("0")) return QStringLiteral("0");

    QString text;
    // 1234.5 has digits "12345" and exponent 3, so 4 digits stand before the point. 0.05 has digit
    // "5" and exponent -2, so the count is -1 and one zero goes between "0." and the 5.
    const int intCount = exponent + 1;  // digits before the point
    if (intCount <= 0) {
        text = QStringLiteral("0.") + QString(-intCount, QLatin1Char('0')) + digits;
    } else if (intCount >= digits.size()) {
        text = digits + QString(intCount - digits.size(), QLatin1Char('0'));
    } else {
        text = digits.left(intCount) + QLatin1Char('.') + digits.mid(intCount);
    }
    return value < 0 ? QLatin1Char('-') + text : text;
}

DisplayFormat::DisplayFormat(const QString& pattern) : m_pattern(pattern) {
    // Without sections the format is the general one.
    if (pattern.isEmpty()) return;
    // Sections split on ';' outside quotes.
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        // Quote characters are copied into the section text as well, because parseSection needs
        // them to recognise literals.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            m_sections.append(parseSection(current));
            current.clear();
            // Anything after the third section is dropped.
            if (m_sections.size() == 3) break;
            continue;
        }
        current += c;
    }
    if (m_sections.size() < 3) m_sections.append(parseSection(current));
}

// Literal text goes to the prefix until the first '0', '#' or '.', and to the suffix from then on.
// "#,##0.0# TL" gives minInt 1, minFrac 1, maxFrac 2, grouping and the suffix " TL".
DisplayFormat::Section DisplayFormat::parseSection(const QString& text) {
    Section s;
    s.empty = text.isEmpty();
    bool afterPoint = false;
    int fracPlaces = 0;
    auto literal = [&s](const QString& t) { (s.hasDigits ? s.suffix : s.prefix) += t; };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // An unclosed quote takes the rest of the section as literal text.
            const qsizetype end = text.indexOf(c, i + 1);
            literal(text.mid(i + 1, (end < 0 ? text.size() : end) - i - 1));
            i = end < 0 ? text.size() : end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!s.suffix.isEmpty()) continue;  // digits after trailing text are not ours
            s.hasDigits = true;
            if (afterPoint) {
                ++fracPlaces;
                // The last '0' sets the minimum, so "0.#0" always shows two decimals.
                if (c == QLatin1Char('0')) s.minFrac = fracPlaces;
            } else if (c == QLatin1Char('0')) {
                ++s.minInt;
            }
        } else if (c == QLatin1Char('.')) {
            if (!afterPoint && s.suffix.isEmpty()) {
                afterPoint = true;
                s.hasDigits = true;
            }
        } else if (c == QLatin1Char(',')) {
            s.grouping = true;
        } else {
            literal(QString(c));
        }
    }
    s.maxFrac = fracPlaces;
    return s;
}

QString DisplayFormat::formatSection(const Section& s, const QString& intDigits,
                                     const QString& fracDigits) {
    // A section of text alone shows no digits, for instance a zero section of "-".
    if (!s.hasDigits) return s.prefix + s.suffix;
    // Leading zeros go first, so minInt alone decides whether one shows: 0.5 is ",50" under "#.00"
    // and "0,50" under "0.00".
    QString whole = intDigits;
    while (!whole.isEmpty() && whole.at(0) == QLatin1Char('0')) whole.remove(0, 1);
    if (whole.size() < s.minInt) whole.prepend(QString(s.minInt - whole.size(), QLatin1Char('0')));
    // Separators go in from the right, so the positions still to come do not shift: "1234567"
    // becomes "1234.567", then "1.234.567".
    if (s.grouping)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, kThousands);
    QString frac = fracDigits;
    while (frac.size() > s.minFrac && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    if (frac.size() < s.minFrac) frac += QString(s.minFrac - frac.size(), QLatin1Char('0'));
    QString out = s.prefix + whole;
    if (!frac.isEmpty()) out += kDecimal + frac;
    return out + s.suffix;
}

QString DisplayFormat::format(double value) const {
    if (std::isnan(value) || std::isinf(value)) return plainDecimal(value);
    QString intDigits;
    QString fracDigits;
    splitDecimal(std::fabs(value), intDigits, fracDigits);
    if (m_sections.isEmpty()) {
        // General format: every significant digit, no grouping.
        QString out = intDigits;
        if (!fracDigits.isEmpty()) out += kDecimal + fracDigits;
        return value < 0 ? QLatin1Char('-') + out : out;
    }

    const bool negative = value < 0;
    // A negative section left empty, as in "0.00;;-", counts as not given.
    const bool ownNegative = negative && m_sections.size() > 1 && !m_sections.at(1).empty;
    const Section* section = ownNegative ? &m_sections.at(1) : &m_sections.at(0);
    // The section is chosen before rounding because its maxFrac is the rounding place.
    roundDigits(intDigits, fracDigits, section->maxFrac);
    // -0.004 under "0.00" rounds to "0" and "00" and is shown as "0,00".
    if (allZero(intDigits, fracDigits)) {
        // Zero after rounding: no minus sign, and the zero section when there is one.
        if (m_sections.size() > 2 && !m_sections.at(2).empty)
            return formatSection(m_sections.at(2), QStringLiteral("0"), QString());
        return formatSection(m_sections.at(0), QStringLiteral("0"), QString());
    }
    const QString out = formatSection(*section, intDigits, fracDigits);
    // A negative section must carry its own sign: -1.5 under "0.00;(0.00)" gives "(1,50)".
    return negative && !ownNegative ? QLatin1Char('-') + out : out;
}

QString DisplayFormat::spreadsheetSection(const Section& s, bool negative) {
    QString out = negative ? QStringLiteral("-") : QString();
    out += spreadsheetLiteral(s.prefix);
    if (s.hasDigits) {
        QString whole(s.minInt, QLatin1Char('0'));
        // Padding to four places leaves room for one separator: a single '0' becomes "###0", then
        // "#,##0". The notation keeps ',' and '.' whatever separators the cells show.
        if (s.grouping) {
            while (whole.size() < 4) whole.prepend(QLatin1Char('#'));
            whole.insert(whole.size() - 3, QLatin1Char(','));
        } else if (whole.isEmpty()) {
            whole = QStringLiteral("#");
        }
        out += whole;
        if (s.maxFrac > 0)
            out += QLatin1Char('.') + QString(s.minFrac, QLatin1Char('0')) +
                   QString(s.maxFrac - s.minFrac, QLatin1Char('#'));
    }
    return out + spreadsheetLiteral(s.suffix);
}

QString DisplayFormat::spreadsheetFormat() const {
    if (m_sections.isEmpty()) return {};
    QStringList parts{spreadsheetSection(m_sections.at(0), false)};
    const bool ownNegative = m_sections.size() > 1 && !m_sections.at(1).empty;
    const bool ownZero = m_sections.size() > 2 && !m_sections.at(2).empty;
    // The zero section has to stand third, so a missing negative one is filled with the first
    // section and a minus: "0.00;;-" becomes "0.00;-0.00;-".
    if (ownNegative || ownZero)
        parts << (ownNegative ? spreadsheetSection(m_sections.at(1), false)
                              : spreadsheetSection(m_sections.at(0), true));
    if (ownZero) parts << spreadsheetSection(m_sections.at(2), false);
    return parts.join(QLatin1Char(';'));
}

}  // namespace ui
