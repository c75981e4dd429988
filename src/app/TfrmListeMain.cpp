#include "app/TfrmListeMain.h"

#include "app/AppPages.h"
#include "app/FrameButtons.h"
#include "app/FrameLifecycle.h"
#include "app/FrameView.h"
#include "app/FrameWindows.h"
#include "app/Gorunum.h"
#include "app/LayoutStore.h"
#include "app/PageStack.h"
#include "app/ProgramGate.h"
#include "app/ShellRouter.h"
#include "app/SideIcons.h"
#include "app/TemsilciKutusu.h"
#include "app/TfrmPreloader.h"
#include "core/errors/HataYakalayici.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/stockinfo/TStokBilgi.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridWheelStep.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

// A label that shows text from the server or the settings: never read as markup.
QLabel* plainLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TfrmListeMain::TfrmListeMain() {
    setObjectName(QStringLiteral("frmListeMain"));
    // FormCreate: settings, look and layouts, handlers, session objects.
    m_properties = std::make_unique<core::TProperties>();
    m_adimlar << QStringLiteral("ayarlar-olusturuldu");
    registerAllPages(m_registry);
    registerFrameWindows(m_registry);
    m_layout = std::make_unique<LayoutStore>(m_properties->FCompanyBr);
    // Every grid built from now on, pages and dialogs, comes back as the user left it.
    ui::setColumnLayoutStore(m_layout.get());
    setStyleSheet(gorunumStilleri(*m_properties));  // before the widgets exist, so each is styled once
    buildUi();
    ui::giveAccessibleNames(this);
    restoreLayout();
    m_adimlar << QStringLiteral("gorunum");
    qApp->installEventFilter(this);
    qApp->installEventFilter(new ui::GridWheelStep(this));
    m_user = std::make_unique<core::TProgramUser>();
    m_user->TerninalNo = m_properties->TerminalNo;
    m_data = std::make_unique<core::TDataListeModul>(*m_properties, *m_user);
    m_router = std::make_unique<ShellRouter>(
        m_registry,
        ShellRouter::FrameHandlers{[this] { return static_cast<QWidget*>(this); },
                                   [this](const QString& cariKodu) { MusteriYukle(cariKodu); },
                                   [this] { closeWithoutQuestion(); }, [this](bool visible) { showPreloader(visible); },
                                   [this](const QString& name) { showPage(name); },
                                   [this] { return m_programActive; }},
        [this](const QString& name) { return page(name); });
    m_stokBilgi = std::make_unique<core::TStokBilgi>();
    m_context = {m_properties.get(), m_user.get(), m_data.get(), m_router.get(), m_stokBilgi.get()};
    m_hataYakalayici = std::make_unique<core::HataYakalayici>(m_context);
    m_adimlar << QStringLiteral("hata-yakalayici") << QStringLiteral("kullanici-kaydi");
    m_preloader = new TfrmPreloader(this);
    m_arkaplan = new TFormArkaplan(this);
    m_gate = new ProgramGate(*m_data, *m_properties, {[this] { terminateProgram(); }, [this] { close(); }}, this);
    m_lifecycle = std::make_unique<FrameLifecycle>(*this, m_registry);
    setWindowTitle(QStringLiteral("Tesvira"));
}

TfrmListeMain::~TfrmListeMain() {
    if (ui::columnLayoutStore() == m_layout.get()) ui::setColumnLayoutStore(nullptr);
    if (m_modalListener >= 0) core::removeModalListener(m_modalListener);
    qApp->removeEventFilter(this);
    delete m_preloader;
    delete m_arkaplan;
}

core::Shell& TfrmListeMain::shell() { return *m_router; }

void TfrmListeMain::buildUi() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pnlMusteriAdi = plainLabel(central, "pnlMusteriAdi");
    m_pnlMusteriAdi->setVisible(false);
    layout->addWidget(m_pnlMusteriAdi);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    buildToolBars();
    left->addWidget(m_tbYan);
    m_grpTemsilci = new TemsilciKutusu(central);
    left->addWidget(m_grpTemsilci);
    left->addStretch(1);
    body->addLayout(left);

    m_pages = new PageStack(m_registry, central);
    // The context is filled in later in the constructor; pages are built with it by reference.
    m_pages->addPages(m_context);
    m_pages->page(QStringLiteral("tabArama"));  // the start page
    body->addWidget(m_pages, 1);
    layout->addLayout(body, 1);
    // The footer strip under the work area; its owner fills it.
    auto* pnlFooter = new QWidget(central);
    pnlFooter->setObjectName(QStringLiteral("pnlFooter"));
    auto* footerLayout = new QVBoxLayout(pnlFooter);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlFooter);
    if (const auto content = m_registry.placeContent(QStringLiteral("pnlFooter"))) content(*pnlFooter, m_context);
    setCentralWidget(central);

    buildStatusBar();
    resize(1280, 800);
}

void TfrmListeMain::buildToolBars() {
    m_tbAna = new QToolBar(QStringLiteral("Ana Menü"), this);
    m_tbAna->setObjectName(QStringLiteral("tbAna"));
    m_tbAna->setMovable(false);
    m_tbAna->setFloatable(false);
    m_tbAna->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, m_tbAna);

    // The work-area pages are switched only by these buttons; the pages' own tabs are hidden.
    for (const PageButton& b : pageButtons()) {
        auto* a = m_tbAna->addAction(QString::fromUtf8(b.text));
        a->setObjectName(QString::fromLatin1(b.name));
        a->setVisible(b.visible);
        // A button with a page name switches the work area; one without runs whatever handler is
        // registered under its object name.
        if (b.page) {
            const QString pageName = QString::fromLatin1(b.page);
            connect(a, &QAction::triggered, this,
                    [this, pageName] { core::guarded(this, [this, pageName] { showPage(pageName); }); });
        } else {
            connectRegisteredHandler(a);
        }
        m_actions.insert(a->objectName(), a);
    }

    m_tbYan = new QToolBar(QStringLiteral("Araçlar"), this);
    m_tbYan->setObjectName(QStringLiteral("tbYan"));
    m_tbYan->setOrientation(Qt::Vertical);
    m_tbYan->setMovable(false);
    m_tbYan->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_tbYan->setFixedWidth(190);
    // Every side button does what its owner registered: the frame its own windows, the
    // subsystems theirs (disabled until they land).
    for (const SideButton& b : sideButtons()) {
        const QString text = QString::fromUtf8(b.text);
        auto* a = m_tbYan->addAction(sideIcon(QChar(b.sign), b.colour), text);
        a->setObjectName(QString::fromLatin1(b.name));
        connectRegisteredHandler(a);
        a->setVisible(b.visible);
        m_actions.insert(a->objectName(), a);
        // The widget exists only after addAction has made it. At 176 pixels it leaves 14 of the
        // bar's 190 free.
        if (auto* button = qobject_cast<QToolButton*>(m_tbYan->widgetForAction(a))) {
            button->setFixedWidth(176);
            button->setAccessibleName(text);
        }
    }
    // The customer change is offered to representatives only (see frameView).
    QAction* cariSecim = action(QStringLiteral("ackCariSecim"));
    // Has to follow the loop, where connectRegisteredHandler may have enabled the button. A
    // disabled action ignores its shortcuts too, so both key combinations stay dead until
    // applyView enables it.
    cariSecim->setEnabled(false);
    cariSecim->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_1), QKeySequence(Qt::CTRL | Qt::Key_F1)});
}

void TfrmListeMain::connectRegisteredHandler(QAction* action) {
    // The screen behind the button belongs to a subsystem; until one registers it the
    // button is offered disabled (see applyView).
    m_registeredActions << action;
    // The handler is looked up at each click, not stored, so one registered after the bars were
    // built is still found.
    connect(action, &QAction::triggered, this, [this, action] {
        core::guarded(this, [this, action] {
            if (const auto handler = m_registry.actionHandler(action->objectName())) handler(m_context);
        });
    });
    // Only a first state; applyView works it out again from the registry and the view.
    action->setEnabled(bool(m_registry.actionHandler(action->objectName())));
}

QWidget* TfrmListeMain::page(const QString& pageName) { return m_pages->page(pageName); }

QTabWidget* TfrmListeMain::pageTabs(const QString& pageName) { return m_pages->pageTabs(pageName); }

// An unknown tab name counts as not visible, because findTab then gives no tab widget.
bool TfrmListeMain::isTabVisible(const QString& tabName) {
    const auto [tabs, index] = m_pages->findTab(tabName);
    return tabs && tabs->isTabVisible(index);
}

void TfrmListeMain::buildStatusBar() {
    auto* bar = statusBar();
    bar->setObjectName(QStringLiteral("stbAna"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 6; ++i) {
        auto* panel = plainLabel(bar, "stbPanel");
        // Replaces the shared name from plainLabel, giving stbPanel0 to stbPanel5. The positions
        // matter: MusteriYukle writes panels 0 to 4 by index and applyView writes panel 5, the
        // stretched one on the right.
        panel->setObjectName(QStringLiteral("stbPanel%1").arg(i));
        if (i == 5)
            bar->addPermanentWidget(panel, 1);
        else
            bar->addWidget(panel);
        m_statusPanels.append(panel);
    }
}

// With nothing stored, as on a first run, the size set in buildUi and the default bar positions
// stay.
void TfrmListeMain::restoreLayout() {
    const QByteArray geometry = m_layout->windowGeometry(objectName());
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    const QByteArray state = m_layout->windowState(objectName());
    if (!state.isEmpty()) restoreState(state);
}

void TfrmListeMain::saveLayout() {
    m_layout->setWindow(objectName(), saveGeometry(), saveState());
    for (const ui::DataGrid* grid : findChildren<ui::DataGrid*>())
        if (!grid->objectName().isEmpty() && !grid->columns().isEmpty())
            m_layout->setColumnLayout(grid->objectName(), grid->columnLayout());
    m_layout->sync();
}

// The gate's timer is the only one known here; any other name gives nullptr.
QTimer* TfrmListeMain::timer(const QString& name) const {
    return m_gate->timer()->objectName() == name ? m_gate->timer() : nullptr;
}

// An unknown name gives nullptr, because QHash::value returns a default value for a missing key.
QAction* TfrmListeMain::action(const QString& name) const { return m_actions.value(name); }

// Builds the page if needed and ignores an unknown name. The switch comes before the active check,
// so the page is already in front if the gate then ends the program. Before login the check is
// skipped.
void TfrmListeMain::showPage(const QString& pageName) {
    QWidget* p = page(pageName);
    if (!p) return;
    m_pages->setCurrentWidget(p);
    // The search and the basket may only be used while the program is active.
    if (m_loggedIn && (pageName == QLatin1String("tabArama") || pageName == QLatin1String("tabSepet")))
        ProgramAktifMi(m_user->KullaniciTipi);
}

QString TfrmListeMain::currentPage() const { return m_pages->currentPage(); }

void TfrmListeMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // m_shown keeps a later hide and show from starting the sequence again. With BaslangicOtomatik
    // cleared it stays false, and the caller runs FormShow.
    if (m_shown || !BaslangicOtomatik) return;
    m_shown = true;
    // The window paints first; the login opens over it.
    QTimer::singleShot(0, this, [this] { core::guarded(this, [this] { FormShow(); }); });
}

// The steps go into the same list the constructor began, so start-up and shutdown read as one
// sequence.
void TfrmListeMain::FormShow() { m_lifecycle->run(m_lifecycle->startupSteps(), m_adimlar); }

// Brings the buttons, tabs and panels in line with the user, the rights and the settings. The view
// is computed afresh each time, and names in it that this window does not have are skipped.
void TfrmListeMain::applyView() {
    const FrameView view = frameView(*m_user, m_yetki, *m_properties);
    for (auto it = view.actionVisible.cbegin(); it != view.actionVisible.cend(); ++it)
        if (QAction* a = action(it.key())) a->setVisible(it.value());
    // For buttons with a registered handler this is not the last word: the loop further down also
    // demands the handler. A button the view enables but nobody registered ends up disabled, while
    // one the view does not mention counts as enabled.
    for (auto it = view.actionEnabled.cbegin(); it != view.actionEnabled.cend(); ++it)
        if (QAction* a = action(it.key())) a->setEnabled(it.value());
    for (auto it = view.actionText.cbegin(); it != view.actionText.cend(); ++it)
        if (QAction* a = action(it.key())) a->setText(it.value());
    for (auto it = view.tabVisible.cbegin(); it != view.tabVisible.cend(); ++it)
        if (const auto [tabs, index] = m_pages->findTab(it.key()); tabs) tabs->setTabVisible(index, it.value());
    // A button works once its screen is registered, and only where the view offers it.
    for (QAction* a : m_registeredActions)
        a->setEnabled(m_registry.actionHandler(a->objectName()) && view.actionEnabled.value(a->objectName(), true));
    m_pnlMusteriAdi->setVisible(view.customerNameBar);
    m_statusPanels.at(5)->setText(m_properties->PrgBilgi);
    m_pages->setControlVisibility(view.controlVisible);
}

bool TfrmListeMain::ProgramAktifMi(int kullaniciTipi) { return m_gate->aktifMi(kullaniciTipi); }

void TfrmListeMain::TimerVersiyonKontrolTimer() { m_gate->TimerVersiyonKontrolTimer(); }

// The flag is set first, so anything that runs during the close already sees the program as
// terminated. The explicit exit ends the event loop even if other windows are still open.
void TfrmListeMain::terminateProgram() {
    m_terminated = true;
    closeWithoutQuestion();
    QCoreApplication::exit(0);
}

void TfrmListeMain::closeWithoutQuestion() {
    // closeEvent asks its questions only while logged in, so clearing the flag is what makes this
    // close silent.
    m_loggedIn = false;
    close();
}

void TfrmListeMain::showPreloader(bool visible) {
    if (visible)
        m_preloader->showCentred();
    else
        m_preloader->hide();
}

void TfrmListeMain::MusteriYukle(const QString& cariKodu) {
    // Must come first: everything below reads the customer from the session user that this call
    // fills.
    m_data->MusteriYukle(cariKodu);
    const core::TProgramUser& u = *m_user;
    m_pnlMusteriAdi->setText(u.Cariisim);
    m_statusPanels.at(0)->setText(QStringLiteral("Cari Kodu : ") + u.CariKodu);
    m_statusPanels.at(1)->setText(QStringLiteral("Müşteri Ünvanı : ") + u.Cariisim);
    m_statusPanels.at(2)->setText(QStringLiteral("Terminal No: ") + QString::number(u.TerninalNo));
    m_statusPanels.at(3)->setText(QStringLiteral("K1 : ") + u.KosulKodu);
    m_statusPanels.at(4)->setText(QStringLiteral("Tel: ") + u.CariTel);
    // Told last, when the user and the panels already hold the new customer. The argument says
    // whether the basket is the page in front.
    m_router->cariDegisti(currentPage() == QLatin1String("tabSepet"));
}

void TfrmListeMain::ModalBegin() {
    // The dimming depends on the setting and on a visible main window, so a dialog opened before
    // the window shows gets none.
    if (m_properties && m_properties->EkrarKarartma && isVisible()) m_arkaplan->showDimmed();
}

void TfrmListeMain::ModalEnd() {
    // Dialogs can be nested: when one closes while another is still open, the depth is not 0 and
    // the dimming stays.
    if (core::modalDepth() == 0) m_arkaplan->hide();
}

void TfrmListeMain::closeEvent(QCloseEvent* event) {
    // The shutdown has already run, so a second close passes without a question.
    if (m_closed) {
        event->accept();
        return;
    }
    if (m_loggedIn) {
        int lines = 0;
        // The basket is read only when the setting asks for it; otherwise lines stays 0 and the
        // general question is used.
        if (m_properties->IsSepetSorgu) {
            try {
                lines = m_router->SepetSatirSayisi();
            } catch (...) {
                lines = 0;  // a basket that cannot be read counts as empty
            }
        }
        // Exactly one question is asked. With the setting on and 3 lines, it is the basket
        // question, and a no also brings up the basket page; with 0 lines, or the setting off, it
        // is the plain exit question.
        if (m_properties->IsSepetSorgu && lines > 0) {
            if (!OnaySor(QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz."))) {
                showPage(QStringLiteral("tabSepet"));
                event->ignore();
                return;
            }
        } else if (!OnaySor(QStringLiteral("Programdan çıkılacak eminmisiniz?."))) {
            event->ignore();
            return;
        }
    }
    event->accept();
    ProgramClose();
}

void TfrmListeMain::ProgramClose() {
    if (m_closed) return;
    // Set before the steps run, so a step that leads back to close() neither asks again nor starts
    // a second shutdown.
    m_closed = true;
    m_lifecycle->run(m_lifecycle->shutdownSteps(), m_adimlar);
}

// Only notes whether the application is in front. The event is passed on to the base class, so
// nothing is swallowed here.
bool TfrmListeMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ApplicationActivate) {
        m_programActive = true;
    } else if (event->type() == QEvent::ApplicationDeactivate) {
        m_programActive = false;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace app
