#pragma once

#include <QDialog>
#include <QHash>
#include <QPoint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace core {
struct AppContext;
}
namespace ui {
class NumberBox;
}

namespace basket {

struct SepetSatiri;

// The entry dialog of one stock: quantity and, by right, a pocket discount, a special
// price and a line note. "Sepete Ekle" checks the entry and writes the customer's basket
// line (a new one, or the one the stock already has); nothing is written otherwise. When
// another workstation added, changed or removed the line meanwhile, nothing is written
// either: the user is told and the dialog stays open with the line as it is now.
// Reads the shared stock information record, filled by the caller.
class TfrmSiparisEkle : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiparisEkle(core::AppContext& context, QWidget* parent = nullptr);

    // What the dialog does when it is shown: the visibility rules, the basket check and
    // the values of the existing line. The caller runs it just before showing the dialog.
    void FormShow();

    void accept() override;

    // The price and discount coupling, as leaving either field runs it.
    void numCepIskExit();
    void numFiyatExit();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void build();
    // The close checks; true when the line was written and the dialog may close.
    bool FormCloseQuery();
    void imgResimClick();
    // The heading, button and quantity of a change of the existing line, or of a new line.
    void guncellemeKipi(bool guncelle);
    // The line as the basket holds it now, in the record and the fields, to be changed.
    void satiriGoster(const SepetSatiri& satir);
    // A field with its caption and block.
    void setShown(QWidget* field, bool visible);

    core::AppContext& m_context;
    int fKoliAdedi = 0;
    QString fBirim;
    QPoint m_dragFrom;
    QHash<QWidget*, QWidget*> m_blocks;  // field -> its captioned block

    QLabel* m_lblSepet = nullptr;
    QLabel* m_lblStok = nullptr;
    QLineEdit* m_edtStokKodu = nullptr;
    QLineEdit* m_edtStokAdi = nullptr;
    ui::NumberBox* m_numListeFiat = nullptr;
    ui::NumberBox* m_numNetFiat = nullptr;
    ui::NumberBox* m_numKDVliNetFiyat = nullptr;
    QWidget* m_pnlListeFiat = nullptr;
    QWidget* m_pnlNetFiat = nullptr;
    QWidget* m_pnlKDVliNetFiyat = nullptr;
    QComboBox* m_cmbDurum = nullptr;
    QComboBox* m_cmbDurum1 = nullptr;
    QComboBox* m_cmbDurum2 = nullptr;
    QComboBox* m_cmbDurumFabrika = nullptr;
    QLabel* m_pnlDepo = nullptr;
    QLabel* m_pnlDepo1 = nullptr;
    QLabel* m_pnlDepo2 = nullptr;
    QLabel* m_PnlFabrika = nullptr;
    ui::NumberBox* m_numMinSiparis = nullptr;
    QWidget* m_pnlKoli = nullptr;
    ui::NumberBox* m_numKoli = nullptr;
    ui::NumberBox* m_numMiktar = nullptr;
    QLabel* m_lblCep = nullptr;
    ui::NumberBox* m_numCepIsk = nullptr;
    QLabel* m_lblFiyat = nullptr;
    ui::NumberBox* m_numFiyat = nullptr;
    QLabel* m_lblOzelFiyat = nullptr;
    ui::NumberBox* m_numOzelFiyat = nullptr;
    QLabel* m_lblNOT = nullptr;
    QLineEdit* m_edtNot = nullptr;
    QWidget* m_pnlPuan = nullptr;
    ui::NumberBox* m_numPuan = nullptr;
    ui::NumberBox* m_numPuanDegeri = nullptr;
    QWidget* m_pnlResim = nullptr;
    QToolButton* m_imgResim = nullptr;
    QPushButton* m_btnSepeteEkle = nullptr;
    QPushButton* m_btnIptal = nullptr;
};

// The entry operation: the stock's warning, the pending-order question and the zero-price
// refusal, then the entry dialog. `gonderimYeri` is "liste" from a stock list, "sepet"
// from the basket.
void SiparisEkle(core::AppContext& context, const QString& stokKodu, const QString& gonderimYeri);

}  // namespace basket
