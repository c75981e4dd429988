/*
 * Asks for the shipping method of an order and, where the settings track balances, for the
 * tracking choice. build creates the widgets once with an empty list; FormShow then queries the
 * customer's methods, fills the model and decides whether the method is picked or typed. The row
 * count it stores in m_satirSayisi also tells btnTamamClick which rule to check. After OK the
 * caller reads the answers through sevkSekli and bakiyeTakibi.
 */
#include "basket/TfrmSiparisBilgi.h"

#include "basket/SiparisQueries.h"
#include "core/AppContext.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/db/DataSet.h"
#include "platform/ui/AccessibleNames.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace basket {

namespace {

// Column numbers of m_sevkTipleri. Their order must match the header labels in build and the
// column list in FormShow; the combo box shows column 0, its default model column.
enum Kolon { SevkTipi, Aciklama, Detay };

QLabel* caption(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
}

}  // namespace

TfrmSiparisBilgi::TfrmSiparisBilgi(core::AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmSiparisBilgi"));
    setWindowTitle(QStringLiteral("Sipariş Bilgi"));
    build();
    ui::giveAccessibleNames(this);
}

// Creates the widgets and connections only. The list stays empty here, because its rows depend on
// the customer and are read by FormShow.
void TfrmSiparisBilgi::build() {
    setStyleSheet(QStringLiteral(
        "#frmSiparisBilgi { background: #f7f9fc; }"
        "QGroupBox { font-weight: 600; color: #1f3b63; border: 1px solid #c9d5e6; border-radius: 6px;"
        "            margin-top: 10px; padding: 12px 10px 8px 10px; background: white; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"
        "QLabel { color: #33435a; font-weight: normal; }"
        "QLineEdit[readOnly=\"true\"], QPlainTextEdit[readOnly=\"true\"] { background: #f1f4f9; color: #1f2d3d; }"));

    m_cmbSevkSekli = new QComboBox(this);
    m_cmbSevkSekli->setObjectName(QStringLiteral("cmbSevkSekli"));
    m_cmbSevkSekli->setMinimumWidth(300);
    // Parented to the dialog, since QComboBox::setModel does not take ownership; the view below
    // passes to the combo box with setView.
    m_sevkTipleri = new QStandardItemModel(0, 3, this);
    m_sevkTipleri->setHorizontalHeaderLabels(
        {QStringLiteral("Sevk Tipi"), QStringLiteral("Açıklama"), QStringLiteral("Detay")});
    // The drop-down shows every column of a method, the box only its name.
    auto* liste = new QTreeView(m_cmbSevkSekli);
    liste->setObjectName(QStringLiteral("cmbSevkSekliListe"));
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setAllColumnsShowFocus(true);
    liste->setTextElideMode(Qt::ElideRight);
    liste->setStyleSheet(QStringLiteral("QTreeView::item { padding: 3px 4px; }"));
    // Wider than the 300 pixel box, as the popup has to hold the name, 330 pixels of description
    // and the detail.
    liste->setMinimumWidth(660);
    m_cmbSevkSekli->setModel(m_sevkTipleri);
    m_cmbSevkSekli->setView(liste);
    // The header has its sections only once the view has the model.
    liste->header()->setStretchLastSection(true);
    liste->header()->setSectionResizeMode(SevkTipi, QHeaderView::ResizeToContents);
    liste->header()->setSectionResizeMode(Aciklama, QHeaderView::Fixed);
    liste->header()->resizeSection(Aciklama, 330);
    // The slot writes m_txtAciklama and m_txtDetay, which are created only below. Nothing may
    // change the current index before that, another reason to leave the filling to FormShow.
    connect(m_cmbSevkSekli, &QComboBox::currentIndexChanged, this, &TfrmSiparisBilgi::cmbSevkSekliChange);

    m_txtAciklama = new QLineEdit(this);
    m_txtAciklama->setObjectName(QStringLiteral("txtAciklama"));
    m_txtAciklama->setReadOnly(true);
    m_txtAciklama->setFocusPolicy(Qt::ClickFocus);
    m_txtDetay = new QPlainTextEdit(this);
    m_txtDetay->setObjectName(QStringLiteral("txtDetay"));
    m_txtDetay->setReadOnly(true);
    m_txtDetay->setFocusPolicy(Qt::ClickFocus);
    m_txtDetay->setFixedHeight(72);

    auto* grbSevkSekli = new QGroupBox(QStringLiteral("Sevkiyat Şekli"), this);
    grbSevkSekli->setObjectName(QStringLiteral("grbSevkSekli"));
    auto* sevk = new QFormLayout(grbSevkSekli);
    sevk->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sevk->setHorizontalSpacing(10);
    sevk->setVerticalSpacing(8);
    sevk->addRow(caption(grbSevkSekli, "lblSevkTipi", "Sevk Tipi", m_cmbSevkSekli), m_cmbSevkSekli);
    sevk->addRow(caption(grbSevkSekli, "lblSonSiparis", "Son sipariş", m_txtAciklama), m_txtAciklama);
    sevk->addRow(caption(grbSevkSekli, "lblAciklama", "Açıklama", m_txtDetay), m_txtDetay);

    m_grbBakiyeTakibi = new QGroupBox(QStringLiteral("Bakiye Takibi"), this);
    m_grbBakiyeTakibi->setObjectName(QStringLiteral("grbBakiyeTakibi"));
    m_cmbBakiyeTakibi = new QComboBox(m_grbBakiyeTakibi);
    m_cmbBakiyeTakibi->setObjectName(QStringLiteral("cmbBakiyeTakibi"));
    // The item data, not the caption, is what bakiyeTakibi returns, so captions can change without
    // touching the codes.
    m_cmbBakiyeTakibi->addItem(QStringLiteral("BAKİYE TAKİBİ VAR"), QStringLiteral("BVAR"));
    m_cmbBakiyeTakibi->addItem(QStringLiteral("BAKİYE TAKİBİ YAPILMASIN"), QStringLiteral("BYOK"));
    m_cmbBakiyeTakibi->setAccessibleName(QStringLiteral("Bakiye Takibi"));
    auto* bakiye = new QVBoxLayout(m_grbBakiyeTakibi);
    bakiye->addWidget(m_cmbBakiyeTakibi);
    // Hidden, the box still has "BVAR" as its current entry; bakiyeTakibi therefore tests the same
    // setting before reading it.
    m_grbBakiyeTakibi->setVisible(m_context.properties->BakiyeTakibi);

    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnTamam->setDefault(true);
    connect(m_btnTamam, &QPushButton::clicked, this, &TfrmSiparisBilgi::btnTamamClick);
    auto* btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    // Without autoDefault this button does not take over the default role when it gets the focus,
    // so Enter stays with "Tamam".
    btnIptal->setAutoDefault(false);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnTamam);
    buttons->addWidget(btnIptal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(grbSevkSekli);
    layout->addWidget(m_grbBakiyeTakibi);
    layout->addLayout(buttons);

    setTabOrder(m_cmbSevkSekli, m_cmbBakiyeTakibi);
    setTabOrder(m_cmbBakiyeTakibi, m_btnTamam);
    setTabOrder(m_btnTamam, btnIptal);
    m_cmbSevkSekli->setFocus();
}

// Can run again on the same dialog: the old rows are dropped, and the edit mode and selection are
// set anew from the new result.
void TfrmSiparisBilgi::FormShow() {
    const core::TProgramUser& user = *m_context.user;
    const db::DataSet rows = sevkTipleri(m_context.data->dbSirket(), user.CariKodu, user.isPlasiyer());
    m_satirSayisi = rows.rowCount();
    // setRowCount(0) drops the rows but keeps the columns and header labels; clear() would remove
    // those too, along with the header sections sized in build.
    m_sevkTipleri->setRowCount(0);
    for (int r = 0; r < rows.rowCount(); ++r) {
        QList<QStandardItem*> items;
        // Same order as Kolon. The model takes ownership of the items through appendRow.
        for (const char* column : {"SEVK_TIPI", "SEVK_ACIKLAMA", "SEVK_DETAY"}) {
            auto* item = new QStandardItem(rows.text(r, QString::fromLatin1(column)));
            item->setEditable(false);
            item->setToolTip(item->text());  // long descriptions are cut in the drop-down
            items << item;
        }
        m_sevkTipleri->appendRow(items);
    }
    // Without a list the method is typed in; with one, only listed methods can be chosen.
    m_cmbSevkSekli->setEditable(m_satirSayisi == 0);
    if (m_satirSayisi == 0) {
        // setEditText works only on an editable box, so setEditable has to come first.
        m_cmbSevkSekli->setCurrentIndex(-1);
        m_cmbSevkSekli->setEditText(QString());
    } else {
        // For this one FCompanyBr value, a list of two or more rows opens on its second row, which
        // btnTamamClick accepts at once. Otherwise it opens on row 0, which is refused until the
        // user chooses: with three rows the index is 1 in the first case and 0 in the second.
        const bool ikinci = m_context.properties->FCompanyBr == QLatin1String("kelvane") && m_satirSayisi > 1;
        m_cmbSevkSekli->setCurrentIndex(ikinci ? 1 : 0);
    }
    // Called directly because currentIndexChanged fires only when the index changes; an empty list
    // can leave it at -1 throughout, and the two text fields must still be set.
    cmbSevkSekliChange(m_cmbSevkSekli->currentIndex());
    m_cmbSevkSekli->setFocus();
}

// Field names and columns are crossed: m_txtAciklama, captioned "Son sipariş", shows Detay, and
// m_txtDetay, captioned "Açıklama", shows Aciklama. Row -1, as with a typed method, empties both.
void TfrmSiparisBilgi::cmbSevkSekliChange(int row) {
    const bool var = row >= 0 && row < m_sevkTipleri->rowCount();
    m_txtAciklama->setText(var ? m_sevkTipleri->item(row, Detay)->text() : QString());
    m_txtDetay->setPlainText(var ? m_sevkTipleri->item(row, Aciklama)->text() : QString());
}

// Gives the selected row's name or, in an editable box, the typed text as it stands, surrounding
// blanks included.
QString TfrmSiparisBilgi::sevkSekli() const { return m_cmbSevkSekli->currentText(); }

QString TfrmSiparisBilgi::bakiyeTakibi() const {
    if (!m_context.properties->BakiyeTakibi) return QString();
    return m_cmbBakiyeTakibi->currentData().toString();
}

// A typed method needs at least one character that is not blank. With a list, index -1 (nothing
// selected) and index 0 are refused, and index 1 and up pass.
void TfrmSiparisBilgi::btnTamamClick() {
    // The first row of the server's list only asks for a choice.
    const bool secilmedi = m_satirSayisi == 0 ? m_cmbSevkSekli->currentText().trimmed().isEmpty()
                                              : m_cmbSevkSekli->currentIndex() <= 0;
    if (secilmedi) {
        UyariGoster(QStringLiteral("Lüften Sevk Şeklini seçiniz..."), core::MessageKind::Attention);
        m_cmbSevkSekli->setFocus();
        return;
    }
    accept();
}

}  // namespace basket
