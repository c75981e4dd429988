#pragma once

#include "basket/CariPanelQueries.h"

#include <QWidget>

class QLineEdit;
class QListView;
class QPushButton;

namespace core {
struct AppContext;
}
namespace db {
class DataSetModel;
}

namespace basket {

// The representatives' quick customer panel at the left of the basket: all his customers,
// those with a basket, those connected now, or a search; a double click works for the
// customer. The list is read again, in the mode last chosen, whenever the panel shows.
class CustomerPanel : public QWidget {
    Q_OBJECT
public:
    explicit CustomerPanel(core::AppContext& context, QWidget* parent = nullptr);

    CariPanelModu mode() const { return m_mode; }
    void setMode(CariPanelModu mode);
    void refresh();
    void btnAraCariClick();
    // Works for the customer of a card.
    void pick(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    core::AppContext& m_context;
    CariPanelModu m_mode = CariPanelModu::Tumu;
    QLineEdit* m_edtSepetCari = nullptr;
    QListView* m_cvPersons = nullptr;
    db::DataSetModel* m_model = nullptr;
};

}  // namespace basket
