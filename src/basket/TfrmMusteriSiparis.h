#pragma once

#include <QDialog>

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace basket {

// "Müşteri Sipariş Bakiyeleri": who still waits for a stock, and how much.
class TfrmMusteriSiparis : public QDialog {
    Q_OBJECT
public:
    TfrmMusteriSiparis(core::AppContext& context, const QString& stokKodu, QWidget* parent = nullptr);
    ui::DataGrid* grid() const { return m_grid; }

private:
    ui::DataGrid* m_grid = nullptr;
};

}  // namespace basket
