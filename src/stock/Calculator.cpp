/*
 * Runs a four-function calculator on the text of its display and wraps it in a dialog. Buttons and
 * keyboard both end in CalculatorDialog::press, which passes the key on and copies the display
 * back. The display holds the current operand, m_accumulator the left one and m_pending the
 * operator waiting between them. There is no precedence: 2+3*4= first makes 5 and then 20.
 */
#include "stock/Calculator.h"

#include "platform/ui/AccessibleNames.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>

namespace stock {

namespace {

// Without group separators, a result written by apply has the same form as typed digits and can be
// read back by displayValue.
QLocale turkish() {
    QLocale l(QLocale::Turkish, QLocale::Turkey);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

}  // namespace

double Calculator::displayValue() const { return turkish().toDouble(m_display); }

void Calculator::apply() {
    const double value = displayValue();
    double result = value;
    if (m_pending == QLatin1Char('+'))
        result = m_accumulator + value;
    else if (m_pending == QLatin1Char('-'))
        result = m_accumulator - value;
    else if (m_pending == QLatin1Char('*'))
        result = m_accumulator * value;
    else if (m_pending == QLatin1Char('/')) {
        // Only m_error needs setting: press then ignores every key but C, so the "E" is never read
        // as a number.
        if (value == 0) {
            m_error = true;
            m_display = QStringLiteral("E");
            return;
        }
        result = m_accumulator / value;
    }
    m_accumulator = result;
    // Fifteen digits hide binary rounding, so 0,1+0,2= shows 0,3, while m_accumulator keeps the
    // unrounded sum.
    m_display = turkish().toString(result, 'g', 15);
}

void Calculator::press(QChar key) {
    if (key == QLatin1Char('C')) {
        *this = Calculator();
        return;
    }
    if (m_error) return;
    if (key.isDigit()) {
        // Replaces a lone zero, so 0 then 5 reads 5 and not 05.
        if (m_newEntry || m_display == QLatin1String("0"))
            m_display = key;
        else
            m_display += key;
        m_newEntry = false;
    } else if (key == QLatin1Char(',')) {
        if (m_newEntry) {
            m_display = QStringLiteral("0,");
            m_newEntry = false;
        } else if (!m_display.contains(QLatin1Char(','))) {
            m_display += key;
        }
    } else if (QStringLiteral("+-*/").contains(key)) {
        // An operator pressed straight after another only replaces it: 5+*3= gives 15.
        if (!m_newEntry && !m_pending.isNull())
            apply();
        else
            m_accumulator = displayValue();
        m_pending = key;
        m_newEntry = true;
    } else if (key == QLatin1Char('=')) {
        // Once = has cleared the operator, pressing it again does nothing. After 5+, it takes the
        // display as the right operand and gives 10.
        if (m_pending.isNull()) return;
        apply();
        m_pending = QChar();
        m_newEntry = true;
    }
}

CalculatorDialog::CalculatorDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("calculatorDialog"));
    setWindowTitle(QStringLiteral("Hesap Makinası"));
    auto* grid = new QGridLayout(this);
    m_edtResult = new QLineEdit(this);
    m_edtResult->setObjectName(QStringLiteral("edtResult"));
    m_edtResult->setAccessibleName(windowTitle());
    m_edtResult->setReadOnly(true);
    m_edtResult->setAlignment(Qt::AlignRight);
    m_edtResult->setText(m_calculator.display());
    grid->addWidget(m_edtResult, 0, 0, 1, 4);
    // Row and column number the buttons, so = at row 3, column 2 is btnKey14.
    const char* keys[] = {"789/", "456*", "123-", "0,=+"};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const QChar key = QLatin1Char(keys[r][c]);
            auto* b = new QPushButton(QString(key), this);
            b->setObjectName(QStringLiteral("btnKey%1").arg(r * 4 + c));
            b->setAutoDefault(false);
            // Keeps focus off the buttons, so that typed keys don't press them.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(b, r + 1, c);
        }
    auto* clear = new QPushButton(QStringLiteral("C"), this);
    clear->setObjectName(QStringLiteral("btnClear"));
    clear->setAutoDefault(false);
    clear->setFocusPolicy(Qt::NoFocus);
    connect(clear, &QPushButton::clicked, this, [this] { press(QLatin1Char('C')); });
    grid->addWidget(clear, 5, 0, 1, 4);
    ui::giveAccessibleNames(this);
}

void CalculatorDialog::press(QChar key) {
    m_calculator.press(key);
    m_edtResult->setText(m_calculator.display());
}

void CalculatorDialog::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Handled before QDialog, which treats Enter as a press of its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        press(QLatin1Char('='));
        return;
    }
    if (text.size() == 1) {
        // Lets a small c clear and turns a point into the decimal comma.
        QChar key = text.front().toUpper();
        if (key == QLatin1Char('.')) key = QLatin1Char(',');
        if (key.isDigit() || QStringLiteral(",+-*/=C").contains(key)) {
            press(key);
            return;
        }
    }
    QDialog::keyPressEvent(event);  // Esc closes
}

}  // namespace stock
