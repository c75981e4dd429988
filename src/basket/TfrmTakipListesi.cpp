#include "basket/TfrmTakipListesi.h"

#include "basket/GridPictures.h"
#include "basket/ListGrid.h"
#include "basket/SiparisTakipQueries.h"
#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/stockinfo/StockCodes.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace basket {

namespace {

const QString kGrid = QStringLiteral("grdTakipListesiGelen");
// The click handler compares this with the id of the clicked column: grid name plus field name,
// "grdTakipListesiGelenonay".
const QString kOnayKolonu = kGrid + QStringLiteral("onay");

QList<ui::GridColumn> gelenKolonlari() {
    QList<ui::GridColumn> c = {ui::fieldColumn(kGrid, "stok_kodu", "Stok Kodu", 120),
                               ui::fieldColumn(kGrid, "stok_adi", "Stok Adı", 260),
                               ui::fieldColumn(kGrid, "MARKA", "Marka", 100),
                               ui::fieldColumn(kGrid, "URETICI_KODU", "Üretici Kodu", 120),
                               ui::fieldColumn(kGrid, "miktar", "Miktar", 70, kMiktarFormat),
                               ui::fieldColumn(kGrid, "stok_durum", "Stok Durumu", 96),
                               ui::fieldColumn(kGrid, "onay", "Onay", 50)};
    c[5].alignment = Qt::AlignCenter;
    c[5].icons = marker(core::stockStatusMarker);
    c[5].hint = [](const ui::GridCell& cell) { return core::stockStatusHint(cell.value, core::kArayinizCaption); };
    c[6].alignment = Qt::AlignCenter;
    c[6].icons = [](const QVariant& value, const QSize& room) { return checkPicture(value.toInt() != 0, room); };
    c[6].checkMark = true;
    return c;
}

}  // namespace

TfrmTakipListesi::TfrmTakipListesi(core::AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmTakipListesi"));
    setWindowTitle(QStringLiteral("Takip Listesi Gelenler"));
    m_grid = listGrid(this, "grdTakipListesiGelen", "Takip Listesi Gelenler", gelenKolonlari());
    m_grid->setMinimumSize(820, 280);
    QTableView* view = m_grid->view();
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && m_grid->columns().at(index.column()).id == kOnayKolonu)
            core::guarded(this, [this, index] { onayDegistir(index.row()); });
    });

    auto* ekle = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    ekle->setObjectName(QStringLiteral("btnSepeteEkle"));
    ekle->setDefault(true);
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("btnVazgec"));
    connect(ekle, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnSepeteEkleClick(); }); });
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ekle);
    buttons->addWidget(vazgec);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->addWidget(m_grid, 1);
    root->addLayout(buttons);
    ui::giveAccessibleNames(this);
}

bool TfrmTakipListesi::yukle() {
    // New data replaces the rows, so the current row is remembered by number and set again only
    // while it still exists: row 4 is restored among 5 rows, but not among 4.
    const int row = m_grid->currentRow();
    m_grid->setDataSet(gelenTakipler(m_context.data->dbSirket(), m_context.user->CariKodu));
    if (row >= 0 && row < m_grid->rowCount()) m_grid->setCurrentRow(row);
    return m_grid->rowCount() > 0;
}

void TfrmTakipListesi::onayDegistir(int row) {
    if (row < 0 || row >= m_grid->rowCount()) return;
    m_grid->setCurrentRow(row);
    // The new mark is the opposite of what the grid shows: 0 writes true, any other value writes
    // false.
    const bool onay = m_grid->value(row, QStringLiteral("onay")).toInt() != 0;
    takipOnayYaz(m_context.data->dbSirket(), int(m_grid->value(row, QStringLiteral("inckeyno")).toLongLong()), !onay);
    // The grid cell is not changed here; the flipped mark appears because the rows are read again.
    yukle();
}

void TfrmTakipListesi::btnSepeteEkleClick() {
    QList<GelenTakip> onaylilar;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->value(r, QStringLiteral("onay")).toInt() == 1)
            onaylilar << GelenTakip{int(m_grid->value(r, QStringLiteral("inckeyno")).toLongLong()),
                                    m_grid->value(r, QStringLiteral("stok_kodu")).toString(),
                                    m_grid->value(r, QStringLiteral("miktar")).toDouble()};
    // Without a marked row the dialog stays open, so the user can mark some and press the button
    // again.
    if (onaylilar.isEmpty()) {
        UyariGoster(QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız..."),
                    core::MessageKind::Attention);
        return;
    }
    // An exception from the transfer skips both the success notice and accept(), leaving the
    // dialog open with its rows.
    takipleriSepeteAktar(m_context.data->dbSirket(), *m_context.user, onaylilar);
    UyariGoster(QStringLiteral("Takip listesindeki ürünler sepete eklendi..."), core::MessageKind::Success);
    accept();
}

}  // namespace basket
