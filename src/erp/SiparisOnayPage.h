#pragma once

#include <QWidget>

class QAction;
class QCheckBox;
class QPushButton;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace erp {

class SiparisOnayTakip;

// "Sipariş Onay" of the sales-support page: the waiting orders, the way into an order's
// detail, and the switches of the polling.
class SiparisOnayPage : public QWidget {
    Q_OBJECT
public:
    SiparisOnayPage(core::AppContext& context, QWidget* parent = nullptr);

    void btnYenileClick();
    void btnSiparisAcClick();
    void btnKilitleClick();
    void grdSiparisOnayDblClick(int row);
    void itemHataGosterClick();

    ui::DataGrid* grid() const { return m_grdSiparisOnay; }
    SiparisOnayTakip& takip() const { return m_takip; }

private:
    void siparisAc(int row);
    void listele();

    core::AppContext& m_context;
    SiparisOnayTakip& m_takip;
    ui::DataGrid* m_grdSiparisOnay = nullptr;
    QCheckBox* m_chkSes = nullptr;
    QCheckBox* m_chkMesaj = nullptr;
    QCheckBox* m_chkKilitliGelmesin = nullptr;
    QPushButton* m_btnKilitle = nullptr;
    QAction* m_itemHataGoster = nullptr;
};

}  // namespace erp
