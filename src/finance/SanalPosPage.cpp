#include "finance/SanalPosPage.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/OdemeIstegi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/util/WebLinks.h"
#include "finance/MakbuzPrint.h"
#include "finance/SanalPosQueries.h"
#include "platform/ui/TabLayout.h"
#include "finance/SanalPosRules.h"
#include "platform/ui/DataGrid.h"
#include "platform/web/WebView.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace finance {

namespace {

const char* const kBekleyin = "Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz..";

// "Sayfayı Yenile" at the left of a bar above the page.
QPushButton* refreshBar(QWidget& tab, const char* name) {
    // Only builds the bar; the caller connects the button, since each tab refreshes in its own
    // way.
    auto* button = new QPushButton(QStringLiteral("Sayfayı Yenile"), &tab);
    button->setObjectName(QString::fromLatin1(name));
    auto* bar = new QHBoxLayout;
    bar->addWidget(button);
    bar->addStretch(1);
    ui::tabLayout(tab)->addLayout(bar);
    return button;
}

}  // namespace

void setMakbuzColumns(ui::DataGrid& grid) {
    const QString g = QStringLiteral("grdPosMakbuz");
    grid.setColumns({ui::fieldColumn(g, "ISLEMTARIHI", "İşlem Tarihi", 130),
                     ui::fieldColumn(g, "BANKAADI", "Banka Adı", 130),
                     ui::fieldColumn(g, "TAKSITSAYISI", "Taksit Sayısı", 90),
                     ui::fieldColumn(g, "KARTUZERINDEKIISIM", "Kart Sahibi", 160),
                     ui::fieldColumn(g, "ONAYKODU", "Provizyon No", 100),
                     ui::fieldColumn(g, "ISLEMNO", "İşlem No", 120),
                     ui::fieldColumn(g, "KOMISYONLUTUTAR", "Tutar", 110, QStringLiteral(",0.00 'TL';-,0.00 'TL'"))});
}

SanalPosPage::SanalPosPage(QWidget& page, core::AppContext& context)
    : QObject(&page), m_page(page), m_context(context) {
    setObjectName(QStringLiteral("sanalPosPage"));
    m_pgcSanalPOS = page.findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // A tab the page does not contain stays null: its content is not built and it gets no event
    // filter.
    const auto tab = [&page](const char* name) { return page.findChild<QWidget*>(QString::fromLatin1(name)); };
    if (QWidget* t = tab("tabPosDuyuru")) buildDuyuru(*t);
    m_tabPos = tab("tabPos");
    m_tabPos2 = tab("tabPos2");
    m_tabPosMakbuz = tab("tabPosMakbuz");
    if (m_tabPos) buildPos(*m_tabPos);
    if (m_tabPos2) buildPos2(*m_tabPos2);
    if (m_tabPosMakbuz) buildMakbuz(*m_tabPosMakbuz);
    // A tab counts as shown whenever it comes on screen: picked among the tabs, or with
    // the page brought to the front.
    for (QWidget* t : {m_tabPos, m_tabPos2, m_tabPosMakbuz})
        if (t) t->installEventFilter(this);
    // The page itself is watched only for being hidden; eventFilter leaves its Show events out.
    page.installEventFilter(this);
}

SanalPosPage* SanalPosPage::of(QWidget& page) {
    // Finds the object because the constructor makes it a direct child of the page under this
    // name. The result is null when the page has none.
    return page.findChild<SanalPosPage*>(QStringLiteral("sanalPosPage"), Qt::FindDirectChildrenOnly);
}

void SanalPosPage::buildDuyuru(QWidget& tab) {
    auto* area = new QScrollArea(&tab);
    area->setObjectName(QStringLiteral("scrPosDuyuru"));
    area->setAccessibleName(QStringLiteral("Sanal Pos Duyuru"));
    area->setFrameShape(QFrame::NoFrame);
    area->setAlignment(Qt::AlignCenter);
    auto* picture = new QLabel(area);
    picture->setObjectName(QStringLiteral("imgPosDuyuru"));
    picture->setAlignment(Qt::AlignCenter);
    if (!m_context.properties->PosImage.isNull()) picture->setPixmap(QPixmap::fromImage(m_context.properties->PosImage));
    area->setWidget(picture);
    area->setWidgetResizable(true);
    ui::tabLayout(tab)->addWidget(area, 1);
}

void SanalPosPage::buildPos(QWidget& tab) {
    m_btnPos = refreshBar(tab, "btnPos");
    connect(m_btnPos, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnPosClick(); }); });
    m_lblPosBekleyin = new QLabel(QString::fromUtf8(kBekleyin), &tab);
    m_lblPosBekleyin->setObjectName(QStringLiteral("lblPosBekleyin"));
    m_lblPosBekleyin->setAlignment(Qt::AlignCenter);
    ui::tabLayout(tab)->addWidget(m_lblPosBekleyin, 1);
    // With the system browser the tab keeps only its waiting text.
    m_btnPos->setVisible(!m_context.properties->PosExternal);
}

void SanalPosPage::buildPos2(QWidget& tab) {
    QPushButton* btnPos2 = refreshBar(tab, "btnPos2");
    connect(btnPos2, &QPushButton::clicked, this, [this] { btnPos2Click(); });
    m_pnlPos2 = new QWidget(&tab);
    m_pnlPos2->setObjectName(QStringLiteral("pnlPos2"));
    // browser() adds its view through the holder's QBoxLayout, so the panel needs one before the
    // first page is loaded.
    new QVBoxLayout(m_pnlPos2);
    m_pnlPos2->layout()->setContentsMargins(0, 0, 0, 0);
    ui::tabLayout(tab)->addWidget(m_pnlPos2, 1);
}

void SanalPosPage::buildMakbuz(QWidget& tab) {
    m_grdPosMakbuz = new ui::DataGrid(&tab);
    m_grdPosMakbuz->setObjectName(QStringLiteral("grdPosMakbuz"));
    setMakbuzColumns(*m_grdPosMakbuz);
    QTableView* view = m_grdPosMakbuz->view();
    view->setAccessibleName(QStringLiteral("Pos Makbuzları"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current grid row is later used directly as a row number of the data set, so the rows
    // have to stay in the order they were loaded.
    view->setSortingEnabled(false);
    view->horizontalHeader()->setSectionsMovable(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* makbuz = new QAction(QStringLiteral("Sanal Pos Makbuz"), view);
    makbuz->setObjectName(QStringLiteral("SanalPosMakbuz"));
    // Kept on the menu where the users know it; it has nothing to do yet.
    auto* muafakatname = new QAction(QStringLiteral("Muafakatname"), view);
    muafakatname->setObjectName(QStringLiteral("Muafakatname"));
    muafakatname->setEnabled(false);
    view->addActions({makbuz, muafakatname});
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(makbuz, &QAction::triggered, this, [this] { core::guarded(this, [this] { SanalPosMakbuzClick(); }); });
    connect(m_grdPosMakbuz, &ui::DataGrid::rowActivated, this,
            [this] { core::guarded(this, [this] { SanalPosMakbuzClick(); }); });
    ui::tabLayout(tab)->addWidget(m_grdPosMakbuz, 1);
}

bool SanalPosPage::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Without this check such a restore could count as a new showing of tabPos and
    // register another payment request.
    if (event->spontaneous()) return QObject::eventFilter(watched, event);
    if (watched == &m_page && event->type() == QEvent::Hide) {
        // The page always comes back on its receipts: opening it never registers a payment.
        if (m_pgcSanalPOS && m_tabPosMakbuz) m_pgcSanalPOS->setCurrentWidget(m_tabPosMakbuz);
    } else if (event->type() == QEvent::Show && watched != &m_page) {
        // The cast holds because the filter is installed only on the page and on three tabs, and
        // the page was ruled out above.
        QWidget* tab = static_cast<QWidget*>(watched);
        core::guarded(this, [this, tab] { tabGosterildi(tab); });
    }
    // The event is passed on in every case, so the widgets still handle their own showing and
    // hiding.
    return QObject::eventFilter(watched, event);
}

void SanalPosPage::tabGosterildi(QWidget* tab) {
    if (tab == m_tabPos) {
        // The mark is used up by the showing it was set for; the next showing of the tab registers
        // a request again.
        if (m_tabPos->property(kSiparistenAcildi).toBool()) {
            m_tabPos->setProperty(kSiparistenAcildi, false);
            return;
        }
        btnPosClick();
    } else if (tab == m_tabPos2) {
        btnPos2Click();
    } else if (tab == m_tabPosMakbuz) {
        makbuzlariYukle();
    }
}

void SanalPosPage::siparisOdemesiAc() {
    if (!m_tabPos) return;
    // The flag covers only this showing of the tab, which happens within the switch.
    m_tabPos->setProperty(kSiparistenAcildi, true);
    m_context.shell->showPage(QStringLiteral("tabSanalPOS"));
    if (m_pgcSanalPOS) m_pgcSanalPOS->setCurrentWidget(m_tabPos);
    // If tabPos was already on screen, the switch raised no Show event and the mark is still set.
    // Left in place, it would swallow the user's next visit to the tab.
    m_tabPos->setProperty(kSiparistenAcildi, false);
}

void SanalPosPage::btnPosClick() {
    const core::TProperties& settings = *m_context.properties;
    // An address the POS cannot open gets no request: the tab says why instead of waiting.
    if (const QString sorun = core::sanalPosAdresSorunu(settings.SanalPosUrl); !sorun.isEmpty()) {
        const QString neden =
            QStringLiteral("Ödeme sayfası açılamıyor: ") + sorun + QStringLiteral(". Lütfen firmanızla görüşünüz.");
        if (m_lblPosBekleyin) m_lblPosBekleyin->setText(neden);
        UyariGoster(neden, core::MessageKind::Attention);
        return;
    }
    if (m_lblPosBekleyin) m_lblPosBekleyin->setText(QString::fromUtf8(kBekleyin));
    const int odemeNo = core::odemeIstekKaydet(m_context.data->dbSirket(), direktOdemeIstegi(*m_context.user));
    if (odemeNo == 0) return;
    const QUrl adres = core::odemeAdresi(settings.SanalPosUrl, odemeNo);
    if (!adres.isValid()) return;
    if (settings.PosExternal)
        core::openInBrowser(adres, QStringLiteral("Ödeme sayfası"));
    else
        odemeAdresiYukle(adres);
}

// The member pointer comes in by reference, so the view created on the first call is kept there
// and reused by later calls. The holder must already have a box layout, because the result of the
// cast is used unchecked.
web::WebView* SanalPosPage::browser(web::WebView*& view, QWidget& holder, const char* name) {
    if (!view) {
        view = new web::WebView(&holder);
        view->setObjectName(QString::fromLatin1(name));
        qobject_cast<QBoxLayout*>(holder.layout())->addWidget(view, 1);
    }
    return view;
}

void SanalPosPage::odemeAdresiYukle(const QUrl& address) {
    // With the external browser setting on, an address passed in here is ignored and no embedded
    // view is created.
    if (!m_tabPos || m_context.properties->PosExternal) return;
    // The waiting text stays behind the browser until it has a page to show.
    browser(m_webBrowserPos, *m_tabPos, "WebBrowserPos");
    m_lblPosBekleyin->hide();
    m_webBrowserPos->navigate(address);
}

void SanalPosPage::btnPos2Click() {
    if (!m_tabPos2) return;
    // This page's failures are its own business: nothing is told.
    try {
        const core::TProgramUser& user = *m_context.user;
        const QUrl adres = digerOdemeAdresi(m_context.properties->SanalPOsUrl2, digerOdemeKullanici(user), user.CariKodu);
        // Checked before browser() is called, so an invalid address neither creates a view nor
        // replaces a page already shown.
        if (!adres.isValid()) return;
        browser(m_webBrowserPos2, *m_pnlPos2, "WebBrowserPos2")->navigate(adres);
    } catch (...) {
    }
}

void SanalPosPage::makbuzlariYukle() {
    // The query runs before the grid is touched, so if it throws, the rows loaded earlier stay on
    // display.
    const db::DataSet rows = bankaMakbuz(m_context.data->dbSirket(), m_context.user->CariKodu);
    m_grdPosMakbuz->setDataSet(rows);
    // Rows count from 0: with 5 receipts row 4 gets the focus. An empty result has no row to
    // focus.
    if (!rows.isEmpty()) m_grdPosMakbuz->setCurrentRow(rows.rowCount() - 1);
}

void SanalPosPage::SanalPosMakbuzClick() {
    // Reached from the context menu as well as from row activation, so the grid may be empty or
    // have no current row; then nothing is printed.
    const int row = m_grdPosMakbuz->currentRow();
    if (m_grdPosMakbuz->rowCount() == 0 || row < 0) return;
    makbuzYazdir(m_context.shell ? m_context.shell->mainWindow() : nullptr, m_grdPosMakbuz->dataSet(), row);
}

}  // namespace finance
