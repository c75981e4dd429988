#pragma once

#include "basket/SepetQueries.h"
#include "basket/SiparisGonder.h"
#include "core/settings/TProperties.h"

#include <QWidget>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
class NumberBox;
}  // namespace ui

namespace basket {

// The basket page (tabSepet): the session customer's basket lines as the server prices
// them, their "Onay" marks, the subtotals of the marked lines, and what the order takes
// with it (note, shipping branch). Owner of the basket operations others reach through
// the Shell.
class SepetPage : public QWidget, public SiparisSepeti {
    Q_OBJECT
public:
    explicit SepetPage(core::AppContext& context, QWidget* parent = nullptr);

    // The entry dialog for a stock; from the basket ("sepet") the basket is read again
    // afterwards.
    void SiparisEkle(const QString& stokKodu, const QString& gonderimYeri);

    // Reads the basket again, back on the row the user was on; false (after telling the
    // user) when it could not be read.
    bool actSepetOpenExecute();
    // For the exit question: "Tüm Sepet", read again; 0 on any error.
    int SepetSatirSayisi();

    void actSepetSilExecute();
    void satirSil();
    void miktarDegistir();
    void chkSepetOnayClick();
    void cariDegistir();
    // Flips the "Onay" mark of a line and writes it at once.
    void onayDegistir(int row);

    // SiparisSepeti
    double genelToplam() const override;
    bool tumSepet() const override;
    QString siparisNotu() const override;
    void siparisNotunuTemizle() override;
    void onayKaydet() override;
    void sepetiAc() override { actSepetOpenExecute(); }
    bool sepetAcikVeDolu() const override;
    const core::SubeSecenek* sevkiyatYeri() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildBottomBar();
    void buildMenu();
    void installLook();
    void applyColumnSettings();
    void fillSevkiyatYeri();
    void showTotals(const SepetToplamlari& toplamlar);
    void showLineSummary();
    void rowActivated(int row);
    QString currentColumnId() const;
    int currentKey() const;
    bool loggedIn() const;

    core::AppContext& m_context;
    bool m_open = false;
    SepetToplamlari m_toplamlar;
    QList<core::SubeSecenek> m_subeler;  // the branches rdoSevkiyatYeri offers

    QGroupBox* m_rdoSepet;
    QButtonGroup* m_sepetKapsami;
    QCheckBox* m_chkSepetOnay;
    QAction* m_actSepetOpen;
    QAction* m_actSepetSil;
    QAction* m_actHemenSiparis;
    QWidget* m_pnlCari;
    ui::DataGrid* m_grdSepetView;
    QLabel* m_lineSummary;
    QMenu* m_basketMenu;
    QAction* m_excelItem;
    QAction* m_moveItem;
    QLineEdit* m_edtNot;
    QGroupBox* m_rdoSevkiyatYeri;
    QButtonGroup* m_sevkiyatSecimi;
    ui::NumberBox* m_numBrutTutar;
    ui::NumberBox* m_numIskonto;
    ui::NumberBox* m_numAraToplam;
    ui::NumberBox* m_numKDV;
    ui::NumberBox* m_numGenelToplam;
    ui::NumberBox* m_numSatirIskTutar;
};

}  // namespace basket
