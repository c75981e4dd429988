#include "basket/SepetPage.h"

#include "basket/GridPictures.h"
#include "basket/SepetKolonlari.h"
#include "basket/TfrmSepetCariDegistirme.h"
#include "basket/TfrmSiparisEkle.h"
#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/stockinfo/StockCodes.h"
#include "core/stockinfo/StockHints.h"
#include "core/util/ExcelExport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MarkerIcons.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/NumberBox.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace basket {

namespace {

// These ids must match sepetKolonlari letter for letter, because clicks and activations are told
// apart by comparing them.
const QString kOnay = QStringLiteral("grdv_spt_onay");
const QString kResim = QStringLiteral("grdSepetViewResim");
const QString kMuadil = QStringLiteral("grdv_spt_Muadil");

// What the picture cells read as on the accessibility bus.
QString pictureText(const ui::GridCell& cell) {
    return core::isSetFlag(cell.value) ? QStringLiteral("Resim") : QString();
}
QString statusText(const ui::GridCell& cell) { return core::stockStatusHint(cell.value, core::kArayinizCaption); }

// Zero and negative balances share the red style; only a balance above zero turns green.
ui::CellStyle bakiyeRengi(const QVariant& balance) {
    if (core::isAboveZero(balance)) return {QColor(121, 255, 121), Qt::black};
    return {QColor(255, 91, 91), Qt::white};
}

// Display only: the box is read-only and takes no focus, so Tab passes it by. The wide range on
// both sides leaves room for negative amounts.
ui::NumberBox* tutarKutusu(QWidget* parent, const char* name) {
    auto* box = new ui::NumberBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDisplayFormat(kTutarFormat);
    box->setRange(-1e12, 1e12);
    box->setDecimals(2);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumWidth(130);
    return box;
}

// The group box must already have a layout, since the button is added to it directly. The id is
// what checkedId returns later, so callers choose it to carry a meaning.
QRadioButton* radioItem(QGroupBox* group, QButtonGroup* items, const QString& name, const QString& caption, int id) {
    auto* item = new QRadioButton(caption, group);
    item->setObjectName(name);
    items->addButton(item, id);
    group->layout()->addWidget(item);
    return item;
}

}  // namespace

// The order of construction matters: the tool buttons take the actions as their defaults, the menu
// attaches its shortcuts to the grid's view, and the final calls fill boxes and button groups that
// the two bars create.
SepetPage::SepetPage(core::AppContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("sepetPage"));

    m_actSepetOpen = new QAction(QStringLiteral("Sepeti Yenile"), this);
    m_actSepetOpen->setObjectName(QStringLiteral("actSepetOpen"));
    m_actSepetOpen->setShortcut(QKeySequence(Qt::Key_F5));
    // F5 works while the focus is anywhere inside the page. For that the action must also be added
    // to the page itself, since no button carries it.
    m_actSepetOpen->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_actSepetOpen);
    // Needs no guard of its own for standard exceptions, because actSepetOpenExecute catches them
    // and shows the message.
    connect(m_actSepetOpen, &QAction::triggered, this, [this] { actSepetOpenExecute(); });
    m_actSepetSil = new QAction(QStringLiteral("Tüm Sepeti Sil"), this);
    m_actSepetSil->setObjectName(QStringLiteral("actSepetSil"));
    connect(m_actSepetSil, &QAction::triggered, this,
            [this] { core::guarded(this, [this] { actSepetSilExecute(); }); });
    m_actHemenSiparis = new QAction(QStringLiteral("Sipariş Gönder"), this);
    m_actHemenSiparis->setObjectName(QStringLiteral("actHemenSiparis"));
    connect(m_actHemenSiparis, &QAction::triggered, this,
            [this] { core::guarded(this, [this] { actHemenSiparisExecute(m_context, *this); }); });

    m_grdSepetView = new ui::DataGrid(this);
    m_grdSepetView->setObjectName(QStringLiteral("grdSepetView"));
    m_grdSepetView->setColumns(sepetKolonlari());
    m_grdSepetView->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdSepetView->view()->setAccessibleName(QStringLiteral("Sepet"));
    // The filter sits on the table view, which holds the keyboard focus, and not on the
    // surrounding grid widget.
    m_grdSepetView->view()->installEventFilter(this);
    installLook();
    connect(m_grdSepetView, &ui::DataGrid::rowActivated, this, [this](int row) { rowActivated(row); });
    // A click marks or unmarks only in the approval column; elsewhere it just selects the row.
    connect(m_grdSepetView->view(), &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && m_grdSepetView->columns().at(index.column()).id == kOnay) onayDegistir(index.row());
    });

    m_pnlCari = new QWidget(this);
    m_pnlCari->setObjectName(QStringLiteral("pnlCari"));
    m_pnlCari->hide();

    m_lineSummary = new QLabel(this);
    m_lineSummary->setObjectName(QStringLiteral("lineSummary"));
    m_lineSummary->setContentsMargins(6, 2, 6, 2);

    auto* gridColumn = new QVBoxLayout;
    gridColumn->setSpacing(2);
    gridColumn->addWidget(m_grdSepetView, 1);
    gridColumn->addWidget(m_lineSummary);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(6);
    middle->addWidget(m_pnlCari);
    middle->addLayout(gridColumn, 1);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->setSpacing(6);
    root->addWidget(buildTopBar());
    root->addLayout(middle, 1);
    root->addWidget(buildBottomBar());
    buildMenu();
    // Starts the boxes and the summary at their empty values, before any basket has been loaded.
    showTotals({});
    showLineSummary();
    applyColumnSettings();
}

QWidget* SepetPage::buildTopBar() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    m_rdoSepet = new QGroupBox(bar);
    m_rdoSepet->setObjectName(QStringLiteral("rdoSepet"));
    m_rdoSepet->setFlat(true);
    // The layout installs itself on the group box, and radioItem relies on finding it there.
    new QHBoxLayout(m_rdoSepet);
    m_rdoSepet->layout()->setContentsMargins(0, 0, 0, 0);
    m_sepetKapsami = new QButtonGroup(m_rdoSepet);
    // Id 0 is the user's own basket and id 1 the whole one; tumSepet and SepetSatirSayisi depend
    // on these numbers.
    radioItem(m_rdoSepet, m_sepetKapsami, QStringLiteral("userBasketItem"), QStringLiteral("Kullanıcı Sepeti"), 0);
    radioItem(m_rdoSepet, m_sepetKapsami, QStringLiteral("wholeBasketItem"), QStringLiteral("Tüm Sepet"), 1)
        ->setChecked(true);
    // idClicked comes from a click and not from setChecked, so the initial selection above and the
    // switch in SepetSatirSayisi do not start a load of their own.
    connect(m_sepetKapsami, &QButtonGroup::idClicked, this, [this] { actSepetOpenExecute(); });

    m_chkSepetOnay = new QCheckBox(QStringLiteral("Tümünü Seç"), bar);
    m_chkSepetOnay->setObjectName(QStringLiteral("chkSepetOnay"));
    m_chkSepetOnay->setChecked(true);
    // Uses clicked rather than toggled, so that chkSepetOnayClick can put the box back with
    // setChecked without being called again.
    connect(m_chkSepetOnay, &QCheckBox::clicked, this,
            [this] { core::guarded(this, [this] { chkSepetOnayClick(); }); });

    auto* sil = new QToolButton(bar);
    sil->setObjectName(QStringLiteral("btnSepetSil"));
    sil->setDefaultAction(m_actSepetSil);
    sil->setToolButtonStyle(Qt::ToolButtonTextOnly);

    layout->addWidget(m_rdoSepet);
    layout->addWidget(m_chkSepetOnay);
    layout->addStretch(1);
    layout->addWidget(sil);
    return bar;
}

QWidget* SepetPage::buildBottomBar() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    m_edtNot = new QLineEdit(bar);
    m_edtNot->setObjectName(QStringLiteral("edtNot"));
    m_edtNot->setMaxLength(280);
    auto* notLabel = new QLabel(QStringLiteral("Sipariş Notu"), bar);
    notLabel->setBuddy(m_edtNot);
    m_rdoSevkiyatYeri = new QGroupBox(QStringLiteral("Sevkiyat Yeri"), bar);
    m_rdoSevkiyatYeri->setObjectName(QStringLiteral("rdoSevkiyatYeri"));
    new QHBoxLayout(m_rdoSevkiyatYeri);
    m_sevkiyatSecimi = new QButtonGroup(m_rdoSevkiyatYeri);
    // Stays hidden until fillSevkiyatYeri finds several branches to choose from.
    m_rdoSevkiyatYeri->hide();
    left->addWidget(notLabel);
    left->addWidget(m_edtNot);
    left->addWidget(m_rdoSevkiyatYeri);
    left->addStretch(1);

    auto* totals = new QGroupBox(QStringLiteral("Alt Toplamlar"), bar);
    totals->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto* form = new QFormLayout(totals);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(3);
    // Builds one line of the totals form and returns its box. The captions hold Turkish letters
    // and are therefore read as UTF-8.
    auto row = [totals, form](const char* name, const char* caption) {
        ui::NumberBox* box = tutarKutusu(totals, name);
        auto* label = new QLabel(QString::fromUtf8(caption), totals);
        label->setBuddy(box);
        form->addRow(label, box);
        return box;
    };
    m_numBrutTutar = row("numBrutTutar", "Brüt Tutar");
    m_numIskonto = row("numIskonto", "İskonto");
    m_numAraToplam = row("numAraToplam", "Ara Toplam");
    m_numKDV = row("numKDV", "KDV");
    m_numGenelToplam = row("numGenelToplam", "Genel Toplam");
    QFont bold = m_numGenelToplam->font();
    bold.setBold(true);
    m_numGenelToplam->setFont(bold);
    // Gets no row in the form and stays hidden; it only holds the line-discount total that
    // showTotals writes.
    m_numSatirIskTutar = tutarKutusu(totals, "numSatirIskTutar");
    m_numSatirIskTutar->hide();

    auto* gonder = new QToolButton(bar);
    gonder->setObjectName(QStringLiteral("btnHemenSiparis"));
    gonder->setDefaultAction(m_actHemenSiparis);
    gonder->setToolButtonStyle(Qt::ToolButtonTextOnly);
    gonder->setMinimumSize(150, 40);
    QFont big = gonder->font();
    big.setBold(true);
    gonder->setFont(big);
    auto* right = new QVBoxLayout;
    right->addStretch(1);
    right->addWidget(gonder);

    layout->addLayout(left, 1);
    layout->addWidget(totals);
    layout->addLayout(right);
    return bar;
}

void SepetPage::buildMenu() {
    m_basketMenu = new QMenu(this);
    m_basketMenu->setObjectName(QStringLiteral("basketMenu"));
    // One action serves both the menu and the keyboard. The widget context together with adding it
    // to the view limits the shortcut to the focused grid, so Delete and Ctrl+C keep their usual
    // meaning in the note field. An empty key leaves the entry without a shortcut, and the work
    // runs inside core::guarded.
    auto item = [this](const char* name, const char* text, const QKeySequence& key, std::function<void()> work) {
        QAction* a = m_basketMenu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetShortcut);
        m_grdSepetView->view()->addAction(a);
        connect(a, &QAction::triggered, this, [this, work = std::move(work)] { core::guarded(this, work); });
        return a;
    };
    item("itemDeleteLine", "Satır Sil", QKeySequence(Qt::Key_Delete), [this] { satirSil(); });
    item("itemChangeQuantity", "Miktar Değiştir", {}, [this] { miktarDegistir(); });
    m_excelItem = item("itemExportExcel", "Excel'e Aktar", {}, [this] { SaveToExcel(*m_grdSepetView); });
    item("itemCopyStockCode", "Stok Kodu Kopyala", QKeySequence(Qt::CTRL | Qt::Key_C), [this] {
        const QModelIndex current = m_grdSepetView->view()->currentIndex();
        if (current.isValid())
            QApplication::clipboard()->setText(
                m_grdSepetView->model()->value(current.row(), current.column()).toString());
    });
    m_moveItem = item("itemMoveToCustomer", "Seçili Ürünleri Farklı Cariye aktar", {}, [this] { cariDegistir(); });

    QTableView* view = m_grdSepetView->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Visibility is decided each time the menu opens, because the user in the context may have
    // changed since the page was built. Without a user both entries stay hidden.
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
        m_excelItem->setVisible(m_context.user && m_context.user->KullaniciTipi == 2);
        m_moveItem->setVisible(m_context.user && m_context.user->isPlasiyer());
        m_basketMenu->popup(view->viewport()->mapToGlobal(at));
    });
}

void SepetPage::installLook() {
    ui::DataGrid& grid = *m_grdSepetView;
    core::AppContext* c = &m_context;
    grid.setCellIcons(kOnay,
                      [](const QVariant& value, const QSize& room) { return checkPicture(value.toInt() != 0, room); });
    grid.setCheckMark(kOnay);
    grid.setCellIcons(
        kResim, marker([](const QVariant& v) { return core::isSetFlag(v) ? ui::Marker::Camera : ui::Marker::None; }));
    grid.setCellAccessibleText(kResim, pictureText);
    grid.setCellIcons(kMuadil, marker([c](const QVariant& v) {
                          return core::muadilMarker(v, c->properties && c->properties->MuadilVarYok);
                      }));
    grid.setCellHint(kMuadil, [](const ui::GridCell& cell) { return core::muadilHint(cell.value, true); });
    for (const char* durum :
         {"grdv_Spt_stokdurum", "grdv_Spt_stokdurum1", "grdv_Spt_stokdurum2", "grdv_Spt_stokdurum3"}) {
        grid.setCellIcons(QString::fromLatin1(durum), marker(core::stockStatusMarker));
        grid.setCellAccessibleText(QString::fromLatin1(durum), statusText);
    }
    // Customers read what the state means; representatives the stock's open orders.
    grid.setCellHint(QStringLiteral("grdv_Spt_stokdurum"), [c](const ui::GridCell& cell) {
        if (!c->user || !c->user->isPlasiyer()) return core::stockStatusHint(cell.value, core::kArayinizCaption);
        return core::plasiyerDurumHint(c->data->dbSirket(), cell.field(QStringLiteral("stok_kodu")).toString());
    });
    grid.setCellIcons(QStringLiteral("grdSepetViewFabrikaStok"), marker([](const QVariant& v) {
                          return core::isSetFlag(v) ? ui::Marker::SupplierStock : ui::Marker::None;
                      }));
    grid.setCellHint(QStringLiteral("grdSepetViewFabrikaStok"), [c](const ui::GridCell& cell) {
        if (!core::isSetFlag(cell.value)) return QString();
        return core::tedarikciStokAciklama(c->data->dbSirket(), cell.field(QStringLiteral("stok_kodu")).toString(),
                                           c->user && c->user->isPlasiyer());
    });
    for (const char* bakiye : {"Grdv_Spt_Bakiye", "Grdv_Spt_Bakiye1", "Grdv_Spt_Bakiye2", "Grdv_Spt_Bakiye3"})
        grid.setCellStyle(QString::fromLatin1(bakiye),
                          [](const ui::GridCell& cell) { return bakiyeRengi(cell.value); });
    grid.setRowStyle([c](const ui::GridCell& cell) {
        if (!c->properties || !core::isAboveZero(cell.fieldIfAny(QStringLiteral("KAMPANYA")))) return ui::CellStyle{};
        return ui::CellStyle{c->properties->FP_GridKmpColor, QColor()};
    });
}

// Runs at construction and again on each visit, so it must cope with a context that is still
// incomplete: without settings or a user the captions are left alone, and without a shell a
// default SearchColumn answers for each flag.
void SepetPage::applyColumnSettings() {
    if (m_context.properties && m_context.user)
        m_grdSepetView->apply(sepetBaslikIslemleri(*m_context.properties, *m_context.user));
    core::Shell* shell = m_context.shell;
    m_grdSepetView->apply(sepetBayrakIslemleri(
        [shell](const QString& id) { return shell ? shell->searchColumn(id) : core::SearchColumn{}; }));
    fillSevkiyatYeri();
}

void SepetPage::fillSevkiyatYeri() {
    const core::TProperties* settings = m_context.properties;
    if (!settings) return;
    m_rdoSevkiyatYeri->setVisible(settings->IsCokluSube && !settings->Subeler.isEmpty());
    // Filled once for the branches the settings hold: the user's choice stays while the
    // list does.
    auto sameBranch = [](const core::SubeSecenek& a, const core::SubeSecenek& b) {
        return a.caption == b.caption && a.value == b.value && a.depoKodu == b.depoKodu;
    };
    if (m_subeler.size() == settings->Subeler.size() &&
        std::equal(m_subeler.cbegin(), m_subeler.cend(), settings->Subeler.cbegin(), sameBranch))
        return;
    for (QAbstractButton* b : m_sevkiyatSecimi->buttons()) delete b;
    m_subeler = settings->Subeler;
    for (int i = 0; i < settings->Subeler.size(); ++i) {
        const core::SubeSecenek& sube = settings->Subeler.at(i);
        QRadioButton* item =
            radioItem(m_rdoSevkiyatYeri, m_sevkiyatSecimi, QStringLiteral("branchItem%1").arg(i), sube.caption, i);
        item->setChecked(i == 0);
    }
}

// A connection alone is not enough: the basket functions also need a user, and here one with a
// customer code.
bool SepetPage::loggedIn() const {
    return m_context.data && m_context.user && m_context.data->isConnected() && !m_context.user->CariKodu.isEmpty();
}

// The focus moves to the grid only if it is not already inside the page, so a field the user is
// working in keeps it.
void SepetPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // tabSepetShow; a window coming back from the task bar is no new visit of the tab.
    if (event->spontaneous() || !loggedIn()) return;
    // Comes before the load, so the rows appear under the captions and visibility that apply to
    // the present user.
    applyColumnSettings();
    actSepetOpenExecute();
    // Keyboard first: Space marks, Delete removes, Enter changes the quantity.
    if (QWidget* f = QApplication::focusWidget(); !f || !isAncestorOf(f)) m_grdSepetView->view()->setFocus();
}

void SepetPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) onayKaydet();
}

// Returning true consumes the key, which keeps the table from handling it as well. When the menu's
// Delete shortcut does fire, Qt delivers no key press for it, so the line is not deleted twice.
// Other keys go on to the table.
bool SepetPage::eventFilter(QObject* watched, QEvent* event) {
    // Space marks the line, Delete removes it, also where the menu's shortcut does not reach
    // (a window that is not the active one).
    if (watched == m_grdSepetView->view() && event->type() == QEvent::KeyPress && m_grdSepetView->currentRow() >= 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space) {
            core::guarded(this, [this] { onayDegistir(m_grdSepetView->currentRow()); });
            return true;
        }
        if (key == Qt::Key_Delete) {
            core::guarded(this, [this] { satirSil(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool SepetPage::actSepetOpenExecute() {
    const QModelIndex at = m_grdSepetView->view()->currentIndex();
    try {
        const AcikSepet sepet = basket::sepetiAc(m_context.data->dbSirket(), *m_context.user, tumSepet());
        m_grdSepetView->setDataSet(sepet.satirlar);
        m_open = true;
        if (sepet.satirlar.isEmpty()) {
            // The hidden line-discount total keeps what it had.
            m_toplamlar = {0, m_toplamlar.satirIsk, 0, 0};
        } else {
            if (at.isValid() && at.row() < m_grdSepetView->rowCount())
                m_grdSepetView->view()->setCurrentIndex(m_grdSepetView->model()->index(at.row(), at.column()));
            m_toplamlar = sepet.toplamlar;
        }
    } catch (const std::exception& e) {
        // The lines shown are no longer what the server holds: none stays to be deleted,
        // changed or ordered by a stale key or total.
        m_grdSepetView->setDataSet(db::DataSet(m_grdSepetView->dataSet().columns()));
        m_open = false;
        m_toplamlar = {0, m_toplamlar.satirIsk, 0, 0};
        showTotals(m_toplamlar);
        showLineSummary();
        UyariGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), core::MessageKind::Attention);
        return false;
    }
    showTotals(m_toplamlar);
    showLineSummary();
    return true;
}

// Switches the page to the whole basket, and it stays there. A failed load gives 0, just like an
// empty basket, so callers cannot tell the two apart from the result.
int SepetPage::SepetSatirSayisi() {
    m_sepetKapsami->button(1)->setChecked(true);
    return actSepetOpenExecute() ? m_grdSepetView->rowCount() : 0;
}

// Subtotal and grand total are computed by the totals object. genelToplam() later reads the grand
// total back from its box, so new totals must pass through here to reach it.
void SepetPage::showTotals(const SepetToplamlari& t) {
    m_numBrutTutar->setValue(t.brutTutar);
    m_numIskonto->setValue(t.toplamIsk);
    m_numAraToplam->setValue(t.araToplam());
    m_numKDV->setValue(t.kdv);
    m_numGenelToplam->setValue(t.genelToplam());
    m_numSatirIskTutar->setValue(t.satirIsk);
}

// Counts all loaded lines, marked or not: three lines with quantities 2, 5 and 1 give 3 lines and
// a total of 8. The column check covers the time before the first load, when the data set has no
// columns.
void SepetPage::showLineSummary() {
    // The grid has no footer: the line count and the quantity total stand under it.
    const db::DataSet& rows = m_grdSepetView->dataSet();
    double miktar = 0;
    if (rows.hasColumn(QStringLiteral("miktar")))
        for (int r = 0; r < rows.rowCount(); ++r) miktar += rows.real(r, QStringLiteral("miktar"));
    m_lineSummary->setText(QStringLiteral("Satır: %1     T.Miktar: %2")
                               .arg(rows.rowCount())
                               .arg(ui::DisplayFormat::formatFloat(QStringLiteral("#,##0."), miktar)));
}

// The condition for anything that changes the basket: without a loaded line there is nothing to
// mark, delete or move.
bool SepetPage::sepetAcikVeDolu() const { return m_open && m_grdSepetView->rowCount() > 0; }

// Empty when no cell is current, which matches none of the column ids it is compared with.
QString SepetPage::currentColumnId() const {
    const QModelIndex at = m_grdSepetView->view()->currentIndex();
    return at.isValid() ? m_grdSepetView->columns().at(at.column()).id : QString();
}

int SepetPage::currentKey() const { return int(m_grdSepetView->currentValue(QStringLiteral("INCKEYNO")).toLongLong()); }

// Reads the mark from the grid and writes the opposite: sp_onay 1 is written as false, and 0 or an
// empty value as true. The reload then brings the new mark and the totals back from the database.
void SepetPage::onayDegistir(int row) {
    if (!sepetAcikVeDolu() || row < 0 || row >= m_grdSepetView->rowCount()) return;
    const bool onay = m_grdSepetView->value(row, QStringLiteral("sp_onay")).toInt() != 0;
    // Must precede the reload, which returns to the current row; otherwise the cursor would jump
    // to wherever it stood before.
    m_grdSepetView->setCurrentRow(row);
    onayYaz(m_context.data->dbSirket(), int(m_grdSepetView->value(row, QStringLiteral("INCKEYNO")).toLongLong()),
            !onay);
    actSepetOpenExecute();
}

void SepetPage::onayKaydet() {
    // A mark is written the moment it is set (onayDegistir), so no edit is ever left open.
}

void SepetPage::chkSepetOnayClick() {
    // The click has already flipped the box, so this is the state the user wants for the lines.
    const bool onay = m_chkSepetOnay->isChecked();
    if (!sepetAcikVeDolu()) {
        // Nothing was written, so the box goes back to the state it had before the click.
        m_chkSepetOnay->setChecked(!onay);
        return;
    }
    tumunuOnayla(m_context.data->dbSirket(), *m_context.user, tumSepet(), onay);
    m_chkSepetOnay->setText(onay ? QStringLiteral("Tümünü Seç") : QStringLiteral("Tümünü Boşalt"));
    actSepetOpenExecute();
}

// The question is asked only for a basket with lines. Deletion follows the scope buttons, so it
// covers either the user's own lines or all of them.
void SepetPage::actSepetSilExecute() {
    if (!sepetAcikVeDolu() || !OnaySor(QStringLiteral("Sepet silinecektir,Eminmisiniz?"))) return;
    try {
        sepetiSil(m_context.data->dbSirket(), *m_context.user, tumSepet());
    } catch (...) {
        // Part of the work may have been done before the error, so the grid is loaded again first.
        // The original error is then passed on to core::guarded around the action.
        actSepetOpenExecute();
        throw;
    }
    actSepetOpenExecute();
}

// Deletes the current line by its INCKEYNO, so the same stock code on another line is not touched.
// Errors are handled as in actSepetSilExecute.
void SepetPage::satirSil() {
    if (!sepetAcikVeDolu() || !OnaySor(QStringLiteral("Satır silinecek eminmisiniz..."))) return;
    try {
        sepetSatiriSil(m_context.data->dbSirket(), currentKey());
    } catch (...) {
        actSepetOpenExecute();
        throw;
    }
    actSepetOpenExecute();
}

// The quantity is changed through the shell's order entry, which is told that the call comes from
// the basket. The reload follows whatever the outcome there.
void SepetPage::miktarDegistir() {
    if (!sepetAcikVeDolu() || !m_context.shell) return;
    m_context.shell->SiparisEkle(m_grdSepetView->currentValue(QStringLiteral("stok_kodu")).toString(),
                                 QStringLiteral("sepet"));
    actSepetOpenExecute();
}

// The right is checked here as well as in the menu, where hiding the entry is only a matter of
// display. The dialog receives the same scope the page is showing.
void SepetPage::cariDegistir() {
    if (!sepetAcikVeDolu() || !m_context.user->isPlasiyer()) return;
    TfrmSepetCariDegistirme dialog(m_context, tumSepet(), this);
    core::showModal(dialog);
    actSepetOpenExecute();
}

void SepetPage::rowActivated(int row) {
    if (row < 0) return;
    const QString column = currentColumnId();
    if (column == kMuadil) {
        // The equivalent-order dialog (order administration's), then the basket read again.
        if (m_grdSepetView->value(row, QStringLiteral("muadil")).toInt() <= 0 || !m_context.shell ||
            !m_context.shell->hasMuadilSiparis())
            return;
        m_context.shell->MuadilSiparis(m_grdSepetView->value(row, QStringLiteral("muadil_kod")).toString(),
                                       core::muadilSiparisKolonlari(*m_context.shell));
        actSepetOpenExecute();
        return;
    }
    if (column == kResim) {
        if (core::isSetFlag(m_grdSepetView->value(row, QStringLiteral("IMG"))) && m_context.shell)
            m_context.shell->ResimGoster(m_grdSepetView->value(row, QStringLiteral("stok_kodu")).toString(),
                                         m_grdSepetView->value(row, QStringLiteral("STOK_ADI")).toString());
        return;
    }
    core::guarded(this, [this] { miktarDegistir(); });
}

void SepetPage::SiparisEkle(const QString& stokKodu, const QString& gonderimYeri) {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function that takes the context.
    basket::SiparisEkle(m_context, stokKodu, gonderimYeri);
}

double SepetPage::genelToplam() const { return m_numGenelToplam->value(); }

// Relies on id 1 given to the whole-basket button in buildTopBar.
bool SepetPage::tumSepet() const { return m_sepetKapsami->checkedId() == 1; }

QString SepetPage::siparisNotu() const { return m_edtNot->text(); }

void SepetPage::siparisNotunuTemizle() { m_edtNot->clear(); }

// Needs the settings to be present. checkedId is -1 when nothing is selected, which gives nullptr;
// with three branches, id 2 gives the third. The pointer leads into the settings' own list and
// must not be kept once that list changes.
const core::SubeSecenek* SepetPage::sevkiyatYeri() const {
    const int id = m_sevkiyatSecimi->checkedId();
    const QList<core::SubeSecenek>& subeler = m_context.properties->Subeler;
    return id >= 0 && id < subeler.size() ? &subeler.at(id) : nullptr;
}

}  // namespace basket
