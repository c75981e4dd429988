#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace stock {

class SearchPage;

// "OEM Numaraları": the OEM numbers of the search's current row, read each time the page is
// shown. Enter hands that row to the basket; the menu is the result grid's.
class OemPage : public QWidget {
    Q_OBJECT
public:
    OemPage(core::AppContext& context, SearchPage& search, QWidget* parent = nullptr);

    // Reads the numbers of the current row again, or empties the page without a row.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::AppContext& m_context;
    SearchPage& m_search;
    QLabel* m_pnlStokKodu = nullptr;
    QLabel* m_pnlStokAdi = nullptr;
    QPlainTextEdit* m_memOem = nullptr;
    ui::DataGrid* m_grdOemNumbers = nullptr;
};

}  // namespace stock
