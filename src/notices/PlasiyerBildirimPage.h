#pragma once

#include <QWidget>

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace notices {

// "Plasiyer Bildirim Ekranı": the notices for representatives, read again whenever shown.
class PlasiyerBildirimPage : public QWidget {
    Q_OBJECT
public:
    explicit PlasiyerBildirimPage(core::AppContext& context, QWidget* parent = nullptr);

    void yenile();
    ui::DataGrid* grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    core::AppContext& m_context;
    ui::DataGrid* m_grid = nullptr;
};

}  // namespace notices
