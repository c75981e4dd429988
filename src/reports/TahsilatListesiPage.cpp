/*
 * Builds a page that lists visits and collections for a date range and opens the visit and
 * collection form from it. The fetch button fills the grid through the shared query function. The
 * form is reached in two ways: from a button, for the customer stored on the session's user and
 * today, or by activating a row, for that row's customer and day. The form runs modally and the
 * list is not queried again when it closes; the fetch button does that.
 */
#include "reports/TahsilatListesiPage.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/util/ExcelExport.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "reports/TahsilatQueries.h"
#include "reports/TfrmTahsilat.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace reports {

namespace {

// The parent owns the editor, so callers keep a plain pointer and never delete it. Both editors
// start on today.
QDateEdit* dateEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

}  // namespace

TahsilatListesiPage::TahsilatListesiPage(core::AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("tahsilatListesiPage"));
    m_edtBaslangic = dateEdit(this, "edtBaslangic");
    m_edtBitis = dateEdit(this, "edtBitis");
    auto* btnGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnGetir->setObjectName(QStringLiteral("btnGetir"));
    auto* btnTahsilatKaydet = new QPushButton(QStringLiteral("Tahsilat Kaydet"), this);
    btnTahsilatKaydet->setObjectName(QStringLiteral("btnTahsilatKaydet"));

    m_grdZiyaret = new ui::DataGrid(this);
    m_grdZiyaret->setObjectName(QStringLiteral("grdZiyaret"));
    m_grdZiyaret->view()->setAccessibleName(QStringLiteral("Tahsilat Listesi"));
    m_grdZiyaret->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Binds the grid's name once, so the column list below gives just field, caption, width and an
    // optional format.
    auto column = [](const char* field, const char* caption, int width, const QString& format = {}) {
        return ui::fieldColumn(QStringLiteral("grdZiyaret"), field, caption, width, format);
    };
    // grdZiyaretDblClick reads CARI_KOD, CARI_ISIM and TARIH back by these names, so a renamed
    // field has to be changed there too.
    m_grdZiyaret->setColumns({column("PLASIYER_KODU", "Plasiyer Kodu", 90), column("TARIH", "Tarih", 90),
                              column("CARI_KOD", "Cari Kod", 90), column("CARI_ISIM", "Cari İsim", 280),
                              column("IL", "İl", 100), column("ILCE", "İlçe", 100),
                              column("TAHSILAT", "Tahsilat Miktarı", 120, QStringLiteral(",0.00;-,0.00"))});
    auto* excel = new QAction(QStringLiteral("Excel'e Aktar"), m_grdZiyaret->view());
    excel->setObjectName(QStringLiteral("itemExportExcel"));
    m_grdZiyaret->view()->addAction(excel);
    m_grdZiyaret->view()->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* top = new QHBoxLayout;
    auto* baslangic = new QLabel(QStringLiteral("Başlangıç"), this);
    baslangic->setBuddy(m_edtBaslangic);
    auto* bitis = new QLabel(QStringLiteral("Bitiş"), this);
    bitis->setBuddy(m_edtBitis);
    top->addWidget(baslangic);
    top->addWidget(m_edtBaslangic);
    top->addWidget(bitis);
    top->addWidget(m_edtBitis);
    top->addWidget(btnGetir);
    top->addWidget(btnTahsilatKaydet);
    top->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(m_grdZiyaret, 1);

    connect(btnGetir, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnGetirClick(); }); });
    connect(btnTahsilatKaydet, &QPushButton::clicked, this,
            [this] { core::guarded(this, [this] { btnTahsilatKaydetClick(); }); });
    // The activated row is captured by value and passed on, so the handler works on the row of the
    // signal and not on whichever row is current.
    connect(m_grdZiyaret, &ui::DataGrid::rowActivated, this,
            [this](int row) { core::guarded(this, [this, row] { grdZiyaretDblClick(row); }); });
    connect(excel, &QAction::triggered, this, [this] { core::guarded(this, [this] { SaveToExcel(*m_grdZiyaret); }); });
    ui::giveAccessibleNames(this);
}

// The whole user is handed over because the query takes the representative code from it to narrow
// the list.
void TahsilatListesiPage::btnGetirClick() {
    m_grdZiyaret->setDataSet(
        ziyaretListesi(m_context.data->dbSirket(), *m_context.user, m_edtBaslangic->date(), m_edtBitis->date()));
}

// Needs no selected row: customer code and name come from the session's user, and the day is
// today.
void TahsilatListesiPage::btnTahsilatKaydetClick() {
    const core::TProgramUser& user = *m_context.user;
    tahsilatFormuAc(m_context, user.CariKodu, user.Cariisim, QDate::currentDate());
}

// Rows outside 0 to rowCount() - 1 are ignored, which also covers an empty grid. The same index is
// used for the grid's values and for its data set, so the two have to stay in the same order.
void TahsilatListesiPage::grdZiyaretDblClick(int row) {
    if (row < 0 || row >= m_grdZiyaret->rowCount()) return;
    // The day is read as a typed date-time from the data set instead of the grid's value, and its
    // time part is dropped because the form looks up visits and collections by day.
    tahsilatFormuAc(m_context, m_grdZiyaret->value(row, QStringLiteral("CARI_KOD")).toString(),
                    m_grdZiyaret->value(row, QStringLiteral("CARI_ISIM")).toString(),
                    m_grdZiyaret->dataSet().dateTime(row, "TARIH").date());
}

}  // namespace reports
