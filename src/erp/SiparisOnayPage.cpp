#include "erp/SiparisOnayPage.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "erp/SiparisOnayTakip.h"
#include "erp/TFrmSiparisDetay.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MarkerIcons.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace erp {

namespace {

const QString kGrid = QStringLiteral("grdSiparisOnay");

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QCheckBox* check(QWidget* parent, const char* name, const char* caption, bool on) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    return c;
}

}  // namespace

SiparisOnayPage::SiparisOnayPage(core::AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_takip(SiparisOnayTakip::of(context)) {
    setObjectName(QStringLiteral("siparisOnayPage"));
    auto* btnSiparisAc = button(this, "btnSiparisAc", "Sipariş Aç");
    auto* btnYenile = button(this, "btnYenile", "Yenile");
    m_btnKilitle = button(this, "btnKilitle", "Kilitle / Aç");
    m_btnKilitle->setEnabled(context.shell && context.shell->hasSiparisKilit());
    m_chkSes = check(this, "chkSes", "Ses", m_takip.ses);
    m_chkMesaj = check(this, "chkMesaj", "Mesaj", m_takip.mesaj);
    m_chkKilitliGelmesin = check(this, "chkKilitliGelmesin", "Kilitliler Gelmesin", m_takip.kilitliGelmesin);

    m_grdSiparisOnay = new ui::DataGrid(this);
    m_grdSiparisOnay->setObjectName(kGrid);
    m_grdSiparisOnay->view()->setAccessibleName(QStringLiteral("Sipariş Onay"));
    m_grdSiparisOnay->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto column = [](const char* field, const char* caption, int width, const QString& format = {}) {
        return ui::fieldColumn(kGrid, field, caption, width, format);
    };
    ui::GridColumn kilit = column("kilitli", "Kilit", 38);
    kilit.icons = [](const QVariant& value, const QSize& room) {
        return value.toString() != QLatin1String("H") ? ui::markerIconIn(ui::Marker::Lock, room) : QPixmap();
    };
    kilit.hint = [](const ui::GridCell& cell) {
        return cell.value.toString() != QLatin1String("H") ? cell.field(QStringLiteral("KILIT_SEBEP")).toString()
                                                           : QString();
    };
    kilit.accessibleText = [](const ui::GridCell& cell) {
        if (cell.value.toString() == QLatin1String("H")) return QString();
        const QString sebep = cell.field(QStringLiteral("KILIT_SEBEP")).toString();
        return sebep.isEmpty() ? QStringLiteral("Kilitli") : QStringLiteral("Kilitli: ") + sebep;
    };
    kilit.alignment = Qt::AlignCenter;
    m_grdSiparisOnay->setColumns(
        {column("KILIT_SEBEP", "Sebep", 150), column("siparis_no", "Sipariş No", 76),
         column("SUBEADI", "Sevkiyat Yeri", 98), column("tarih", "Sipariş Tarihi", 134),
         column("SEVKTIPI", "Bakiye Takip", 88), column("SEVKFIRMA", "Sevk Firma", 100), kilit,
         column("cari_kodu", "Cari Kodu", 70), column("kosul_kodu", "Koşul Kodu", 80),
         column("plasiyer_kodu", "Plasiyer Kodu", 94), column("muhasebe_onay", "Muhasebe Onay", 114),
         column("cari_isim", "Cari İsim", 220), column("ILCE", "İlçe", 90), column("IL", "İl", 80),
         column("genel_toplam", "Tutar", 95, QStringLiteral(",0.00;-,0.00")), column("siparis_not", "Siparis Not", 220),
         column("ISLEM_DURUMU", "İşlem Durumu", 110)});
    m_grdSiparisOnay->setColumnAlignment(kGrid + QStringLiteral("siparis_no"), Qt::AlignRight | Qt::AlignVCenter);
    m_grdSiparisOnay->setColumnAlignment(kGrid + QStringLiteral("muhasebe_onay"), Qt::AlignCenter);
    // A failed transfer stands out.
    m_grdSiparisOnay->setRowStyle([](const ui::GridCell& cell) {
        ui::CellStyle style;
        if (cell.fieldIfAny(QStringLiteral("ONAYLANMIS")).toString() == QLatin1String("X"))
            style.foreground = QColor(0xb4, 0x1e, 0x1e);
        return style;
    });

    m_itemHataGoster = new QAction(QStringLiteral("Hata  Göster"), m_grdSiparisOnay->view());
    m_itemHataGoster->setObjectName(QStringLiteral("itemHataGoster"));
    m_itemHataGoster->setEnabled(context.shell && context.shell->hasHataAciklama());
    m_grdSiparisOnay->view()->addAction(m_itemHataGoster);
    m_grdSiparisOnay->view()->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(btnSiparisAc);
    top->addWidget(btnYenile);
    top->addWidget(m_btnKilitle);
    top->addSpacing(16);
    top->addWidget(m_chkSes);
    top->addWidget(m_chkMesaj);
    top->addWidget(m_chkKilitliGelmesin);
    top->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->addLayout(top);
    root->addWidget(m_grdSiparisOnay, 1);

    connect(btnSiparisAc, &QPushButton::clicked, this,
            [this] { core::guarded(this, [this] { btnSiparisAcClick(); }); });
    connect(btnYenile, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnYenileClick(); }); });
    connect(m_btnKilitle, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnKilitleClick(); }); });
    connect(m_grdSiparisOnay, &ui::DataGrid::rowActivated, this,
            [this](int row) { core::guarded(this, [this, row] { grdSiparisOnayDblClick(row); }); });
    connect(m_itemHataGoster, &QAction::triggered, this,
            [this] { core::guarded(this, [this] { itemHataGosterClick(); }); });
    connect(m_chkSes, &QCheckBox::toggled, this, [this](bool on) { m_takip.ses = on; });
    connect(m_chkMesaj, &QCheckBox::toggled, this, [this](bool on) { m_takip.mesaj = on; });
    connect(m_chkKilitliGelmesin, &QCheckBox::toggled, this, [this](bool on) { m_takip.kilitliGelmesin = on; });
    connect(&m_takip, &SiparisOnayTakip::yuklendi, this, &SiparisOnayPage::listele);
    connect(&m_takip, &SiparisOnayTakip::sonSatiraGit, this,
            [this] { m_grdSiparisOnay->setCurrentRow(m_grdSiparisOnay->rowCount() - 1); });
    ui::giveAccessibleNames(this);

    if (m_takip.satirlar().columnCount() > 0)
        listele();
    else
        m_takip.yukle();
}

// The order number is read before setDataSet() replaces the rows, and then searched for in the new
// ones. The row index alone would not do: if order 120 stood in row 3 and an order above it has
// gone, it is now in row 2. With no current row, or when the order has left the list, no row is
// chosen here.
void SiparisOnayPage::listele() {
    // The focus stays on the order it was on.
    const QVariant current =
        m_grdSiparisOnay->currentRow() >= 0 ? m_grdSiparisOnay->currentValue(QStringLiteral("siparis_no")) : QVariant();
    m_grdSiparisOnay->setDataSet(m_takip.satirlar());
    for (int r = 0; current.isValid() && r < m_grdSiparisOnay->rowCount(); ++r)
        if (m_grdSiparisOnay->value(r, QStringLiteral("siparis_no")) == current) {
            m_grdSiparisOnay->setCurrentRow(r);
            break;
        }
}

// Goes through yenile() and not yukle(), so a manual refresh follows the same alert rule as the
// timer.
void SiparisOnayPage::btnYenileClick() { m_takip.yenile(); }

void SiparisOnayPage::btnSiparisAcClick() { siparisAc(m_grdSiparisOnay->currentRow()); }

void SiparisOnayPage::grdSiparisOnayDblClick(int row) { siparisAc(row); }

// Button and double click meet here. The button passes currentRow(), which is negative when
// nothing is selected, so the range is checked before a cell is read. A locked order gives a
// message and is not opened.
void SiparisOnayPage::siparisAc(int row) {
    if (row < 0 || row >= m_grdSiparisOnay->rowCount()) return;
    if (m_grdSiparisOnay->value(row, QStringLiteral("kilitli")).toString() != QLatin1String("H")) {
        UyariGoster(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."), core::MessageKind::Attention);
        return;
    }
    siparisDetayAc(m_context, int(m_grdSiparisOnay->value(row, QStringLiteral("siparis_no")).toLongLong()), this);
    // siparisDetayAc() returns when the dialog is closed. The list is loaded again however it was
    // closed, since the order may have been approved, deleted or transferred in it.
    m_takip.yukle();
}

void SiparisOnayPage::btnKilitleClick() {
    const int row = m_grdSiparisOnay->currentRow();
    if (row < 0 || !m_context.shell || !m_context.shell->hasSiparisKilit()) return;
    const db::DataSet& rows = m_grdSiparisOnay->dataSet();
    // The shell gets the present lock letter with the order number, password and note of the row.
    // They are read before yukle(), which refills the grid.
    m_context.shell->SiparisKilit(rows.text(row, "kilitli"), int(rows.integer(row, "siparis_no")),
                                  rows.text(row, "kilit_sifre"), rows.text(row, "KILIT_ACIKLAMA"));
    m_takip.yukle();
}

void SiparisOnayPage::itemHataGosterClick() {
    const int row = m_grdSiparisOnay->currentRow();
    // The menu entry is enabled by what the shell offers and not by the row, so the state is
    // checked here: only an order whose transfer failed ("X") has an error to show.
    if (row < 0 || m_grdSiparisOnay->dataSet().text(row, "ONAYLANMIS") != QLatin1String("X")) return;
    if (!m_context.shell || !m_context.shell->hasHataAciklama()) return;
    m_context.shell->HataAciklama(int(m_grdSiparisOnay->dataSet().integer(row, "siparis_no")));
    m_takip.yukle();
}

}  // namespace erp
