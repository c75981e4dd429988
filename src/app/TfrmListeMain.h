#pragma once

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/session/TDataListeModul.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

class QAction;
class QLabel;
class QTabWidget;
class QTimer;
class QToolBar;

namespace core {
class HataYakalayici;
class TProgramUser;
class TProperties;
class TStokBilgi;
}  // namespace core

namespace app {

class FrameLifecycle;
class LayoutStore;
class PageStack;
class ProgramGate;
class ShellRouter;
class TFormArkaplan;
class TemsilciKutusu;
class TfrmPreloader;

// The main window: a frame around the pages the subsystems register. It owns the
// settings, the session user and the data module, the tool bars, the status bar and its
// program gate (passive program, version check); the start-up and shutdown steps live in FrameLifecycle,
// the Shell operations in ShellRouter.
class TfrmListeMain : public QMainWindow {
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

    core::AppContext& context() { return m_context; }
    core::Shell& shell();
    core::PageRegistry& registry() { return m_registry; }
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

    // The page shown in the work area ("tabArama", "tabSepet", ...).
    void showPage(const QString& pageName);
    QString currentPage() const;
    // A registered page, built (with its tabs and content) on first use; nullptr if unknown.
    QWidget* page(const QString& pageName);
    // The tabs inside a page (nullptr for a page without tabs).
    QTabWidget* pageTabs(const QString& pageName);
    // Whether a tab (by its component name) is offered; rights and roles switch tabs off.
    bool isTabVisible(const QString& tabName);

    // The customer's rights at this terminal, as loaded at start-up.
    const core::CariYetki& yetki() const { return m_yetki; }

    // The frame's own timers (TimerVersiyonKontrol); pages own theirs.
    QTimer* timer(const QString& name) const;
    QAction* action(const QString& name) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FrameLifecycle;

    void buildUi();
    void buildToolBars();
    void buildStatusBar();
    void connectRegisteredHandler(QAction* action);
    void restoreLayout();
    void saveLayout();
    void applyView();
    void terminateProgram();
    void ModalBegin();
    void ModalEnd();
    void MusteriYukle(const QString& cariKodu);
    void closeWithoutQuestion();
    void showPreloader(bool visible);

    core::PageRegistry m_registry;
    core::AppContext m_context;
    std::unique_ptr<core::TProperties> m_properties;
    std::unique_ptr<core::TProgramUser> m_user;
    std::unique_ptr<core::TDataListeModul> m_data;
    std::unique_ptr<core::TStokBilgi> m_stokBilgi;
    std::unique_ptr<ShellRouter> m_router;
    std::unique_ptr<core::HataYakalayici> m_hataYakalayici;
    std::unique_ptr<LayoutStore> m_layout;
    std::unique_ptr<FrameLifecycle> m_lifecycle;
    TfrmPreloader* m_preloader = nullptr;
    TFormArkaplan* m_arkaplan = nullptr;

    QToolBar* m_tbAna = nullptr;
    QToolBar* m_tbYan = nullptr;
    QLabel* m_pnlMusteriAdi = nullptr;
    PageStack* m_pages = nullptr;
    QList<QLabel*> m_statusPanels;
    TemsilciKutusu* m_grpTemsilci = nullptr;
    QHash<QString, QAction*> m_actions;
    QList<QAction*> m_registeredActions;  // buttons whose screens the subsystems register
    ProgramGate* m_gate = nullptr;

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
