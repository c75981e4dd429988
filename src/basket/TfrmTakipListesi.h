#pragma once

#include <QDialog>

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace basket {

// "Takip Listesi Gelenler": the followed stocks that have arrived. The user marks the ones
// to buy ("Onay", written as it is set) and moves them into the basket.
class TfrmTakipListesi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTakipListesi(core::AppContext& context, QWidget* parent = nullptr);

    // Reads the arrivals again; false when there are none.
    bool yukle();
    // Flips the mark of a row and writes it.
    void onayDegistir(int row);
    void btnSepeteEkleClick();

    ui::DataGrid* grid() const { return m_grid; }

private:
    core::AppContext& m_context;
    ui::DataGrid* m_grid = nullptr;
};

}  // namespace basket
