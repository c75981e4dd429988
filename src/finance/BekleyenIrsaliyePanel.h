#pragma once

#include "platform/db/DataSet.h"

#include <QObject>
#include <QVariant>
#include <optional>

class QLabel;
class QWidget;

namespace core {
struct AppContext;
class TProgramUser;
}  // namespace core
namespace db {
class Connection;
}
namespace ui {
class DataGrid;
}

namespace finance {

// The representative parameter of the pending dispatch notes: the customer's representative
// code, NULL (every note) without one; no call at all for a user whose customers are
// restricted but who has no code, so the restriction is never lifted by a NULL.
std::optional<QVariant> plsIrsaliyeParametresi(const core::TProgramUser& user);
db::DataSet plsIrsaliye(db::Connection& connection, const QVariant& plasiyerKodu);

// "Bekleyen İrsaliyeler": dispatch notes not yet invoiced; a double click opens one.
class BekleyenIrsaliyePanel : public QObject {
    Q_OBJECT
public:
    BekleyenIrsaliyePanel(QWidget& tab, core::AppContext& context);
    void btnIrsaliyeYenileClick();
    void grdPendingDispatchesDblClick(int row);
    ui::DataGrid* grid() const { return m_grid; }

private:
    core::AppContext& m_context;
    ui::DataGrid* m_grid = nullptr;
    QLabel* m_lblToplam = nullptr;
};

}  // namespace finance
