#pragma once

#include "stock/SearchCriteria.h"

#include <QElapsedTimer>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QToolButton;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace stock {

class CurrencyRates;
class ProductInfoPanel;
class StockLegend;

// The search page's own part: the criteria panel pnlSearchNew above the page's tabs and the
// result grid grdAramaView on the "Stok Listesi" tab. SQL goes through SearchQueries.
class SearchPage : public QWidget {
    Q_OBJECT
public:
    // `stokListesi` is the tab that receives the result grid.
    SearchPage(core::AppContext& context, QWidget* stokListesi, QWidget* parent = nullptr);

    // Start-up: the settings-driven captions, then the supplier, vehicle-make and main-group
    // lists; later the flag row (GetGridValues). The active-time counter starts here.
    void applyCaptions();
    void loadCriteriaLists();
    void GetGridValues();
    // The page's shortcuts that work from every page (Ctrl+F, F3, F12).
    void addWindowActions(QWidget* window);
    // Once after login: the euro and dollar rates, where the settings show them.
    void loadCurrencyRates();

    void actBulExecute();
    void actTemizleExecute();
    // A banner's search: the text and brand go into the quick search fields, the page comes
    // to the front and searches, and both fields are emptied again.
    void searchFor(const QString& text, const QString& brand);
    void clearQuickSearch();
    bool vrtkontrol() const { return stock::vrtkontrol(criteria()); }
    void btnOncekiClick();
    void ackHizliAramaExecute();
    // List/catalogue view switch (btnGorunum's Tag: 0 list, 1 catalogue); searches again.
    void btnGorunumClick();
    // The supplier list dialog; searches when a supplier is set afterwards.
    void lblTedarikciClick();
    // Opportunity products: the group code "E" for one search.
    void btnFirsatClick();
    // After a representative switched customer (the basket page, when in front, refreshes
    // instead): the same criteria are searched again for the new customer, or cleared.
    void cariDegisti();
    // Ctrl+H: the calculator.
    void ackCalculatorExecute();
    // F12: shows or hides the product-information panel.
    void ackIskontoExecute();
    // Sub-group 2 list (loaded only by the Quelmar profile).
    void loadAltKategori2();

    SearchCriteria criteria() const;
    const SearchHistory& history() const { return m_history; }
    QString procedureName() const { return m_procedure; }
    ui::DataGrid* grid() const { return m_grdAramaView; }
    core::AppContext& context() const { return m_context; }
    // The result grid's context menu (pmArama), shared by the OEM numbers page.
    QMenu* menu() const { return m_pmArama; }
    // Hands the current result row to the basket entry, as Enter on the grid does.
    void handCurrentRow();
    // The row actions of the picture, equivalents and complements columns.
    void resimGoster(int row);
    void muadilleriGoster(int row);
    void tamamlayiciGoster(int row);
    // Minutes of the active-time counter, as the search log keeps them.
    double aktifSure() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPanel();
    void buildGrid(QWidget* stokListesi);
    void buildMenu();
    void cmbAnaChange();
    void cmbAracMarkaChange();
    void grdAramaViewDblClick(const QModelIndex& index);
    void handOn(int row);
    void stokKoduKopyala();
    bool resimHakki() const;
    bool muadilHakki() const;
    void applyRights();
    void alanAyarlari();
    void showSearchTab();
    bool onSearchTab() const;
    void bringStokListesiToFront();
    void restore(const TArama& search);
    void buildInfoPanels(QWidget* host);
    bool productInfoShown() const;
    void productInfoRowChanged(int row);
    void loadStockMemo();

    core::AppContext& m_context;
    SearchHistory m_history;
    QString m_procedure = QStringLiteral("ap_Liste");
    QElapsedTimer m_activeTime;

    QWidget* m_pnlSearchNew = nullptr;
    QLineEdit* m_edtHizliArama = nullptr;
    QComboBox* m_cmbMarka = nullptr;
    QComboBox* m_cmbAracMarka = nullptr;
    QComboBox* m_cmbModel = nullptr;
    QComboBox* m_cmbAna = nullptr;
    QComboBox* m_cmbAlt1 = nullptr;
    QComboBox* m_cmbAlt2 = nullptr;
    QComboBox* m_cmbDurum = nullptr;
    QCheckBox* m_chkKmp = nullptr;
    QCheckBox* m_chkYeni = nullptr;
    QCheckBox* m_chkLDYedek = nullptr;
    QLineEdit* m_edtMuadil = nullptr;
    QLineEdit* m_edtTamamlayici = nullptr;
    QLineEdit* m_edtOrjinalKodu = nullptr;
    QLineEdit* m_edtGrupKodu = nullptr;
    QToolButton* m_lblTedarikci = nullptr;
    QPushButton* m_btnBul = nullptr;
    QPushButton* m_btnTemizle = nullptr;
    QPushButton* m_btnOnceki = nullptr;
    QPushButton* m_btnGorunum = nullptr;
    QPushButton* m_btnFirsat = nullptr;
    QAction* m_actBul = nullptr;
    QAction* m_actTemizle = nullptr;
    QAction* m_ackHizliArama = nullptr;
    QAction* m_ackCalculator = nullptr;
    QAction* m_ackIskonto = nullptr;
    QWidget* m_stokListesi = nullptr;
    ui::DataGrid* m_grdAramaView = nullptr;
    const QObject* m_gridView = nullptr;
    QMenu* m_pmArama = nullptr;
    StockLegend* m_legend = nullptr;
    CurrencyRates* m_currencyRates = nullptr;
    ProductInfoPanel* m_productInfo = nullptr;
    bool m_searching = false;  // the result is being replaced: its row moves are no user's
    int m_listRowHeight = 0;
};

}  // namespace stock
