#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace erp {

// "Sipariş Kapatma": open order lines of an ERP order, of a customer, or of a customer's
// cancellation requests, closed in the ERP as they will not be delivered.
class TfrmSiparisKapatma : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiparisKapatma(core::AppContext& context, QWidget* parent = nullptr);

    // What a caller may preset before "Stokları Getir".
    void setCariKodu(const QString& cariKodu);
    void setSiparisBakiyeIslem(bool on);

    void btnStokGetirClick();
    void btnEvetClick();
    void btnBelgeNoRehberClick();
    void btnCariRehberClick();

    ui::DataGrid* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void satirlariBirak();
    void belgeNoKontrol();
    void cariKontrol();

    core::AppContext& m_context;
    QLineEdit* m_edtBelgeNo = nullptr;
    QLineEdit* m_edtCariKodu = nullptr;
    QCheckBox* m_chkSiparisBakiyeIslem = nullptr;
    QComboBox* m_cmbSubeKodu = nullptr;
    ui::DataGrid* m_grid = nullptr;
    bool m_yuklendi = false;
};

}  // namespace erp
