#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace stock {

// A pocket calculator that works as it is keyed: each operator applies the one before it.
// Keys: '0'-'9', ',' (decimal point), '+', '-', '*', '/', '=', 'C'.
class Calculator {
public:
    void press(QChar key);
    void press(const QString& keys) {
        for (QChar k : keys) press(k);
    }
    // The display in the Turkish form ("1234,5"); "E" after a division by zero until 'C'.
    const QString& display() const { return m_display; }

private:
    double displayValue() const;
    void apply();

    QString m_display = QStringLiteral("0");
    double m_accumulator = 0;
    QChar m_pending;
    bool m_newEntry = true;
    bool m_error = false;
};

// "Hesap Makinası" (Ctrl+H): the calculator with its keys; Esc closes it.
class CalculatorDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorDialog(QWidget* parent = nullptr);
    const Calculator& calculator() const { return m_calculator; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press(QChar key);

    Calculator m_calculator;
    QLineEdit* m_edtResult = nullptr;
};

}  // namespace stock
