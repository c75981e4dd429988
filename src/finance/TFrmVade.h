#pragma once

#include "finance/VadeHesabi.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class NumberBox;
}  // namespace ui

namespace finance {

// "Vade Tarihi Hesaplama": amounts with their due dates, the running total, the
// amount-weighted average days from the base date and the average due date. Nothing is
// stored; closing loses what was entered.
class TFrmVade : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVade(QWidget* parent = nullptr);

    // Leaving the amount field: a positive amount becomes a row; in every case the entry line
    // is reset and the base date locked.
    void edtTutarExit();
    // Leaving the base date: recomputes only while a change was asked for.
    void edtBazTarihiExit();
    void btnBazTarihDegistirClick();
    void btnTemizleClick();
    void itemSatirSilClick();

    const VadeHesabi& hesap() const { return m_hesap; }
    ui::DataGrid* grid() const { return m_grdVade; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRows();
    void showSummary();

    VadeHesabi m_hesap;
    bool m_bazDegisiyor = false;
    QDateEdit* m_edtBazTarihi = nullptr;
    QDateEdit* m_edtVadeTarihi = nullptr;
    ui::NumberBox* m_edtTutar = nullptr;
    ui::DataGrid* m_grdVade = nullptr;
    QLineEdit* m_edtOrtGun = nullptr;
    QLineEdit* m_edtOrtVade = nullptr;
    QLineEdit* m_edtToplam = nullptr;
};

}  // namespace finance
