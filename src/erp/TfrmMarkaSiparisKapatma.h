#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace erp {

// "Sipariş Kapatma" by brand: the open order lines of a brand's stocks, closed in the ERP.
class TfrmMarkaSiparisKapatma : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMarkaSiparisKapatma(core::AppContext& context, QWidget* parent = nullptr);

    void btnStokGetirClick();
    void btnEvetClick();
    void btnMarkaRehberClick();

    ui::DataGrid* grid() const { return m_grid; }

private:
    void satirlariBirak();
    void markaKontrol();

    core::AppContext& m_context;
    QLineEdit* m_edtMarka = nullptr;
    QComboBox* m_cmbSubeKodu = nullptr;
    ui::DataGrid* m_grid = nullptr;
    bool m_yuklendi = false;
};

}  // namespace erp
