#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QMenu;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace stock {

// "Muadil Stok Tanımlama": searches stocks and puts the selected ones into one new
// equivalence group, or takes them out of theirs.
class TfrmStokMuadil : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokMuadil(core::AppContext& context, QWidget* parent = nullptr);

    void btnBulClick();
    void itemMuadilYapClick();
    void itemMuadildenCikarClick();

    ui::DataGrid* grid() const { return m_grid; }
    QStringList selectedCodes() const;

private:
    core::AppContext& m_context;
    QLineEdit* m_edtHizliArama = nullptr;
    QComboBox* m_cmbMarka = nullptr;
    QLineEdit* m_edtMuadilId = nullptr;
    ui::DataGrid* m_grid = nullptr;
    QMenu* m_menu = nullptr;
};

}  // namespace stock
