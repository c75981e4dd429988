#pragma once

#include <QDialog>

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace basket {

// "Müşteri bazında sipariş bakiyeleri": every open order balance of the session customer.
class TfrmMusteriSiparisCari : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMusteriSiparisCari(core::AppContext& context, QWidget* parent = nullptr);
    ui::DataGrid* grid() const { return m_grid; }

private:
    ui::DataGrid* m_grid = nullptr;
};

}  // namespace basket
