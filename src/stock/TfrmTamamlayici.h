#pragma once

#include <QDialog>

class QLineEdit;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace stock {

// "Tamamlayıcı Grup Stok Tanımlama": the complementary groups and the members of the current
// one; each change is written at once by its own statement.
class TfrmTamamlayici : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTamamlayici(core::AppContext& context, QWidget* parent = nullptr);

    void btnGrupEkleClick();
    void btnGrupSilClick();
    void btnUyeEkleClick();
    void btnUyeSilClick();
    // The stock lookup for the new member's code.
    void btnStokRehberClick();

    ui::DataGrid* groups() const { return m_grdGruplar; }
    ui::DataGrid* members() const { return m_grdUyeler; }

private:
    void loadGroups(int keepId);
    void loadMembers();
    int currentGroup() const;

    core::AppContext& m_context;
    ui::DataGrid* m_grdGruplar = nullptr;
    ui::DataGrid* m_grdUyeler = nullptr;
    QLineEdit* m_edtYeniGrup = nullptr;
    QLineEdit* m_edtYeniUye = nullptr;
};

}  // namespace stock
