#include "stock/StockLists.h"

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/stockinfo/StockCodes.h"
#include "core/util/ExcelExport.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridIncrementalSearch.h"
#include "platform/ui/MarkerIcons.h"
#include "platform/ui/ModalRunner.h"
#include "stock/ResultGridLook.h"
#include "stock/StockListQueries.h"
#include "stock/TfrmResim.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

namespace {

const char* gridName(StockList::Kind kind) {
    switch (kind) {
    case StockList::Kind::BugunGiren: return "grdBugunView";
    case StockList::Kind::CokSatan: return "grdEnCokSatanView";
    case StockList::Kind::Hareketsiz: return "grdHareketsizStokView";
    case StockList::Kind::FiyatiDegisen: return "grdFiyatDegisenView";
    case StockList::Kind::KritikStok: return "cxGridDBTableView10";
    }
    return "";
}

// Set on the main window once the login ran the lists that run after it.
constexpr const char* kLoggedIn = "stokListeleriGirisSonrasi";

const char* listName(StockList::Kind kind) {
    switch (kind) {
    case StockList::Kind::BugunGiren: return "Bugün Giren Ürünler";
    case StockList::Kind::CokSatan: return "En Çok Satan Ürünler";
    case StockList::Kind::Hareketsiz: return "Hareketsiz Stok";
    case StockList::Kind::FiyatiDegisen: return "Fiyatı Değişen Ürünler";
    case StockList::Kind::KritikStok: return "Kritik Stok Raporu";
    }
    return "";
}

const QString kPrice = QStringLiteral(",0.00;-,0.00");
const QString kQuantity = QStringLiteral(",0.;-,0.");

ui::CellIconProvider marker(std::function<ui::Marker(const QVariant&)> of) {
    return [of = std::move(of)](const QVariant& value, const QSize& room) { return ui::markerIconIn(of(value), room); };
}

}  // namespace

StockList::StockList(core::AppContext& context, Kind kind, QWidget* parent)
    : QWidget(parent), m_context(context), m_kind(kind) {
    setObjectName(QString::fromLatin1(gridName(kind)) + QStringLiteral("Page"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto label = [this, bar](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        bar->addWidget(l);
        return l;
    };
    auto button = [this, bar](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        return b;
    };
    if (kind == Kind::BugunGiren) {
        const QDate today = QDate::currentDate();
        auto date = [this, bar, &label, &button](const char* name, const char* caption, const char* todayName) {
            QLabel* l = label(caption);
            auto* edit = new QDateEdit(QDate::currentDate(), this);
            edit->setObjectName(QString::fromLatin1(name));
            edit->setCalendarPopup(true);
            edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            l->setBuddy(edit);
            bar->addWidget(edit);
            QPushButton* b = button(todayName, "Bugün");
            b->setAccessibleName(QString::fromUtf8(caption) + QStringLiteral(" Bugün"));
            connect(b, &QPushButton::clicked, edit, [edit] { edit->setDate(QDate::currentDate()); });
            return edit;
        };
        m_ilk = date("dtpBaslangic", "Başlangıç Tarihi", "btnBugunBaslangic");
        m_son = date("dtpBitis", "Bitiş Tarihi", "btnBugunBitis");
        setDates(today, today);
    } else if (kind == Kind::Hareketsiz || kind == Kind::FiyatiDegisen) {
        QLabel* l = label(kind == Kind::Hareketsiz ? "Belirtilen gün içinde hareketsiz stok"
                                                   : "Belirtilen Gün içinde Fiyatı değişenler");
        m_gun = new QSpinBox(this);
        m_gun->setObjectName(kind == Kind::Hareketsiz ? QStringLiteral("numGun") : QStringLiteral("spnGUN"));
        m_gun->setRange(1, 3650);
        m_gun->setValue(kind == Kind::Hareketsiz ? 30 : 10);
        l->setBuddy(m_gun);
        bar->addWidget(m_gun);
    }
    QPushButton* getirButton = kind == Kind::KritikStok ? button("btnYenile", "Yenile") : button("btnGetir", "Getir");
    bar->addStretch();
    layout->addLayout(bar);

    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QString::fromLatin1(gridName(kind)));
    buildColumns();
    QTableView* view = m_grid->view();
    view->setAccessibleName(QString::fromUtf8(listName(kind)));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(true);
    view->horizontalHeader()->setStretchLastSection(true);
    if (context.properties) applyResultGridPalette(*m_grid, *context.properties);
    layout->addWidget(m_grid, 1);

    if (kind != Kind::FiyatiDegisen) {
        m_menu = new QMenu(this);
        QAction* excel = m_menu->addAction(QStringLiteral("Excel'e Aktar"));
        excel->setObjectName(QStringLiteral("itemExportExcel"));
        connect(excel, &QAction::triggered, this, [this] { core::guarded(this, [this] { SaveToExcel(*m_grid); }); });
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { m_menu->popup(view->viewport()->mapToGlobal(at)); });
    } else {
        view->setContextMenuPolicy(Qt::NoContextMenu);
    }
    connect(getirButton, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { getir(); }); });
    // The report is read by typing: the letters find the row in the current column.
    if (kind == Kind::KritikStok) m_search = new ui::GridIncrementalSearch(*m_grid);
    if (kind != Kind::KritikStok) {
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            const QString id = m_grid->columns().value(index.column()).id;
            core::guarded(this, [this, index, id] { dblClick(index.row(), id); });
        });
        view->installEventFilter(this);
    }
    ui::giveAccessibleNames(this);
}

void StockList::buildColumns() {
    const QString g = QString::fromLatin1(gridName(m_kind));
    QList<ui::GridColumn> columns;
    auto add = [&](const char* field, const char* caption, int width = 0, const QString& format = {}) {
        columns << ui::fieldColumn(g, field, caption, width, format);
        return &columns.last();
    };
    auto product = [&](const char* uretici) {
        ui::GridColumn* resim = add("IMG", "Resim", 54);
        resim->headerHint = QStringLiteral("Resim");
        resim->icons =
            marker([](const QVariant& v) { return core::isSetFlag(v) ? ui::Marker::Camera : ui::Marker::None; });
        resim->accessibleText = [](const ui::GridCell& cell) {
            return core::isSetFlag(cell.value) ? QStringLiteral("Resim") : QString();
        };
        add("stok_kodu", "Stok Kodu", 120);
        add("stok_adi", "Ürün Adı", 260);
        add(uretici, "Üretici Kodu", 120);
    };
    auto durum = [&] {
        ui::GridColumn* c = add("stok_durum", "Stok Durum", 80);
        c->icons = marker(core::stockStatusMarker);
        c->hint = [](const ui::GridCell& cell) { return core::stockStatusHint(cell.value, core::kArayinizCaption); };
        c->accessibleText = c->hint;
    };
    auto tail = [&](bool oncekiFiyat) {
        add("marka", "Marka", 110);
        add("arac_marka", "Araç", 100);
        if (oncekiFiyat) add("FIAT1", "Önceki Fiyat", 95, kPrice);
        add("LISTE_FIAT", "Liste Fiyatı ", 95, kPrice);
    };
    core::AppContext* c = &m_context;
    switch (m_kind) {
    case Kind::BugunGiren: {
        product("uretici_kodu");
        add("STHAR_GCMIK", "Bakiye", 70);
        ui::GridColumn* muadil = add("muadil", "Muadil", 60);
        muadil->icons = marker(
            [c](const QVariant& v) { return core::muadilMarker(v, c->properties && c->properties->MuadilVarYok); });
        muadil->hint = [c](const ui::GridCell& cell) {
            return core::muadilHint(cell.value, c->properties && c->properties->MuadilVarYok);
        };
        durum();
        tail(false);
        break;
    }
    case Kind::CokSatan:
        product("URETICI_KODU");
        durum();
        tail(false);
        break;
    case Kind::Hareketsiz:
        product("URETICI_KODU");
        add("stok_bakiye", "Stok Bakiye", 80, kQuantity);
        tail(false);
        break;
    case Kind::FiyatiDegisen:
        product("URETICI_KODU");
        durum();
        tail(true);
        break;
    case Kind::KritikStok:
        add("stok_kodu", "Stok Kodu", 120);
        add("stok_adi", "Stok Adı", 240);
        add("URETICI_KODU", "Üretici Kodu", 110);
        add("marka", "Marka", 100);
        add("KOD_2", "Kod 2", 70);
        add("KOD_3", "Kod 3", 70);
        for (const auto& [field, caption] :
             std::initializer_list<std::pair<const char*, const char*>>{{"GIRIS_MIK", "Giriş Mik."},
                                                                        {"CIKIS_MIK", "Çıkış Mik."},
                                                                        {"STOK_BAKIYE", "Stok Bakiye"},
                                                                        {"asgari_stok", "Asgari Miktar"},
                                                                        {"AZAMI_STOK", "Azami Miktar"},
                                                                        {"STOK_MUSSIPMIK", "Müşteri Sipariş"},
                                                                        {"stok_satsipmik", "Satıcı Sipariş"}})
            add(field, caption, 85, kQuantity);
        for (const auto& [field, caption] :
             std::initializer_list<std::pair<const char*, const char*>>{{"SATIS_FIAT1", "Liste Fiyatı"},
                                                                        {"SATIS_FIAT2", "Kampanya Fiyat"},
                                                                        {"ALIS_FIAT1", "Alış Fiyatı 1"},
                                                                        {"ALIS_FIAT2", "Alış Fiyatı 2"}})
            add(field, caption, 95, kPrice);
        break;
    }
    m_grid->setColumns(columns);
    applyVisibility();
}

void StockList::applyVisibility() {
    const QString g = QString::fromLatin1(gridName(m_kind));
    if (m_grid->column(g + QStringLiteral("arac_marka")))
        m_grid->apply(m_context.properties && m_context.properties->FAracMarka
                          ? ui::ColumnOp::show(g + QStringLiteral("arac_marka"))
                          : ui::ColumnOp::hide(g + QStringLiteral("arac_marka")));
    // The arrived quantity is for representatives only.
    if (m_grid->column(g + QStringLiteral("STHAR_GCMIK")))
        m_grid->apply(m_context.user && m_context.user->isPlasiyer()
                          ? ui::ColumnOp::show(g + QStringLiteral("STHAR_GCMIK"))
                          : ui::ColumnOp::hide(g + QStringLiteral("STHAR_GCMIK")));
}

void StockList::setDates(const QDate& ilk, const QDate& son) {
    if (m_ilk) m_ilk->setDate(ilk);
    if (m_son) m_son->setDate(son);
}

void StockList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyVisibility();
    // A list built after the login (its page shown later) runs once when first shown.
    if (!m_ran && (m_kind == Kind::CokSatan || m_kind == Kind::Hareketsiz) && window()->property(kLoggedIn).toBool())
        core::guarded(this, [this] { getir(); });
}

void StockList::getir() {
    db::Connection& db = m_context.data->dbSirket();
    const QString cari = m_context.user ? m_context.user->CariKodu : QString();
    if (m_kind == Kind::BugunGiren && !bugunGirenAraligi(m_ilk->date(), m_son->date())) {
        UyariGoster(QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz..."), core::MessageKind::Attention);
        return;
    }
    // A failed statement leaves the list empty.
    m_ran = true;
    m_grid->setDataSet({});
    switch (m_kind) {
    case Kind::BugunGiren: m_grid->setDataSet(bugunGirenler(db, cari, m_ilk->date(), m_son->date())); break;
    case Kind::CokSatan: m_grid->setDataSet(cokSatanlar(db, cari)); break;
    case Kind::Hareketsiz: m_grid->setDataSet(hareketsizStoklar(db, cari, m_gun->value())); break;
    case Kind::FiyatiDegisen: m_grid->setDataSet(fiyatiDegisenler(db, cari, m_gun->value())); break;
    case Kind::KritikStok: m_grid->setDataSet(kritikStoklar(db)); break;
    }
    applyVisibility();
}

void StockList::dblClick(int row, const QString& columnId) {
    if (m_kind == Kind::KritikStok || row < 0 || row >= m_grid->rowCount()) return;
    const QString g = QString::fromLatin1(gridName(m_kind));
    if (columnId == g + QStringLiteral("IMG")) {
        if (!core::isSetFlag(m_grid->value(row, QStringLiteral("IMG")))) return;
        m_grid->setCurrentRow(row);
        TfrmResim dialog(m_context.data->dbSirket(), m_grid->value(row, QStringLiteral("stok_kodu")).toString(),
                         m_grid->value(row, QStringLiteral("stok_adi")).toString(), m_grid, this);
        core::showModal(dialog);
        return;
    }
    if (m_kind == Kind::BugunGiren && columnId == g + QStringLiteral("muadil")) {
        if (m_grid->value(row, QStringLiteral("muadil")).toInt() <= 0 || !m_context.shell) return;
        // Whatever MuadilUygulama says: the equivalent-order dialog, with the result grid's columns.
        m_context.shell->MuadilSiparis(m_grid->value(row, QStringLiteral("muadil_kod")).toString(),
                                       core::muadilSiparisKolonlari(*m_context.shell));
        return;
    }
    if (m_context.shell)
        m_context.shell->SiparisEkle(m_grid->value(row, QStringLiteral("stok_kodu")).toString(),
                                     QStringLiteral("liste"));
}

void StockList::enterKey() {
    // With an empty list the code is empty; the entry dialog tells there is no price.
    const QString kod =
        m_grid->rowCount() > 0 ? m_grid->currentValue(QStringLiteral("stok_kodu")).toString() : QString();
    if (m_context.shell) m_context.shell->SiparisEkle(kod, QStringLiteral("liste"));
}

bool StockList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid->view() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            core::guarded(this, [this] { enterKey(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// Refreshes the arrivals whenever the stock page comes to the front.
class ShowWatcher : public QObject {
public:
    ShowWatcher(StockList* list, QObject* parent) : QObject(parent), m_list(list) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) core::guarded(m_list, [this] { m_list->getir(); });
        return QObject::eventFilter(watched, event);
    }

private:
    StockList* m_list;
};

StockList* fill(QWidget* tab, core::AppContext& context, StockList::Kind kind) {
    if (!tab) return nullptr;
    if (!tab->layout()) new QVBoxLayout(tab);
    auto* list = new StockList(context, kind, tab);
    tab->layout()->addWidget(list);
    return list;
}

void fillTab(QWidget& tab, core::AppContext& context, StockList::Kind kind) {
    fill(&tab, context, kind);
    ui::giveAccessibleNames(&tab);
}

}  // namespace

void registerStockLists(core::PageRegistry& registry) {
    registry.setTabContent(QStringLiteral("tabIdleStock"), [](QWidget& tab, core::AppContext& context) {
        fillTab(tab, context, StockList::Kind::Hareketsiz);
    });
    registry.setTabContent(QStringLiteral("tabPriceChanges"), [](QWidget& tab, core::AppContext& context) {
        fillTab(tab, context, StockList::Kind::FiyatiDegisen);
    });
    registry.setTabContent(QStringLiteral("tabCriticalStock"), [](QWidget& tab, core::AppContext& context) {
        fillTab(tab, context, StockList::Kind::KritikStok);
    });
    // After the login (and the representative's customer): the dates to today, then the
    // best sellers and the unmoved stocks.
    registry.addStartupAction(QStringLiteral("sekmeler"), [](core::AppContext& context) {
        QWidget* window = context.shell ? context.shell->mainWindow() : nullptr;
        if (!window) return;
        window->setProperty(kLoggedIn, true);
        for (StockList* list : window->findChildren<StockList*>()) {
            if (list->kind() == StockList::Kind::BugunGiren) list->setDates(QDate::currentDate(), QDate::currentDate());
            if (list->kind() == StockList::Kind::CokSatan || list->kind() == StockList::Kind::Hareketsiz)
                core::guarded(window, [list] { list->getir(); });
        }
    });
}

void buildStockPage(QWidget& page, core::AppContext& context) {
    StockList* arrivals =
        fill(page.findChild<QWidget*>(QStringLiteral("tabTodaysArrivals")), context, StockList::Kind::BugunGiren);
    fill(page.findChild<QWidget*>(QStringLiteral("tabBestSellers")), context, StockList::Kind::CokSatan);
    if (arrivals) page.installEventFilter(new ShowWatcher(arrivals, &page));
    ui::giveAccessibleNames(&page);
}

}  // namespace stock
