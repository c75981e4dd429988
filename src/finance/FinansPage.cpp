#include "finance/FinansPage.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/util/ExcelExport.h"
#include "core/util/WebLinks.h"
#include "finance/FinanceQueries.h"
#include "finance/SanalPosQueries.h"
#include "platform/ui/TabLayout.h"
#include "finance/StatementPasswordDialog.h"
#include "finance/StatementPrint.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/NumberBox.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace finance {

namespace {

constexpr const char* kAmount = ",0.00;-,0.00";
// The constructor stores the FinansPage under this property of the page widget and of() reads it
// back.
constexpr const char* kPageProperty = "finansPage";

struct Col {
    const char* field;
    const char* caption;
    int width;
    bool amount = false;
    bool visible = true;
};

// A column's id is the prefix followed by its field: "grdCariHareket" and "KARGO" give
// "grdCariHareketKARGO". Cell styles, alignments and statementEditionOps address columns by that
// id, so a changed prefix or field has to be changed there too.
void setColumns(ui::DataGrid& grid, const QString& prefix, std::initializer_list<Col> columns) {
    QList<ui::GridColumn> list;
    for (const Col& c : columns) {
        ui::GridColumn column;
        column.id = prefix + QString::fromLatin1(c.field);
        column.field = QString::fromLatin1(c.field);
        column.caption = QString::fromUtf8(c.caption);
        column.width = c.width;
        column.visible = c.visible;
        if (c.amount) column.displayFormat = QString::fromLatin1(kAmount);
        list << column;
    }
    grid.setColumns(list);
}

// Every grid of the page is read-only and offers its export on the context menu.
ui::DataGrid* makeGrid(QWidget* parent, const char* name, const char* title, QObject* owner) {
    auto* grid = new ui::DataGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    QTableView* view = grid->view();
    view->setAccessibleName(QString::fromUtf8(title));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // statementClicked uses the view's row number as the row of the data set, so the rows must
    // stay in the order in which they were loaded.
    view->setSortingEnabled(false);
    view->horizontalHeader()->setSectionsMovable(false);
    auto* excel = new QAction(QStringLiteral("Excel'e Aktar"), view);
    excel->setObjectName(QStringLiteral("itemExportExcel"));
    view->addAction(excel);
    // With this policy Qt builds the context menu from the view's own actions; without it the
    // export action would be attached but not offered on a right click.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(excel, &QAction::triggered, owner,
                     [owner, grid] { core::guarded(owner, [grid] { SaveToExcel(*grid); }); });
    return grid;
}

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

ui::NumberBox* amountBox(QWidget* parent, const char* name) {
    auto* box = new ui::NumberBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-1e13, 1e13);
    box->setDecimals(2);
    box->setDisplayFormat(QString::fromLatin1(kAmount));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMinimumWidth(150);
    box->setValue(0);
    return box;
}

// The work is copied into the connection, so a temporary lambda may be passed. The owner is the
// connection's context object: once it is destroyed, a click no longer runs work that points into
// it.
template <typename Work>
void connectClick(QPushButton* b, QObject* owner, Work work) {
    QObject::connect(b, &QPushButton::clicked, owner, [owner, work] { core::guarded(owner, work); });
}

// A list of its own tab: the button that loads it above the grid.
struct ListTab {
    const char* button;
    const char* buttonText;
    const char* grid;
    const char* title;
};

// The load function usually fills a member that the caller assigns from this function's return
// value. That is sound because load runs only on a click, never during the build.
ui::DataGrid* listTab(QWidget& tab, const ListTab& names, QObject* owner, std::function<void()> load) {
    auto* layout = ui::tabLayout(tab);
    auto* loadButton = button(&tab, names.button, names.buttonText);
    auto* top = new QHBoxLayout;
    top->addWidget(loadButton);
    top->addStretch(1);
    layout->addLayout(top);
    ui::DataGrid* grid = makeGrid(&tab, names.grid, names.title, owner);
    layout->addWidget(grid, 1);
    connectClick(loadButton, owner, std::move(load));
    return grid;
}

}  // namespace

// The first thirteen procedure columns are named here, including the hidden ones. KARGO is hidden
// by default and can be shown by statementEditionOps, while UUID, TIP and KARGOHTML stay out of
// sight and only feed the links.
void setStatementColumns(ui::DataGrid& grid) {
    const QString p = QStringLiteral("grdCariHareket");
    setColumns(grid, p,
               {{"TARIH", "Tarih", 90},
                {"BELGE_NO", "Belge No", 110},
                {"ACIKLAMA", "Açıklama", 260},
                {"PLASIYER_KODU", "Plasiyer Kodu", 95},
                {"VADE_TARIHI", "Vade Tarihi", 90},
                {"BORC", "Borç", 110, true},
                {"ALACAK", "Alacak", 110, true},
                {"BAKIYE", "Bakiye", 120, true},
                {"EBELGE", "E-Belge", 70},
                {"KARGO", "Kargo Nerede", 95, false, false},
                {"UUID", "UUID", 0, false, false},
                {"TIP", "TIP", 0, false, false},
                {"KARGOHTML", "KARGOHTML", 0, false, false}});
    // The link cells look like links where they lead somewhere.
    const auto link = [](const ui::GridCell& cell) {
        ui::CellStyle style;
        // "Getir" is the same text that statementAction tests, so the colour and the double click
        // agree on which cells are links. Change both together.
        if (cell.value.toString() == QLatin1String("Getir")) style.foreground = QColor(0, 90, 180);
        return style;
    };
    grid.setCellStyle(p + QStringLiteral("EBELGE"), link);
    grid.setCellStyle(p + QStringLiteral("KARGO"), link);
    grid.setColumnAlignment(p + QStringLiteral("EBELGE"), Qt::AlignCenter);
    grid.setColumnAlignment(p + QStringLiteral("KARGO"), Qt::AlignCenter);
}

ui::ColumnOps statementEditionOps(const QString& companyBr) {
    // Only the edition that ships with cargo tracking shows where a shipment is.
    if (companyBr == QLatin1String("kelvane")) return {ui::ColumnOp::show(QStringLiteral("grdCariHareketKARGO"))};
    // No operations means the columns stay as setStatementColumns left them, with KARGO hidden.
    return {};
}

void setPendingDocumentColumns(ui::DataGrid& grid) {
    setColumns(grid, QStringLiteral("grdEvrakListesi"),
               {{"EVRAK_TIPI", "Evrak Tipi", 80},
                {"EVRAKNO", "Evrak No", 100},
                {"VADETARIH", "Vade Tarihi", 90},
                {"ASIL_BORCLU", "Asıl Borçlu", 240},
                {"TUTAR", "Tutar", 110, true},
                {"EVRAK_BILGI", "Bankası / Düzenlendiği Yer", 200},
                {"CIRO_TARIH", "Ciro Tarihi", 90},
                {"CIRO_ISIM", "Ciro Edilen", 200},
                {"SERINO", "Seri No", 100}});
}

void setBabsColumns(ui::DataGrid& grid) {
    // Two grids share these columns, so the prefix comes from the grid's object name: grdBABS and
    // grdBABSFull get ids of their own. The name must be set before this call, which makeGrid
    // does.
    setColumns(grid, grid.objectName(),
               {{"CARI_KODU", "Cari Kodu", 80},
                {"CARI_ISIM", "Cari İsim", 280},
                {"vergi_dairesi", "Veri Dairesi", 120},
                {"vergi_no", "Vergi No", 100},
                {"AY", "Ay", 50},
                {"BELGE_ADEDI", "Belge Adedi", 90},
                {"TIP", "Tip", 50},
                {"NETTOPLAM", "Toplam", 120, true}});
}

void setBankAccountColumns(ui::DataGrid& grid) {
    setColumns(grid, QStringLiteral("grdBankaHesaplari"),
               {{"banka_adi", "Banka Adı", 150},
                {"subesi", "Şubesi", 240},
                {"hesap_no", "Hesap No", 120},
                {"iban_no", "IBAN No", 250},
                {"aciklama", "Açıklama", 280}});
}

void setPointColumns(ui::DataGrid& grid) {
    setColumns(
        grid, QStringLiteral("grdPuan"),
        {{"TARIH", "Tarih", 90}, {"BELGE_NO", "Belge No", 110}, {"ACIKLAMA", "Açıklama", 260}, {"PUAN", "Puan", 80}});
}

// Tabs are looked up by object name and a missing one is skipped together with its grid. The
// signals and the event filter are connected only after the tabs are built, so no handler can run
// before the grids exist.
FinansPage::FinansPage(QWidget& page, core::AppContext& context) : QObject(&page), m_page(page), m_context(context) {
    setObjectName(QStringLiteral("finansPage"));
    page.setProperty(kPageProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    m_pgcFinans = page.findChild<QTabWidget*>(QStringLiteral("pgcFinans"));
    const auto tab = [&page](const char* name) { return page.findChild<QWidget*>(QString::fromLatin1(name)); };
    m_tabCariHareket = tab("tabCariHareket");
    m_tabBABS = tab("tabBABS");
    m_tabBankaHesaplari = tab("tabBankaHesaplari");
    if (m_tabCariHareket) buildCariHareket(*m_tabCariHareket);
    if (QWidget* t = tab("tabEvrakListesi")) buildEvrakListesi(*t);
    if (m_tabBABS) buildBabs(*m_tabBABS);
    if (QWidget* t = tab("tabPuan")) buildPuan(*t);
    if (m_tabBankaHesaplari) buildBankaHesaplari(*m_tabBankaHesaplari);
    if (m_pgcFinans)
        connect(m_pgcFinans, &QTabWidget::currentChanged, this,
                [this] { core::guarded(this, [this] { sekmeDegisti(); }); });
    page.installEventFilter(this);
    // "Finans" pressed while the page is already in front is a new visit as well.
    QWidget* window = m_context.shell ? m_context.shell->mainWindow() : nullptr;
    if (QAction* finans = window ? window->findChild<QAction*>(QStringLiteral("btnFinans")) : nullptr)
        connect(finans, &QAction::triggered, this, [this] {
            // If the same press has just brought the page to the front, the Show event has already
            // handled the visit and m_justShown is still set. Only a press on a page that was
            // already visible gets through here.
            if (m_page.isVisible() && !m_justShown) core::guarded(this, [this] { finansAcildi(); });
        });
    ui::giveAccessibleNames(&page);
}

FinansPage* FinansPage::of(QWidget& page) {
    // A page without the property yields an empty variant, hence a null pointer; callers have to
    // test the result.
    return qobject_cast<FinansPage*>(page.property(kPageProperty).value<QObject*>());
}

void FinansPage::buildCariHareket(QWidget& tab) {
    // Everything on the tab sits in this one panel, so the password gate can hide the whole
    // statement with a single setVisible while the tab itself stays selectable.
    m_statement = new QWidget(&tab);
    m_statement->setObjectName(QStringLiteral("pnlCariHareket"));
    ui::tabLayout(tab)->addWidget(m_statement);
    auto* root = new QVBoxLayout(m_statement);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(6);

    auto* btnCariHesap = button(m_statement, "btnCariHesap", "Cari Hesap Getir");
    btnCariHesap->setDefault(true);
    auto* btnYaslandirma = button(m_statement, "btnYaslandirma", "Yaşlandırma Hesapla");
    m_btnOncekiSene = button(m_statement, "btnOncekiSene", "Önceki Sene ");
    m_btnCariPrint = button(m_statement, "btnCariPrint", "Cari Hesap Yazdır");
    auto* top = new QHBoxLayout;
    top->addWidget(btnCariHesap);
    top->addWidget(btnYaslandirma);
    top->addStretch(1);
    top->addWidget(m_btnOncekiSene);
    top->addWidget(m_btnCariPrint);
    root->addLayout(top);

    m_grdCariHareket = makeGrid(m_statement, "grdCariHareket", "Cari Hareket", this);
    setStatementColumns(*m_grdCariHareket);
    // The operations name columns by id, so they can be applied only after setStatementColumns has
    // created them.
    m_grdCariHareket->apply(statementEditionOps(m_context.properties->FCompanyBr));
    root->addWidget(m_grdCariHareket, 1);

    m_numBorcToplami = amountBox(m_statement, "numBorcToplami");
    m_numAlacakToplami = amountBox(m_statement, "numAlacakToplami");
    auto* totals = new QGroupBox(QStringLiteral("Toplamlar"), m_statement);
    totals->setObjectName(QStringLiteral("grpToplamlar"));
    auto* form = new QFormLayout(totals);
    auto* borc = new QLabel(QStringLiteral("Borç Toplamı"), totals);
    borc->setBuddy(m_numBorcToplami);
    auto* alacak = new QLabel(QStringLiteral("Alacak Toplamı"), totals);
    alacak->setBuddy(m_numAlacakToplami);
    form->addRow(borc, m_numBorcToplami);
    form->addRow(alacak, m_numAlacakToplami);
    m_grpBakiye = new QGroupBox(QStringLiteral(" "), m_statement);
    m_grpBakiye->setObjectName(QStringLiteral("grpBakiye"));
    m_numBakiye = amountBox(m_grpBakiye, "numBakiye");
    m_numBakiye->setAccessibleName(QStringLiteral("Bakiye"));
    QFont bold = m_numBakiye->font();
    bold.setBold(true);
    m_numBakiye->setFont(bold);
    auto* balance = new QVBoxLayout(m_grpBakiye);
    balance->addWidget(m_numBakiye);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(totals);
    bottom->addWidget(m_grpBakiye, 0, Qt::AlignBottom);
    root->addLayout(bottom);

    connectClick(btnCariHesap, this, [this] { btnCariHesapClick(); });
    connectClick(m_btnOncekiSene, this, [this] { oncekiSeneYazdir(m_context); });
    connectClick(btnYaslandirma, this, [this] {
        if (m_context.shell) m_context.shell->YaslandirmaRaporu(m_context.user->CariKodu);
    });
    connectClick(m_btnCariPrint, this, [this] {
        if (m_context.shell) m_context.shell->CariHareketYazdir(m_context.user->CariKodu);
    });
    // A grid position is not used as a procedure position directly. The clicked grid column gives
    // its field, and the field gives the index in the data set, which is what statementAction
    // expects. Rearranging the grid's columns therefore does not change what a click does.
    connect(m_grdCariHareket->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        core::guarded(this, [this, index] {
            const QList<ui::GridColumn>& columns = m_grdCariHareket->columns();
            if (index.column() < 0 || index.column() >= columns.size()) return;
            statementClicked(index.row(), m_grdCariHareket->dataSet().columnIndex(columns.at(index.column()).field));
        });
    });
}

void FinansPage::buildEvrakListesi(QWidget& tab) {
    m_grdEvrakListesi = listTab(tab, {"btnEvrakGetir", "Getir", "grdEvrakListesi", "Beklemedeki Evrak Listesi"}, this,
                                [this] { btnEvrakGetirClick(); });
    setPendingDocumentColumns(*m_grdEvrakListesi);
}

void FinansPage::buildBabs(QWidget& tab) {
    m_grdBABS = makeGrid(&tab, "grdBABS", "BA / BS", this);
    setBabsColumns(*m_grdBABS);
    ui::tabLayout(tab)->addWidget(m_grdBABS, 1);
}

void FinansPage::buildBankaHesaplari(QWidget& tab) {
    m_grdBankaHesaplari = makeGrid(&tab, "grdBankaHesaplari", "Banka Hesapları", this);
    setBankAccountColumns(*m_grdBankaHesaplari);
    ui::tabLayout(tab)->addWidget(m_grdBankaHesaplari, 1);
}

// Called by sekmeDegisti whenever the bank tab comes to the front, so the list is read again each
// time.
void FinansPage::bankaHesaplariYukle() { m_grdBankaHesaplari->setDataSet(bankaBilgileri(m_context.data->dbSirket())); }

void FinansPage::buildPuan(QWidget& tab) {
    m_grdPuan = listTab(tab, {"BtnPuan", "Getir", "grdPuan", "Kazanılan Puanlar"}, this, [this] { BtnPuanClick(); });
    setPointColumns(*m_grdPuan);
}

bool FinansPage::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous events come from the window system, for example when the window is minimised and
    // restored. They are left out so that this neither starts a new visit nor discards the
    // password already given.
    if (watched == &m_page && !event->spontaneous()) {
        if (event->type() == QEvent::Show) {
            // The button that brought the page must not count as a second visit.
            m_justShown = true;
            // A zero timer fires once control is back in the event loop, that is, after the
            // remaining handlers of the button press that showed the page have run.
            QTimer::singleShot(0, this, [this] { m_justShown = false; });
            core::guarded(this, [this] { finansAcildi(); });
        }
        else if (event->type() == QEvent::Hide)
            m_sifreOnay = 0;  // the password is asked again on the next visit
    }
    return QObject::eventFilter(watched, event);
}

void FinansPage::finansAcildi() {
    // Cleared before the tab is chosen, because sekmeDegisti reads it to decide whether the
    // password is due.
    m_sifreOnay = 0;
    if (!m_pgcFinans) return;
    const int cariHareket = m_pgcFinans->indexOf(m_tabCariHareket);
    // The statement tab is preferred; if it is absent or hidden, the visit starts on the bank
    // accounts.
    QWidget* target =
        cariHareket >= 0 && m_pgcFinans->isTabVisible(cariHareket) ? m_tabCariHareket : m_tabBankaHesaplari;
    // Selecting the tab that is already current emits no currentChanged, so in that case
    // sekmeDegisti has to be called by hand. Without that, a second visit to the same tab would
    // neither reload it nor ask for the password.
    if (target && m_pgcFinans->currentWidget() != target)
        m_pgcFinans->setCurrentWidget(target);  // currentChanged does the rest
    else
        sekmeDegisti();
}

// Only three tabs act when they come to the front. The pending documents and the points wait for
// their own buttons.
void FinansPage::sekmeDegisti() {
    QWidget* current = m_pgcFinans->currentWidget();
    if (current == m_tabCariHareket) {
        const core::TProgramUser& user = *m_context.user;
        // The password is due when the user is not a plasiyer, the IsHesapPassword setting is on
        // and this visit has no accepted answer yet. If one of the three fails, the statement is
        // shown at once.
        const bool gate = !user.isPlasiyer() && m_context.properties->IsHesapPassword && m_sifreOnay == 0;
        // The panel is hidden now, before the delayed question, so the figures of an earlier load
        // are not on screen while the dialog is waited for.
        m_statement->setVisible(!gate);
        // Opening the page and changing its tab can both arrive here before the timer fires; the
        // flag keeps it to a single queued question.
        if (gate && !m_gatePending) {
            // After the page is on screen: the question must not run inside the page switch.
            m_gatePending = true;
            QTimer::singleShot(0, this, [this] {
                // The flag covers only the wait for the event loop. From here on a new tab change
                // may queue the next question.
                m_gatePending = false;
                core::guarded(this, [this] { sifreKapisi(); });
            });
        }
    } else if (current == m_tabBABS) {
        babsYukle();
    } else if (current == m_tabBankaHesaplari) {
        bankaHesaplariYukle();
    }
}

void FinansPage::sifreKapisi() {
    // The user may have left the page or the tab between the timer's start and now, or the
    // password may have been accepted meanwhile. The conditions are tested again so that the
    // dialog does not appear over another page.
    if (!m_page.isVisible() || m_pgcFinans->currentWidget() != m_tabCariHareket || m_sifreOnay != 0) return;
    StatementPasswordDialog dialog(m_context, m_context.shell ? m_context.shell->mainWindow() : nullptr);
    if (core::showModal(dialog) == QDialog::Accepted) {
        // Holds until the page is hidden or finansAcildi starts a new visit, so moving between the
        // tabs does not ask again.
        m_sifreOnay = 1;
        m_statement->setVisible(true);
        return;
    }
    // A refused or cancelled dialog leaves the panel hidden and takes the user to the search page
    // instead of an empty tab.
    if (m_context.shell) m_context.shell->showPage(QStringLiteral("tabArama"));
}

void FinansPage::btnCariHesapClick() {
    core::Shell* shell = m_context.shell;
    if (shell) shell->showPreloader(true);
    // The destructor takes the preloader down on each way out: the early return for an empty
    // statement, the normal end and an exception from the query.
    struct Hide {
        core::Shell* shell;
        ~Hide() {
            if (shell) shell->showPreloader(false);
        }
    } hide{shell};
    CariHareketSonucu result = cariHareket(m_context.data->dbSirket(), m_context.user->CariKodu);
    // An account without movements is not an error: the previous rows and amounts are cleared and
    // the outputs are not read.
    if (result.rows.isEmpty()) {
        CariHareketTemizle();
        return;
    }
    m_grdCariHareket->setDataSet(result.rows);
    // The data set must be in the grid before a row is selected. With 40 rows this selects row 39,
    // the last one.
    m_grdCariHareket->setCurrentRow(result.rows.rowCount() - 1);  // the newest movement
    // The rows are already shown, so a missing or non-numeric total ends in a warning and the list
    // stays. statementTotals reads both outputs before showTotals runs, so one bad output cannot
    // leave just one of the two boxes updated.
    try {
        const StatementTotals totals = statementTotals(result.command);
        showTotals(totals.borc, totals.alacak);
    } catch (const std::exception& e) {
        UyariGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), core::MessageKind::Attention);
    }
}

void FinansPage::showTotals(double borc, double alacak) {
    m_numBorcToplami->setValue(borc);
    m_numAlacakToplami->setValue(alacak);
    // The balance is taken from the two fields as they show the totals.
    const Balance balance = balanceOf(m_numBorcToplami->value(), m_numAlacakToplami->value());
    // A debit of 1200.50 against a credit of 1500.00 shows 299.50 here, and the group title
    // "Alacak Bakiye" tells which side it is on.
    m_numBakiye->setValue(balance.value);
    m_grpBakiye->setTitle(balance.caption);
}

void FinansPage::CariHareketTemizle() {
    // The empty data set takes over the columns of the current one, so lookups by field name keep
    // working with no rows.
    m_grdCariHareket->setDataSet(db::DataSet(m_grdCariHareket->dataSet().columns()));
    m_numBorcToplami->setValue(0);
    m_numAlacakToplami->setValue(0);
    m_numBakiye->setValue(0);
}

// The qualifier is needed: inside the class the plain name finds this one-argument member, which
// hides the free function that prints.
void FinansPage::CariHareketYazdir(const QString& cariKodu) { finance::CariHareketYazdir(m_context, cariKodu); }

void FinansPage::statementClicked(int row, int column) {
    const db::DataSet& rows = m_grdCariHareket->dataSet();
    switch (statementAction(rows, row, column)) {
    case StatementAction::EBelge: {
        const core::TProperties& settings = *m_context.properties;
        core::openInBrowser(eBelgeAddress(settings.EBelgeUrl, settings.MusteriID, rows.text(row, 10), rows.text(row, 11)),
                            QStringLiteral("E-Belge sayfası"));
        break;
    }
    case StatementAction::Kargo:
        core::openInBrowser(kargoAddress(rows.text(row, 12)), QStringLiteral("Kargo takip sayfası"));
        break;
    case StatementAction::Invoice:
        if (m_context.shell)
            m_context.shell->openInvoiceWindow(rows.text(row, QStringLiteral("BELGE_NO")), m_context.user->CariKodu,
                                               rows.dateTime(row, QStringLiteral("TARIH")), m_context.user->Cariisim);
        break;
    case StatementAction::None: break;
    }
}

void FinansPage::btnEvrakGetirClick() {
    m_grdEvrakListesi->setDataSet(cekSenet(m_context.data->dbSirket(), m_context.user->CariKodu));
}

void FinansPage::BtnPuanClick() { m_grdPuan->setDataSet(puan(m_context.data->dbSirket(), m_context.user->CariKodu)); }

// Limited to the current customer's code, unlike the panel below, which runs the same query
// without one.
void FinansPage::babsYukle() { m_grdBABS->setDataSet(babs(m_context.data->dbSirket(), m_context.user->CariKodu)); }

// The tab owns the panel as its QObject parent. The grid starts empty and is filled only when
// "Yenile" is pressed.
BabsFullPanel::BabsFullPanel(QWidget& tab, core::AppContext& context) : QObject(&tab), m_context(context) {
    setObjectName(QStringLiteral("babsFullPanel"));
    m_grid = listTab(tab, {"btnBABS", "Yenile", "grdBABSFull", "BA - BS"}, this, [this] { btnBABSClick(); });
    setBabsColumns(*m_grid);
}

void BabsFullPanel::btnBABSClick() { m_grid->setDataSet(babs(m_context.data->dbSirket(), QVariant())); }

}  // namespace finance
