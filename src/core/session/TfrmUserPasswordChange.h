#pragma once

#include "core/AppContext.h"

#include <QDialog>

class QLineEdit;

namespace core {

// The password change. In forced mode (after logging in with the initial password) it
// cannot be closed until a change succeeded.
class TfrmUserPasswordChange : public QDialog {
    Q_OBJECT
public:
    TfrmUserPasswordChange(const AppContext& context, bool zorunlu, QWidget* parent = nullptr);

    bool Zorunlu() const { return m_zorunlu; }
    void btnOkClick();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool fail(const QString& text, QLineEdit* focus);

    AppContext m_context;
    bool m_zorunlu;
    QLineEdit* m_edtEskiSifre;
    QLineEdit* m_edtYeniSifre;
    QLineEdit* m_edtSifreTekrar;
};

}  // namespace core
