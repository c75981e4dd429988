#pragma once

#include "platform/ui/GridColumn.h"

#include <QObject>

class QGroupBox;
class QPushButton;
class QTabWidget;
class QWidget;

namespace core {
struct AppContext;
}
namespace db {
class DataSet;
}
namespace ui {
class DataGrid;
class NumberBox;
}  // namespace ui

namespace finance {

// The finance page (tabFinans): the account statement with its totals and balance, the
// pending cheques and notes, the BA/BS figures and the loyalty points of the current
// customer. The statement may sit behind a password that is asked on every visit.
class FinansPage : public QObject {
    Q_OBJECT
public:
    FinansPage(QWidget& page, core::AppContext& context);

    static FinansPage* of(QWidget& page);

    core::AppContext& context() const { return m_context; }

    void btnCariHesapClick();
    void CariHareketTemizle();
    // Prints the statement of a customer (the Shell's CariHareketYazdir).
    void CariHareketYazdir(const QString& cariKodu);
    void btnEvrakGetirClick();
    void BtnPuanClick();
    void babsYukle();
    void bankaHesaplariYukle();
    // A double click on the statement, by the clicked row and the field's position among
    // the procedure's columns.
    void statementClicked(int row, int column);

    // 1 once the statement password was entered during this visit, else 0.
    int passwordFlag() const { return m_sifreOnay; }

    QTabWidget* pgcFinans() const { return m_pgcFinans; }
    ui::DataGrid* grdCariHareket() const { return m_grdCariHareket; }
    QGroupBox* grpBakiye() const { return m_grpBakiye; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCariHareket(QWidget& tab);
    void buildEvrakListesi(QWidget& tab);
    void buildBabs(QWidget& tab);
    void buildPuan(QWidget& tab);
    void buildBankaHesaplari(QWidget& tab);
    void finansAcildi();
    void sekmeDegisti();
    void sifreKapisi();
    void showTotals(double borc, double alacak);

    QWidget& m_page;
    core::AppContext& m_context;
    QTabWidget* m_pgcFinans = nullptr;
    QWidget* m_tabCariHareket = nullptr;
    QWidget* m_tabBABS = nullptr;
    QWidget* m_tabBankaHesaplari = nullptr;
    QWidget* m_statement = nullptr;  // everything of the statement tab, hidden behind the password
    ui::DataGrid* m_grdCariHareket = nullptr;
    ui::DataGrid* m_grdEvrakListesi = nullptr;
    ui::DataGrid* m_grdBABS = nullptr;
    ui::DataGrid* m_grdPuan = nullptr;
    ui::DataGrid* m_grdBankaHesaplari = nullptr;
    ui::NumberBox* m_numBorcToplami = nullptr;
    ui::NumberBox* m_numAlacakToplami = nullptr;
    ui::NumberBox* m_numBakiye = nullptr;
    QGroupBox* m_grpBakiye = nullptr;
    QPushButton* m_btnOncekiSene = nullptr;
    QPushButton* m_btnCariPrint = nullptr;
    int m_sifreOnay = 0;
    bool m_gatePending = false;
    bool m_justShown = false;
};

// The sales-support page's BA/BS of every customer (tabBABSFull).
class BabsFullPanel : public QObject {
    Q_OBJECT
public:
    BabsFullPanel(QWidget& tab, core::AppContext& context);
    void btnBABSClick();
    ui::DataGrid* grdBABSFull() const { return m_grid; }

private:
    core::AppContext& m_context;
    ui::DataGrid* m_grid = nullptr;
};

// The columns of the statement, pending documents, BA/BS, points and bank account grids.
void setStatementColumns(ui::DataGrid& grid);
void setPendingDocumentColumns(ui::DataGrid& grid);
void setBabsColumns(ui::DataGrid& grid);
void setPointColumns(ui::DataGrid& grid);
void setBankAccountColumns(ui::DataGrid& grid);
// What the edition of the installation (its company code) changes in the statement grid.
ui::ColumnOps statementEditionOps(const QString& companyBr);

}  // namespace finance
