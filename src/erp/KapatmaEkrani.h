#pragma once

#include "erp/SiparisKapatmaQueries.h"

#include <QList>
#include <QString>

class QComboBox;
class QDialog;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace erp {

// What the two closing screens share: the list of open order lines, the branch list and
// the closing itself.

// The grid of open order lines: several rows may be selected, alternate rows tinted.
ui::DataGrid* kapatmaGrid(QWidget* parent, const char* name);
// Shows the lines with none of them selected: the user picks what to close.
void satirlariGoster(ui::DataGrid& grid, const db::DataSet& rows);
// The branch list ("Şube Kodu"), filled from the server with the first entry selected.
QComboBox* subeKutusu(QWidget* parent, core::AppContext& context);
// True for a branch the queries and the ERP session can take; otherwise the user is told
// and nothing is asked of the server.
bool subeKontrol(const QString& subeKodu);
// The selected lines, in the order they were selected.
QList<KapatilacakSatir> secilenSatirlar(const ui::DataGrid& grid);

// Lays out a closing screen: its fields over the lines, and under them "Stokları Getir"
// (btnStokGetir) and "Siparişleri Kapat" (btnEvet), which it returns in that order.
std::pair<QPushButton*, QPushButton*> kapatmaDuzeni(QDialog& dialog, QLayout* fields, ui::DataGrid* grid);

// A field's lookup button, and the pick it offers: the key goes into the field, which gets
// the focus. False when nothing was picked.
QToolButton* rehberButonu(QWidget* parent, const char* name);
bool rehberdenSec(core::AppContext& context, int kind, QLineEdit& field);

// Closes the selected lines after the question, through an ERP session on the branch;
// with `talepler` their requests as well, then tells "Siparişler Kapatıldı". False when
// nothing was closed because the user said no, nothing was selected (`secimYok` is told),
// the branch is no number (told) or the ERP kernel could not be made.
// Throws erp::Error when a line could not be closed (see siparisleriKapat).
bool secilenleriKapat(core::AppContext& context, const ui::DataGrid& grid, const QString& subeKodu, bool talepler,
                      const QString& secimYok);

}  // namespace erp
