#pragma once

#include <QDate>
#include <QWidget>

class QDateEdit;
class QMenu;
class QSpinBox;

namespace core {
struct AppContext;
class PageRegistry;
}  // namespace core
namespace ui {
class DataGrid;
class GridIncrementalSearch;
}

namespace stock {

// One of the ready stock lists: its controls, a read-only grid and, for the four product
// lists, the result grid's row actions (picture, equivalents, basket).
class StockList : public QWidget {
    Q_OBJECT
public:
    enum class Kind { BugunGiren, CokSatan, Hareketsiz, FiyatiDegisen, KritikStok };
    StockList(core::AppContext& context, Kind kind, QWidget* parent = nullptr);

    // "Getir" ("Yenile"): reads the list again; the arrivals first check the date range.
    void getir();
    // Double click on a cell and Enter on the grid.
    void dblClick(int row, const QString& columnId);
    void enterKey();
    // The columns that follow the settings and the user ("Araç", "Bakiye").
    void applyVisibility();
    void setDates(const QDate& ilk, const QDate& son);

    Kind kind() const { return m_kind; }
    ui::DataGrid* grid() const { return m_grid; }
    // The critical-stock report's search by typing; null on the other lists.
    ui::GridIncrementalSearch* search() const { return m_search; }
    QMenu* menu() const { return m_menu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildColumns();

    core::AppContext& m_context;
    Kind m_kind;
    ui::DataGrid* m_grid = nullptr;
    ui::GridIncrementalSearch* m_search = nullptr;
    QDateEdit* m_ilk = nullptr;
    QDateEdit* m_son = nullptr;
    QSpinBox* m_gun = nullptr;
    QMenu* m_menu = nullptr;
    bool m_ran = false;
};

// The stock page's arrivals and best sellers, the representatives' unmoved and
// price-changed lists and the sales-support critical-stock report.
void registerStockLists(core::PageRegistry& registry);
// Builds the stock page's two lists ("Stok").
void buildStockPage(QWidget& page, core::AppContext& context);

}  // namespace stock
