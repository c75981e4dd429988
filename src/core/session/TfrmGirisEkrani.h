#pragma once

#include "core/AppContext.h"
#include "core/session/LoginResult.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace crypto { class CredentialStore; }

namespace core {

// The login window. Closing it in any way runs the login test; "Giriş" logs in, the
// others end the program. The boxes are written to "Ayarlar.ini" and the remembered
// password is kept (RememberedPassword) whenever it closes.
class TfrmGirisEkrani : public QDialog {
    Q_OBJECT
public:
    // `store`: where the remembered password goes; the installation's when null.
    explicit TfrmGirisEkrani(const AppContext& context, QWidget* parent = nullptr,
                             crypto::CredentialStore* store = nullptr);
    ~TfrmGirisEkrani() override;

    bool loggedIn() const { return m_loggedIn; }
    bool mustChangePassword() const { return m_mustChangePassword; }
    // Empty until the first login attempt.
    std::optional<LoginResult> lastResult() const { return m_lastResult; }

    // Opened by the "Port Kontrol" and "Yardım" links.
    std::function<void()> PortKontrolAc;
    std::function<void()> YardimAc;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void loadPicture();
    void btnGirisClick();
    // Runs the login test; true when the window may close.
    bool GirisTest(bool giris);
    void writeIni();

    AppContext m_context;
    std::unique_ptr<crypto::CredentialStore> m_ownStore;
    crypto::CredentialStore* m_store;
    int m_girisModu;
    QLabel* m_imgGiris;
    QLineEdit* m_edtKullaniciKodu;
    QLineEdit* m_edtKullaniciSifre;
    QCheckBox* m_chkLocal;
    QCheckBox* m_chkSifre;
    QLabel* m_lblTerminal;
    QPushButton* m_btnGiris;
    bool m_testing = false;
    bool m_girisPressed = false;
    bool m_loggedIn = false;
    bool m_mustChangePassword = false;
    bool m_shownOnce = false;
    bool m_wasRemembered = false;
    std::optional<LoginResult> m_lastResult;
};

// The picture shown on the login window when none is fetched from the company web site.
QPixmap girisResmiVarsayilan(const QSize& size);

}  // namespace core
