#pragma once

#include <QWidget>

class QLabel;

namespace core {
struct AppContext;
}
namespace db {
class Connection;
class DataSet;
}  // namespace db
namespace ui {
class DataGrid;
class GridFooter;
class GridIncrementalSearch;
class GridNavigator;
}  // namespace ui

namespace reports {

// The regional aging list: a representative's customers (every customer for a user without
// a representative code) with the balance split into the server's six age buckets.
db::DataSet bolgeYaslandirmaListesi(db::Connection& connection, const QString& cariPlasiyerKodu);

// "Bölge Yaşlandırma Listesi" (tabBolgeYaslandirma): the rows stay until "Yenile" again.
class BolgeYaslandirmaPage : public QWidget {
    Q_OBJECT
public:
    explicit BolgeYaslandirmaPage(core::AppContext& context, QWidget* parent = nullptr);

    void btnYaslandirmaYenileClick();
    // The context menu's "Cari Hareket Göster" and "Yaşlandırma Göster" for the current row.
    void cariHareketGoster();
    void yaslandirmaGoster();
    ui::DataGrid* grid() const { return m_grid; }
    ui::GridFooter* footer() const { return m_footer; }
    ui::GridNavigator* navigator() const { return m_navigator; }
    ui::GridIncrementalSearch* search() const { return m_search; }

private:
    core::AppContext& m_context;
    ui::DataGrid* m_grid = nullptr;
    ui::GridFooter* m_footer = nullptr;
    ui::GridNavigator* m_navigator = nullptr;
    ui::GridIncrementalSearch* m_search = nullptr;
};

}  // namespace reports
