/*
 * Builds two tabs: a grid of open balance requests, and a row of buttons that open the order
 * closing dialogs. registerSiparisKapatma ties each tab name to the code that fills it, so nothing
 * here is built until the registry calls that code. In the panel, btnBakiyeIslemClick loads the
 * grid and sets m_acik; until then, opening a row and closing the list do nothing. Both of those
 * actions end by loading the grid again, so it shows what the action left open.
 */
#include "erp/SiparisBakiyeIslemPanel.h"

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/util/ExcelExport.h"
#include "erp/SiparisKapatmaQueries.h"
#include "erp/TfrmMarkaSiparisKapatma.h"
#include "erp/TfrmSiparisKapatma.h"
#include "platform/db/Transaction.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/TabLayout.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace erp {

namespace {

// First, previous, next and last row of a grid, as small buttons beside its commands.
QHBoxLayout* kayitGezgini(QWidget* parent, ui::DataGrid* grid) {
    // The layout has no parent yet; it gets its owner when the caller adds it to another layout.
    // The buttons belong to the given parent widget.
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    // The target row is worked out at click time by `to`, from the current row and the row count,
    // so the buttons stay right after the grid is reloaded.
    const auto move = [parent, grid, row](const char* name, const char* text, QStyle::StandardPixmap icon,
                                          std::function<int(int, int)> to) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(parent->style()->standardIcon(icon));
        b->setToolTip(QString::fromUtf8(text));
        b->setAutoRaise(true);
        QObject::connect(b, &QToolButton::clicked, grid, [grid, to] {
            // An empty grid must be skipped: "Son" would otherwise ask for row -1.
            if (grid->rowCount() > 0) grid->setCurrentRow(to(grid->currentRow(), grid->rowCount()));
        });
        row->addWidget(b);
    };
    move("navIlk", "İlk", QStyle::SP_MediaSkipBackward, [](int, int) { return 0; });
    // Clamped at both ends: with 5 rows, "Önceki" on row 0 stays at 0 and "Sonraki" on row 4 stays
    // at min(4, 5) = 4.
    move("navOnceki", "Önceki", QStyle::SP_MediaSeekBackward, [](int r, int) { return qMax(0, r - 1); });
    move("navSonraki", "Sonraki", QStyle::SP_MediaSeekForward, [](int r, int n) { return qMin(n - 1, r + 1); });
    move("navSon", "Son", QStyle::SP_MediaSkipForward, [](int, int n) { return n - 1; });
    return row;
}

}  // namespace

// The tab is the panel's QObject parent and deletes it. The context is kept as a reference and
// must outlive the tab.
SiparisBakiyeIslemPanel::SiparisBakiyeIslemPanel(QWidget& tab, core::AppContext& context)
    : QObject(&tab), m_context(context) {
    setObjectName(QStringLiteral("siparisBakiyeIslemPanel"));
    const QString g = QStringLiteral("grdSiparisBakiyeIslem");
    m_grid = new ui::DataGrid(&tab);
    m_grid->setObjectName(g);
    m_grid->setColumns({ui::fieldColumn(g, "cari_kod", "Cari Kod", 80), ui::fieldColumn(g, "cari_isim", "Cari İsim", 200),
                        ui::fieldColumn(g, "islem_tarih", "Tarih", 84), ui::fieldColumn(g, "stok_kodu", "Stok Kodu", 110),
                        ui::fieldColumn(g, "stok_adi", "Stok Adı", 190),
                        ui::fieldColumn(g, "siparis_no", "Sipariş No", 120),
                        ui::fieldColumn(g, "kalan_miktar", "Kalan Miktar", 92, QStringLiteral(",0.;-,0.")),
                        ui::fieldColumn(g, "islem_adi", "İşlem", 70), ui::fieldColumn(g, "ACIKLAMA", "Not", 200)});
    QTableView* view = m_grid->view();
    view->setAccessibleName(QStringLiteral("Sipariş Bakiye İşlemleri"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setStretchLastSection(true);
    auto* excel = new QAction(QStringLiteral("Excel'e Aktar"), view);
    excel->setObjectName(QStringLiteral("itemBakiyeIslemExcel"));
    view->addAction(excel);
    // With this policy Qt builds the context menu from the view's own actions, so adding the
    // action above is enough.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(excel, &QAction::triggered, this, [this] { core::guarded(this, [this] { SaveToExcel(*m_grid); }); });
    connect(m_grid, &ui::DataGrid::rowActivated, this,
            [this](int row) { core::guarded(this, [this, row] { satirAc(row); }); });

    auto* yenile = new QPushButton(QStringLiteral("Yenile"), &tab);
    yenile->setObjectName(QStringLiteral("btnBakiyeIslem"));
    auto* kapat = new QPushButton(QStringLiteral("İşlemleri Kapat"), &tab);
    kapat->setObjectName(QStringLiteral("btnIslemKapat"));
    connect(yenile, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnBakiyeIslemClick(); }); });
    connect(kapat, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnIslemKapatClick(); }); });
    auto* top = new QHBoxLayout;
    top->addWidget(yenile);
    top->addWidget(kapat);
    top->addStretch(1);
    top->addLayout(kayitGezgini(&tab, m_grid));
    auto* layout = ui::tabLayout(tab);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    ui::giveAccessibleNames(&tab);
}

// m_acik is set last: if the first load throws, the panel still counts as not loaded.
void SiparisBakiyeIslemPanel::btnBakiyeIslemClick() {
    m_grid->setDataSet(bakiyeIslemleri(m_context.data->dbSirket()));
    m_acik = true;
}

// The row is checked here because the method is public and can be called without the grid's
// signal.
void SiparisBakiyeIslemPanel::satirAc(int row) {
    if (!m_acik || row < 0 || row >= m_grid->rowCount()) return;
    // "islem" is not among the grid's columns; it is read from the loaded data, so the procedure
    // behind bakiyeIslemleri must keep returning it.
    const QString islem = m_grid->value(row, QStringLiteral("islem")).toString();
    const QString cari = m_grid->value(row, QStringLiteral("cari_kod")).toString();
    QWidget* window = m_context.shell ? m_context.shell->mainWindow() : nullptr;
    if (islem == QLatin1String("IPTAL")) {
        // The mode and the customer are set before the fetch is run from code, so the dialog
        // already holds the customer's cancellation requests when it appears.
        TfrmSiparisKapatma frm(m_context, window);
        frm.setSiparisBakiyeIslem(true);
        frm.setCariKodu(cari);
        frm.btnStokGetirClick();
        core::showModal(frm);
    } else if (islem == QLatin1String("SEVK")) {
        if (m_context.shell) m_context.shell->SiparisBirlestir(cari);
    }
    // Runs for any kind of request, even one that opened nothing. Row numbers from before this
    // call may no longer fit.
    btnBakiyeIslemClick();
}

void SiparisBakiyeIslemPanel::btnIslemKapatClick() {
    if (!m_acik || m_grid->rowCount() == 0) return;
    if (!OnaySor(QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz.."))) return;
    db::Connection& connection = m_context.data->dbSirket();
    {
        // Every listed request or, after a failure, none.
        db::Transaction transaction(connection);
        // The keys come from the grid as last loaded, not from a new query: a request that arrived
        // since then was not seen by the user and stays open.
        for (int r = 0; r < m_grid->rowCount(); ++r)
            talepKapat(connection, m_grid->value(r, QStringLiteral("inc_key_no")), m_context.user->PlasiyerKodu);
        transaction.commit();
    }
    // The transaction's block has ended by now, so no lock is held while the message is shown.
    UyariGoster(QStringLiteral("İşlemler tamamlandı.."), core::MessageKind::Success);
    btnBakiyeIslemClick();
}

void siparisKapatmaDugmeleri(QWidget& tab, core::AppContext& context) {
    auto* siparis = new QPushButton(QStringLiteral("Sipariş Kapatma"), &tab);
    siparis->setObjectName(QStringLiteral("btnSiparisKapatma"));
    auto* marka = new QPushButton(QStringLiteral("Marka Bazında Sipariş Kapatma"), &tab);
    marka->setObjectName(QStringLiteral("btnMarkaSiparisKapatma"));
    // The click handlers copy this pointer and use it long after this function returns, so the
    // context must outlive the buttons.
    core::AppContext* c = &context;
    QObject::connect(siparis, &QPushButton::clicked, siparis, [c, siparis] {
        core::guarded(siparis, [c] {
            // The dialog lives on the stack and is gone when the modal run returns; each click
            // starts with a fresh one. Without a shell it has no parent window.
            TfrmSiparisKapatma frm(*c, c->shell ? c->shell->mainWindow() : nullptr);
            core::showModal(frm);
        });
    });
    QObject::connect(marka, &QPushButton::clicked, marka, [c, marka] {
        core::guarded(marka, [c] {
            TfrmMarkaSiparisKapatma frm(*c, c->shell ? c->shell->mainWindow() : nullptr);
            core::showModal(frm);
        });
    });
    auto* row = new QHBoxLayout;
    row->addWidget(siparis);
    row->addWidget(marka);
    row->addStretch(1);
    auto* layout = ui::tabLayout(tab);
    layout->addLayout(row);
    layout->addStretch(1);
}

void registerSiparisKapatma(core::PageRegistry& registry) {
    registry.setTabContent(QStringLiteral("tabSiparisBakiyeIslem"), [](QWidget& tab, core::AppContext& context) {
        // The pointer is not kept, since the tab owns the panel.
        new SiparisBakiyeIslemPanel(tab, context);
    });
    registry.setTabContent(QStringLiteral("tabOperations"), siparisKapatmaDugmeleri);
}

}  // namespace erp
