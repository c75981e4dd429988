#pragma once

#include "platform/db/DataSet.h"

#include <QGroupBox>
#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace core {
class TProperties;
}

namespace stock {

// The legend under the result grid: the stock states, the campaign colour, the
// equivalents marks and what the purchase/basket marker's slots mean.
class StockLegend : public QWidget {
    Q_OBJECT
public:
    explicit StockLegend(QWidget* parent = nullptr);

    // The "3ARA" entry; its text is also that state's hint, so an edition can change both.
    QLabel* lblStokDurumInfoArayiniz() const { return m_lblStokDurumInfoArayiniz; }
    // Once after login: the campaign colour, and one or two equivalents entries.
    void apply(const core::TProperties& settings);

private:
    QLabel* m_lblStokDurumInfoArayiniz = nullptr;
    QLabel* m_lblCampaign = nullptr;
    QWidget* m_equivalentCommon = nullptr;
    QWidget* m_equivalentInStock = nullptr;
    QWidget* m_equivalentOutOfStock = nullptr;
};

// "Döviz Kurları": the euro and dollar rates, shown only where the settings say so.
class CurrencyRates : public QGroupBox {
    Q_OBJECT
public:
    explicit CurrencyRates(QWidget* parent = nullptr);
    void setRates(double euro, double dolar);

private:
    QLineEdit* m_euro;
    QLineEdit* m_dolar;
};

// "Ürün Bilgileri (F12)": prices and discounts of the current result row and the stock's
// memo, which may be read but not copied.
class ProductInfoPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ProductInfoPanel(QWidget* parent = nullptr);

    // The row's numbers; every box empty for no row.
    void showRow(const db::DataSet& rows, int row);
    void setMemo(const QString& text);
    QPlainTextEdit* mmBilgi() const { return m_mmBilgi; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QString, QLineEdit*> m_numbers;  // by the field they show
    QPlainTextEdit* m_mmBilgi;
};

}  // namespace stock
