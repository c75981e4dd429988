/*
 * Builds a page that lists card payments between two dates in a grid with their sum below it. The
 * constructor lays out the widgets and ties the button and the grid's menu action to their
 * handlers; no query runs until the button is pressed. A press checks the session's user, calls
 * the stored procedure through the free query function and hands the rows to the grid. The total
 * is then read back from the grid, so the grid has to be filled before the label is set.
 */
#include "reports/SanalPosRaporuPage.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/util/ExcelExport.h"
#include "platform/db/Connection.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace reports {

// The values travel as bound parameters and are not spliced into the SQL text. EXEC passes them by
// position, so their order in the statement has to follow the procedure's own argument list.
db::DataSet sanalPosOdemeleri(db::Connection& connection, const QVariant& plasiyerKodu, const QDate& baslama,
                              const QDate& bitis) {
    return connection.query(QStringLiteral("EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS"),
                            {{QStringLiteral("PLASIYERKODU"), plasiyerKodu},
                             {QStringLiteral("BASLAMA"), baslama},
                             {QStringLiteral("BITIS"), bitis}});
}

SanalPosRaporuPage::SanalPosRaporuPage(core::AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("sanalPosRaporuPage"));
    // Both editors start on today, so pressing the button on an untouched page asks for a single
    // day.
    const auto dateEdit = [this](const char* name) {
        auto* edit = new QDateEdit(QDate::currentDate(), this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        return edit;
    };
    m_edtBaslama = dateEdit("edtSanalPosBaslama");
    m_edtBitis = dateEdit("edtSanalPosBitis");
    auto* getir = new QPushButton(QStringLiteral("Getir"), this);
    getir->setObjectName(QStringLiteral("btnSanalPosGetir"));
    m_grdPlsSanalPOS = new ui::DataGrid(this);
    m_grdPlsSanalPOS->setObjectName(QStringLiteral("grdPlsSanalPOS"));
    QTableView* view = m_grdPlsSanalPOS->view();
    view->setAccessibleName(QStringLiteral("Sanal POS Raporu"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    GridKolonlariniOlustur();
    // With Qt::ActionsContextMenu the view shows its own action list on a right click, so adding
    // the action to the view is all the menu needs.
    auto* excel = new QAction(QStringLiteral("Excel'e Aktar"), view);
    excel->setObjectName(QStringLiteral("itemExportExcel"));
    view->addAction(excel);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_lblToplam = new QLabel(this);
    m_lblToplam->setObjectName(QStringLiteral("lblPlsSanalPOSToplam"));
    m_lblToplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* top = new QHBoxLayout;
    auto* baslama = new QLabel(QStringLiteral("Başlangıç"), this);
    baslama->setBuddy(m_edtBaslama);
    auto* bitis = new QLabel(QStringLiteral("Bitiş"), this);
    bitis->setBuddy(m_edtBitis);
    for (QWidget* w : std::initializer_list<QWidget*>{baslama, m_edtBaslama, bitis, m_edtBitis, getir}) top->addWidget(w);
    top->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(m_grdPlsSanalPOS, 1);
    root->addWidget(m_lblToplam);
    // The handlers reach the database and the export, and Qt does not support exceptions leaving a
    // slot, hence the guard around both.
    connect(getir, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnSanalPosGetirClick(); }); });
    connect(excel, &QAction::triggered, this, [this] { core::guarded(this, [this] { SaveToExcel(*m_grdPlsSanalPOS); }); });
    // The grid is still empty here, so the sum is 0 and the label has its text before the first
    // query.
    m_lblToplam->setText(toplam());
    // Runs last, once the child widgets and the label buddies are in place.
    ui::giveAccessibleNames(this);
}

void SanalPosRaporuPage::GridKolonlariniOlustur() {
    const QString g = QStringLiteral("grdPlsSanalPOS");
    // The field names tie the columns to the result of the procedure. The sum looks up TUTAR by
    // name, so columns may be reordered freely, but renaming that field has to be done in toplam()
    // as well.
    m_grdPlsSanalPOS->setColumns({ui::fieldColumn(g, "cari_kod", "Cari Kod", 100),
                                  ui::fieldColumn(g, "cari_isim", "Cari İsim", 300),
                                  ui::fieldColumn(g, "PLASIYER_KODU", "Plasiyer", 100),
                                  ui::fieldColumn(g, "ISLEMTARIHI", "Tarih", 140),
                                  ui::fieldColumn(g, "BANKAADI", "Banka", 120),
                                  ui::fieldColumn(g, "TAKSITSAYISI", "Taksit", 40),
                                  ui::fieldColumn(g, "KARTUZERINDEKIISIM", "Kart Sahibi", 100),
                                  ui::fieldColumn(g, "IS3D", "3D", 40),
                                  ui::fieldColumn(g, "TUTAR", "Tutar", 80, QStringLiteral(",0.00;-,0.00"))});
}

// Without a logged-in user it returns before touching the grid, so the rows and total already on
// screen stay as they are.
void SanalPosRaporuPage::btnSanalPosGetirClick() {
    const core::TProgramUser* user = m_context.user;
    if (!user || user->KullaniciKodu.isEmpty()) return;  // only while logged in
    // Without a representative code the parameter stays without a value: every payment.
    const QVariant plasiyer = user->CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(user->CariPlasiyerKodu);
    m_grdPlsSanalPOS->setDataSet(
        sanalPosOdemeleri(m_context.data->dbSirket(), plasiyer, m_edtBaslama->date(), m_edtBitis->date()));
    m_lblToplam->setText(toplam());
}

// Adds up the rows the grid holds, without another query. A missing amount converts to 0 and
// changes nothing: 100.50, an empty value and 20 give 120.50.
QString SanalPosRaporuPage::toplam() const {
    double sum = 0;
    for (int r = 0; r < m_grdPlsSanalPOS->rowCount(); ++r)
        sum += m_grdPlsSanalPOS->value(r, QStringLiteral("TUTAR")).toDouble();
    return QStringLiteral("Toplam: ") + ui::DisplayFormat::formatFloat(QStringLiteral("#,###.##"), sum);
}

}  // namespace reports
