#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;

namespace core {
struct AppContext;
}

namespace basket {

// "Sipariş Bilgi": the shipping method of the order and, where the installation tracks
// balances, whether this order is tracked. OK only with a method chosen.
class TfrmSiparisBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiparisBilgi(core::AppContext& context, QWidget* parent = nullptr);

    // Reads the customer's shipping methods; the caller runs it just before showing.
    void FormShow();

    // The chosen shipping method as shown.
    QString sevkSekli() const;
    // "BVAR" or "BYOK" when balances are tracked, else empty.
    QString bakiyeTakibi() const;

    void btnTamamClick();

private:
    void build();
    void cmbSevkSekliChange(int row);

    core::AppContext& m_context;
    int m_satirSayisi = 0;
    QStandardItemModel* m_sevkTipleri = nullptr;
    QComboBox* m_cmbSevkSekli = nullptr;
    QLineEdit* m_txtAciklama = nullptr;
    QPlainTextEdit* m_txtDetay = nullptr;
    QGroupBox* m_grbBakiyeTakibi = nullptr;
    QComboBox* m_cmbBakiyeTakibi = nullptr;
    QPushButton* m_btnTamam = nullptr;
};

}  // namespace basket
