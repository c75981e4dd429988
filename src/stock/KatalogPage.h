#pragma once

#include <QWidget>

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}
namespace web {
class WebView;
}

namespace stock {

// The catalogue page: the catalogue list, read again each time the page is shown, beside an
// embedded browser; a double click opens the row's address when it is a web address.
class KatalogPage : public QWidget {
    Q_OBJECT
public:
    explicit KatalogPage(core::AppContext& context, QWidget* parent = nullptr);

    void refresh();
    void grdKatalogDblClick(int row);
    ui::DataGrid* grid() const { return m_grdKatalog; }
    web::WebView* browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    core::AppContext& m_context;
    ui::DataGrid* m_grdKatalog = nullptr;
    web::WebView* m_browser = nullptr;
};

}  // namespace stock
