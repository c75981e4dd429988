#pragma once

#include <QDialog>

namespace db {
class Connection;
}
namespace ui {
class DataGrid;
}

namespace stock {

// The complementary groups of a stock; a double click on a group with members closes the
// dialog with the search's list text of them (tamamlayiciListesi).
class TfrmTamamlayiciUrun : public QDialog {
    Q_OBJECT
public:
    TfrmTamamlayiciUrun(db::Connection& connection, const QString& stokKodu, QWidget* parent = nullptr);

    void grdTamamlayiciDblClick(int row);
    // The members' list text once a group was chosen; empty otherwise.
    QString liste() const { return m_liste; }
    ui::DataGrid* grid() const { return m_grid; }

private:
    db::Connection& m_connection;
    ui::DataGrid* m_grid = nullptr;
    QString m_liste;
};

}  // namespace stock
