#include "erp/TFrmSiparisDetay.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "erp/SessionScope.h"
#include "erp/SiparisAktarim.h"
#include "platform/db/DbError.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace erp {

namespace {

const QString kGrid = QStringLiteral("grdKalem");
// Serves the price columns as well as tutar(), so the grid and the amount fields show numbers
// alike.
const QString kTutar = QStringLiteral(",0.00;-,0.00");

// A width of 0 leaves the minimum width to the layout.
QLineEdit* field(QWidget* parent, const char* name, bool readOnly, int width = 0) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    if (width > 0) e->setMinimumWidth(width);
    return e;
}

QLineEdit* amount(QWidget* parent, const char* name) {
    QLineEdit* e = field(parent, name, true, 96);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

QLabel* label(QWidget* parent, const char* text, QWidget* buddy) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setBuddy(buddy);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog Qt makes push buttons auto-default, and Enter in a text field would then press
    // one of them. Here that could start a transfer or a deletion.
    b->setAutoDefault(false);
    return b;
}

QString tutar(double value) { return ui::DisplayFormat::formatFloat(kTutar, value); }

}  // namespace

// The order of the calls counts: the names can only be given to widgets that exist, and FormShow()
// fills those that build() made.
TFrmSiparisDetay::TFrmSiparisDetay(core::AppContext& context, int siparisNo, QWidget* parent)
    : QDialog(parent), m_context(context), m_siparisNo(siparisNo) {
    setObjectName(QStringLiteral("FrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    build();
    ui::giveAccessibleNames(this);
    FormShow();
}

void TFrmSiparisDetay::build() {
    setStyleSheet(
        QStringLiteral("#FrmSiparisDetay { background: #f7f9fc; }"
                       "QGroupBox { font-weight: 600; color: #1f3b63; border: 1px solid #c9d5e6; border-radius: 6px;"
                       "            margin-top: 10px; padding: 10px 8px 6px 8px; background: white; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }"
                       "QLabel { color: #33435a; font-weight: normal; }"
                       "QLineEdit[readOnly=\"true\"] { background: #f1f4f9; color: #1f2d3d; }"
                       "QLineEdit#edtGenelToplam, QLineEdit#edtPuan { font-weight: bold; }"));

    // The order.
    auto* grpSiparis = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    grpSiparis->setObjectName(QStringLiteral("grpSiparis"));
    m_edtSiparisNumarasi = field(grpSiparis, "edtSiparisNumarasi", true, 70);
    m_edtTarih = field(grpSiparis, "edtTarih", true, 120);
    m_edtCariKodu = field(grpSiparis, "edtCariKodu", true, 70);
    m_edtCariIsim = field(grpSiparis, "edtCariIsim", true, 260);
    m_chkPlasiyermi = new QCheckBox(QStringLiteral("Plasiyer"), grpSiparis);
    m_chkPlasiyermi->setObjectName(QStringLiteral("chkPlasiyermi"));
    m_chkPlasiyermi->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_chkPlasiyermi->setFocusPolicy(Qt::NoFocus);
    m_edtPlasiyerKodu = field(grpSiparis, "edtPlasiyerKodu", true, 70);
    // Shown beside their neighbours without a caption of their own.
    m_edtCariIsim->setAccessibleName(QStringLiteral("Cari İsim"));
    m_edtPlasiyerKodu->setAccessibleName(QStringLiteral("Plasiyer Kodu"));
    m_cmbSevkiyat = new QComboBox(grpSiparis);
    m_cmbSevkiyat->setObjectName(QStringLiteral("cmbSevkiyat"));
    m_cmbSevkiyat->addItem(QStringLiteral("NORMAL SEVKİYAT"), QStringLiteral("N"));
    m_cmbSevkiyat->addItem(QStringLiteral("ACİL SEVKİYAT"), QStringLiteral("A"));
    m_edtSevkFirma = field(grpSiparis, "edtSevkFirma", false, 120);
    m_spnSubeKodu = new QSpinBox(grpSiparis);
    m_spnSubeKodu->setObjectName(QStringLiteral("spnSubeKodu"));
    m_spnSubeKodu->setRange(0, 9999);
    m_spnDepoKodu = new QSpinBox(grpSiparis);
    m_spnDepoKodu->setObjectName(QStringLiteral("spnDepoKodu"));
    m_spnDepoKodu->setRange(0, 99999);
    m_edtNot = field(grpSiparis, "edtNot", false);
    m_edtNot->setMaxLength(280);
    auto* g = new QGridLayout(grpSiparis);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    g->addWidget(label(grpSiparis, "Sipariş No", m_edtSiparisNumarasi), 0, 0);
    g->addWidget(m_edtSiparisNumarasi, 0, 1);
    g->addWidget(label(grpSiparis, "Tarih", m_edtTarih), 0, 2);
    g->addWidget(m_edtTarih, 0, 3);
    g->addWidget(m_chkPlasiyermi, 0, 4);
    g->addWidget(m_edtPlasiyerKodu, 0, 5);
    g->addWidget(label(grpSiparis, "Cari", m_edtCariKodu), 1, 0);
    g->addWidget(m_edtCariKodu, 1, 1);
    g->addWidget(m_edtCariIsim, 1, 2, 1, 4);
    g->addWidget(label(grpSiparis, "Sevkiyat", m_cmbSevkiyat), 2, 0);
    g->addWidget(m_cmbSevkiyat, 2, 1, 1, 2);
    g->addWidget(label(grpSiparis, "Sevk Firma", m_edtSevkFirma), 2, 3);
    g->addWidget(m_edtSevkFirma, 2, 4, 1, 2);
    g->addWidget(label(grpSiparis, "Şube", m_spnSubeKodu), 3, 0);
    g->addWidget(m_spnSubeKodu, 3, 1);
    g->addWidget(label(grpSiparis, "Depo", m_spnDepoKodu), 3, 2);
    g->addWidget(m_spnDepoKodu, 3, 3);
    g->addWidget(label(grpSiparis, "Not", m_edtNot), 4, 0);
    g->addWidget(m_edtNot, 4, 1, 1, 5);
    g->setColumnStretch(5, 1);

    // The customer's account and the order's grade.
    auto* grpFinans = new QGroupBox(QStringLiteral("Finans"), this);
    grpFinans->setObjectName(QStringLiteral("grpFinans"));
    m_edtBorc = amount(grpFinans, "edtBorc");
    m_edtAlacak = amount(grpFinans, "edtAlacak");
    m_edtBakiye = amount(grpFinans, "edtBakiye");
    m_edtPuan = field(grpFinans, "edtPuan", true, 40);
    m_edtPuan->setMaximumWidth(48);
    m_edtPuan->setAlignment(Qt::AlignCenter);
    m_btnYaslandirma = new QToolButton(grpFinans);
    m_btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    m_btnYaslandirma->setText(QStringLiteral("…"));
    m_btnYaslandirma->setToolTip(QStringLiteral("Borç Yaşlandırma Listesi"));
    auto* f = new QGridLayout(grpFinans);
    f->setHorizontalSpacing(8);
    f->setVerticalSpacing(5);
    f->addWidget(label(grpFinans, "Borç", m_edtBorc), 0, 0);
    f->addWidget(m_edtBorc, 0, 1, 1, 2);
    f->addWidget(label(grpFinans, "Alacak", m_edtAlacak), 1, 0);
    f->addWidget(m_edtAlacak, 1, 1, 1, 2);
    f->addWidget(label(grpFinans, "Bakiye", m_edtBakiye), 2, 0);
    f->addWidget(m_edtBakiye, 2, 1, 1, 2);
    f->addWidget(label(grpFinans, "PUAN", m_edtPuan), 3, 0);
    f->addWidget(m_edtPuan, 3, 1);
    f->addWidget(m_btnYaslandirma, 3, 2, Qt::AlignLeft);
    f->setRowStretch(4, 1);

    // What goes to the ERP.
    auto* grpNetsis = new QGroupBox(QStringLiteral("Netsis Bilgi Ekranı"), this);
    grpNetsis->setObjectName(QStringLiteral("grpNetsis"));
    m_edtSiparisNo = field(grpNetsis, "edtSiparisNo", false, 130);
    m_edtSiparisNo->setMaxLength(15);
    m_edtSeriNo = field(grpNetsis, "edtSeriNo", false, 30);
    m_edtSeriNo->setMaxLength(1);
    m_edtSeriNo->setMaximumWidth(36);
    m_dtSipTarih = new QDateEdit(grpNetsis);
    m_dtSipTarih->setObjectName(QStringLiteral("dtSipTarih"));
    m_dtSipTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_dtSipTarih->setCalendarPopup(true);
    m_chkBasim = new QCheckBox(QStringLiteral("Basım"), grpNetsis);
    m_chkBasim->setObjectName(QStringLiteral("chkBasim"));
    m_cmbPlasiyerKodu = new QComboBox(grpNetsis);
    m_cmbPlasiyerKodu->setObjectName(QStringLiteral("cmbPlasiyerKodu"));
    m_lblPlasiyerKodu = label(grpNetsis, "Plasiyer", m_cmbPlasiyerKodu);
    m_lblPlasiyerKodu->setObjectName(QStringLiteral("lblPlasiyerKodu"));
    m_edtCevap = field(grpNetsis, "edtCevap", false, 180);
    auto* n = new QGridLayout(grpNetsis);
    n->setHorizontalSpacing(8);
    n->setVerticalSpacing(5);
    n->addWidget(label(grpNetsis, "Sipariş No", m_edtSiparisNo), 0, 0);
    n->addWidget(m_edtSiparisNo, 0, 1, 1, 3);
    n->addWidget(label(grpNetsis, "Seri", m_edtSeriNo), 1, 0);
    n->addWidget(m_edtSeriNo, 1, 1);
    n->addWidget(label(grpNetsis, "Tarih", m_dtSipTarih), 1, 2, Qt::AlignRight);
    n->addWidget(m_dtSipTarih, 1, 3);
    n->addWidget(m_lblPlasiyerKodu, 2, 0);
    n->addWidget(m_cmbPlasiyerKodu, 2, 1, 1, 3);
    n->addWidget(label(grpNetsis, "Cevap", m_edtCevap), 3, 0);
    n->addWidget(m_edtCevap, 3, 1, 1, 3);
    n->addWidget(m_chkBasim, 4, 1, 1, 3);
    n->setColumnStretch(3, 1);

    // The lines.
    m_grdKalem = new ui::DataGrid(this);
    m_grdKalem->setObjectName(kGrid);
    m_grdKalem->view()->setAccessibleName(QStringLiteral("Sipariş Kalemleri"));
    m_grdKalem->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto column = [](const char* name, const char* caption, int width, const QString& format = {}) {
        return ui::fieldColumn(kGrid, name, caption, width, format);
    };
    const QString yuzde = QStringLiteral(",0.00;-,0.00");
    m_grdKalem->setColumns({column("SIRA", "Sira", 46),
                            column("stok_kodu", "Stok Kodu", 100),
                            column("stok_adi", "Ürün Adı", 166),
                            column("sp_not", "Not", 46),
                            column("marka", "Marka", 74),
                            column("URETICI_KODU", "Üretici Kodu", 92),
                            column("RAF_KODU", "Raf Kodu", 66),
                            column("brutfiyat", "Brüt Fiyatı", 80, kTutar),
                            column("miktar", "Miktar", 52, QStringLiteral(",0.;-,0.")),
                            column("genel_isk1", "Genel 1 %", 74, yuzde),
                            column("genel_isk2", "Genel 2 %", 74, yuzde),
                            column("genel_isk3", "Genel 3 %", 74, yuzde),
                            column("isk1", "İsk1 %", 50, yuzde),
                            column("isk2", "İsk2 %", 50, yuzde),
                            column("isk3", "İsk3 %", 50, yuzde),
                            column("isk4", "İsk4 %", 50, yuzde),
                            column("isk5", "İsk5 %", 50, yuzde),
                            column("isk6", "İsk6 %", 50, yuzde),
                            column("netfiyat", "Net Fiyat", 76, kTutar),
                            column("nettoplam", "Net Toplam", 86, kTutar),
                            column("stok_bakiye", "Stok Bakiye", 78, QStringLiteral(",0.;-,0."))});
    m_grdKalem->setRowStyle([](const ui::GridCell& cell) {
        ui::CellStyle style;
        if (cell.fieldIfAny(QStringLiteral("isk4")).toDouble() > 0) {
            style.background = QColor(0xfd, 0xe2, 0xe2);
            style.foreground = QColor(0xa1, 0x12, 0x12);
        }
        return style;
    });
    m_itemSatirSil = new QAction(QStringLiteral("Satir Sil"), m_grdKalem->view());
    m_itemSatirSil->setObjectName(QStringLiteral("itemSatirSil"));
    m_grdKalem->view()->addAction(m_itemSatirSil);
    m_grdKalem->view()->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Totals and actions.
    m_edtBrutTutar = amount(this, "edtBrutTutar");
    m_edtIskonto = amount(this, "edtIskonto");
    m_edtAraToplam = amount(this, "edtAraToplam");
    m_edtKdv = amount(this, "edtKdv");
    m_edtGenelToplam = amount(this, "edtGenelToplam");
    m_btnNetsiseAktar = button(this, "btnNetsiseAktar", "Netsis'e Aktar");
    m_btnNetsiseAktar->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_btnSiparisSil = button(this, "btnSiparisSil", "Siparişi Sil");
    m_btnMuhasebeOnay = button(this, "btnMuhasebeOnay", "Muhasebe Onay");
    auto* totals = new QHBoxLayout;
    totals->setSpacing(6);
    for (auto [text, edit] : {std::pair{"Brüt Tutar", m_edtBrutTutar}, std::pair{"İskonto", m_edtIskonto},
                              std::pair{"Ara Toplam", m_edtAraToplam}, std::pair{"KDV", m_edtKdv},
                              std::pair{"Genel Toplam", m_edtGenelToplam}}) {
        totals->addWidget(label(this, text, edit));
        totals->addWidget(edit);
        totals->addSpacing(6);
    }
    totals->addStretch(1);
    totals->addWidget(m_btnMuhasebeOnay);
    totals->addWidget(m_btnSiparisSil);
    totals->addWidget(m_btnNetsiseAktar);

    auto* top = new QHBoxLayout;
    top->addWidget(grpSiparis, 3);
    top->addWidget(grpFinans, 1);
    top->addWidget(grpNetsis, 2);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 8);
    root->setSpacing(6);
    root->addLayout(top);
    root->addWidget(m_grdKalem, 1);
    root->addLayout(totals);
    resize(1380, 660);
    m_grdKalem->setFocus();

    connect(m_btnNetsiseAktar, &QPushButton::clicked, this,
            [this] { core::guarded(this, [this] { btnNetsiseAktarClick(); }); });
    connect(m_btnSiparisSil, &QPushButton::clicked, this,
            [this] { core::guarded(this, [this] { btnSiparisSilClick(); }); });
    connect(m_btnMuhasebeOnay, &QPushButton::clicked, this,
            [this] { core::guarded(this, [this] { btnMuhasebeOnayClick(); }); });
    connect(m_btnYaslandirma, &QToolButton::clicked, this,
            [this] { core::guarded(this, [this] { btnYaslandirmaClick(); }); });
    connect(m_itemSatirSil, &QAction::triggered, this,
            [this] { core::guarded(this, [this] { itemSatirSilClick(); }); });
    connect(m_grdKalem, &ui::DataGrid::rowActivated, this,
            [this](int row) { core::guarded(this, [this, row] { grdKalemDblClick(row); }); });
    for (QLineEdit* e : {m_edtNot, m_edtSevkFirma})
        connect(e, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(m_cmbSevkiyat, &QComboBox::activated, this, [this] { m_edited = true; });
    for (QSpinBox* s : {m_spnSubeKodu, m_spnDepoKodu})
        connect(s, &QSpinBox::valueChanged, this, [this] { m_edited = true; });
}

// Puts in the defaults for the transfer, loads the order and then fits the form to the settings.
// The context must already have its properties and data.
void TFrmSiparisDetay::FormShow() {
    const core::TProperties& settings = *m_context.properties;
    m_dtSipTarih->setDate(QDate::currentDate());
    m_chkBasim->setChecked(settings.IsPrintCheck);
    m_edtSeriNo->setText(settings.SeriNo);
    // Has to come before the sales representative list below, which preselects from m_ust. The
    // result is not needed: after a failed load the user has seen the message, and the form is
    // still set up.
    yukle();
    m_btnSiparisSil->setVisible(settings.FCompanyBr != QLatin1String("Brennor"));
    m_btnMuhasebeOnay->setVisible(settings.MuhasebeOnay);
    m_lblPlasiyerKodu->setVisible(settings.IsPlasiyerChange);
    m_cmbPlasiyerKodu->setVisible(settings.IsPlasiyerChange);
    // The list is read only when the setting allows a change. Otherwise the combo box stays empty,
    // and the transfer gets an empty plasiyerKodu.
    if (settings.IsPlasiyerChange) {
        const db::DataSet reps = plasiyerler(m_context.data->dbSirket());
        auto* model = new QStandardItemModel(0, 2, m_cmbPlasiyerKodu);
        model->setHorizontalHeaderLabels({QStringLiteral("Plasiyer Kodu"), QStringLiteral("Açıklama")});
        for (int r = 0; r < reps.rowCount(); ++r)
            model->appendRow({new QStandardItem(reps.text(r, "PLASIYER_KODU")),
                              new QStandardItem(reps.text(r, "PLASIYER_ACIKLAMA"))});
        // A combo box shows a single column in its own popup; the tree view makes code and
        // description visible side by side.
        auto* view = new QTreeView(m_cmbPlasiyerKodu);
        view->setObjectName(QStringLiteral("cmbPlasiyerKoduListe"));
        view->setAccessibleName(QStringLiteral("Plasiyer"));
        view->setRootIsDecorated(false);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setMinimumWidth(280);
        view->header()->resizeSection(0, 90);
        m_cmbPlasiyerKodu->setModel(model);
        m_cmbPlasiyerKodu->setView(view);
        // Column 0 makes the code the text of the box, and that text is what
        // btnNetsiseAktarClick() passes on.
        m_cmbPlasiyerKodu->setModelColumn(0);
        const QString kart = m_ust.isEmpty() ? QString() : m_ust.text(0, "kart_plasiyer_kodu");
        // Preselects the representative of the customer card, not the one on the order. When the
        // code is missing from the list, findText() gives -1 and nothing is selected.
        m_cmbPlasiyerKodu->setCurrentIndex(m_cmbPlasiyerKodu->findText(kart));
    }
}

// Reads header, lines, balance and grade in that order; the balance needs the customer code from
// the header. A database error stops at the step where it occurs, is shown, and gives false, while
// the fields filled until then keep their content. Other kinds of exception pass through.
bool TFrmSiparisDetay::yukle() {
    try {
        db::Connection& c = m_context.data->dbSirket();
        m_ust = siparisUst(c, m_siparisNo);
        ustGoster();
        kalemleriYukle();
        // Set only after the lines were read without an error, so that aktarimKontrolu() can tell
        // lines that never loaded from an order with none.
        m_kalemlerAcik = true;
        // An order without lines counts as loaded, but its balance and grade are not asked for.
        if (m_grdKalem->rowCount() == 0) return true;
        m_subeKodu = m_ust.isEmpty() ? 0 : m_ust.text(0, "SUBE_KODU").toInt();
        bakiyeYukle();
        puanYukle();
        return true;
    } catch (const db::DbError& e) {
        UyariGoster(QStringLiteral("Sipariş Açılamadı : ") + e.message(), core::MessageKind::Attention);
        return false;
    }
}

void TFrmSiparisDetay::ustGoster() {
    const bool any = !m_ust.isEmpty();
    auto text = [&](const char* name) { return any ? m_ust.text(0, name) : QString(); };
    auto number = [&](const char* name) { return any ? tutar(m_ust.real(0, name)) : QString(); };
    const QSignalBlocker b1(m_spnSubeKodu), b2(m_spnDepoKodu);
    m_edtSiparisNumarasi->setText(text("siparis_no"));
    m_edtTarih->setText(any ? m_ust.dateTime(0, "tarih").toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString());
    m_edtCariKodu->setText(text("cari_kodu"));
    m_edtCariIsim->setText(text("cari_isim"));
    m_chkPlasiyermi->setChecked(text("plasiyermi") == QLatin1String("E"));
    m_edtPlasiyerKodu->setText(text("plasiyer_kodu"));
    m_edtNot->setText(text("siparis_not"));
    m_edtNot->setCursorPosition(0);
    m_sevkTipi = text("SEVKTIPI");
    // Orders from the basket carry its balance tracking ("BVAR", "BYOK") here: a value that
    // is neither kind is shown as it is stored rather than as an empty field.
    while (m_cmbSevkiyat->count() > 2) m_cmbSevkiyat->removeItem(2);
    if (!m_sevkTipi.isEmpty() && m_cmbSevkiyat->findData(m_sevkTipi) < 0)
        m_cmbSevkiyat->addItem(m_sevkTipi, m_sevkTipi);
    m_cmbSevkiyat->setCurrentIndex(m_cmbSevkiyat->findData(m_sevkTipi));
    m_edtSevkFirma->setText(text("SEVKFIRMA"));
    m_spnSubeKodu->setValue(text("SUBE_KODU").toInt());
    m_spnDepoKodu->setValue(any ? int(m_ust.integer(0, "DEPO_KODU")) : 0);
    m_edtBrutTutar->setText(number("brut_toplam"));
    m_edtIskonto->setText(number("iskonto"));
    m_edtAraToplam->setText(number("aratoplam"));
    m_edtKdv->setText(number("kdv"));
    m_edtGenelToplam->setText(number("genel_toplam"));
    m_edited = false;
}

void TFrmSiparisDetay::kalemleriYukle() {
    m_grdKalem->setDataSet(siparisKalemleri(m_context.data->dbSirket(), m_siparisNo));
}

// The balance is looked up by kayit_carikodu, while the totals and the ageing report use
// cari_kodu. Without a header the code is empty.
void TFrmSiparisDetay::bakiyeYukle() {
    const Bakiye b =
        cariBakiye(m_context.data->dbSirket(), m_ust.isEmpty() ? QString() : m_ust.text(0, "kayit_carikodu"));
    m_edtBorc->setText(tutar(b.borc));
    m_edtAlacak->setText(tutar(b.alacak));
    m_edtBakiye->setText(tutar(b.bakiye));
}

void TFrmSiparisDetay::puanYukle() { m_edtPuan->setText(siparisPuani(m_context.data->dbSirket(), m_siparisNo)); }

Duzeltme TFrmSiparisDetay::ustKaydet() {
    if (!m_edited || m_ust.isEmpty()) return Duzeltme::Yapildi;
    SiparisUstDuzeltme d;
    d.siparisNot = m_edtNot->text();
    d.sevkTipi = m_cmbSevkiyat->currentIndex() >= 0 ? m_cmbSevkiyat->currentData().toString() : m_sevkTipi;
    d.sevkFirma = m_edtSevkFirma->text();
    d.subeKodu = QString::number(m_spnSubeKodu->value());
    d.depoKodu = m_spnDepoKodu->value();
    const Duzeltme sonuc = siparisUstKaydet(m_context.data->dbSirket(), m_siparisNo, siparisUstAlanlari(m_ust), d);
    if (sonuc != Duzeltme::Yapildi) UyariGoster(duzeltmeMesaji(sonuc), core::MessageKind::Attention);
    m_ust = siparisUst(m_context.data->dbSirket(), m_siparisNo);
    ustGoster();
    return sonuc;
}

void TFrmSiparisDetay::actAltHesapExecute() {
    if (m_ust.isEmpty()) return;
    const Duzeltme sonuc = toplamlariHesapla(m_context.data->dbSirket(), m_siparisNo);
    if (sonuc != Duzeltme::Yapildi) UyariGoster(duzeltmeMesaji(sonuc), core::MessageKind::Attention);
    m_ust = siparisUst(m_context.data->dbSirket(), m_siparisNo);
    ustGoster();
}

void TFrmSiparisDetay::itemSatirSilClick() {
    const int row = m_grdKalem->currentRow();
    if (row >= 0 && OnaySor(QStringLiteral("Satır silinecek eminmisiniz..."))) {
        // The deletion recomputes the totals in the same unit; after a failure they are
        // recomputed here, as the lines now stand.
        bool hesaplandi = false;
        try {
            const Duzeltme sonuc =
                satirSil(m_context.data->dbSirket(), m_siparisNo, int(m_grdKalem->dataSet().integer(row, "inckeyno")));
            if (sonuc != Duzeltme::Yapildi) UyariGoster(duzeltmeMesaji(sonuc), core::MessageKind::Attention);
            hesaplandi = sonuc != Duzeltme::SatirYok;
        } catch (const db::DbError& e) {
            UyariGoster(QStringLiteral("Hata : ") + e.message(), core::MessageKind::Attention);
        }
        kalemleriYukle();
        if (hesaplandi) {
            m_ust = siparisUst(m_context.data->dbSirket(), m_siparisNo);
            ustGoster();
        } else {
            actAltHesapExecute();
        }
    }
    puanYukle();
}

void TFrmSiparisDetay::grdKalemDblClick(int row) {
    if (!m_context.properties->SiparisDegisim || !m_context.shell || !m_context.shell->hasSiparisSatirDuzenle()) return;
    if (row < 0 || row >= m_grdKalem->rowCount()) return;
    if (!siparisBekliyor(m_context.data->dbSirket(), m_siparisNo)) {
        UyariGoster(duzeltmeMesaji(Duzeltme::SiparisBeklemiyor), core::MessageKind::Attention);
        return;
    }
    const db::DataSet& k = m_grdKalem->dataSet();
    core::SiparisSatiri s;
    s.inckeyno = int(k.integer(row, "inckeyno"));
    s.stokKodu = k.text(row, "stok_kodu");
    s.stokAdi = k.text(row, "stok_adi");
    s.brutFiyat = k.real(row, "brutfiyat");
    s.stokBakiye = k.real(row, "stok_bakiye");
    s.koliMiktari = k.real(row, "br1_payda");
    s.miktar = k.real(row, "miktar");
    for (int i = 0; i < 6; ++i) s.isk[i] = k.real(row, QStringLiteral("isk%1").arg(i + 1));
    s.iskontoKapali = m_context.properties->SiparisIskontoDegistiremesin;
    m_context.shell->SiparisSatirDuzenle(s);
    kalemleriYukle();
    actAltHesapExecute();
    puanYukle();
}

void TFrmSiparisDetay::btnYaslandirmaClick() {
    // The report is made for the customer of the order, so it needs a header as well as a shell.
    if (m_context.shell && !m_ust.isEmpty()) m_context.shell->YaslandirmaRaporu(m_ust.text(0, "cari_kodu"));
}

void TFrmSiparisDetay::btnMuhasebeOnayClick() {
    if (m_ust.isEmpty() || m_ust.text(0, "muhasebe_onay") != QLatin1String("H")) return;
    if (m_context.properties->Yaslandirma) btnYaslandirmaClick();
    if (!OnaySor(QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz..."))) return;
    const Duzeltme sonuc = muhasebeOnayla(m_context.data->dbSirket(), m_siparisNo, m_context.user->KullaniciKodu);
    if (sonuc != Duzeltme::Yapildi) UyariGoster(duzeltmeMesaji(sonuc), core::MessageKind::Attention);
    accept();
}

void TFrmSiparisDetay::btnSiparisSilClick() {
    if (!OnaySor(QStringLiteral("Sipariş Silinecek Eminmisiniz"))) return;
    const Duzeltme sonuc = siparisSil(m_context.data->dbSirket(), m_siparisNo, m_context.user->KullaniciKodu);
    if (sonuc != Duzeltme::Yapildi) UyariGoster(duzeltmeMesaji(sonuc), core::MessageKind::Attention);
    accept();
}

void TFrmSiparisDetay::btnNetsiseAktarClick() {
    // Pending header edits are saved first. An order that no longer waits takes none and
    // has nothing left to transfer; one changed elsewhere is shown as it is now, to check.
    switch (ustKaydet()) {
    case Duzeltme::Yapildi: break;
    case Duzeltme::SiparisBeklemiyor: accept(); return;
    default: return;
    }
    const AktarimAyarlari ayarlar = AktarimAyarlari::from(*m_context.properties);
    const QString cari = m_ust.isEmpty() ? QString() : m_ust.text(0, "cari_kodu");
    const AktarimKontrolu kontrol =
        aktarimKontrolu(ayarlar, m_ust.isEmpty() ? QString() : m_ust.text(0, "muhasebe_onay"), m_kalemlerAcik,
                        m_grdKalem->rowCount(), m_edtSiparisNo->text(), cari);
    if (kontrol == AktarimKontrolu::BelgeNoHatali) {
        m_edtSiparisNo->setFocus();
        return;
    }
    if (kontrol != AktarimKontrolu::Tamam) {
        UyariGoster(aktarimKontrolMesaji(kontrol), core::MessageKind::Attention);
        return;
    }
    if (!OnaySor(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"))) {
        accept();
        return;
    }

    core::TDataListeModul* modul = m_context.data;
    SiparisAktarim aktarim(
        modul->dbSirket(), [modul] { return modul->newErpKernel(); }, sessionParams(m_context, 0), ayarlar,
        m_context.user->KullaniciKodu);
    AktarimIstegi istek;
    istek.siparisNo = m_siparisNo;
    istek.ust = m_ust;
    istek.kalemler = m_grdKalem->dataSet();
    // A number the last transfer drew (and the ERP refused) is drawn anew; one the user
    // typed goes out as typed.
    istek.belgeNo = m_edtSiparisNo->text() == m_cekilenBelgeNo ? QString() : m_edtSiparisNo->text();
    istek.seriNo = m_edtSeriNo->text();
    istek.tarih = m_dtSipTarih->date();
    istek.cevap = m_edtCevap->text();
    istek.plasiyerKodu = m_cmbPlasiyerKodu->currentText();
    const AktarimSonucu sonuc = aktarim.aktar(istek);
    for (const QString& mesaj : sonuc.mesajlar) UyariGoster(mesaj, core::MessageKind::Attention);
    switch (sonuc.durum) {
    case AktarimSonucu::ZatenAktarilmis:
        if (!sonuc.belgeNo.isEmpty()) m_edtSiparisNo->setText(sonuc.belgeNo);
        accept();
        return;
    case AktarimSonucu::ErpYok: return;
    case AktarimSonucu::Hata:
        if (!sonuc.belgeNo.isEmpty()) m_edtSiparisNo->setText(sonuc.belgeNo);
        m_cekilenBelgeNo = istek.belgeNo.isEmpty() ? sonuc.belgeNo : QString();
        return;
    case AktarimSonucu::Aktarildi: break;
    }
    m_edtSiparisNo->setText(sonuc.belgeNo);
    UyariGoster(QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."), core::MessageKind::Success);
    if (m_chkBasim->isChecked()) {
        const QString hata = aktarim.yazdir();
        if (!hata.isEmpty()) UyariGoster(hata, core::MessageKind::Attention);
    }
    aktarim.kapat();
    if (m_context.properties->IsIrsaliye && m_context.shell && m_context.shell->hasIrsaliyeAc() &&
        OnaySor(QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?")))
        // The ERP order is booked on the account the order is kept on.
        m_context.shell->IrsaliyeAc(m_ust.isEmpty() ? cari : m_ust.text(0, "kayit_carikodu"));
    accept();
}

// The dialog lives on the stack and is gone on return, so the call lasts as long as the form is
// open. How it was closed is not passed on; the caller should load its list again.
void siparisDetayAc(core::AppContext& context, int siparisNo, QWidget* parent) {
    TFrmSiparisDetay dialog(context, siparisNo, parent);
    core::showModal(dialog);
}

}  // namespace erp
