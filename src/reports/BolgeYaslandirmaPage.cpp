#include "reports/BolgeYaslandirmaPage.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/util/ExcelExport.h"
#include "platform/db/Connection.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridIncrementalSearch.h"
#include "platform/ui/GridNavigator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace reports {

namespace {

// Each name is used twice in showSums: to read the values of the rows and, with the grid's name in
// front, to find the column for the caption. A field added here needs a column of the same name,
// or its total appears without a caption. The order here is the order in the footer.
const char* const kSumFields[] = {"BAKIYE", "S1", "S2", "S3", "S4", "S5", "S6"};

}  // namespace

db::DataSet bolgeYaslandirmaListesi(db::Connection& connection, const QString& cariPlasiyerKodu) {
    // Without a representative code every customer is listed.
    const QVariant plasiyer = cariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(cariPlasiyerKodu);
    // A missing code goes to the procedure as a null value, not as an empty text. Which rows come
    // back and how a balance is split is decided by the procedure.
    return connection.query(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"),
                            {{QStringLiteral("PLASIYERKODU"), plasiyer}});
}

BolgeYaslandirmaPage::BolgeYaslandirmaPage(core::AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("bolgeYaslandirmaPage"));
    auto* yenile = new QPushButton(QStringLiteral("Yenile"), this);
    yenile->setObjectName(QStringLiteral("btnYaslandirmaYenile"));
    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdBolgeYaslandirma"));
    QTableView* view = m_grid->view();
    view->setAccessibleName(QStringLiteral("Bölge Yaşlandırma Listesi"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto column = [](const char* field, const char* caption, const char* format = "") {
        ui::GridColumn c;
        c.id = QStringLiteral("grdBolgeYaslandirma") + QString::fromLatin1(field);
        c.field = QString::fromLatin1(field);
        c.caption = QString::fromUtf8(caption);
        c.displayFormat = QString::fromLatin1(format);
        return c;
    };
    const char* amount = ",0.00;-,0.00";
    m_grid->setColumns({column("KOD_ACIKLAMA", "Bölge"), column("PLASIYER_KODU", "Plasiyer Kodu"),
                        column("IL", "İl"), column("ILCE", "İlçe"), column("CARI_KOD", "Cari Kod"),
                        column("CARI_ISIM", "Cari İsim"), column("KOSUL_KODU", "Koşul Kodu"),
                        column("VADE", "Vade", ",0.;-,0."), column("BAKIYE", "Bakiye", amount),
                        column("KILIT", "Kilit"), column("S1", "[-60..0]", amount), column("S2", "[1..15]", amount),
                        column("S3", "[16..30]", amount), column("S4", "[31..45]", amount),
                        column("S5", "[46..90]", amount), column("S6", "[91..360]", amount)});
    auto item = [this, view](const char* name, const char* text, auto work) {
        auto* action = new QAction(QString::fromUtf8(text), view);
        action->setObjectName(QString::fromLatin1(name));
        view->addAction(action);
        connect(action, &QAction::triggered, this, [this, work] { core::guarded(this, work); });
    };
    item("itemCariHareketGoster", "Cari Hareket Göster", [this] { cariHareketGoster(); });
    item("itemYaslandirmaGoster", "Yaşlandırma Göster", [this] { yaslandirmaGoster(); });
    item("itemExportExcel", "Excel'e Aktar", [this] { SaveToExcel(*m_grid); });
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The sums stand under their columns; the navigator and the search go over the rows.
    m_footer = new ui::GridFooter(*m_grid);
    for (const char* field : kSumFields)
        m_footer->addSum(QStringLiteral("grdBolgeYaslandirma") + QString::fromLatin1(field),
                         QStringLiteral("###,###,##0.00"));
    m_search = new ui::GridIncrementalSearch(*m_grid);
    m_navigator = new ui::GridNavigator(*m_grid, this);
    connect(m_navigator, &ui::GridNavigator::filterChanged, m_footer, &ui::GridFooter::refresh);
    auto* top = new QHBoxLayout;
    top->addWidget(yenile);
    top->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(m_grid, 1);
    root->addWidget(m_navigator);
    connect(yenile, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnYaslandirmaYenileClick(); }); });
    ui::giveAccessibleNames(this);
}

void BolgeYaslandirmaPage::btnYaslandirmaYenileClick() {
    if (!m_context.user || m_context.user->KullaniciKodu.isEmpty()) return;  // only while logged in
    m_grid->setDataSet(bolgeYaslandirmaListesi(m_context.data->dbSirket(), m_context.user->CariPlasiyerKodu));
}

// Does nothing without a current row or a shell. The customer is identified by the CARI_KOD of the
// row, so that column has to stay in the result.
void BolgeYaslandirmaPage::cariHareketGoster() {
    if (m_grid->currentRow() < 0 || !m_context.shell) return;
    m_context.shell->CariHareketYazdir(m_grid->currentValue(QStringLiteral("CARI_KOD")).toString());
}

// Has the same conditions and takes the same customer code as cariHareketGoster; only the report
// asked of the shell differs.
void BolgeYaslandirmaPage::yaslandirmaGoster() {
    if (m_grid->currentRow() < 0 || !m_context.shell) return;
    m_context.shell->YaslandirmaRaporu(m_grid->currentValue(QStringLiteral("CARI_KOD")).toString());
}

}  // namespace reports
