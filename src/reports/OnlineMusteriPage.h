#pragma once

#include <QWidget>

namespace core {
struct AppContext;
class TProgramUser;
class TProperties;
}  // namespace core
namespace db {
class Connection;
class DataSet;
}  // namespace db
namespace ui {
class DataGrid;
}

namespace reports {

// The customers connected right now ("Online Müşteri"): a representative sees his own.
db::DataSet onlineMusteriler(db::Connection& connection, const core::TProgramUser& user,
                             const core::TProperties& settings);

class OnlineMusteriPage : public QWidget {
    Q_OBJECT
public:
    explicit OnlineMusteriPage(core::AppContext& context, QWidget* parent = nullptr);

    void btnUpdateClick();
    ui::DataGrid* grid() const { return m_grid; }

private:
    core::AppContext& m_context;
    ui::DataGrid* m_grid = nullptr;
};

}  // namespace reports
