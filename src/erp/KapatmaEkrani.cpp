#include "erp/KapatmaEkrani.h"

#include "core/AppContext.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "erp/SessionScope.h"
#include "lookup/TRehber.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace erp {

namespace {

const QString kTutar = QStringLiteral(",0.00;-,0.00");
const QString kMiktar = QStringLiteral(",0.;-,0.");

}  // namespace

ui::DataGrid* kapatmaGrid(QWidget* parent, const char* name) {
    auto* grid = new ui::DataGrid(parent);
    const QString g = QString::fromLatin1(name);
    grid->setObjectName(g);
    QList<ui::GridColumn> c = {ui::fieldColumn(g, "STHAR_TARIH", "Belge Tarihi", 84),
                               ui::fieldColumn(g, "FISNO", "Belge No", 116),
                               ui::fieldColumn(g, "SIPDURUM", "Sipariş Türü", 86),
                               ui::fieldColumn(g, "STRA_SIPKONT", "KN", 36),
                               ui::fieldColumn(g, "STHAR_TESTAR", "Teslim Tarihi", 90),
                               ui::fieldColumn(g, "STOK_KODU", "Stok Kodu", 110),
                               ui::fieldColumn(g, "STOK_ADI", "Stok Adı", 170),
                               ui::fieldColumn(g, "STHAR_GCMIK", "Miktar", 60, kMiktar),
                               ui::fieldColumn(g, "TESLIMMIK", "Teslim Miktar", 96, kMiktar),
                               ui::fieldColumn(g, "KALANMIK", "Kalan Miktar", 92, kMiktar),
                               ui::fieldColumn(g, "STHAR_BF", "Brüt Fiyat", 90, kTutar),
                               ui::fieldColumn(g, "INCKEYNO", "Sıra", 50),
                               ui::fieldColumn(g, "STHAR_NF", "", 0, kTutar),
                               ui::fieldColumn(g, "DEPO_KODU", "", 0),
                               ui::fieldColumn(g, "INC_KEY_NO", "", 0),
                               ui::fieldColumn(g, "STHAR_ACIKLAMA", "", 0)};
    for (int i = 12; i < c.size(); ++i) c[i].visible = false;
    c[3].alignment = Qt::AlignCenter;
    c[10].nullText = QStringLiteral("0");  // a gross price the ERP left empty
    grid->setColumns(c);
    grid->setRowStyle([](const ui::GridCell& cell) {
        ui::CellStyle style;
        if (cell.row % 2 == 1) style.background = QColor(204, 204, 255);
        return style;
    });
    QTableView* view = grid->view();
    view->setAccessibleName(QStringLiteral("Sipariş Satırları"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    // Selected lines white on navy, whatever the application's look says.
    view->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #000080; selection-color: white; }"));
    return grid;
}

void satirlariGoster(ui::DataGrid& grid, const db::DataSet& rows) {
    grid.setDataSet(rows);
    // Cleared after the new data is set, so no selection carries over to rows the user has not
    // looked at.
    grid.view()->clearSelection();
}

QComboBox* subeKutusu(QWidget* parent, core::AppContext& context) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cmbSubeKodu"));
    combo->addItems(kapatmaSubeleri(context.data->dbSirket(), context.properties->IsCokluSube));
    // With no branches the box stays empty and its text converts to branch 0 if passed on for
    // closing.
    if (combo->count() > 0) combo->setCurrentIndex(0);
    return combo;
}

// The buttons are only created and placed here; the caller connects them. The dialog must not have
// a layout yet, since the root layout is installed on it.
std::pair<QPushButton*, QPushButton*> kapatmaDuzeni(QDialog& dialog, QLayout* fields, ui::DataGrid* grid) {
    auto* getir = new QPushButton(QStringLiteral("Stokları Getir"), &dialog);
    getir->setObjectName(QStringLiteral("btnStokGetir"));
    auto* kapat = new QPushButton(QStringLiteral("Siparişleri Kapat"), &dialog);
    kapat->setObjectName(QStringLiteral("btnEvet"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(getir);
    buttons->addStretch(1);
    buttons->addWidget(kapat);
    auto* root = new QVBoxLayout(&dialog);
    root->setContentsMargins(12, 12, 12, 12);
    root->addLayout(fields);
    // The stretch factor gives the extra height to the grid when the dialog grows.
    root->addWidget(grid, 1);
    root->addLayout(buttons);
    dialog.resize(1140, 580);
    return {getir, kapat};
}

QToolButton* rehberButonu(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("…"));
    b->setToolTip(QStringLiteral("Rehber"));
    return b;
}

// The kind travels as a plain int and is cast to lookup::TRehberListType, so callers must pass a
// value of that enumeration. A cancelled pick leaves the field and the focus untouched.
bool rehberdenSec(core::AppContext& context, int kind, QLineEdit& field) {
    QString picked;
    if (!lookup::TRehber(context).RehberCreate(static_cast<lookup::TRehberListType>(kind), picked)) return false;
    field.setText(picked);
    field.setFocus();
    return true;
}

bool subeKontrol(const QString& subeKodu) {
    if (subeKoduGecerli(subeKodu)) return true;
    UyariGoster(subeKodu.isEmpty()
                    ? QStringLiteral("Şube Kodu seçilmemiş. Lütfen bir şube seçiniz.")
                    : QStringLiteral("Şube Kodu \"%1\" geçersiz: şube kodu bir sayı olmalıdır.").arg(subeKodu),
                core::MessageKind::Attention);
    return false;
}

QList<KapatilacakSatir> secilenSatirlar(const ui::DataGrid& grid) {
    QList<KapatilacakSatir> out;
    QItemSelectionModel* selection = grid.view()->selectionModel();
    // A view without a model has no selection model, which counts as nothing selected.
    if (!selection) return out;
    // selectedRows() keeps the order in which the rows were selected.
    for (const QModelIndex& index : selection->selectedRows())
        if (index.row() < grid.rowCount()) out << kapatilacakSatir(grid.dataSet(), index.row());
    return out;
}

bool secilenleriKapat(core::AppContext& context, const ui::DataGrid& grid, const QString& subeKodu, bool talepler,
                      const QString& secimYok) {
    const QList<KapatilacakSatir> satirlar = secilenSatirlar(grid);
    if (satirlar.isEmpty()) {
        UyariGoster(secimYok, core::MessageKind::Attention);
        return false;
    }
    if (!subeKontrol(subeKodu)) return false;
    if (!OnaySor(QStringLiteral("Siparişler Kapatılacak. Eminmisiniz"))) return false;
    SessionScope scope(context, subeKodu.toInt());
    if (!scope.hasKernel()) return false;
    std::unique_ptr<Query> query;
    try {
        query = scope.newQuery();
    } catch (const Error& e) {
        throw Error(QStringLiteral("Netsis Uyari Mesajı: %1").arg(e.text()));
    }
    siparisleriKapat(*query, context.data->dbSirket(), satirlar, talepler, context.user->PlasiyerKodu,
                     scope.kernel().savesInCallerTransaction());
    UyariGoster(QStringLiteral("Siparişler Kapatıldı"), core::MessageKind::Success);
    return true;
}

}  // namespace erp
