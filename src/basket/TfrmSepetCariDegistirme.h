#pragma once

#include <QDialog>

class QLineEdit;

namespace core {
struct AppContext;
}

namespace basket {

// "Sepette seçili ürünleri Farklı Cariye Aktarma": a representative moves the marked lines
// of the basket scope to another customer. Accepted once the lines moved.
class TfrmSepetCariDegistirme : public QDialog {
    Q_OBJECT
public:
    TfrmSepetCariDegistirme(core::AppContext& context, bool tumSepet, QWidget* parent = nullptr);

    void txtyeniCariKodExit();
    void btnCariSecClick();
    void btnEvetClick();

private:
    // Fills the new customer's name; false when the code finds no customer the user may take.
    bool yeniCariBul();

    core::AppContext& m_context;
    bool m_tumSepet;
    QLineEdit* m_txtCariKod;
    QLineEdit* m_txtCariIsim;
    QLineEdit* m_txtyeniCariKod;
    QLineEdit* m_txtyeniCariisim;
};

}  // namespace basket
