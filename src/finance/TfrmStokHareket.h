#pragma once

#include "platform/db/DataSet.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
class GridFooter;
}  // namespace ui

namespace finance {

// The stock movement windows: one stock for a chosen year, by its current or its previous
// code. Read-only; a representative's double click shows one movement's details.
class StokHareketPenceresi : public QDialog {
    Q_OBJECT
public:
    const QString& sorguKoduNow() const { return m_sorguKodu; }
    bool gercekKod() const { return m_fGercekKod; }
    ui::DataGrid* grid() const { return m_grid; }

    void btnOncekiClick();
    void gridDblClick(int row);

protected:
    // `cariBazda`: the customer window (its account list), else every movement.
    StokHareketPenceresi(core::AppContext& context, const QString& stokKodu, const QString& stokAdi, bool cariBazda,
                         QWidget* parent);

private:
    void sorgula();

    core::AppContext& m_context;
    const bool m_cariBazda;
    const QString m_fStokKodu;
    bool m_fGercekKod = true;
    bool m_acildi = false;  // the lists are filled: choosing reruns the query
    QString m_sorguKodu;
    QLineEdit* m_edtStokKodu = nullptr;
    QLineEdit* m_edtOncekiKodu = nullptr;
    QComboBox* m_cmbYil = nullptr;
    QComboBox* m_cmbCariKodu = nullptr;
    ui::DataGrid* m_grid = nullptr;
    ui::GridFooter* m_footer = nullptr;
};

// "Cari Bazda Stok Hareket": the movements of the stock for the customer or an account of
// the customer's group.
class TfrmStokHareket : public StokHareketPenceresi {
    Q_OBJECT
public:
    TfrmStokHareket(core::AppContext& context, const QString& stokKodu, const QString& stokAdi,
                    QWidget* parent = nullptr)
        : StokHareketPenceresi(context, stokKodu, stokAdi, true, parent) {}
};

// "Stok Hareket": every movement of the stock.
class TfrmTumStokHareket : public StokHareketPenceresi {
    Q_OBJECT
public:
    TfrmTumStokHareket(core::AppContext& context, const QString& stokKodu, const QString& stokAdi,
                       QWidget* parent = nullptr)
        : StokHareketPenceresi(context, stokKodu, stokAdi, false, parent) {}
};

// "Stok Hareket Detay": the fields of one movement; a field the row lacks stays empty.
class TFrmStokHareketDetay : public QDialog {
    Q_OBJECT
public:
    TFrmStokHareketDetay(const db::DataSet& rows, int row, QWidget* parent = nullptr);
};

// Open the windows modally over the main window.
void CariBazdaStokHareket(core::AppContext& context, const QString& stokKodu, const QString& stokAdi);
void TumStokHareket(core::AppContext& context, const QString& stokKodu, const QString& stokAdi);

}  // namespace finance
