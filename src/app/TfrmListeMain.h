#pragma once

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/session/TDataListeModul.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolBar;

namespace core {
class HataYakalayici;
class TDataListeModul;
class TProgramUser;
class TProperties;
}

namespace app {

class LayoutStore;
class TFormArkaplan;
class TfrmPreloader;

// The main window: owns the settings, the session user, the data module, every work-area
// page, the tool bars and the timers; runs the start-up sequence and the orderly shutdown.
class TfrmListeMain : public QMainWindow, public core::Shell {
    Q_OBJECT
public:
    TfrmListeMain();
    ~TfrmListeMain() override;

    // The login step (opens the connection and fills the session user); returns whether
    // the user logged in. The login window unless replaced; must-change-password is
    // reported through setMustChangePassword.
    std::function<bool(TfrmListeMain&)> GirisAdimi;

    // Runs the start-up sequence once (FormShow); called when the window is first shown
    // unless BaslangicOtomatik was cleared (the caller then runs it).
    void FormShow();
    bool BaslangicOtomatik = true;
    // The passive-program check; false when the program was switched passive (and ends).
    bool ProgramAktifMi(int kullaniciTipi);
    void TimerVersiyonKontrolTimer();
    // Shutdown: timers, connection, session objects, layouts.
    void ProgramClose();

    // Shell
    QWidget* mainWindow() override { return this; }
    void MusteriYukle(const QString& cariKodu) override;
    void closeWithoutQuestion() override;
    void showPreloader(bool visible) override;

    core::AppContext& context() { return m_context; }
    core::TProperties& properties() { return *m_properties; }
    core::TProgramUser& user() { return *m_user; }
    core::TDataListeModul& data() { return *m_data; }

    bool loggedIn() const { return m_loggedIn; }
    void setLoggedIn(bool value) { m_loggedIn = value; }
    void setMustChangePassword(bool value) { m_mustChangePassword = value; }
    bool programActive() const { return m_programActive; }
    // Set when a check ended the program (passive program, failed update).
    bool terminated() const { return m_terminated; }

    // The steps the start-up and shutdown ran, in order (for diagnostics and tests).
    const QStringList& adimlar() const { return m_adimlar; }

    // Number of lines in the customer's basket, for the exit question; supplied by the
    // basket page.
    std::function<int()> SepetSatirSayisi;

    // The page shown in the work area ("tabArama", "tabSepet", ...).
    void showPage(const QString& pageName);
    QString currentPage() const;

    // Whether a tab inside a page is offered (rights and roles switch tabs off).
    bool isTabVisible(const QString& page, const QString& caption);
    // The tabs inside a page, built on first use (nullptr for a page without tabs).
    QTabWidget* pageTabs(const QString& pageName);
    // The customer's rights at this terminal, as loaded at start-up.
    const core::CariYetki& yetki() const { return m_yetki; }

    QTimer* timer(const QString& name) const;
    QAction* action(const QString& name) const;

    // The WhatsApp "send" address for a representative's mobile number.
    static QUrl whatsappAdresi(const QString& cepTel);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void buildToolBars();
    void buildPages();
    void buildStatusBar();
    void createTimers();
    void applyLook();
    void restoreLayout();
    void saveLayout();
    void AyarUygula();
    void YetkiUygula(const core::CariYetki& yetki);
    void setTabVisible(const QString& page, const QString& caption, bool visible);
    void terminateProgram();
    void versionGate();
    void ModalBegin();
    void ModalEnd();
    void adim(const QString& name) { m_adimlar.append(name); }

    bool girisPenceresi();
    void ackCariSecimExecute();
    void kilitMesajlari();
    void btnSifreDegistirClick();
    void btnHakkindaClick();
    void btnUzakYardimClick();
    void btnKisayolClick();
    void imgWhatsappClick();

    core::AppContext m_context;
    std::unique_ptr<core::TProperties> m_properties;
    std::unique_ptr<core::TProgramUser> m_user;
    std::unique_ptr<core::TDataListeModul> m_data;
    std::unique_ptr<core::HataYakalayici> m_hataYakalayici;
    std::unique_ptr<LayoutStore> m_layout;
    TfrmPreloader* m_preloader = nullptr;
    TFormArkaplan* m_arkaplan = nullptr;

    QToolBar* m_tbAna = nullptr;
    QToolBar* m_tbYan = nullptr;
    QLabel* m_pnlMusteriAdi = nullptr;
    QStackedWidget* m_pages = nullptr;
    QHash<QString, QWidget*> m_pageByName;
    QList<QLabel*> m_statusPanels;
    QGroupBox* m_grpTemsilci = nullptr;
    QLabel* m_lblTemsilciAdi = nullptr;
    QLabel* m_lblTemsilciCep = nullptr;
    QLabel* m_lblTemsilciEmail = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QTimer*> m_timers;

    core::CariYetki m_yetki;
    QStringList m_adimlar;
    int m_modalListener = -1;
    bool m_shown = false;
    bool m_loggedIn = false;
    bool m_mustChangePassword = false;
    bool m_programActive = false;
    bool m_terminated = false;
    bool m_closed = false;
};

}  // namespace app
