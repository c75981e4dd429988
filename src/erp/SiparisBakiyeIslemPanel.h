#pragma once

#include <QObject>

class QWidget;
namespace core {
struct AppContext;
class PageRegistry;
}
namespace ui {
class DataGrid;
}

namespace erp {

// "Sipariş Bakiye İşlemleri" on the sales-support page: the customers' open balance
// requests. A cancellation opens the order closing on its lines, a shipping request the
// merging into a dispatch note; "İşlemleri Kapat" closes every listed request without
// touching the ERP.
class SiparisBakiyeIslemPanel : public QObject {
    Q_OBJECT
public:
    SiparisBakiyeIslemPanel(QWidget& tab, core::AppContext& context);

    void btnBakiyeIslemClick();
    void satirAc(int row);
    void btnIslemKapatClick();

    ui::DataGrid* grid() const { return m_grid; }
    core::AppContext& context() const { return m_context; }

private:
    core::AppContext& m_context;
    ui::DataGrid* m_grid = nullptr;
    bool m_acik = false;
};

// The "İşlemler" tab's buttons of the order closing screens.
void siparisKapatmaDugmeleri(QWidget& tab, core::AppContext& context);

// The request list and the closing buttons on the sales-support page.
void registerSiparisKapatma(core::PageRegistry& registry);

}  // namespace erp
