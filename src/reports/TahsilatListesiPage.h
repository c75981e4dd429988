#pragma once

#include <QWidget>

class QDateEdit;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace reports {

// "Tahsilat Listesi" of the representatives' page: visits and collections between two days,
// and the way into the visit and collection form.
class TahsilatListesiPage : public QWidget {
    Q_OBJECT
public:
    explicit TahsilatListesiPage(core::AppContext& context, QWidget* parent = nullptr);

    void btnGetirClick();
    void btnTahsilatKaydetClick();
    void grdZiyaretDblClick(int row);
    ui::DataGrid* grid() const { return m_grdZiyaret; }

private:
    core::AppContext& m_context;
    QDateEdit* m_edtBaslangic = nullptr;
    QDateEdit* m_edtBitis = nullptr;
    ui::DataGrid* m_grdZiyaret = nullptr;
};

}  // namespace reports
