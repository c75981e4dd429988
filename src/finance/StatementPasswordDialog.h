#pragma once

#include <QDialog>

class QLineEdit;

namespace core {
struct AppContext;
}

namespace finance {

// "Şifrenizi giriniz..": the customer's statement password for this terminal. Closes with
// OK only for the right password; a wrong one is told and the dialog stays open.
class StatementPasswordDialog : public QDialog {
    Q_OBJECT
public:
    StatementPasswordDialog(core::AppContext& context, QWidget* parent = nullptr);

    void btnTamamClick();

private:
    core::AppContext& m_context;
    QLineEdit* m_edtKullaniciAdi = nullptr;
    QLineEdit* m_edtSifre = nullptr;
};

}  // namespace finance
