#pragma once

#include "core/AppContext.h"
#include "core/session/LoginResult.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

// The login window. Closing it in any way runs the login test; "Giriş" logs in, the
// others end the program. The boxes and the remembered password are written to
// "Ayarlar.ini" whenever it closes.
class TfrmGirisEkrani : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGirisEkrani(const AppContext& context, QWidget* parent = nullptr);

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
    std::optional<LoginResult> m_lastResult;
};

// The picture shown on the login window when none is fetched from the company web site.
QPixmap girisResmiVarsayilan(const QSize& size);

}  // namespace core
