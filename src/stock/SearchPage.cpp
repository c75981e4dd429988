#include "stock/SearchPage.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/stockinfo/StockCodes.h"
#include "core/util/ExcelExport.h"
#include "core/util/TimeToMinute.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MarkerIcons.h"
#include "platform/ui/ModalRunner.h"
#include "stock/AramaKolonlari.h"
#include "stock/Calculator.h"
#include "stock/ResultGridLook.h"
#include "stock/SearchQueries.h"
#include "stock/StockInfoPanels.h"
#include "stock/StockInfoQueries.h"
#include "stock/TfrmKolonAyar.h"
#include "stock/TfrmResim.h"
#include "stock/TfrmTamamlayiciUrun.h"
#include "stock/TfrmTedarikci.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace stock {

namespace {

// The description is what the user sees; the code travels as item data, where choice() picks it up
// again.
void fillCoded(QComboBox* combo, const QList<CodedItem>& items) {
    for (const CodedItem& item : items) combo->addItem(item.description, item.value);
}

// With nothing selected the index is -1 and the value empty, which is how the criteria code
// recognises an unused list.
ListChoice choice(const QComboBox* combo) {
    const int i = combo->currentIndex();
    return {i, i < 0 ? QString() : combo->itemData(i).toString(), combo->currentText()};
}

// Re-enables "Bul" and hides the busy form however the search ends.
class SearchScope {
public:
    // The button is disabled at once, so a second click cannot start another search while this one
    // runs. Showing the busy form is not done here; only hiding it is.
    SearchScope(QPushButton* button, core::Shell* shell) : m_button(button), m_shell(shell) {
        m_button->setEnabled(false);
    }
    // Runs on early returns and exceptions as well. The shell may be null, the button may not.
    ~SearchScope() {
        m_button->setEnabled(true);
        if (m_shell) m_shell->showPreloader(false);
    }
    // A copy would enable the button again as soon as it was destroyed, in the middle of the
    // search.
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;

private:
    QPushButton* m_button;
    core::Shell* m_shell;
};

}  // namespace

// The order matters: the menu adds its copy action to the grid and hooks the grid's view, so the
// grid has to exist first.
SearchPage::SearchPage(core::AppContext& context, QWidget* stokListesi, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("searchPage"));
    m_activeTime.start();
    buildPanel();
    buildGrid(stokListesi);
    buildMenu();
}

void SearchPage::buildPanel() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The banners and the ticker come from another part into this place.
    auto* pnlBanner = new QWidget(this);
    pnlBanner->setObjectName(QStringLiteral("pnlBanner"));
    auto* bannerLayout = new QVBoxLayout(pnlBanner);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    bannerLayout->setSpacing(0);
    outer->addWidget(pnlBanner);
    m_pnlSearchNew = new QWidget(this);
    m_pnlSearchNew->setObjectName(QStringLiteral("pnlSearchNew"));
    outer->addWidget(m_pnlSearchNew);
    auto* grid = new QGridLayout(m_pnlSearchNew);

    auto label = [this](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), m_pnlSearchNew);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        l->setBuddy(buddy);
        return l;
    };
    auto line = [this](const char* name) {
        auto* e = new QLineEdit(m_pnlSearchNew);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto combo = [this](const char* name, bool editable) {
        auto* c = new QComboBox(m_pnlSearchNew);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(editable);
        if (editable) c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(12);
        return c;
    };
    auto check = [this](const char* name, const char* text) {
        auto* c = new QCheckBox(QString::fromUtf8(text), m_pnlSearchNew);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), m_pnlSearchNew);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };

    m_edtHizliArama = line("edtHizliArama");
    m_cmbMarka = combo("cmbMarka", true);
    m_cmbAracMarka = combo("cmbAracMarka", false);
    m_cmbModel = combo("cmbModel", false);
    m_cmbAna = combo("cmbAna", false);
    m_cmbAlt1 = combo("cmbAlt1", false);
    m_cmbAlt2 = combo("cmbAlt2", false);
    m_cmbDurum = combo("cmbDurum", false);
    m_chkKmp = check("chkKmp", "Kampanya");
    m_chkYeni = check("chkYeni", "Yeni Ürün");
    m_chkLDYedek = check("chkLDYedek", "");
    m_edtMuadil = line("edtMuadil");
    m_edtTamamlayici = line("edtTamamlayici");
    m_edtOrjinalKodu = line("edtOrjinalKodu");
    m_edtGrupKodu = line("edtGrupKodu");
    m_btnBul = button("btnBul", "Bul");
    m_btnTemizle = button("btnTemizle", "Temizle");
    m_btnOnceki = button("btnOnceki", "<");
    m_btnOnceki->setToolTip(QStringLiteral("Önceki Aramalar"));
    m_btnGorunum = button("btnGorunum", "Katalog Görünüm");
    m_btnGorunum->setToolTip(QStringLiteral("Görünüm"));
    m_btnGorunum->setProperty("Tag", 0);
    m_btnFirsat = button("btnFirsat", "FIRSAT ÜRÜNLERİNİ GETİR");
    for (QWidget* hidden :
         {static_cast<QWidget*>(m_edtMuadil), static_cast<QWidget*>(m_edtTamamlayici),
          static_cast<QWidget*>(m_edtOrjinalKodu), static_cast<QWidget*>(m_edtGrupKodu),
          static_cast<QWidget*>(m_chkLDYedek), static_cast<QWidget*>(m_btnGorunum), static_cast<QWidget*>(m_btnFirsat)})
        hidden->setVisible(false);

    // The hidden fields carry the names their profiles show them by; the spare check box
    // takes the place of sub-group 2.
    m_edtMuadil->setAccessibleName(QStringLiteral("Muadil"));
    m_edtTamamlayici->setAccessibleName(QStringLiteral("Tamamlayıcı"));
    m_edtOrjinalKodu->setAccessibleName(QStringLiteral("Orjinal Kodu"));
    m_edtGrupKodu->setAccessibleName(QStringLiteral("Grup Kodu"));
    m_chkLDYedek->setAccessibleName(QStringLiteral("Alt Ürün Grubu 2"));

    // The design items: a blank main group, and the fixed stock states.
    m_cmbAna->addItem(QString(), QStringLiteral(" "));
    m_cmbDurum->addItem(QString(), QStringLiteral(" "));
    const struct {
        const char* value;
        const char* text;
    } durumlar[] = {{"S1", "Var"}, {"S2", "Kritik"},   {"S3", "Tedarik Sürecinde"},   {"S4", "Sipariş İle"},
                    {"S5", "Yok"}, {"S6", "Arayınız"}, {"S7", "Mal Kabul Aşamasında"}};
    for (const auto& d : durumlar) {
        const QString value = QString::fromLatin1(d.value);
        m_cmbDurum->addItem(QIcon(ui::markerIcon(core::stockCriterionMarker(value))), QString::fromUtf8(d.text), value);
    }
    m_cmbAna->setCurrentIndex(-1);
    m_cmbDurum->setCurrentIndex(-1);

    // The caption of the supplier list is also its button: it opens the whole list, by pointer
    // or keyboard. The list itself goes by the same caption.
    m_lblTedarikci = new QToolButton(m_pnlSearchNew);
    m_lblTedarikci->setObjectName(QStringLiteral("lblTedarikci"));
    m_lblTedarikci->setText(QStringLiteral("Tedarikçi"));
    m_lblTedarikci->setToolTip(QStringLiteral("Tüm Liste için Tıklayınız"));
    m_lblTedarikci->setAutoRaise(true);
    m_lblTedarikci->setFocusPolicy(Qt::StrongFocus);
    m_lblTedarikci->setCursor(Qt::PointingHandCursor);
    m_lblTedarikci->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    m_cmbMarka->setAccessibleName(QStringLiteral("Tedarikçi"));
    // Two rows of four criteria, each label above its field, so the panel fits a 1280-pixel
    // window; the flags and the buttons stand at the right end.
    auto place = [grid](QWidget* l, QWidget* w, int row, int column) {
        grid->addWidget(l, row, column);
        grid->addWidget(w, row + 1, column);
    };
    place(label("lblQuickSearch", "Hızlı Arama", m_edtHizliArama), m_edtHizliArama, 0, 0);
    place(m_lblTedarikci, m_cmbMarka, 0, 1);
    place(label("lblVehicleMake", "Araç Marka", m_cmbAracMarka), m_cmbAracMarka, 0, 2);
    place(label("lblVehicleModel", "Araç Model", m_cmbModel), m_cmbModel, 0, 3);
    place(label("lblMainGroup", "Ürün Ana Kategori", m_cmbAna), m_cmbAna, 2, 0);
    place(label("lblSubGroup1", "Ürün Alt Kategori", m_cmbAlt1), m_cmbAlt1, 2, 1);
    place(label("lblSubGroup2", "Alt Ürün Grubu 2", m_cmbAlt2), m_cmbAlt2, 2, 2);
    place(label("lblStockState", "Stok Durumu", m_cmbDurum), m_cmbDurum, 2, 3);
    grid->addWidget(m_chkKmp, 1, 4);
    grid->addWidget(m_chkYeni, 3, 4);
    grid->addWidget(m_edtOrjinalKodu, 1, 5);
    grid->addWidget(m_edtGrupKodu, 3, 5);
    grid->addWidget(m_chkLDYedek, 3, 5);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_btnOnceki, m_btnBul, m_btnTemizle}) buttons->addWidget(b);
    grid->addLayout(buttons, 1, 6);
    auto* profileButtons = new QHBoxLayout;
    for (QPushButton* b : {m_btnGorunum, m_btnFirsat}) profileButtons->addWidget(b);
    grid->addLayout(profileButtons, 3, 6);
    m_btnOnceki->setFixedWidth(32);
    grid->setColumnStretch(0, 2);  // the quick search is what dealers type into
    for (int c = 1; c < 4; ++c) grid->setColumnStretch(c, 1);

    m_actBul = new QAction(QStringLiteral("Bul"), this);
    m_actBul->setObjectName(QStringLiteral("actBul"));
    m_actTemizle = new QAction(QStringLiteral("Temizle"), this);
    m_actTemizle->setObjectName(QStringLiteral("actTemizle"));
    m_actTemizle->setShortcut(Qt::Key_F3);
    m_ackHizliArama = new QAction(QStringLiteral("Hızlı Arama"), this);
    m_ackHizliArama->setObjectName(QStringLiteral("ackHizliArama"));
    m_ackHizliArama->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_ackCalculator = new QAction(QStringLiteral("Hesap Makinası"), this);
    m_ackCalculator->setObjectName(QStringLiteral("ackCalculator"));
    m_ackCalculator->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    m_ackIskonto = new QAction(QStringLiteral("İskonto Ekranı"), this);
    m_ackIskonto->setObjectName(QStringLiteral("ackIskonto"));
    m_ackIskonto->setShortcut(Qt::Key_F12);
    auto guardedSlot = [this](auto member) {
        return [this, member] { core::guarded(this, [this, member] { (this->*member)(); }); };
    };
    connect(m_actBul, &QAction::triggered, this, guardedSlot(&SearchPage::actBulExecute));
    connect(m_actTemizle, &QAction::triggered, this, guardedSlot(&SearchPage::actTemizleExecute));
    connect(m_ackHizliArama, &QAction::triggered, this, guardedSlot(&SearchPage::ackHizliAramaExecute));
    connect(m_ackCalculator, &QAction::triggered, this, guardedSlot(&SearchPage::ackCalculatorExecute));
    connect(m_ackIskonto, &QAction::triggered, this, guardedSlot(&SearchPage::ackIskontoExecute));
    connect(m_btnBul, &QPushButton::clicked, m_actBul, &QAction::trigger);
    connect(m_btnTemizle, &QPushButton::clicked, m_actTemizle, &QAction::trigger);
    connect(m_btnOnceki, &QPushButton::clicked, this, guardedSlot(&SearchPage::btnOncekiClick));
    connect(m_btnGorunum, &QPushButton::clicked, this, guardedSlot(&SearchPage::btnGorunumClick));
    connect(m_btnFirsat, &QPushButton::clicked, this, guardedSlot(&SearchPage::btnFirsatClick));
    connect(m_lblTedarikci, &QToolButton::clicked, this, guardedSlot(&SearchPage::lblTedarikciClick));
    // "Bul" is the panel's default button: an Enter that no criterion takes reaches the
    // panel (eventFilter). A focused button of the panel answers Enter itself.
    m_pnlSearchNew->installEventFilter(this);
    for (QPushButton* b : m_pnlSearchNew->findChildren<QPushButton*>()) b->setAutoDefault(true);

    connect(m_edtHizliArama, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = QLocale(QLocale::Turkish).toUpper(text);
        if (upper == text) return;
        const int cursor = m_edtHizliArama->cursorPosition();
        m_edtHizliArama->setText(upper);
        m_edtHizliArama->setCursorPosition(cursor);
    });
    m_edtHizliArama->installEventFilter(this);
    connect(m_cmbAna, &QComboBox::currentIndexChanged, this, guardedSlot(&SearchPage::cmbAnaChange));
    connect(m_cmbAracMarka, &QComboBox::currentIndexChanged, this, guardedSlot(&SearchPage::cmbAracMarkaChange));
}

void SearchPage::buildGrid(QWidget* stokListesi) {
    // The grid and its panels live on the "Stok Listesi" tab (on the page itself when
    // there is none): the grid with the product information at its side, the legend and
    // the currency rates under them.
    m_stokListesi = stokListesi ? stokListesi : this;
    m_grdAramaView = new ui::DataGrid(m_stokListesi);
    m_grdAramaView->setObjectName(QStringLiteral("grdAramaView"));
    m_grdAramaView->setColumns(aramaKolonlari());
    buildInfoPanels(m_stokListesi);
    QTableView* view = m_grdAramaView->view();
    m_gridView = view;
    view->setAccessibleName(QStringLiteral("Stok Listesi"));
    view->horizontalHeader()->setFixedHeight(35);
    view->horizontalHeader()->setSectionsMovable(false);
    view->setTabKeyNavigation(true);
    QPointer<QLabel> arayiniz = m_legend->lblStokDurumInfoArayiniz();
    installResultGridLook(*m_grdAramaView, m_context, [arayiniz] { return arayiniz ? arayiniz->text() : QString(); });
    connect(m_grdAramaView, &ui::DataGrid::currentRowChanged, this,
            [this](int row) { core::guarded(this, [this, row] { productInfoRowChanged(row); }); });
    // A window that fails while the user scrolls ends the fetching; the rows read stay.
    connect(m_grdAramaView->model(), &ui::DataGridModel::fetchFailed, this, [](const QString& message) {
        UyariGoster(QStringLiteral("Hata : ") + message, core::MessageKind::Attention);
    });
    m_listRowHeight = view->verticalHeader()->defaultSectionSize();
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { core::guarded(this, [this, index] { grdAramaViewDblClick(index); }); });
    // Installed after the grid's own filter, so it sees Enter first.
    view->installEventFilter(this);
}

// Fits the grid, the information panel, the legend and the rates into whatever layout the host
// already has, creating one only when there is none.
void SearchPage::buildInfoPanels(QWidget* host) {
    m_legend = new StockLegend(host);
    m_currencyRates = new CurrencyRates(host);
    m_productInfo = new ProductInfoPanel(host);
    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    body->addWidget(m_grdAramaView, 1);
    body->addWidget(m_productInfo);
    auto* foot = new QHBoxLayout;
    foot->addWidget(m_legend, 1);
    foot->addWidget(m_currencyRates);
    if (!host->layout()) new QVBoxLayout(host);
    // A box layout takes the two rows directly; this is also the case when the page is its own
    // host, where they follow the search panel.
    if (auto* box = qobject_cast<QBoxLayout*>(host->layout())) {
        box->addLayout(body, 1);
        box->addLayout(foot);
    } else {
        // Any other kind of layout gets a single widget holding both rows, since addLayout belongs
        // to the box layouts and addWidget to all of them.
        auto* column = new QWidget(host);
        auto* inner = new QVBoxLayout(column);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addLayout(body, 1);
        inner->addLayout(foot);
        host->layout()->addWidget(column);
    }
}

void SearchPage::buildMenu() {
    m_pmArama = new QMenu(this);
    m_pmArama->setObjectName(QStringLiteral("pmArama"));
    auto item = [this](const char* name, const char* text, const QKeySequence& key = {}) {
        auto* a = m_pmArama->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setEnabled(false);
        return a;
    };
    QAction* takip = item("itemFollowList", "Takip Listesine Ekle");
    QAction* ayarlar = item("itemColumnSettings", "Alan Ayarları");
    QAction* resim = item("itemShowPicture", "Resim Göster", QKeySequence(Qt::CTRL | Qt::Key_R));
    QAction* muadil = item("itemShowEquivalents", "Muadillerini Göster", QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction* excel = item("itemExportExcel", "Excel'e Aktar");
    QAction* cariHareket =
        item("itemCustomerStockMovements", "Cari Bazda Stok Hareket", QKeySequence(Qt::CTRL | Qt::Key_W));
    QAction* hareket = item("itemStockMovements", "Stok Hareket", QKeySequence(Qt::CTRL | Qt::Key_Q));
    QAction* kopyala = item("itemCopyStockCode", "Stok Kodu Kopyala", QKeySequence(Qt::CTRL | Qt::Key_C));
    QAction* stokBakiye = item("itemStockOrderBalances", "Stok Bazında Sipariş Bakiyelerini Göster");
    QAction* cariBakiye = item("itemCustomerOrderBalances", "Cari Bazında Sipariş Bakiyelerini Göster");
    hareket->setVisible(false);
    excel->setVisible(false);
    stokBakiye->setVisible(false);
    cariBakiye->setVisible(false);
    ayarlar->setEnabled(true);
    excel->setEnabled(true);
    connect(excel, &QAction::triggered, this, [this] {
        core::guarded(this, [this] {
            m_grdAramaView->fetchAll();  // the whole result, not the rows scrolled to
            SaveToExcel(*m_grdAramaView);
        });
    });
    kopyala->setEnabled(true);
    // The follow-up and the balance windows belong to order tracking.
    for (QAction* a : {takip, stokBakiye, cariBakiye}) a->setEnabled(true);
    const auto odak = [this](const char* field) {
        return m_grdAramaView->currentValue(QString::fromLatin1(field)).toString();
    };
    connect(takip, &QAction::triggered, this, [this, odak] {
        core::guarded(this, [this, odak] {
            if (m_grdAramaView->rowCount() > 0 && m_context.shell)
                m_context.shell->TakipListesineEkle(odak("stok_kodu"), odak("stok_adi"));
        });
    });
    connect(stokBakiye, &QAction::triggered, this, [this, odak] {
        core::guarded(this, [this, odak] {
            if (m_grdAramaView->rowCount() > 0 && m_context.shell)
                m_context.shell->StokSiparisBakiyeleri(odak("stok_kodu"));
        });
    });
    connect(cariBakiye, &QAction::triggered, this, [this] {
        core::guarded(this, [this] {
            if (m_context.shell) m_context.shell->CariSiparisBakiyeleri();
        });
    });
    // On the grid as well, so their keys work with the menu closed; they follow the current row.
    for (QAction* a : {resim, muadil}) {
        a->setEnabled(true);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_grdAramaView->addAction(a);
    }
    connect(resim, &QAction::triggered, this,
            [this] { core::guarded(this, [this] { resimGoster(m_grdAramaView->currentRow()); }); });
    connect(muadil, &QAction::triggered, this,
            [this] { core::guarded(this, [this] { muadilleriGoster(m_grdAramaView->currentRow()); }); });
    // The movement windows take the focused stock of a result; "Stok Hareket" only while shown.
    const auto hareketDurumu = [this, cariHareket, hareket] {
        cariHareket->setEnabled(m_grdAramaView->rowCount() > 0);
        hareket->setEnabled(m_grdAramaView->rowCount() > 0 && hareket->isVisible());
    };
    connect(m_grdAramaView->model(), &QAbstractItemModel::modelReset, this, hareketDurumu);
    connect(m_grdAramaView->model(), &QAbstractItemModel::rowsInserted, this, hareketDurumu);
    connect(m_grdAramaView->model(), &QAbstractItemModel::rowsRemoved, this, hareketDurumu);
    connect(hareket, &QAction::visibleChanged, this, hareketDurumu);
    connect(cariHareket, &QAction::triggered, this, [this, odak] {
        core::guarded(this, [this, odak] {
            if (m_grdAramaView->rowCount() > 0 && m_context.shell)
                m_context.shell->CariBazdaStokHareket(odak("stok_kodu"), odak("stok_adi"));
        });
    });
    connect(hareket, &QAction::triggered, this, [this, odak] {
        core::guarded(this, [this, odak] {
            if (m_grdAramaView->rowCount() > 0 && m_context.shell)
                m_context.shell->TumStokHareket(odak("stok_kodu"), odak("stok_adi"));
        });
    });
    for (QAction* a : {kopyala, cariHareket, hareket}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_grdAramaView->addAction(a);
    }
    connect(ayarlar, &QAction::triggered, this, [this] { core::guarded(this, [this] { alanAyarlari(); }); });
    connect(kopyala, &QAction::triggered, this, [this] { stokKoduKopyala(); });

    QTableView* view = m_grdAramaView->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
        const bool plasiyer = m_context.user && m_context.user->isPlasiyer();
        const bool tip2 = m_context.user && m_context.user->KullaniciTipi == 2;
        for (QAction* a : m_pmArama->actions()) {
            if (a->objectName() == QLatin1String("itemExportExcel")) a->setVisible(tip2);
            if (a->objectName().contains(QLatin1String("OrderBalances"))) a->setVisible(plasiyer);
        }
        m_pmArama->popup(view->viewport()->mapToGlobal(at));
    });
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pnlSearchNew && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_actBul->trigger();
            return true;
        }
    }
    if (watched == m_edtHizliArama && event->type() == QEvent::MouseButtonDblClick) {
        m_edtHizliArama->selectAll();
        return true;
    }
    // Compared by address: the grid lives in its tab and may be half destroyed by now.
    if (watched == m_gridView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_grdAramaView->rowCount() > 0) {
            const int row = m_grdAramaView->currentRow();
            core::guarded(this, [this, row] { handOn(row); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_edtHizliArama->setFocus();
}

// A shortcut works only where its action belongs to a widget. Adding these to the main window lets
// F3, Ctrl+F, Ctrl+H and F12 work while the focus is outside the page.
void SearchPage::addWindowActions(QWidget* window) {
    if (!window) return;
    window->addAction(m_actTemizle);
    window->addAction(m_ackHizliArama);
    window->addAction(m_ackCalculator);
    window->addAction(m_ackIskonto);
}

void SearchPage::applyCaptions() {
    if (!m_context.properties) return;
    m_grdAramaView->apply(captionOps(*m_context.properties));
    m_legend->apply(*m_context.properties);
    applyResultGridPalette(*m_grdAramaView, *m_context.properties);
    // The basket and the information panel, where they are already built.
    const OtherCaptions other = otherCaptions(*m_context.properties, m_context.user && m_context.user->isPlasiyer());
    QWidget* top = window();
    for (ui::DataGrid* g : top->findChildren<ui::DataGrid*>())
        if (g != m_grdAramaView)
            for (const ui::ColumnOp& op : other.basketOps) g->apply(op);  // a grid without the column ignores it
    for (auto it = other.labels.cbegin(); it != other.labels.cend(); ++it)
        if (auto* label = top->findChild<QLabel*>(it.key())) {
            label->setText(it.value());
            if (label->buddy()) ui::giveAccessibleNames(label->buddy());  // its field goes by the new caption
        }
}

// Fills the lists that do not depend on another selection and starts the activity clock anew.
// Signals are blocked while a list is refilled, since clearing it and adding items change the
// current index and would run the change handlers.
void SearchPage::loadCriteriaLists() {
    m_activeTime.restart();
    db::Connection& c = m_context.data->dbSirket();
    {
        const QSignalBlocker block(m_cmbMarka);
        m_cmbMarka->clear();
        // The blank first entry lets the user take back a brand without clearing the whole panel.
        m_cmbMarka->addItem(QString());
        m_cmbMarka->addItems(markaListesi(c));
        m_cmbMarka->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker block(m_cmbAracMarka);
        m_cmbAracMarka->clear();
        m_cmbAracMarka->addItem(QString());
        m_cmbAracMarka->addItems(aracMarkaListesi(c));
        m_cmbAracMarka->setCurrentIndex(-1);
    }
    // This list is not cleared: the new items go after the blank design item, which has to keep
    // index 0 because groupValues skips that index.
    const QSignalBlocker block(m_cmbAna);
    fillCoded(m_cmbAna, anaKategoriListesi(c));
    m_cmbAna->setCurrentIndex(-1);
}

// Needs the settings to be loaded. When the rates are switched off, it returns before the two
// queries.
void SearchPage::loadCurrencyRates() {
    const core::TProperties& settings = *m_context.properties;
    m_currencyRates->setVisible(settings.DovizVisible);
    if (!settings.DovizVisible) return;
    db::Connection& c = m_context.data->dbSirket();
    const double euro = dovizKuru(c, settings.EuroID);
    const double dolar = dovizKuru(c, settings.DolarID);
    m_currencyRates->setRates(euro, dolar);
}

// Asks whether the panel is hidden in its own right. isVisible would also be false while its tab
// is in the background, and the toggle would then go the wrong way.
bool SearchPage::productInfoShown() const { return m_productInfo->isVisibleTo(m_productInfo->parentWidget()); }

void SearchPage::ackIskontoExecute() {
    m_productInfo->setVisible(!productInfoShown());
    // The memo is not loaded while the panel is hidden, so it is fetched for the current row when
    // the panel opens.
    if (productInfoShown()) productInfoRowChanged(m_grdAramaView->currentRow());
}

void SearchPage::productInfoRowChanged(int row) {
    // During a search the grid is emptied and filled again, and either step may change the current
    // row. actBulExecute calls this once itself when the rows are in place.
    if (m_searching) return;
    m_productInfo->showRow(m_grdAramaView->dataSet(), row);
    loadStockMemo();
}

// Each call is a query on the main connection, so none is made while the panel is hidden or the
// grid empty.
void SearchPage::loadStockMemo() {
    if (!productInfoShown() || m_grdAramaView->rowCount() == 0) return;
    const QString kod = m_grdAramaView->currentValue(QStringLiteral("STOK_KODU")).toString();
    m_productInfo->setMemo(stokBilgisi(m_context.data->dbSirket(), kod));
}

void SearchPage::loadAltKategori2() {
    const QList<CodedItem> items = altKategori2Listesi(m_context.data->dbSirket());
    // An empty answer leaves the present list alone.
    if (items.isEmpty()) return;
    m_cmbAlt2->clear();
    fillCoded(m_cmbAlt2, items);
    m_cmbAlt2->setCurrentIndex(-1);
}

void SearchPage::GetGridValues() {
    const KolonAyar ayar = KolonAyar::fromRow(gridFlagRow(m_context.data->dbSirket(), *m_context.user));
    const GridValues values = gridValues(ayar, *m_context.properties);
    m_grdAramaView->apply(values.ops);
    // The other screens' columns and controls that are already built follow their flags
    // as well: a grid column by its id, a tab through its tab bar, any other control itself.
    QWidget* top = window();
    const QList<ui::DataGrid*> grids = top->findChildren<ui::DataGrid*>();
    for (auto it = values.controls.cbegin(); it != values.controls.cend(); ++it) {
        bool column = false;
        for (ui::DataGrid* g : grids)
            if (g != m_grdAramaView && g->column(it.key())) {
                g->apply(it.value() ? ui::ColumnOp::show(it.key()) : ui::ColumnOp::hide(it.key()));
                column = true;
            }
        QWidget* w = column ? nullptr : top->findChild<QWidget*>(it.key());
        if (!w) continue;
        QTabWidget* tabs = w->parentWidget() ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0)
            tabs->setTabVisible(tabs->indexOf(w), it.value());
        else
            w->setVisible(it.value());
    }
    applyRights();
}

// Loads the sub-groups of the chosen main group. A blank or cancelled selection leaves them as
// they are; actTemizleExecute empties that list on its own.
void SearchPage::cmbAnaChange() {
    if (m_cmbAna->currentText().isEmpty()) return;
    // The same prefix form the search uses: code "12" asks for the sub-groups of "12%".
    const QString kod = m_cmbAna->currentData().toString() + QLatin1Char('%');
    m_cmbAlt1->clear();
    m_cmbAlt1->setCurrentIndex(-1);
    fillCoded(m_cmbAlt1, altKategoriListesi(m_context.data->dbSirket(), kod));
    // Filling the emptied list selects its first item, which would become a criterion nobody
    // chose.
    m_cmbAlt1->setCurrentIndex(-1);
}

void SearchPage::cmbAracMarkaChange() {
    // The old models go before the make is tested, so clearing the make also leaves no model
    // behind.
    m_cmbModel->clear();
    m_cmbModel->setCurrentIndex(-1);
    const QString marka = m_cmbAracMarka->currentText();
    if (marka.isEmpty()) return;
    m_cmbModel->addItems(aracModelListesi(m_context.data->dbSirket(), marka));
    m_cmbModel->setCurrentIndex(-1);
}

SearchCriteria SearchPage::criteria() const {
    SearchCriteria c;
    c.hizli = typedText(m_edtHizliArama->text());
    c.marka = typedText(m_cmbMarka->currentText());
    c.aracMarka = m_cmbAracMarka->currentText();
    c.aracModel = m_cmbModel->currentText();
    c.ana = choice(m_cmbAna);
    c.alt1 = choice(m_cmbAlt1);
    c.alt2 = choice(m_cmbAlt2);
    c.durum = choice(m_cmbDurum);
    c.kmp = m_chkKmp->isChecked();
    c.yeni = m_chkYeni->isChecked();
    c.ldYedek = m_chkLDYedek->isChecked();
    c.muadil = m_edtMuadil->text();
    c.tamamlayici = m_edtTamamlayici->text();
    c.orjinalKodu = typedText(m_edtOrjinalKodu->text());
    c.grupKodu = typedText(m_edtGrupKodu->text());
    return c;
}

double SearchPage::aktifSure() const {
    // The elapsed time is cut to a single day, which keeps it within an int: at most 86,399,999
    // ms. After 25 hours the value is that of 1 hour.
    return TimeToMinute(QTime(0, 0).addMSecs(int(m_activeTime.elapsed() % (24LL * 3600 * 1000))));
}

bool SearchPage::onSearchTab() const {
    // The page is a child of the work area's stack; on its own (a test) it counts as shown.
    const QWidget* page = this;
    // Climbs until the parent is a stacked widget, so that `page` is then the very widget the
    // stack holds and can be compared with its current one.
    while (page->parentWidget() && !qobject_cast<const QStackedWidget*>(page->parentWidget()))
        page = page->parentWidget();
    const auto* stack = qobject_cast<const QStackedWidget*>(page->parentWidget());
    return !stack || stack->currentWidget() == page;
}

// Switches through the main window's own action, so whatever hangs on that action runs as well.
// Without a shell or the action only the focus is moved.
void SearchPage::showSearchTab() {
    QWidget* top = m_context.shell ? m_context.shell->mainWindow() : nullptr;
    if (QAction* arama = top ? top->findChild<QAction*>(QStringLiteral("btnArama")) : nullptr) arama->trigger();
    m_edtHizliArama->setFocus();
}

void SearchPage::bringStokListesiToFront() {
    QWidget* tab = m_stokListesi;
    // Stops at the nearest enclosing tab widget, whether or not the host is one of its direct
    // pages; with no tab widget above it nothing happens.
    for (QWidget* w = tab; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const int i = tabs->indexOf(tab);
            if (i >= 0) tabs->setCurrentIndex(i);
            return;
        }
}

void SearchPage::actBulExecute() {
    const core::TProgramUser& user = *m_context.user;
    if (!user.isPlasiyer() && !user.Aramayapsin) {
        UyariGoster(QStringLiteral("Arama yapma yetkiniz bulunmamaktadır"), core::MessageKind::Attention);
        return;
    }
    m_history.resetCursor();
    const SearchScope scope(m_btnBul, m_context.shell);
    if (!onSearchTab()) showSearchTab();
    bringStokListesiToFront();

    const SearchCriteria c = criteria();
    if (!stock::vrtkontrol(c)) {
        UyariGoster(QStringLiteral("En az bir kriter seçmelisiniz..."), core::MessageKind::Attention);
        return;
    }
    db::Connection& connection = m_context.data->dbSirket();
    {
        const QScopedValueRollback<bool> searching(m_searching, true);
        m_grdAramaView->setDataSet({});
        m_grdAramaView->setRowSource(
            listeAc(connection, listeCall(m_procedure, c, user, m_context.properties->FCompanyBr)));
    }
    // The first window is painted before the count is waited for. The count is the keys'
    // (the embedded server) or reads the rest of the rows (SQL Server, which answers nothing
    // else on the connection until then): before any other statement.
    if (m_grdAramaView->isVisible()) m_grdAramaView->view()->viewport()->repaint();
    const int sonuc = m_grdAramaView->totalRowCount();
    productInfoRowChanged(m_grdAramaView->currentRow());

    if (onSearchTab()) {
        if (m_grdAramaView->rowCount() > 0) {
            m_grdAramaView->view()->setFocus();
        } else {
            const QString message = notFoundMessage(c);
            if (!message.isEmpty()) UyariGoster(message, core::MessageKind::Attention);
            m_edtHizliArama->setFocus();
        }
    }
    // A failed log insert leaves the result shown and the history as it was.
    aramaKaydet(connection, {aramaKullId(user), user.TerninalNo, criteriaSummary(c), sonuc, aktifSure()});
    if (c.muadil.isEmpty()) m_history.save(toTArama(c));
}

void SearchPage::searchFor(const QString& text, const QString& brand) {
    m_edtHizliArama->setText(text);
    m_cmbMarka->setEditText(brand);
    if (m_context.shell) m_context.shell->showPage(QStringLiteral("tabArama"));
    actBulExecute();
    clearQuickSearch();
}

void SearchPage::clearQuickSearch() {
    m_edtHizliArama->clear();
    m_cmbMarka->setCurrentIndex(-1);
    m_cmbMarka->setEditText(QString());
}

// Empties the criteria and the grid, returns to the search page and starts the history at its
// newest entry. Other handlers use it to begin from a clean panel, so whatever they need from the
// grid must be read beforehand.
void SearchPage::actTemizleExecute() {
    for (QLineEdit* e : {m_edtHizliArama, m_edtMuadil, m_edtTamamlayici, m_edtGrupKodu, m_edtOrjinalKodu}) e->clear();
    m_cmbMarka->setCurrentIndex(-1);
    // The brand may be typed text that belongs to no item, so the edit text is cleared along with
    // the index.
    m_cmbMarka->setEditText(QString());
    m_cmbAracMarka->setCurrentIndex(-1);
    for (QCheckBox* c : {m_chkKmp, m_chkYeni, m_chkLDYedek}) c->setChecked(false);
    for (QComboBox* c : {m_cmbModel, m_cmbAna, m_cmbDurum, m_cmbAlt2}) c->setCurrentIndex(-1);
    // The sub-groups and the models depend on another selection, so their items go too; the
    // independent lists keep theirs.
    m_cmbAlt1->clear();
    m_cmbModel->clear();
    m_grdAramaView->setDataSet({});
    showSearchTab();
    m_history.resetCursor();
}

void SearchPage::btnOncekiClick() { restore(m_history.stepBack()); }

// Puts a saved search back into the panel without running it; the user still presses "Bul". An
// unused history slot simply clears these fields.
void SearchPage::restore(const TArama& a) {
    m_edtHizliArama->setText(a.Hizli);
    m_chkKmp->setChecked(a.Kmp);
    m_chkYeni->setChecked(a.Yeni);
    m_cmbMarka->setEditText(a.Tedarikci);
    // Selecting the make reloads the models before the model is restored.
    const int make = m_cmbAracMarka->findText(a.AracMarka);
    // A make no longer in the list is not found and gives -1, which clears the selection and the
    // models.
    m_cmbAracMarka->setCurrentIndex(make);
    m_cmbModel->setCurrentIndex(m_cmbModel->findText(a.AracModel));
    // The saved index is checked against the present item count, and one out of range means no
    // stock state.
    m_cmbDurum->setCurrentIndex(a.StokDurumu < m_cmbDurum->count() ? a.StokDurumu : -1);
    m_edtGrupKodu->setText(a.GrupKodu);
    m_edtOrjinalKodu->setText(a.OrjinalKodu);
}

void SearchPage::ackHizliAramaExecute() {
    showSearchTab();
    m_edtHizliArama->setFocus();
}

// Switches between list and catalogue and repeats the search, as each view has its own procedure
// and picture field. The criteria are checked first, so the view does not change without a search
// to fill it.
void SearchPage::btnGorunumClick() {
    if (!vrtkontrol()) {
        UyariGoster(QStringLiteral("En az bir kriter seçmelisiniz..."), core::MessageKind::Attention);
        return;
    }
    const QString resim = QStringLiteral("grdAramaViewResim");
    if (m_btnGorunum->property("Tag").toInt() == 0) {
        // The column keeps its id and changes only its field and width, so the icon callback stays
        // attached and draws the image bytes it now receives.
        m_grdAramaView->apply(
            {ui::ColumnOp::rebind(resim, QStringLiteral("STOK_IMG")), ui::ColumnOp::width(resim, 200)});
        m_grdAramaView->view()->verticalHeader()->setDefaultSectionSize(150);
        m_btnGorunum->setText(QStringLiteral("Liste Görünüm"));
        m_btnGorunum->setProperty("Tag", 1);
        m_procedure = QStringLiteral("ap_ListeNew");
    } else {
        m_grdAramaView->apply({ui::ColumnOp::rebind(resim, QStringLiteral("IMG")), ui::ColumnOp::width(resim, 42)});
        // Gives back the height measured in buildGrid.
        m_grdAramaView->view()->verticalHeader()->setDefaultSectionSize(m_listRowHeight);
        m_btnGorunum->setText(QStringLiteral("Katalog Görünüm"));
        m_btnGorunum->setProperty("Tag", 0);
        m_procedure = QStringLiteral("ap_Liste");
    }
    actBulExecute();
}

// The search depends on the brand field and not on how the dialog ended: a brand already there is
// searched for after a cancel too.
void SearchPage::lblTedarikciClick() {
    TfrmTedarikci dialog(tedarikciListesi(m_context.data->dbSirket()), this);
    if (core::showModal(dialog) == QDialog::Accepted) m_cmbMarka->setEditText(dialog.secilen());
    if (!m_cmbMarka->currentText().isEmpty()) actBulExecute();
}

// The customer code is part of the search call, so rows already shown may not hold for the new
// one. They are fetched again when there are criteria, and cleared otherwise.
void SearchPage::cariDegisti() {
    if (vrtkontrol())
        actBulExecute();
    else
        actTemizleExecute();
}

void SearchPage::ackCalculatorExecute() {
    CalculatorDialog dialog(this);
    core::showModal(dialog);
}

// Runs a search whose only criterion is "E" in the group code; which parameter it ends up in
// depends on the company mapping in groupValues. The field is cleared afterwards so the next
// search does not carry it, though the history entry keeps it.
void SearchPage::btnFirsatClick() {
    actTemizleExecute();
    m_edtGrupKodu->setText(QStringLiteral("E"));
    actBulExecute();
    m_edtGrupKodu->clear();
}

void SearchPage::grdAramaViewDblClick(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int row = index.row();
    const QString id = m_grdAramaView->columns().value(index.column()).id;
    if (id == QLatin1String("grdAramaViewResim")) return resimGoster(row);
    if (id == QLatin1String("grdAramaViewmuadil")) return muadilleriGoster(row);
    if (id == QLatin1String("grdAramaViewtamamlayici")) return tamamlayiciGoster(row);
    handOn(row);
}

void SearchPage::handOn(int row) {
    // The row is negative when the grid has no current one.
    if (row < 0 || !m_context.shell) return;
    m_context.shell->SiparisEkle(m_grdAramaView->value(row, QStringLiteral("stok_kodu")).toString(),
                                 QStringLiteral("liste"));
}

void SearchPage::stokKoduKopyala() {
    const QModelIndex current = m_grdAramaView->view()->currentIndex();
    if (!current.isValid()) return;
    // Copies the value of the current cell, whichever column it is in, as the model holds it.
    QApplication::clipboard()->setText(m_grdAramaView->model()->value(current.row(), current.column()).toString());
}

void SearchPage::alanAyarlari() {
    // The dialog is a modal local object, so the captured page outlives it; the callback lets it
    // have the grid follow changed flags.
    TfrmKolonAyar dialog(
        m_context, [this] { GetGridValues(); }, this);
    core::showModal(dialog);
}

}  // namespace stock

namespace stock {

bool SearchPage::resimHakki() const {
    return (m_context.user && m_context.user->isPlasiyer()) || m_context.data->yetki().RESIM_GOSTER;
}

bool SearchPage::muadilHakki() const {
    return (m_context.user && m_context.user->isPlasiyer()) || m_context.data->yetki().MUADIL_GOSTER;
}

void SearchPage::resimGoster(int row) {
    if (row < 0 || row >= m_grdAramaView->rowCount() || !resimHakki()) return;
    if (!core::isSetFlag(m_grdAramaView->value(row, QStringLiteral("IMG")))) return;
    TfrmResim dialog(m_context.data->dbSirket(), m_grdAramaView->value(row, QStringLiteral("stok_kodu")).toString(),
                     m_grdAramaView->value(row, QStringLiteral("stok_adi")).toString(), m_grdAramaView, this);
    core::showModal(dialog);
}

void SearchPage::muadilleriGoster(int row) {
    if (row < 0 || row >= m_grdAramaView->rowCount() || !muadilHakki()) return;
    if (m_grdAramaView->value(row, QStringLiteral("muadil")).toInt() <= 0) return;
    const QString kod = m_grdAramaView->value(row, QStringLiteral("muadil_kod")).toString();
    if (m_context.properties->MuadilUygulama) {
        if (!m_context.shell) return;
        // The dialog shows the same status and balance columns as this grid.
        QMap<QString, core::SearchColumn> columns;
        for (const char* id :
             {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2", "grdAramaViewFabrikaStok",
              "grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2"}) {
            const ui::GridColumn* c = m_grdAramaView->column(QString::fromLatin1(id));
            if (c) columns.insert(c->id, {c->visible, c->caption});
        }
        m_context.shell->MuadilSiparis(kod, columns);
        return;
    }
    actTemizleExecute();
    m_edtMuadil->setText(kod);
    actBulExecute();
    m_edtMuadil->clear();
}

void SearchPage::tamamlayiciGoster(int row) {
    if (row < 0 || row >= m_grdAramaView->rowCount()) return;
    // Only the value 1 opens the groups; other values keep their hint.
    if (m_grdAramaView->value(row, QStringLiteral("tamamlayici")).toString().trimmed() != QLatin1String("1")) return;
    TfrmTamamlayiciUrun dialog(m_context.data->dbSirket(),
                               m_grdAramaView->value(row, QStringLiteral("stok_kodu")).toString(), this);
    core::showModal(dialog);
    if (dialog.liste().isEmpty()) return;
    actTemizleExecute();
    m_edtTamamlayici->setText(dialog.liste());
    actBulExecute();
    m_edtTamamlayici->clear();
}

void SearchPage::handCurrentRow() {
    if (m_grdAramaView->rowCount() > 0) handOn(m_grdAramaView->currentRow());
}

void SearchPage::applyRights() {
    // Without the rights the search's and the basket's columns of them are hidden.
    const QList<ui::DataGrid*> grids = window()->findChildren<ui::DataGrid*>();
    const bool resim = resimHakki();
    const bool muadil = muadilHakki();
    for (ui::DataGrid* g : grids) {
        for (const char* id : {"grdAramaViewResim", "grdSepetViewResim"})
            if (!resim && g->column(QString::fromLatin1(id))) g->hideColumn(QString::fromLatin1(id));
        for (const char* id : {"grdAramaViewmuadil", "grdv_spt_Muadil"})
            if (!muadil && g->column(QString::fromLatin1(id))) g->hideColumn(QString::fromLatin1(id));
    }
    if (m_pmArama)
        for (QAction* a : m_pmArama->actions())
            if (a->objectName() == QLatin1String("itemShowEquivalents")) a->setVisible(muadil);
}

}  // namespace stock
