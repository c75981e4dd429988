/*
 * Turns typed text into a number and a number into formatted text for a spin box without arrows.
 * Reading goes through stripped(), which reduces the text to a plain C-style number; parse,
 * valueFromText and validate all build on it, so they agree on what a text means. Writing goes
 * through textFromValue, which uses m_format once a pattern is set and the stock spin box text
 * until then.
 */
#include "NumberBox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace ui {

namespace {

// What a typed number may contain besides digits: the sign, the separators and the unit
// texts of the program's formats.
QString stripped(const QString& text) {
    QString out = text.trimmed();
    for (const char* unit : {"TL", "€", "%"}) out.remove(QString::fromUtf8(unit));
    out.remove(QLatin1Char(' '));
    // The grouping dots must go before the comma becomes the decimal point, or that point would be
    // removed with them: "1.234,50 TL" ends as "1234.50".
    out.remove(QLatin1Char('.'));
    out.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

}  // namespace

NumberBox::NumberBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Without tracking, valueChanged is not sent for each key typed, only once the entry is
    // finished.
    setKeyboardTracking(false);
    setAccelerated(false);
}

void NumberBox::setDisplayFormat(const QString& pattern) {
    m_format = DisplayFormat(pattern);
    // Re-render the current value in the new format.
    lineEdit()->setText(textFromValue(value()));
}

QString NumberBox::textFromValue(double value) const {
    if (m_format.isEmpty()) return QDoubleSpinBox::textFromValue(value);
    return m_format.format(value);
}

// An empty text or a lone minus counts as 0 and as success, so a cleared field reads as zero.
bool NumberBox::parse(const QString& text, double& value) {
    const QString s = stripped(text);
    if (s.isEmpty() || s == QLatin1String("-")) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = s.toDouble(&ok);
    return ok;
}

double NumberBox::valueFromText(const QString& text) const {
    double v = 0;
    parse(text, v);
    return v;
}

QValidator::State NumberBox::validate(QString& text, int& pos) const {
    Q_UNUSED(pos);
    const QString s = stripped(text);
    if (s.isEmpty() || s == QLatin1String("-")) return QValidator::Intermediate;
    if (s.startsWith(QLatin1Char('-')) && minimum() >= 0) return QValidator::Invalid;
    const int point = int(s.indexOf(QLatin1Char('.')));
    // With two decimals "1,234" is refused: the stripped "1.234" has 5 - 1 - 1 = 3 digits after
    // the point.
    if (point >= 0 && (decimals() == 0 || s.size() - point - 1 > decimals())) return QValidator::Invalid;
    double v = 0;
    if (!parse(text, v)) return QValidator::Invalid;
    if (v > maximum()) return QValidator::Invalid;
    // Too small may still grow while typing: with a minimum of 10, the "1" of "15" has to be let
    // through.
    if (v < minimum()) return QValidator::Intermediate;
    return QValidator::Acceptable;
}

// The zero timer delays the selection until the current events are handled, because the mouse
// press that brings the focus also places the cursor and would clear it.
void NumberBox::focusInEvent(QFocusEvent* event) {
    QDoubleSpinBox::focusInEvent(event);
    // Entering by keyboard or mouse selects the value, so typing replaces it.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

}  // namespace ui
