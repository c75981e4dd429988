#include "TfrmListeMain.h"

#include "app/Gorunum.h"
#include "app/LayoutStore.h"
#include "app/TfrmPreloader.h"
#include "app/TfrmTusBilgi.h"
#include "core/AppVersion.h"
#include "core/settings/LocalFiles.h"
#include "core/errors/HataYakalayici.h"
#include "core/messages/Messages.h"
#include "platform/crypto/SecretBox.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TfrmGirisEkrani.h"
#include "core/errors/TfrmTransfer.h"
#include "core/session/TfrmUserPasswordChange.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/errors/UygulamaHatasi.h"
#include "lookup/TRehber.h"
#include "platform/ui/ModalRunner.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace app {

namespace {

struct PageDef {
    const char* name;
    QStringList tabs;
};

// The work-area pages and the tabs inside each; the pages' own tabs are never shown.
const QList<PageDef>& pageTable() {
    static const QList<PageDef> pages = {
        {"tabArama", {QStringLiteral("Stok Listesi"), QStringLiteral("OEM Numaraları")}},
        {"tabSepet", {}},
        {"tabSiparis",
         {QStringLiteral("Onaylanmamış Siparişler"), QStringLiteral("Onaylanmış Siparişler"),
          QStringLiteral("Takip Edilecek Stok Listesi"), QStringLiteral("Sipariş Bakiyeleri")}},
        {"tabStok",
         {QStringLiteral("Bugün Giren Ürünler"), QStringLiteral("En Çok Satan Ürünler"),
          QStringLiteral("Marka Satış Analizi")}},
        {"tabFinans",
         {QStringLiteral("Dosyalar"), QStringLiteral("Cari Hareket"), QStringLiteral("Beklemedeki Evrak Listesi"),
          QStringLiteral("BA / BS"), QStringLiteral("Banka Hesapları"), QStringLiteral("Kazanılan Puanlar")}},
        {"tabTeccat", {}},
        {"tabKatalog", {}},
        {"tabPlasiyer",
         {QStringLiteral("Plasiyer Sipariş Analiz"), QStringLiteral("Plasiyer Bildirim Ekranı"),
          QStringLiteral("Tahsilat Listesi"), QStringLiteral("Hareketsiz Stok"),
          QStringLiteral("Fiyatı Değişen Ürünler"), QStringLiteral("Müşteri Sipariş Bakiyeleri"),
          QStringLiteral("Takip Listesi Kontrol"), QStringLiteral("Sanal POS Raporu"),
          QStringLiteral("Plasiyer Prim Hesabı"), QStringLiteral("Bölge Yaşlandırma Listesi"),
          QStringLiteral("Marka Satış Analizi"), QStringLiteral("Tahsilat ve İade Analizi"),
          QStringLiteral("Arama Sorgulama"), QStringLiteral("Online Müşteri"),
          QStringLiteral("Bekleyen İrsaliyeler")}},
        {"tabSatisDestek",
         {QStringLiteral("Sipariş Onay"), QStringLiteral("Sipariş Bakiye İşlemleri"), QStringLiteral("Sevke Hazır"),
          QStringLiteral("Sevk Edilemeyen"), QStringLiteral("Tüm Plasiyer Prim Hesabı"),
          QStringLiteral("Kritik Stok Raporu"), QStringLiteral("Marka Satiş Analizi"), QStringLiteral("BA - BS"),
          QStringLiteral("İşlemler")}},
        {"tabSanalPOS",
         {QStringLiteral("Sanal Pos Duyuru"), QStringLiteral("Sanal Pos İşlem"), QStringLiteral("Sanal Pos 2"),
          QStringLiteral("Pos Makbuzları")}},
        {"TabIade", {}},
    };
    return pages;
}

// The tab each page opens on at start.
const QHash<QString, QString>& firstTabs() {
    static const QHash<QString, QString> tabs = {
        {QStringLiteral("tabFinans"), QStringLiteral("Cari Hareket")},
        {QStringLiteral("tabPlasiyer"), QStringLiteral("Plasiyer Sipariş Analiz")},
        {QStringLiteral("tabSatisDestek"), QStringLiteral("Sipariş Onay")},
        {QStringLiteral("tabSiparis"), QStringLiteral("Onaylanmamış Siparişler")},
        {QStringLiteral("tabStok"), QStringLiteral("Bugün Giren Ürünler")},
    };
    return tabs;
}

struct TimerDef {
    const char* name;
    int intervalMs;
};

// Banner intervals follow the server setting; these are the timers' starting values.
const QList<TimerDef>& timerTable() {
    static const QList<TimerDef> timers = {
        {"TimerVersiyonKontrol", 10 * 60 * 1000}, {"tmrReklam", 405 * 1000},
        {"tmrReklam2", 360 * 1000},               {"tmrYuruyenYazi", 30 * 1000},
        {"tmrBannerLeft", 1000},                  {"tmrBannerRight", 1000},
        {"tmrFooter", 1000},                      {"tmrTakipListesi", 60 * 60 * 1000},
        {"tmrSiparisOnay", 60 * 1000},            {"TimerPos", 65 * 1000},
    };
    return timers;
}

// The order in which shutdown stops them.
const char* const kStopOrder[] = {"tmrTakipListesi", "tmrReklam",      "tmrReklam2",
                                  "tmrSiparisOnay",  "tmrYuruyenYazi", "tmrBannerLeft",
                                  "tmrBannerRight",  "tmrFooter",      "TimerPos"};

// The side bar's icons: a flat disc with a white sign, drawn once per process (the style's
// standard icons cost more to make than the rest of the window).
QIcon sideIcon(QChar sign, QColor colour) {
    static QHash<QString, QIcon> icons;
    const QString key = QString(sign) + colour.name();
    auto it = icons.find(key);
    if (it != icons.end()) return *it;
    QPixmap pixmap(40, 40);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 18, 18));
    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, QString(sign));
    p.end();
    return *icons.insert(key, QIcon(pixmap));
}

}  // namespace

TfrmListeMain::TfrmListeMain() {
    setObjectName(QStringLiteral("frmListeMain"));
    // FormCreate: settings, look and layouts, handlers, session objects.
    m_properties = std::make_unique<core::TProperties>();
    adim(QStringLiteral("ayarlar-olusturuldu"));
    m_layout = std::make_unique<LayoutStore>(m_properties->FCompanyBr);
    applyLook();  // before the widgets exist, so each is styled once as it is made
    buildUi();
    restoreLayout();
    adim(QStringLiteral("gorunum"));
    qApp->installEventFilter(this);
    m_user = std::make_unique<core::TProgramUser>();
    m_user->TerninalNo = m_properties->TerminalNo;
    m_data = std::make_unique<core::TDataListeModul>(*m_properties, *m_user);
    m_context = {m_properties.get(), m_user.get(), m_data.get(), this};
    m_hataYakalayici = std::make_unique<core::HataYakalayici>(m_context);
    adim(QStringLiteral("hata-yakalayici"));
    adim(QStringLiteral("kullanici-kaydi"));
    m_preloader = new TfrmPreloader(this);
    m_arkaplan = new TFormArkaplan(this);
    setWindowTitle(QStringLiteral("Tesvira"));
}

TfrmListeMain::~TfrmListeMain() {
    if (m_modalListener >= 0) core::removeModalListener(m_modalListener);
    qApp->removeEventFilter(this);
    delete m_preloader;
    delete m_arkaplan;
}

void TfrmListeMain::buildUi() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralArea"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pnlMusteriAdi = new QLabel(central);
    m_pnlMusteriAdi->setObjectName(QStringLiteral("pnlMusteriAdi"));
    m_pnlMusteriAdi->setVisible(false);
    layout->addWidget(m_pnlMusteriAdi);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    buildToolBars();
    left->addWidget(m_tbYan);

    m_grpTemsilci = new QGroupBox(QStringLiteral("Temsilciniz"), central);
    m_grpTemsilci->setObjectName(QStringLiteral("grpTemsilci"));
    auto* contact = new QVBoxLayout(m_grpTemsilci);
    m_lblTemsilciAdi = new QLabel(m_grpTemsilci);
    m_lblTemsilciAdi->setObjectName(QStringLiteral("lblTemsilciAdi"));
    m_lblTemsilciCep = new QLabel(m_grpTemsilci);
    m_lblTemsilciCep->setObjectName(QStringLiteral("lblTemsilciCep"));
    m_lblTemsilciEmail = new QLabel(m_grpTemsilci);
    m_lblTemsilciEmail->setObjectName(QStringLiteral("lblTemsilciEmail"));
    m_lblTemsilciEmail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblTemsilciAdi->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* whatsapp = new QToolButton(m_grpTemsilci);
    whatsapp->setObjectName(QStringLiteral("imgWhatsapp"));
    whatsapp->setText(QStringLiteral("WhatsApp ile yaz"));
    whatsapp->setToolTip(QStringLiteral("WhatsApp"));
    whatsapp->setCursor(Qt::PointingHandCursor);
    connect(whatsapp, &QToolButton::clicked, this, [this] { core::guarded(this, [this] { imgWhatsappClick(); }); });
    for (QWidget* w : {static_cast<QWidget*>(m_lblTemsilciAdi), static_cast<QWidget*>(m_lblTemsilciCep),
                       static_cast<QWidget*>(m_lblTemsilciEmail), static_cast<QWidget*>(whatsapp)})
        contact->addWidget(w);
    m_grpTemsilci->setVisible(false);
    m_grpTemsilci->setFixedWidth(190);
    left->addWidget(m_grpTemsilci);
    left->addStretch(1);
    body->addLayout(left);

    m_pages = new QStackedWidget(central);
    m_pages->setObjectName(QStringLiteral("pgcAnaSayfa"));
    buildPages();
    body->addWidget(m_pages, 1);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    buildStatusBar();
    createTimers();
    resize(1280, 800);
}

void TfrmListeMain::buildToolBars() {
    m_tbAna = new QToolBar(QStringLiteral("Ana Menü"), this);
    m_tbAna->setObjectName(QStringLiteral("tbAna"));
    m_tbAna->setMovable(false);
    m_tbAna->setFloatable(false);
    m_tbAna->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, m_tbAna);

    auto pageButton = [this](const char* name, const QString& text, const char* page, bool visible) {
        auto* a = m_tbAna->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setVisible(visible);
        const QString pageName = QString::fromLatin1(page);
        connect(a, &QAction::triggered, this, [this, pageName] {
            core::guarded(this, [this, pageName] { showPage(pageName); });
        });
        m_actions.insert(a->objectName(), a);
        return a;
    };
    pageButton("btnSepet", QStringLiteral("Sepet"), "tabSepet", true);
    pageButton("btnKatalog", QStringLiteral("Katalog"), "tabTeccat", false);
    pageButton("btnFinans", QStringLiteral("Finans"), "tabFinans", true);
    pageButton("btnStok", QStringLiteral("Stok"), "tabStok", true);
    pageButton("btnSiparis", QStringLiteral("Sipariş"), "tabSiparis", true);
    pageButton("btnArama", QStringLiteral("Arama"), "tabArama", true);
    pageButton("btnKataloglar", QStringLiteral("Kataloglar"), "tabKatalog", true);
    pageButton("btnPlasiyer", QStringLiteral("Plasiyer"), "tabPlasiyer", false);
    pageButton("btnSatisDestek", QStringLiteral("Satış Destek"), "tabSatisDestek", false);
    pageButton("btnSanalPos", QStringLiteral("Sanal Pos"), "tabSanalPOS", false);
    // The request form arrives with the notices; until then the button is not offered.
    auto* istek = m_tbAna->addAction(QStringLiteral("İstek Öneri"));
    istek->setObjectName(QStringLiteral("btnIstekOneri"));
    istek->setEnabled(false);
    m_actions.insert(istek->objectName(), istek);
    pageButton("btnIade", QStringLiteral("İade"), "TabIade", false);

    m_tbYan = new QToolBar(QStringLiteral("Araçlar"), this);
    m_tbYan->setObjectName(QStringLiteral("tbYan"));
    m_tbYan->setOrientation(Qt::Vertical);
    m_tbYan->setMovable(false);
    m_tbYan->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_tbYan->setFixedWidth(190);
    auto sideButton = [this](const char* name, const QString& text, QIcon icon, std::function<void()> click) {
        auto* a = m_tbYan->addAction(icon, text);
        a->setObjectName(QString::fromLatin1(name));
        if (click)
            connect(a, &QAction::triggered, this, [this, click] { core::guarded(this, click); });
        else
            a->setEnabled(false);  // its screen arrives with the part of the program that owns it
        m_actions.insert(a->objectName(), a);
        if (auto* button = qobject_cast<QToolButton*>(m_tbYan->widgetForAction(a)))
            button->setFixedWidth(176);
        return a;
    };
    sideButton("btnHakkinda", QStringLiteral("Hakkında"), sideIcon(QLatin1Char('i'), QColor(0, 128, 115)),
               [this] { btnHakkindaClick(); });
    sideButton("btnUzakYardim", QStringLiteral("Uzaktan Yardım"), sideIcon(QChar(0x21C4), QColor(52, 101, 164)),
               [this] { btnUzakYardimClick(); });
    sideButton("btnSifreDegistir", QStringLiteral("Şifre Değiştir"), sideIcon(QLatin1Char('*'), QColor(196, 98, 16)),
               [this] { btnSifreDegistirClick(); });
    sideButton("btnTakipKontrol", QStringLiteral("Takip Listesi"), sideIcon(QChar(0x2630), QColor(92, 53, 102)), {});
    sideButton("btnKisayol", QStringLiteral("Kısayol Tuşları"), sideIcon(QLatin1Char('?'), QColor(0, 128, 115)),
               [this] { btnKisayolClick(); });
    auto* cariSecim = sideButton("ackCariSecim", QStringLiteral("Cari Rehber"), sideIcon(QChar(0x21C6), QColor(234, 30, 42)),
                                 [this] { ackCariSecimExecute(); });
    cariSecim->setVisible(false);
    cariSecim->setEnabled(false);
    cariSecim->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_1), QKeySequence(Qt::CTRL | Qt::Key_F1)});
    sideButton("btnOrtalamaVade", QStringLiteral("Ortalama Vade"), sideIcon(QChar(0x2248), QColor(52, 101, 164)), {});
    auto* cariBilgi = sideButton("btnCariBilgi", QStringLiteral("Müşteri Bilgileri"), sideIcon(QLatin1Char('C'), QColor(92, 53, 102)), {});
    cariBilgi->setVisible(false);
}

void TfrmListeMain::buildPages() {
    // The pages' inner tabs are built when a page is first needed, so the window comes up
    // with only what it shows.
    for (const PageDef& def : pageTable()) {
        auto* page = new QWidget(m_pages);
        page->setObjectName(QString::fromLatin1(def.name));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pages->addWidget(page);
        m_pageByName.insert(page->objectName(), page);
    }
    pageTabs(QStringLiteral("tabArama"));  // the start page
}

QTabWidget* TfrmListeMain::pageTabs(const QString& pageName) {
    QWidget* page = m_pageByName.value(pageName);
    if (!page) return nullptr;
    if (auto* tabs = page->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly)) return tabs;
    const auto def = std::find_if(pageTable().cbegin(), pageTable().cend(),
                                  [&](const PageDef& d) { return pageName == QLatin1String(d.name); });
    if (def == pageTable().cend() || def->tabs.isEmpty()) return nullptr;
    auto* tabs = new QTabWidget(page);
    tabs->setObjectName(QStringLiteral("pgc") + pageName.mid(3));
    tabs->setDocumentMode(true);
    for (const QString& caption : def->tabs) {
        auto* tab = new QWidget(tabs);
        tab->setObjectName(pageName + QLatin1Char('_') + QString::number(tabs->count()));
        tabs->addTab(tab, caption);
        if (caption == firstTabs().value(pageName)) tabs->setCurrentWidget(tab);
    }
    page->layout()->addWidget(tabs);
    return tabs;
}

void TfrmListeMain::buildStatusBar() {
    auto* bar = statusBar();
    bar->setObjectName(QStringLiteral("stbAna"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("stbPanel%1").arg(i));
        if (i == 5)
            bar->addPermanentWidget(panel, 1);
        else
            bar->addWidget(panel);
        m_statusPanels.append(panel);
    }
}

void TfrmListeMain::createTimers() {
    for (const TimerDef& def : timerTable()) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(def.name));
        t->setInterval(def.intervalMs);
        m_timers.insert(t->objectName(), t);
    }
    connect(timer(QStringLiteral("TimerVersiyonKontrol")), &QTimer::timeout, this,
            [this] { core::guarded(this, [this] { TimerVersiyonKontrolTimer(); }); });
}

void TfrmListeMain::applyLook() {
    setStyleSheet(gorunumStilleri(*m_properties));
}

void TfrmListeMain::restoreLayout() {
    const QByteArray geometry = m_layout->windowGeometry(objectName());
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    const QByteArray state = m_layout->windowState(objectName());
    if (!state.isEmpty()) restoreState(state);
}

void TfrmListeMain::saveLayout() {
    m_layout->setWindow(objectName(), saveGeometry(), saveState());
    m_layout->sync();
}

QTimer* TfrmListeMain::timer(const QString& name) const { return m_timers.value(name); }
QAction* TfrmListeMain::action(const QString& name) const { return m_actions.value(name); }

void TfrmListeMain::showPage(const QString& pageName) {
    QWidget* page = m_pageByName.value(pageName);
    if (!page) return;
    pageTabs(pageName);
    m_pages->setCurrentWidget(page);
    // The search and the basket may only be used while the program is active.
    if (m_loggedIn && (pageName == QLatin1String("tabArama") || pageName == QLatin1String("tabSepet")))
        ProgramAktifMi(m_user->KullaniciTipi);
}

QString TfrmListeMain::currentPage() const {
    return m_pages->currentWidget() ? m_pages->currentWidget()->objectName() : QString();
}

void TfrmListeMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_shown || !BaslangicOtomatik) return;
    m_shown = true;
    // The window paints first; the login opens over it.
    QTimer::singleShot(0, this, [this] { core::guarded(this, [this] { FormShow(); }); });
}

void TfrmListeMain::FormShow() {
    adim(QStringLiteral("giris"));
    m_loggedIn = GirisAdimi ? GirisAdimi(*this) : girisPenceresi();
    if (!m_loggedIn) {
        close();
        return;
    }
    if (m_mustChangePassword) {
        adim(QStringLiteral("zorunlu-sifre"));
        core::TfrmUserPasswordChange window(m_context, true, this);
        core::showModal(window);
        m_mustChangePassword = window.Zorunlu();
    }

    adim(QStringLiteral("ayar-yukle"));
    m_properties->AyarYukle(m_data->dbSirket());
    AyarUygula();

    if (m_user->isPlasiyer()) {
        // A representative works for one customer at a time: the first is picked now.
        adim(QStringLiteral("cari-secim"));
        QAction* cariSecim = action(QStringLiteral("ackCariSecim"));
        cariSecim->setVisible(true);
        cariSecim->setEnabled(true);
        QString picked;
        lookup::TRehber(m_context).RehberCreate(lookup::rbCari, picked, m_user->PlasiyerCariKisit);
        if (picked.isEmpty()) {
            closeWithoutQuestion();
            return;
        }
        MusteriYukle(picked);
    }

    adim(QStringLiteral("aktif-mi"));
    if (!ProgramAktifMi(m_user->KullaniciTipi)) return;

    adim(QStringLiteral("sekmeler"));  // each page opens on its first tab when it is built
    showPage(QStringLiteral("tabArama"));

    adim(QStringLiteral("takip-zamanlayici"));
    timer(QStringLiteral("tmrTakipListesi"))->start();

    adim(QStringLiteral("baslik"));
    setWindowTitle(m_properties->Company.isEmpty() ? QStringLiteral("Tesvira") : m_properties->Company);

    adim(QStringLiteral("kilit-mesajlari"));
    if (!m_user->isPlasiyer()) YetkiUygula(m_data->YetkiYukle(m_user->CariKodu, m_user->TerninalNo));
    if (m_user->isPlasiyer())
        kilitMesajlari();
    else if (m_properties->FaturaKilit && m_user->Durumu == QLatin1String("B")) {
        UyariGoster(m_properties->FaturaMesaj, 1);
    }

    adim(QStringLiteral("versiyon"));
    versionGate();
    if (m_terminated) return;

    adim(QStringLiteral("zamanlayicilar"));
    if (m_modalListener < 0)
        m_modalListener = core::addModalListener([this](QDialog&, bool opening) {
            if (opening)
                ModalBegin();
            else
                ModalEnd();
        });
    timer(QStringLiteral("tmrReklam"))->start();
    timer(QStringLiteral("tmrReklam2"))->start();
    timer(QStringLiteral("TimerVersiyonKontrol"))->start();
}

bool TfrmListeMain::girisPenceresi() {
    core::TfrmGirisEkrani window(m_context, this);
    window.YardimAc = [this] { core::guarded(this, [this] { btnUzakYardimClick(); }); };
    window.PortKontrolAc = [this, &window] {
        core::TfrmTransfer port(*m_properties, &window);
        core::showModal(port);
    };
    core::showModal(window);
    m_mustChangePassword = window.mustChangePassword();
    return window.loggedIn();
}

void TfrmListeMain::ackCariSecimExecute() {
    // A representative changes the customer worked for; the basket and account pages
    // refresh themselves for the new customer when they land.
    if (!m_user->isPlasiyer()) return;
    if (!m_data->BaglantiKontrol(*this, false)) return;
    QString picked;
    lookup::TRehber(m_context).RehberCreate(lookup::rbCari, picked, m_user->PlasiyerCariKisit);
    if (!picked.isEmpty()) MusteriYukle(picked);
    kilitMesajlari();
}

void TfrmListeMain::kilitMesajlari() {
    if (m_user->Durumu == QLatin1String("B"))
        UyariGoster(QStringLiteral("Müşteri Fatura işlemlerine kilitli"), 1);
    else if (m_user->Durumu == QLatin1String("C"))
        UyariGoster(QStringLiteral("Müşteri Tüm işlemlere Kilitli"), 1);
}

void TfrmListeMain::btnSifreDegistirClick() {
    core::TfrmUserPasswordChange window(m_context, false, this);
    core::showModal(window);
}

void TfrmListeMain::AyarUygula() {
    const core::TProperties& p = *m_properties;
    const core::TProgramUser& u = *m_user;
    if (QAction* katalog = action(QStringLiteral("btnKatalog"))) {
        katalog->setVisible(p.KatalogButonVisible);
        if (!p.KatalogButonCaption.isEmpty()) katalog->setText(p.KatalogButonCaption);
    }
    action(QStringLiteral("btnIade"))->setVisible(p.IadeAktif);
    action(QStringLiteral("btnSanalPos"))->setVisible(p.SanalPos);
    m_statusPanels.at(5)->setText(p.PrgBilgi);
    m_pnlMusteriAdi->setVisible(p.MusteriIsimVisible);
    for (const char* name : {"tmrBannerLeft", "tmrBannerRight", "tmrFooter"})
        if (p.BannerSure > 0) timer(QString::fromLatin1(name))->setInterval(p.BannerSure * 1000);

    // Role-dependent visibility.
    if (u.KullaniciTipi == 2) {
        action(QStringLiteral("btnSatisDestek"))->setVisible(true);
        if (u.SiparisMessage) timer(QStringLiteral("tmrSiparisOnay"))->start();
        if (u.PosMessage) timer(QStringLiteral("TimerPos"))->start();
    }
    if (u.isPlasiyer()) {
        action(QStringLiteral("btnPlasiyer"))->setVisible(true);
        action(QStringLiteral("btnCariBilgi"))->setVisible(true);
    }

    // The representative contact box.
    const db::DataSet row = m_data->dbSirket().query(QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"),
                                                     {{QStringLiteral("KOD"), u.CariPlasiyerKodu}});
    m_grpTemsilci->setVisible(!row.isEmpty());
    if (!row.isEmpty()) {
        m_lblTemsilciAdi->setText(row.value(0, QStringLiteral("ACIKLAMA")).toString());
        m_lblTemsilciCep->setText(row.value(0, QStringLiteral("CEPTEL")).toString());
        const QString email = row.value(0, QStringLiteral("EMAIL")).toString();
        m_lblTemsilciEmail->setText(
            m_lblTemsilciEmail->fontMetrics().elidedText(email, Qt::ElideMiddle, m_grpTemsilci->width() - 24));
        m_lblTemsilciEmail->setToolTip(email);
    }
}

void TfrmListeMain::setTabVisible(const QString& page, const QString& caption, bool visible) {
    QTabWidget* tabs = pageTabs(page);
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption) tabs->setTabVisible(i, visible);
}

bool TfrmListeMain::isTabVisible(const QString& page, const QString& caption) {
    QTabWidget* tabs = pageTabs(page);
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (tabs->tabText(i) == caption) return tabs->isTabVisible(i);
    return false;
}

void TfrmListeMain::YetkiUygula(const core::CariYetki& yetki) {
    // Columns of the search and basket grids follow these rights when those pages load.
    m_yetki = yetki;
    setTabVisible(QStringLiteral("tabFinans"), QStringLiteral("Cari Hareket"), yetki.HAREKET_GORME);
    setTabVisible(QStringLiteral("tabFinans"), QStringLiteral("Beklemedeki Evrak Listesi"), yetki.BEKLEMEVRAK_GORME);
    setTabVisible(QStringLiteral("tabStok"), QStringLiteral("En Çok Satan Ürünler"), yetki.ENCOKSATAN_GORME);
    setTabVisible(QStringLiteral("tabStok"), QStringLiteral("Marka Satış Analizi"), yetki.REPXPERT_GORME);
    setTabVisible(QStringLiteral("tabSanalPOS"), QStringLiteral("Sanal Pos İşlem"), yetki.POS_KULLANIM);
    action(QStringLiteral("btnSanalPos"))->setVisible(m_properties->SanalPos && yetki.POS_KULLANIM);
}

bool TfrmListeMain::ProgramAktifMi(int kullaniciTipi) {
    if (kullaniciTipi == 2) return true;
    const db::DataSet row = m_data->dbSirket().query(QStringLiteral(
        "SELECT PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR"));
    if (row.isEmpty()) return true;
    const bool musteriPasif = row.value(0, QStringLiteral("PROGRAMMUSTERI_ISPASSIVE")).toBool();
    const bool plasiyerPasif = row.value(0, QStringLiteral("PROGRAMPLASIYER_ISPASSIVE")).toBool();
    if ((kullaniciTipi == 0 && musteriPasif) || (kullaniciTipi == 1 && plasiyerPasif)) {
        UyariGoster(row.value(0, QStringLiteral("PROGRAMPASSIVE_MESSAGE")).toString(), 1);
        terminateProgram();
        return false;
    }
    return true;
}

void TfrmListeMain::versionGate() {
    if (core::programVersion() == m_properties->Versiyon) return;
    // The update wizard is offered here once updates can be fetched; until then the
    // outdated program stops.
    UyariGoster(QStringLiteral("Güncelleme başarısız.."), 1);
    m_loggedIn = false;
    terminateProgram();
}

void TfrmListeMain::TimerVersiyonKontrolTimer() {
    QTimer* t = timer(QStringLiteral("TimerVersiyonKontrol"));
    t->stop();
    const db::DataSet row = m_data->dbSirket().query(QStringLiteral("select VERSIYON from tb_ayarlar"));
    const QString versiyon = row.isEmpty() ? QString() : row.value(0, 0).toString();
    if (versiyon != core::programVersion()) {
        UyariGoster(QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak.."), 1);
        close();
        return;
    }
    t->start();
}

void TfrmListeMain::terminateProgram() {
    m_terminated = true;
    closeWithoutQuestion();
    QCoreApplication::exit(0);
}

void TfrmListeMain::closeWithoutQuestion() {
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
    m_data->MusteriYukle(cariKodu);
    const core::TProgramUser& u = *m_user;
    m_pnlMusteriAdi->setText(u.Cariisim);
    m_statusPanels.at(0)->setText(QStringLiteral("Cari Kodu : ") + u.CariKodu);
    m_statusPanels.at(1)->setText(QStringLiteral("Müşteri Ünvanı : ") + u.Cariisim);
    m_statusPanels.at(2)->setText(QStringLiteral("Terminal No: ") + QString::number(u.TerninalNo));
    m_statusPanels.at(3)->setText(QStringLiteral("K1 : ") + u.KosulKodu);
    m_statusPanels.at(4)->setText(QStringLiteral("Tel: ") + u.CariTel);
}

void TfrmListeMain::ModalBegin() {
    if (m_properties && m_properties->EkrarKarartma && isVisible()) m_arkaplan->showDimmed();
}

void TfrmListeMain::ModalEnd() {
    if (core::modalDepth() == 0) m_arkaplan->hide();
}

void TfrmListeMain::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    if (m_loggedIn) {
        int lines = 0;
        if (m_properties->IsSepetSorgu && SepetSatirSayisi) {
            try {
                lines = SepetSatirSayisi();
            } catch (...) {
                lines = 0;  // a basket that cannot be read counts as empty
            }
        }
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
    m_closed = true;
    adim(QStringLiteral("zamanlayicilar-durdu"));
    for (const char* name : kStopOrder) timer(QString::fromLatin1(name))->stop();
    timer(QStringLiteral("TimerVersiyonKontrol"))->stop();
    adim(QStringLiteral("baglanti-kapandi"));
    m_data->closeMain();
    adim(QStringLiteral("kullanici-birakildi"));
    m_user->PlasiyerCariKisit.clear();
    crypto::wipe(m_user->TicarisetPassword);
    adim(QStringLiteral("yerlesim-kaydedildi"));
    saveLayout();
    adim(QStringLiteral("ayarlar-birakildi"));
    m_preloader->hide();
    m_arkaplan->hide();
}

bool TfrmListeMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Keep nothing: focus events pass.
    } else if (event->type() == QEvent::ApplicationActivate) {
        m_programActive = true;
    } else if (event->type() == QEvent::ApplicationDeactivate) {
        m_programActive = false;
    } else if (event->type() == QEvent::Wheel) {
        // One step per wheel notch over any grid, whatever the platform's scroll setting.
        for (QObject* o = watched; o; o = o->parent()) {
            if (auto* view = qobject_cast<QAbstractItemView*>(o)) {
                const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
                view->verticalScrollBar()->triggerAction(delta <= 0 ? QAbstractSlider::SliderSingleStepAdd
                                                                    : QAbstractSlider::SliderSingleStepSub);
                return true;
            }
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmListeMain::btnHakkindaClick() {
    TfrmHakkinda window(m_properties->FirmaUnvan, this);
    core::showModal(window);
}

void TfrmListeMain::btnKisayolClick() {
    TfrmTusBilgi window(m_user->isPlasiyer(), this);
    core::showModal(window);
}

void TfrmListeMain::btnUzakYardimClick() {
    const QString name = m_properties->UzakYardimProgrami;
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (name.isEmpty() || !QFileInfo(path).isFile() || !QFileInfo(path).isExecutable()) {
        UyariGoster(QStringLiteral("Uzaktan yardım programı bulunamadı: ") + path, 1);
        return;
    }
    if (!QProcess::startDetached(path, {}))
        UyariGoster(QStringLiteral("Uzaktan yardım programı başlatılamadı: ") + path, 1);
}

QUrl TfrmListeMain::whatsappAdresi(const QString& cepTel) {
    QString number = cepTel;
    number.remove(QLatin1Char(' '));
    QUrl url(QStringLiteral("https://api.whatsapp.com/send"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("phone"), QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("9") + number)));
    url.setQuery(query);
    return url;
}

void TfrmListeMain::imgWhatsappClick() {
    QDesktopServices::openUrl(whatsappAdresi(m_lblTemsilciCep->text()));
}

}  // namespace app
