#include "stock/TfrmStokMuadil.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/stockinfo/StockCodes.h"
#include "core/util/ExcelExport.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MarkerIcons.h"
#include "stock/SearchQueries.h"
#include "stock/StokMuadilQueries.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

namespace stock {

TfrmStokMuadil::TfrmStokMuadil(core::AppContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmStokMuadil"));
    setWindowTitle(QStringLiteral("Muadil Stok Tanımlama"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto labelled = [this, bar](const char* caption, QWidget* w, const char* name) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setBuddy(w);
        w->setObjectName(QString::fromLatin1(name));
        bar->addWidget(l);
        bar->addWidget(w);
    };
    m_edtHizliArama = new QLineEdit(this);
    m_edtHizliArama->setMinimumWidth(200);
    labelled("Hızlı Arama", m_edtHizliArama, "edtHizliArama");
    m_cmbMarka = new QComboBox(this);
    m_cmbMarka->setMinimumWidth(150);
    labelled("Marka", m_cmbMarka, "cmbMarka");
    m_edtMuadilId = new QLineEdit(this);
    m_edtMuadilId->setMaximumWidth(100);
    // Digits only: the procedure compares it as a number.
    m_edtMuadilId->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this));
    labelled("Muadil id", m_edtMuadilId, "edtMuadilId");
    auto* bul = new QPushButton(QStringLiteral("Bul"), this);
    bul->setObjectName(QStringLiteral("btnBul"));
    bul->setDefault(true);
    bar->addWidget(bul);
    bar->addStretch();
    layout->addLayout(bar);

    m_grid = new ui::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdStokMuadil"));
    const QString g = QStringLiteral("grdStokMuadil");
    QList<ui::GridColumn> columns;
    ui::GridColumn resim = ui::fieldColumn(g, "IMG", "Resim", 50);
    resim.icons = [](const QVariant& v, const QSize& room) {
        return ui::markerIconIn(core::isSetFlag(v) ? ui::Marker::Camera : ui::Marker::None, room);
    };
    resim.headerHint = QStringLiteral("Resim");
    columns << resim << ui::fieldColumn(g, "STOK_KODU", "Stok Kodu", 120)
            << ui::fieldColumn(g, "STOK_ADI", "Stok Adı", 240)
            << ui::fieldColumn(g, "URETICI_KODU", "Üretici Kodu", 110)
            << ui::fieldColumn(g, "STOK_BAKIYE", "Stok Bakiye", 80)
            << ui::fieldColumn(g, "SATIS1", "Satış Fiyat1", 90, QStringLiteral(",0.00;-,0.00"))
            << ui::fieldColumn(g, "MUADIL_KOD", "Muadil ID", 70) << ui::fieldColumn(g, "MARKA", "Marka", 100)
            << ui::fieldColumn(g, "GRUP_KODU", "Grup Kodu", 90);
    for (int i = 1; i <= 5; ++i) {
        const QByteArray f = "KOD_" + QByteArray::number(i);
        const QByteArray c = "Kod " + QByteArray::number(i);
        columns << ui::fieldColumn(g, f.constData(), c.constData(), 70);
    }
    for (int i = 1; i <= 8; ++i) {
        const QByteArray f = "KULL" + QByteArray::number(i) + "S";
        const QByteArray c = "Kull" + QByteArray::number(i) + "s";
        columns << ui::fieldColumn(g, f.constData(), c.constData(), 70);
    }
    m_grid->setColumns(columns);
    QTableView* view = m_grid->view();
    view->setAccessibleName(QStringLiteral("Stoklar"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    layout->addWidget(m_grid, 1);

    m_menu = new QMenu(this);
    QAction* yap = m_menu->addAction(QStringLiteral("Seçilenleri Muadil yap"));
    yap->setObjectName(QStringLiteral("itemMuadilYap"));
    QAction* cikar = m_menu->addAction(QStringLiteral("Seçilenleri Muadilden Çıkar"));
    cikar->setObjectName(QStringLiteral("itemMuadildenCikar"));
    QAction* excel = m_menu->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("itemExportExcel"));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { m_menu->popup(view->viewport()->mapToGlobal(at)); });
    connect(yap, &QAction::triggered, this, [this] { core::guarded(this, [this] { itemMuadilYapClick(); }); });
    connect(cikar, &QAction::triggered, this, [this] { core::guarded(this, [this] { itemMuadildenCikarClick(); }); });
    connect(excel, &QAction::triggered, this, [this] { core::guarded(this, [this] { SaveToExcel(*m_grid); }); });
    connect(bul, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnBulClick(); }); });
    resize(1100, 620);

    m_cmbMarka->addItem(QString());
    m_cmbMarka->addItems(markaListesi(m_context.data->dbSirket()));
    btnBulClick();
    ui::giveAccessibleNames(this);
}

void TfrmStokMuadil::btnBulClick() {
    m_grid->setDataSet({});
    m_grid->setDataSet(hizliStok(m_context.data->dbSirket(), m_edtHizliArama->text().trimmed(),
                                 m_cmbMarka->currentText(), m_edtMuadilId->text().trimmed()));
}

QStringList TfrmStokMuadil::selectedCodes() const {
    std::set<int> rows;
    for (const QModelIndex& i : m_grid->view()->selectionModel()->selectedIndexes()) rows.insert(i.row());
    QStringList out;
    for (int r : rows) out << m_grid->value(r, QStringLiteral("STOK_KODU")).toString();
    return out;
}

namespace {

QString goneMessage(const QStringList& kodlar) {
    return QStringLiteral("Seçilen stoklardan bazıları artık yok, hiçbir değişiklik yapılmadı: ") +
           kodlar.join(QStringLiteral(", "));
}

}  // namespace

void TfrmStokMuadil::itemMuadilYapClick() {
    const QStringList kodlar = selectedCodes();
    if (kodlar.isEmpty()) return;
    if (!OnaySor(QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz"))) return;
    const MuadilSonucu sonuc = muadilYap(m_context.data->dbSirket(), kodlar);
    if (!sonuc.ok()) {
        UyariGoster(goneMessage(sonuc.bulunamayan), core::MessageKind::Warning);
    } else {
        UyariGoster(QStringLiteral("Seçilen stoklar muadil yapıldı.."), core::MessageKind::Success);
    }
    btnBulClick();
}

void TfrmStokMuadil::itemMuadildenCikarClick() {
    const QStringList kodlar = selectedCodes();
    if (kodlar.isEmpty()) return;
    if (!OnaySor(QStringLiteral("Seçili stoklar muadillikten çıkarılacak eminmisiniz"))) return;
    const MuadilSonucu sonuc = muadildenCikar(m_context.data->dbSirket(), kodlar);
    if (!sonuc.ok()) {
        UyariGoster(goneMessage(sonuc.bulunamayan), core::MessageKind::Warning);
    } else {
        UyariGoster(QStringLiteral("Seçilen stoklar muadillikten çıkarıldı.."), core::MessageKind::Success);
    }
    btnBulClick();
}

}  // namespace stock
