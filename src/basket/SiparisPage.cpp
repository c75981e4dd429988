#include "basket/SiparisPage.h"

#include "basket/GridPictures.h"
#include "basket/ListGrid.h"
#include "basket/SiparisTakipQueries.h"
#include "basket/TfrmTakipListesi.h"
#include "basket/TfrmTakipListesiEkle.h"
#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/stockinfo/StockCodes.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/TabLayout.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace basket {

namespace {

// The key under which the constructor stores the controller on the page widget and of() looks it
// up.
constexpr const char* kPageProperty = "siparisPage";
constexpr int kTakipAraligi = 3600000;  // an hour

// The unapproved list has four columns. The approved one has nine: four on approval and transfer
// are put before the total, and the reply comes last.
QList<ui::GridColumn> siparisKolonlari(const QString& g, bool onaylanmis) {
    QList<ui::GridColumn> c = {ui::fieldColumn(g, "siparis_no", "Siparis No", 80),
                               ui::fieldColumn(g, "tarih", "Tarih", 140)};
    if (onaylanmis)
        c << ui::fieldColumn(g, "entegre_no", "Entegre No", 130) << ui::fieldColumn(g, "onaylayan", "Onaylayan", 90)
          << ui::fieldColumn(g, "AKTARAN", "Aktaran", 90) << ui::fieldColumn(g, "onay_tarih", "Aktarım Tarihi", 140);
    c << ui::fieldColumn(g, "genel_toplam", "Genel Toplam", 110, kTutarFormati)
      << ui::fieldColumn(g, "siparis_not", "Mesaj", 220);
    if (onaylanmis) c << ui::fieldColumn(g, "siparis_yanit", "Yanıt", 260);
    return c;
}

QList<ui::GridColumn> detayKolonlari(const QString& g, bool onaylanmis) {
    QList<ui::GridColumn> c = {ui::fieldColumn(g, "stok_kodu", "Stok Kodu", 120),
                               ui::fieldColumn(g, "stok_adi", "Stok Adı", 260),
                               ui::fieldColumn(g, "uretici_kodu", "Üretici Kodu", 120),
                               ui::fieldColumn(g, "miktar", "Miktar", 70, kMiktarFormat),
                               ui::fieldColumn(g, "net_fiat", "Net Fiyat", 100, kTutarFormati),
                               ui::fieldColumn(g, "nettutar", "Net Tutar", 110, kTutarFormati),
                               ui::fieldColumn(g, "kdvnettutar", "Kdv Dahil Net Tutar ", 130, kTutarFormati)};
    if (onaylanmis)
        c << ui::fieldColumn(g, "KAYIT_ID", "Kaydeden", 90) << ui::fieldColumn(g, "GONDEREN_ID", "Gönderen", 90);
    return c;
}

// The stock state picture with the hint of its meaning.
void durumKolonu(ui::GridColumn& column) {
    // Picture and hint both work from the cell's own value, so the two stay in agreement.
    column.alignment = Qt::AlignCenter;
    column.icons = marker(core::stockStatusMarker);
    column.hint = [](const ui::GridCell& cell) { return core::stockStatusHint(cell.value, core::kArayinizCaption); };
}

QDateEdit* tarihKutusu(QWidget* parent, const char* name, const QDate& date) {
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

// The page widget is the QObject parent, so the controller is deleted along with it. A tab that is
// not found is skipped and the others are still built.
SiparisPage::SiparisPage(QWidget& page, core::AppContext& context)
    : QObject(&page), m_page(page), m_context(context) {
    setObjectName(QStringLiteral("siparisPage"));
    // Stored as a plain QObject pointer, the type of() asks for before casting back.
    page.setProperty(kPageProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    m_pgcSiparis = page.findChild<QTabWidget*>(QStringLiteral("pgcSiparis"));
    const auto tab = [&page](const char* name) { return page.findChild<QWidget*>(QString::fromLatin1(name)); };
    if (QWidget* t = tab("tabUnapprovedOrders")) buildOrders(*t, false);
    if (QWidget* t = tab("tabApprovedOrders")) buildOrders(*t, true);
    if (QWidget* t = tab("tabFollowUpStocks")) buildTakip(*t);
    if (QWidget* t = tab("tabOrderBalances")) buildBakiye(*t);
    // Connected after the tabs are built, so a change of tab finds its grid in place.
    if (m_pgcSiparis)
        connect(m_pgcSiparis, &QTabWidget::currentChanged, this,
                [this] { core::guarded(this, [this] { sekmeGosterildi(); }); });
    // The page is a plain widget owned elsewhere, so its show events are picked up by a filter
    // instead of an override.
    page.installEventFilter(this);

    m_tmrTakipListesi = new QTimer(this);
    m_tmrTakipListesi->setObjectName(QStringLiteral("tmrTakipListesi"));
    m_tmrTakipListesi->setInterval(kTakipAraligi);
    // Calls the check without core::guarded, because TakipListesiDenetle handles its own
    // exceptions. The timer is only prepared here; takipZamanlayiciBaslat starts it.
    connect(m_tmrTakipListesi, &QTimer::timeout, this, [this] { TakipListesiDenetle(); });
    // Comes last because it can only name widgets that already exist.
    ui::giveAccessibleNames(&page);
}

// Gives nullptr for a page on which no controller was built: the missing property yields a null
// pointer, and the cast passes it on.
SiparisPage* SiparisPage::of(QWidget& page) {
    return qobject_cast<SiparisPage*>(page.property(kPageProperty).value<QObject*>());
}

// Both codes are needed, since the lists are read per customer. The loading methods and the timer
// check ask this first and leave the grids untouched when it is false.
bool SiparisPage::girisYapildi() const {
    return m_context.user && !m_context.user->KullaniciKodu.isEmpty() && !m_context.user->CariKodu.isEmpty();
}

QMenu* SiparisPage::popup(ui::DataGrid* grid, const char* name) {
    auto* menu = new QMenu(grid);
    menu->setObjectName(QString::fromLatin1(name));
    QTableView* view = grid->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is relative to the view's viewport, headers excluded, so it has to be
    // mapped through the viewport. The menu is the receiver, so the connection ends when the menu
    // is deleted.
    connect(view, &QWidget::customContextMenuRequested, menu,
            [menu, view](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });
    return menu;
}

// Runs once for each of the two order tabs, and the flag picks names, columns and member pointers.
// Object names grow from one base: grdOnayliSiparis gives grdOnayliSiparisDetay for the lines and
// grdOnayliSiparisBolme for the splitter.
void SiparisPage::buildOrders(QWidget& tab, bool onaylanmis) {
    const QString g = onaylanmis ? QStringLiteral("grdOnayliSiparis") : QStringLiteral("grdOnaysizSiparis");
    const QString title = onaylanmis ? QStringLiteral("Onaylanmış Siparişler") : QStringLiteral("Onaylanmamış Siparişler");
    auto* orders = listGrid(&tab, qPrintable(g), qPrintable(title), siparisKolonlari(g, onaylanmis));
    auto* lines = listGrid(&tab, qPrintable(g + QStringLiteral("Detay")), "Sipariş Satırları",
                           detayKolonlari(g + QStringLiteral("Detay"), onaylanmis));
    (onaylanmis ? m_grdOnayli : m_grdOnaysiz) = orders;
    (onaylanmis ? m_grdOnayliDetay : m_grdOnaysizDetay) = lines;
    auto* splitter = new QSplitter(Qt::Vertical, &tab);
    splitter->setObjectName(g + QStringLiteral("Bolme"));
    splitter->addWidget(orders);
    splitter->addWidget(lines);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    ui::tabLayout(tab)->addWidget(splitter, 1);
    // Moving through the orders only filters lines already held in memory; no query runs per row.
    connect(orders, &ui::DataGrid::currentRowChanged, this,
            [this, onaylanmis] { core::guarded(this, [this, onaylanmis] { detaylariGoster(onaylanmis); }); });
    QAction* ekle = popup(orders, onaylanmis ? "pmOnayliSiparis" : "pmOnaysizSiparis")
                        ->addAction(QStringLiteral("Sipariş içeriğini sepete ekle"));
    ekle->setObjectName(onaylanmis ? QStringLiteral("itemOnayliSepeteEkle") : QStringLiteral("itemOnaysizSepeteEkle"));
    connect(ekle, &QAction::triggered, this,
            [this, onaylanmis] { core::guarded(this, [this, onaylanmis] { siparisiSepeteEkle(onaylanmis); }); });
}

void SiparisPage::buildTakip(QWidget& tab) {
    const QString g = QStringLiteral("grdTakipListesi");
    QList<ui::GridColumn> c = {ui::fieldColumn(g, "STOK_KODU", "Stok Kodu", 130),
                               ui::fieldColumn(g, "STOK_ADI", "Stok Adı", 300),
                               ui::fieldColumn(g, "MARKA", "Marka", 110),
                               ui::fieldColumn(g, "URETICI_KODU", "Üretici Kodu", 130),
                               ui::fieldColumn(g, "MIKTAR", "Miktar", 70, kMiktarFormat),
                               ui::fieldColumn(g, "STOK_DURUM", "Stok Durumu", 96)};
    // Index 5 is STOK_DURUM. The column is addressed by position, so inserting one before it means
    // changing this index too.
    durumKolonu(c[5]);
    m_grdTakipListesi = listGrid(&tab, "grdTakipListesi", "Takip Edilecek Stok Listesi", c);
    ui::tabLayout(tab)->addWidget(m_grdTakipListesi, 1);
    connect(m_grdTakipListesi, &ui::DataGrid::rowActivated, this,
            [this](int row) { core::guarded(this, [this, row] { takipSatiriAc(row); }); });
    QAction* sil = popup(m_grdTakipListesi, "pmTakipListesi")->addAction(QStringLiteral("Satır Sil"));
    sil->setObjectName(QStringLiteral("itemTakipSatirSil"));
    connect(sil, &QAction::triggered, this, [this] { core::guarded(this, [this] { takipSatiriSil(); }); });
}

void SiparisPage::buildBakiye(QWidget& tab) {
    const auto [ilk, son] = bakiyeTarihAraligi(QDate::currentDate());
    m_dtpBaslangic = tarihKutusu(&tab, "dtpBaslangicTarihi", ilk);
    m_dtpBitis = tarihKutusu(&tab, "dtpBitisTarihi", son);
    auto* getir = button(&tab, "btnBakiyeGetir", "Getir");
    auto* islemler = button(&tab, "btnSiparisIslemleri", "Sipariş İşlemleri");
    auto* top = new QHBoxLayout;
    auto* baslangic = new QLabel(QStringLiteral("Başlangıç Tarihi"), &tab);
    baslangic->setBuddy(m_dtpBaslangic);
    auto* bitis = new QLabel(QStringLiteral("Bitiş Tarihi"), &tab);
    bitis->setBuddy(m_dtpBitis);
    top->addWidget(baslangic);
    top->addWidget(m_dtpBaslangic);
    top->addSpacing(12);
    top->addWidget(bitis);
    top->addWidget(m_dtpBitis);
    top->addWidget(getir);
    top->addStretch(1);
    top->addWidget(islemler);

    const QString g = QStringLiteral("grdSiparisBakiye");
    QList<ui::GridColumn> c = {ui::fieldColumn(g, "FISNO", "Sipariş No", 124),
                               ui::fieldColumn(g, "sthar_tarih", "Tarihi", 76),
                               ui::fieldColumn(g, "stok_kodu", "Stok Kodu", 92),
                               ui::fieldColumn(g, "stok_adi", "Stok Adı", 100),
                               ui::fieldColumn(g, "URETICI_KODU", "Üretici Kodu", 80),
                               ui::fieldColumn(g, "MARKA", "Marka", 64),
                               ui::fieldColumn(g, "muadil", "Muadil", 56),
                               ui::fieldColumn(g, "STOK_DURUM", "Stok Durumu", 96),
                               ui::fieldColumn(g, "STOK_BAKIYE", "Bakiye", 52, kMiktarFormat),
                               ui::fieldColumn(g, "STHAR_GCMIK", "Sipariş Miktarı", 100, kMiktarFormat),
                               ui::fieldColumn(g, "TESLIMMIK", "Gönderilen Miktar", 124, kMiktarFormat),
                               ui::fieldColumn(g, "KALANMIK", "Kalan Miktar", 88, kMiktarFormat)};
    c[6].alignment = Qt::AlignCenter;
    c[6].icons = marker([this](const QVariant& v) {
        return core::muadilMarker(v, m_context.properties && m_context.properties->MuadilVarYok);
    });
    c[6].hint = [](const ui::GridCell& cell) { return core::muadilHint(cell.value, true); };
    durumKolonu(c[7]);
    // Named as the column flags name it, so that kl_bakiye hides it with the other balances.
    c[8].id = QStringLiteral("grdv_sb_StokBakiye");
    m_grdSiparisBakiye = listGrid(&tab, "grdSiparisBakiye", "Sipariş Bakiyeleri", c);
    auto* layout = ui::tabLayout(tab);
    layout->addLayout(top);
    layout->addWidget(m_grdSiparisBakiye, 1);

    connect(getir, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { bakiyeleriYukle(); }); });
    // The equivalents column opens the equivalent-order dialog, whatever MuadilUygulama says.
    connect(m_grdSiparisBakiye->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_grdSiparisBakiye->columns().value(index.column()).id != QLatin1String("grdSiparisBakiyemuadil")) return;
        core::guarded(this, [this, index] {
            if (m_grdSiparisBakiye->value(index.row(), QStringLiteral("muadil")).toInt() <= 0 || !m_context.shell)
                return;
            m_context.shell->MuadilSiparis(
                m_grdSiparisBakiye->value(index.row(), QStringLiteral("muadil_kod")).toString(),
                core::muadilSiparisKolonlari(*m_context.shell));
        });
    });
    // The decision dialog comes with order administration; without it the button waits.
    islemler->setEnabled(m_context.shell && m_context.shell->hasSiparisBakiyeIslem());
    connect(islemler, &QPushButton::clicked, this,
            [this] { core::guarded(this, [this] { btnSiparisIslemleriClick(); }); });
    QMenu* menu = popup(m_grdSiparisBakiye, "pmSiparisBakiye");
    QAction* sepet = menu->addAction(QStringLiteral("Sepet'e ekle (Sipariş İptal Kaydı da oluşturur)"));
    sepet->setObjectName(QStringLiteral("itemBakiyeSepeteEkle"));
    connect(sepet, &QAction::triggered, this, [this] { core::guarded(this, [this] { bakiyeyiSepeteEkle(); }); });
    QAction* takip = menu->addAction(QStringLiteral("Takip Listesine Ekle"));
    takip->setObjectName(QStringLiteral("itemBakiyeTakipEkle"));
    connect(takip, &QAction::triggered, this, [this] {
        core::guarded(this, [this] {
            if (m_grdSiparisBakiye->rowCount() == 0) return;
            TakipListesineEkle(m_grdSiparisBakiye->currentValue(QStringLiteral("stok_kodu")).toString(),
                               m_grdSiparisBakiye->currentValue(QStringLiteral("stok_adi")).toString());
        });
    });
}

bool SiparisPage::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; skipping them avoids a reload each time. The event is only observed and still
    // reaches the page.
    if (watched == &m_page && event->type() == QEvent::Show && !event->spontaneous())
        core::guarded(this, [this] { sekmeGosterildi(); });
    return QObject::eventFilter(watched, event);
}

void SiparisPage::sekmeGosterildi() {
    // The current tab can change while the page is hidden. Nothing is loaded then, because the
    // show event brings control back here for the tab that is current by that time.
    if (!m_pgcSiparis || !m_page.isVisible()) return;
    const QString name = m_pgcSiparis->currentWidget() ? m_pgcSiparis->currentWidget()->objectName() : QString();
    // The names are those the constructor searched for; a tab with any other name loads nothing.
    if (name == QLatin1String("tabUnapprovedOrders"))
        siparisleriYukle(false);
    else if (name == QLatin1String("tabApprovedOrders"))
        siparisleriYukle(true);
    else if (name == QLatin1String("tabFollowUpStocks"))
        takipListesiYukle();
    else if (name == QLatin1String("tabOrderBalances"))
        bakiyeleriYukle();
}

// Reads the customer's orders and the lines of all of them in two queries, and skips the second
// when there are no orders. The flag also indexes m_detaylar: 0 holds the unapproved lines, 1 the
// approved ones.
void SiparisPage::siparisleriYukle(bool onaylanmis) {
    if (!girisYapildi()) return;
    db::Connection& connection = m_context.data->dbSirket();
    const QString cari = m_context.user->CariKodu;
    const db::DataSet orders = siparisler(connection, cari, onaylanmis);
    m_detaylar[onaylanmis] = orders.isEmpty() ? db::DataSet() : siparisDetaylari(connection, cari, onaylanmis);
    // The lines are stored before the grid gets its orders, because a row change raised while it
    // is filled leads to detaylariGoster, which reads them. The explicit call afterwards covers
    // the case where no row change is reported.
    siparisGrid(onaylanmis)->setDataSet(orders);
    detaylariGoster(onaylanmis);
}

void SiparisPage::detaylariGoster(bool onaylanmis) {
    ui::DataGrid* orders = siparisGrid(onaylanmis);
    const QVariant no = orders->rowCount() > 0 ? orders->currentValue(QStringLiteral("siparis_no")) : QVariant();
    // Without a current order the lower grid gets an empty set that carries the columns of the
    // held lines, so lines of an earlier order do not stay on screen.
    detayGrid(onaylanmis)->setDataSet(no.isNull() ? db::DataSet(m_detaylar[onaylanmis].columns())
                                                  : siparisinSatirlari(m_detaylar[onaylanmis], no.toLongLong()));
}

void SiparisPage::siparisiSepeteEkle(bool onaylanmis) {
    if (!OnaySor(QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?"))) return;
    ui::DataGrid* orders = siparisGrid(onaylanmis);
    if (orders->rowCount() == 0) return;
    const int kalemler = detayGrid(onaylanmis)->rowCount();
    const int eklenen =
        basket::siparisiSepeteEkle(m_context.data->dbSirket(), *m_context.user,
                                   int(orders->currentValue(QStringLiteral("siparis_no")).toLongLong()));
    if (eklenen > 0 && eklenen >= kalemler) {
        UyariGoster(QStringLiteral("Siparişin tüm kalemleri sepete eklendi"), core::MessageKind::Success);
        return;
    }
    const QString neden = QStringLiteral("; pasif ürünler ve miktarı olmayan kalemler eklenmez.");
    UyariGoster(
        eklenen > 0
            ? QStringLiteral("Siparişin %1 kaleminden %2 kalem sepete eklendi").arg(kalemler).arg(eklenen) + neden
            : QStringLiteral("Siparişin hiçbir kalemi sepete eklenmedi") + neden,
        core::MessageKind::Attention);
}

void SiparisPage::takipListesiYukle() {
    if (!girisYapildi()) return;
    m_grdTakipListesi->setDataSet(takipListesi(m_context.data->dbSirket(), m_context.user->CariKodu));
}

void SiparisPage::takipSatiriAc(int row) {
    // Checked against the present row count, so a row number that no longer fits the grid is
    // ignored.
    if (row < 0 || row >= m_grdTakipListesi->rowCount() || !m_context.shell) return;
    m_context.shell->SiparisEkle(m_grdTakipListesi->value(row, QStringLiteral("STOK_KODU")).toString(),
                                 QStringLiteral("liste"));
}

void SiparisPage::takipSatiriSil() {
    if (m_grdTakipListesi->rowCount() == 0) return;
    if (!OnaySor(QStringLiteral("Satır silinecek eminmisiniz..."))) return;
    // INCKEYNO is not among the grid's columns but is read from its data by name, so the query
    // behind takipListesi has to keep delivering it.
    takiptenSil(m_context.data->dbSirket(),
                int(m_grdTakipListesi->currentValue(QStringLiteral("INCKEYNO")).toLongLong()));
    takipListesiYukle();
}

void SiparisPage::TakipListesineEkle(const QString& stokKodu, const QString& stokAdi) {
    TfrmTakipListesiEkle dialog(m_context, stokKodu, stokAdi, m_context.shell ? m_context.shell->mainWindow() : nullptr);
    core::showModal(dialog);
    // Reloads only when something was added and the list is on screen. A hidden list needs no
    // reload now, since showing its tab loads it anyway.
    if (dialog.eklendi() && m_grdTakipListesi->isVisible()) takipListesiYukle();
}

void SiparisPage::bakiyeleriYukle() {
    if (!girisYapildi()) return;
    m_grdSiparisBakiye->setDataSet(siparisBakiyeleri(m_context.data->dbSirket(), m_context.user->CariKodu,
                                                     m_dtpBaslangic->date(), m_dtpBitis->date()));
}

void SiparisPage::bakiyeyiSepeteEkle() {
    if (!OnaySor(QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz"))) return;
    if (m_grdSiparisBakiye->rowCount() == 0) return;
    // The amount carried over is the remaining one, not the ordered one: a row showing 10 ordered
    // and 6 remaining goes to the basket with 6. The row is copied before the transfer, so the
    // message after it still names the right balance.
    const BakiyeSatiri satir{m_grdSiparisBakiye->currentValue(QStringLiteral("FISNO")).toString(),
                             m_grdSiparisBakiye->currentValue(QStringLiteral("stok_kodu")).toString(),
                             m_grdSiparisBakiye->currentValue(QStringLiteral("KALANMIK")).toDouble()};
    bakiyeyiSepeteAktar(m_context.data->dbSirket(), *m_context.user, satir, QDate::currentDate());
    UyariGoster(bakiyeEklendiMesaji(satir), core::MessageKind::Success);
    // The cancelled balance leaves the list, so it cannot be moved twice.
    bakiyeleriYukle();
}

void SiparisPage::btnSiparisIslemleriClick() {
    if (m_grdSiparisBakiye->rowCount() == 0 || !m_context.shell) return;
    // Hands over the whole loaded list, not just the current row.
    m_context.shell->SiparisBakiyeIslem(m_grdSiparisBakiye->dataSet());
}

void SiparisPage::TakipListesiDenetle() {
    // Stopped first, because the dialog runs its own event loop and another tick could open a
    // second one on top. The hour starts anew when the check is done: a tick at 10:00 with the
    // dialog closed at 10:20 gives the next at 11:20. When nobody is logged in, or an exception is
    // thrown, the timer stays stopped until takipZamanlayiciBaslat is called again.
    m_tmrTakipListesi->stop();
    if (!girisYapildi()) return;
    try {
        TfrmTakipListesi dialog(m_context, m_context.shell ? m_context.shell->mainWindow() : nullptr);
        // The dialog is shown only when yukle returns true; otherwise the check passes unnoticed
        // and the timer just starts again.
        if (dialog.yukle()) {
            core::showModal(dialog);
            if (m_grdTakipListesi->isVisible()) takipListesiYukle();
        }
        m_tmrTakipListesi->start();
    } catch (const std::exception&) {
        // The check is a courtesy: a failure says nothing and waits for the next manual check.
    }
}

// Also restarts a running timer, so the next check is a full hour after the latest call. The first
// check comes with the first tick, not at once.
void SiparisPage::takipZamanlayiciBaslat() { m_tmrTakipListesi->start(); }

// Loads the balances without waiting for the tab to be shown and brings the page forward only if
// there are rows, so a customer without open balances stays on the present page. The tab is
// selected before the page is shown, so that the load triggered by showing it is for the balances
// and not for another tab.
void SiparisPage::baslangicBakiyeleri() {
    bakiyeleriYukle();
    if (m_grdSiparisBakiye->rowCount() == 0 || !m_context.shell) return;
    if (QWidget* tab = m_page.findChild<QWidget*>(QStringLiteral("tabOrderBalances")))
        if (m_pgcSiparis) m_pgcSiparis->setCurrentWidget(tab);
    m_context.shell->showPage(QStringLiteral("tabSiparis"));
}

}  // namespace basket
