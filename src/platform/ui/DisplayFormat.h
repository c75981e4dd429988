#pragma once

#include <QList>
#include <QString>

namespace ui {

// A numeric display format in the program's notation, shown with Turkish separators
// ("1.234,50"): up to three sections "positive;negative;zero"; in a section '0' is a digit
// always shown, '#' a digit shown when significant, '.' the decimal point, ',' anywhere
// turns on thousands grouping, text in quotes and other characters are literal. A value
// uses the negative section only when one is given; otherwise it gets a leading '-'.
// Rounding is half away from zero on the value's 15 significant digits, so the binary
// noise of a double does not decide it (1.005 -> "1,01").
class DisplayFormat {
public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString& pattern);

    const QString& pattern() const { return m_pattern; }
    // An empty format writes the general number text ("1234,5").
    bool isEmpty() const { return m_sections.isEmpty(); }

    QString format(double value) const;
    // The same format in spreadsheet notation ("#,##0.00;-#,##0.00"); empty for the general one.
    QString spreadsheetFormat() const;

    static QString formatFloat(const QString& pattern, double value) {
        return DisplayFormat(pattern).format(value);
    }

private:
    struct Section {
        QString prefix;
        QString suffix;
        bool grouping = false;
        bool hasDigits = false;
        int minInt = 0;   // integer digits always shown
        int minFrac = 0;  // decimals always shown
        int maxFrac = 0;  // decimals shown at most (the rounding place)
        bool empty = true;
    };
    static Section parseSection(const QString& text);
    static QString formatSection(const Section& section, const QString& intDigits,
                                 const QString& fracDigits);
    static QString spreadsheetSection(const Section& section, bool negative);

    QString m_pattern;
    QList<Section> m_sections;
};

// The decimal text of a value with at most `significant` significant digits, '.' as the
// decimal point, trailing zeros dropped and never an exponent: 12.349 -> "12.349",
// 0.1 + 0.2 -> "0.3", 1e17 -> "100000000000000000", -2.5 -> "-2.5".
QString plainDecimal(double value, int significant = 15);

}  // namespace ui
