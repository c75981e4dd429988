#pragma once

#include "DisplayFormat.h"

#include <QDoubleSpinBox>

namespace ui {

// A numeric editor in the program's display formats: shows its value with the pattern
// (",0.00 TL;-,0.00 TL") and Turkish separators, and takes what the user types the same
// way, with or without the grouping dots and the unit. No arrows; the range and the
// number of decimals refuse what the field may not hold.
class NumberBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);

    void setDisplayFormat(const QString& pattern);
    const QString& displayFormat() const { return m_format.pattern(); }

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

    // The digits of a typed text as a number ("1.234,5 TL" -> 1234.5); false when the text
    // holds anything else.
    static bool parse(const QString& text, double& value);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    DisplayFormat m_format;
};

}  // namespace ui
