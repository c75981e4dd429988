#pragma once

#include <QObject>

class QWidget;
namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace basket {

// "Takip Listesi Kontrol" on the representative page: what every customer (or only the
// representative's own) follows, loaded by "Yenile".
class TakipListesiKontrol : public QObject {
    Q_OBJECT
public:
    TakipListesiKontrol(QWidget& tab, core::AppContext& context);
    void btnYenileClick();
    ui::DataGrid* grid() const { return m_grid; }

private:
    core::AppContext& m_context;
    ui::DataGrid* m_grid = nullptr;
};

}  // namespace basket
