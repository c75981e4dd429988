#include "erp/TfrmSiparisBirlestirme.h"

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "erp/IrsaliyeOlusturma.h"
#include "erp/KapatmaEkrani.h"
#include "erp/SessionScope.h"
#include "erp/SiparisBakiyeIslemPanel.h"
#include "erp/SiparisBirlestirmeQueries.h"
#include "lookup/TRehber.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/TabLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace erp {

namespace {

const QString kTutar = QStringLiteral(",0.00;-,0.00");
const QString kMiktar = QStringLiteral(",0.;-,0.");

ui::DataGrid* birlestirmeGrid(QWidget* parent) {
    auto* grid = new ui::DataGrid(parent);
    const QString g = QStringLiteral("grdSiparisBirlestirme");
    grid->setObjectName(g);
    // The order matters: it is the order the lines are read in.
    QList<ui::GridColumn> c = {ui::fieldColumn(g, "STHAR_TARIH", "Belge Tarihi", 84),
                               ui::fieldColumn(g, "FISNO", "Belge No", 132),
                               ui::fieldColumn(g, "STRA_SIPKONT", "KN", 36),
                               ui::fieldColumn(g, "STHAR_TESTAR", "Teslim Tarihi", 90),
                               ui::fieldColumn(g, "STOK_KODU", "Stok Kodu", 110),
                               ui::fieldColumn(g, "STOK_ADI", "Stok Adı", 170),
                               ui::fieldColumn(g, "STHAR_GCMIK", "Miktar", 60, kMiktar),
                               ui::fieldColumn(g, "TESLIMMIK", "Teslim Miktar", 96, kMiktar),
                               ui::fieldColumn(g, "KALANMIK", "Kalan Miktar", 92, kMiktar),
                               ui::fieldColumn(g, "BAKIYE", "Stok Bakiye", 86, kMiktar),
                               ui::fieldColumn(g, "KESILECEKMIK", "Kesilecek Miktar", 110, kMiktar),
                               ui::fieldColumn(g, "STHAR_BF", "Brüt Fiyat", 90, kTutar),
                               ui::fieldColumn(g, "INCKEYNO", "Sıra", 50),
                               ui::fieldColumn(g, "STHAR_CARIKOD", "Tes.Cari Kodu", 90),
                               ui::fieldColumn(g, "KOSULKODU", "Koşul Kodu", 80),
                               ui::fieldColumn(g, "ACIKLAMA", "Açıklama", 140),
                               ui::fieldColumn(g, "STHAR_SATISK1", "İsk 1", 50, kTutar),
                               ui::fieldColumn(g, "STHAR_SATISK2", "İsk 2", 50, kTutar),
                               ui::fieldColumn(g, "STRA_SATISK3", "İsk 3", 50, kTutar),
                               ui::fieldColumn(g, "STRA_SATISK4", "İsk 4", 50, kTutar),
                               ui::fieldColumn(g, "STRA_SATISK5", "İsk 5", 50, kTutar),
                               ui::fieldColumn(g, "STRA_SATISK6", "İsk 6", 50, kTutar),
                               ui::fieldColumn(g, "STHAR_NF", "Net Fiyat", 90, kTutar),
                               ui::fieldColumn(g, "DEPO_KODU", "Depo Kodu", 70),
                               ui::fieldColumn(g, "INC_KEY_NO", "", 0),
                               ui::fieldColumn(g, "NETTUTAR", "", 0, kTutar),
                               ui::fieldColumn(g, "EKALAN1", "Ek Alan1", 120),
                               ui::fieldColumn(g, "VADE_TARIHI", "Vade Tarih", 84),
                               ui::fieldColumn(g, "STHAR_ODEGUN", "Vade Gün", 64)};
    c[24].visible = false;
    c[25].visible = false;
    c[2].alignment = Qt::AlignCenter;
    c[11].nullText = QStringLiteral("0");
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
    view->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #000080; selection-color: white; }"));
    return grid;
}

}  // namespace

QString baglantiHatasiMetni(const QString& text) {
    static const QRegularExpression secret(QStringLiteral("(Password|PWD)\\s*=\\s*(\\{[^}]*\\}|[^;]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(secret, QStringLiteral("\\1=***"));
    return out;
}

TfrmSiparisBirlestirme::TfrmSiparisBirlestirme(core::AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmSiparisBirlestirme"));
    setWindowTitle(QStringLiteral("Sipariş Birleştirme"));
    const auto edit = [this](const char* name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (width > 0) e->setMinimumWidth(width);
        return e;
    };
    m_edtBelgeNo = edit("edtBelgeNo", 170);
    m_edtCariKodu = edit("edtCariKodu", 120);
    m_cmbSubeKodu = subeKutusu(this, context);
    m_chkSiparisBakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    m_chkSiparisBakiyeIslem->setObjectName(QStringLiteral("chkSiparisBakiyeIslem"));
    auto* belgeRehber = rehberButonu(this, "btnBelgeNoRehber");
    auto* cariRehber = rehberButonu(this, "btnCariRehber");
    belgeRehber->setToolTip(QStringLiteral("Belge No Rehberi"));
    cariRehber->setToolTip(QStringLiteral("Cari Rehberi"));
    auto* getir = new QPushButton(QStringLiteral("Stokları Getir"), this);
    getir->setObjectName(QStringLiteral("btnStokGetir"));
    m_grid = birlestirmeGrid(this);

    m_edtIrsaliyeNo = edit("edtIrsaliyeNo", 140);
    m_edtIrsaliyeNo->setMaxLength(15);
    m_edtSeriNo = edit("edtSeriNo", 0);
    m_edtSeriNo->setMaxLength(1);
    m_edtSeriNo->setMaximumWidth(36);
    m_dtIrsTarih = new QDateEdit(this);
    m_dtIrsTarih->setObjectName(QStringLiteral("dtIrsTarih"));
    m_dtIrsTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_dtIrsTarih->setCalendarPopup(true);
    m_chkBasim = new QCheckBox(QStringLiteral("Basım"), this);
    m_chkBasim->setObjectName(QStringLiteral("chkBasim"));
    m_lblSonuc = new QLabel(QStringLiteral("Seçilenlerin Tutarı :"), this);
    m_lblSonuc->setObjectName(QStringLiteral("lblSonuc"));
    QFont bold = m_lblSonuc->font();
    bold.setBold(true);
    m_lblSonuc->setFont(bold);
    auto* olustur = new QPushButton(QStringLiteral("İrsaliye Oluştur"), this);
    olustur->setObjectName(QStringLiteral("btnIrsaliyeOlustur"));

    const auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        return l;
    };
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->addWidget(label("Sipariş No", m_edtBelgeNo), 0, 0);
    fields->addWidget(m_edtBelgeNo, 0, 1);
    fields->addWidget(belgeRehber, 0, 2);
    fields->addWidget(label("Şube Kodu", m_cmbSubeKodu), 0, 4);
    fields->addWidget(m_cmbSubeKodu, 0, 5);
    fields->addWidget(label("Cari Kodu", m_edtCariKodu), 1, 0);
    fields->addWidget(m_edtCariKodu, 1, 1);
    fields->addWidget(cariRehber, 1, 2);
    fields->addWidget(m_chkSiparisBakiyeIslem, 1, 4, 1, 2);
    fields->addWidget(getir, 1, 7);
    fields->setColumnMinimumWidth(3, 16);
    fields->setColumnStretch(6, 1);

    auto* alt = new QHBoxLayout;
    alt->addWidget(label("İrsaliye No", m_edtIrsaliyeNo));
    alt->addWidget(m_edtIrsaliyeNo);
    alt->addSpacing(8);
    alt->addWidget(label("Seri", m_edtSeriNo));
    alt->addWidget(m_edtSeriNo);
    alt->addSpacing(8);
    alt->addWidget(label("Tarih", m_dtIrsTarih));
    alt->addWidget(m_dtIrsTarih);
    alt->addSpacing(8);
    alt->addWidget(m_chkBasim);
    alt->addStretch(1);
    alt->addWidget(m_lblSonuc);
    alt->addSpacing(16);
    alt->addWidget(olustur);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->addLayout(fields);
    root->addWidget(m_grid, 1);
    root->addLayout(alt);
    resize(1180, 600);

    m_dtIrsTarih->setDate(QDate::currentDate());
    m_chkBasim->setChecked(context.properties->IsPrintCheck);
    m_edtSeriNo->setText(context.properties->SeriNo);

    for (QWidget* w : std::initializer_list<QWidget*>{m_edtBelgeNo, m_edtCariKodu, m_cmbSubeKodu, m_edtIrsaliyeNo,
                                                      m_edtSeriNo, m_dtIrsTarih})
        w->installEventFilter(this);
    for (QLineEdit* e : {m_edtBelgeNo, m_edtCariKodu})
        connect(e, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    connect(m_edtBelgeNo, &QLineEdit::editingFinished, this,
            [this] { core::guarded(this, [this] { belgeNoKontrol(); }); });
    connect(m_edtCariKodu, &QLineEdit::editingFinished, this, [this] {
        core::guarded(this, [this] {
            if (!cariKontrol()) QTimer::singleShot(0, m_edtCariKodu, [this] { m_edtCariKodu->setFocus(); });
        });
    });
    connect(belgeRehber, &QToolButton::clicked, this,
            [this] { core::guarded(this, [this] { btnBelgeNoRehberClick(); }); });
    connect(cariRehber, &QToolButton::clicked, this, [this] { core::guarded(this, [this] { btnCariRehberClick(); }); });
    connect(getir, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnStokGetirClick(); }); });
    connect(olustur, &QPushButton::clicked, this,
            [this] { core::guarded(this, [this] { btnIrsaliyeOlusturClick(); }); });
    connect(m_grid->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { secimDegisti(); });
    connect(m_grid->model(), &QAbstractItemModel::modelReset, this, [this] {
        // A new model reset keeps the selection model; the total follows the rows shown.
        secimDegisti();
    });
    ui::giveAccessibleNames(this);
}

void TfrmSiparisBirlestirme::setCariKodu(const QString& cariKodu) { m_edtCariKodu->setText(cariKodu); }
void TfrmSiparisBirlestirme::setSiparisBakiyeIslem(bool on) { m_chkSiparisBakiyeIslem->setChecked(on); }

bool TfrmSiparisBirlestirme::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves on to the next field.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSiparisBirlestirme::listeyiKapat() {
    m_grid->setDataSet(db::DataSet());
    m_ekler = db::DataSet();
    m_listeAcik = false;
    secimDegisti();
}

void TfrmSiparisBirlestirme::belgeNoKontrol() {
    const QString text = m_edtBelgeNo->text();
    if (text.isEmpty()) return;
    const QString cari = siparisCarisi(m_context.data->dbSirket(), text);
    if (cari.isEmpty()) {
        QTimer::singleShot(0, m_edtBelgeNo, [this] { m_edtBelgeNo->setFocus(); });
        return;
    }
    m_edtCariKodu->setText(cari);
    cariKontrol();
    QTimer::singleShot(0, m_edtCariKodu, [this] { m_edtCariKodu->setFocus(); });
}

bool TfrmSiparisBirlestirme::cariKontrol() {
    const QString text = m_edtCariKodu->text();
    if (text.isEmpty()) return true;
    m_cari = birlestirmeCari(m_context.data->dbSirket(), text);
    return !m_cari.isEmpty();
}

void TfrmSiparisBirlestirme::btnBelgeNoRehberClick() {
    if (rehberdenSec(m_context, lookup::rbMusteriSiparis, *m_edtBelgeNo)) listeyiKapat();
}

void TfrmSiparisBirlestirme::btnCariRehberClick() {
    if (rehberdenSec(m_context, lookup::rbCari, *m_edtCariKodu)) {
        listeyiKapat();
        cariKontrol();
    }
}

db::Connection* TfrmSiparisBirlestirme::erpVeritabani() {
    try {
        return &m_context.data->dbNetsis();
    } catch (const db::DbError& e) {
        UyariGoster(QStringLiteral("Netsis Server'e bağlanamadı !...") + baglantiHatasiMetni(e.message()),
                    core::MessageKind::Attention);
    }
    return nullptr;
}

void TfrmSiparisBirlestirme::btnStokGetirClick() {
    listeyiKapat();
    const QString sube = m_cmbSubeKodu->currentText();
    const QString belgeNo = m_edtBelgeNo->text();
    const QString cari = m_edtCariKodu->text();
    if (belgeNo.isEmpty() && cari.isEmpty()) {
        m_edtCariKodu->setFocus();
        return;
    }
    if (!subeKontrol(sube)) {
        m_cmbSubeKodu->setFocus();
        return;
    }
    db::Connection* c = nullptr;
    db::DataSet satirlar;
    if (belgeNo.isEmpty() && m_chkSiparisBakiyeIslem->isChecked()) {
        c = &m_context.data->dbSirket();
        satirlar = birlestirmeTalepSatirlari(*c, cari, sube);
    } else {
        c = erpVeritabani();
        if (!c) return;
        satirlar = belgeNo.isEmpty() ? birlestirmeCariSatirlari(*c, cari, sube)
                                     : birlestirmeSiparisSatirlari(*c, belgeNo, sube);
    }
    m_grid->setDataSet(satirlar);
    m_grid->view()->clearSelection();
    m_listeAcik = true;
    if (!satirlar.isEmpty()) m_ekler = siparisEkleri(*c, satirlar.text(0, "FATIRS_NO"), satirlar.text(0, "CARI_KODU"));
    secimDegisti();
}

QList<int> TfrmSiparisBirlestirme::secilenler() const {
    QList<int> out;
    QItemSelectionModel* selection = m_grid->view()->selectionModel();
    if (!selection) return out;
    // selectedRows() keeps the order in which the rows were selected.
    for (const QModelIndex& index : selection->selectedRows())
        if (index.row() < m_grid->rowCount()) out << index.row();
    return out;
}

void TfrmSiparisBirlestirme::secimDegisti() {
    double toplam = 0;
    const db::DataSet& rows = m_grid->dataSet();
    if (rows.hasColumn(QStringLiteral("NETTUTAR")))
        for (int r : secilenler()) toplam += rows.real(r, "NETTUTAR");
    m_lblSonuc->setText(QStringLiteral("Seçilenlerin Tutarı : ") +
                        ui::DisplayFormat::formatFloat(QStringLiteral("0.00"), toplam));
}

void TfrmSiparisBirlestirme::btnIrsaliyeOlusturClick() {
    const db::DataSet satirlar = m_grid->dataSet();
    const QList<int> secim = secilenler();
    const QString cari = m_edtCariKodu->text();
    const IrsaliyeKontrolu kontrol = irsaliyeKontrolu(m_listeAcik, satirlar, secim, cari, m_edtIrsaliyeNo->text());
    switch (kontrol) {
    case IrsaliyeKontrolu::Tamam: break;
    case IrsaliyeKontrolu::ListeBos: m_edtBelgeNo->setFocus(); return;
    case IrsaliyeKontrolu::CariYok: m_edtCariKodu->setFocus(); return;
    case IrsaliyeKontrolu::IrsaliyeNoHatali: m_edtIrsaliyeNo->setFocus(); return;
    case IrsaliyeKontrolu::SecimYok:
    case IrsaliyeKontrolu::TeslimYok: UyariGoster(irsaliyeKontrolMesaji(kontrol), core::MessageKind::Attention); return;
    }
    if (!subeKontrol(m_cmbSubeKodu->currentText())) return;
    if (!OnaySor(QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz"))) return;

    core::TDataListeModul* modul = m_context.data;
    const int sube = m_cmbSubeKodu->currentText().toInt();
    IrsaliyeOlusturma olusturma(
        modul->dbSirket(), [modul] { return modul->newErpKernel(); }, sessionParams(m_context, sube),
        IrsaliyeAyarlari::from(*m_context.properties), m_context.user->PlasiyerKodu);
    IrsaliyeIstegi istek;
    istek.satirlar = satirlar;
    istek.secilenler = secim;
    istek.cariKodu = cari;
    istek.sube = sube;
    istek.irsaliyeNo = m_edtIrsaliyeNo->text();
    istek.seriNo = m_edtSeriNo->text();
    istek.tarih = m_dtIrsTarih->date();
    istek.bakiyeIslem = m_chkSiparisBakiyeIslem->isChecked();
    istek.ekler = m_ekler;
    istek.cari = birlestirmeCari(modul->dbSirket(), cari);
    const IrsaliyeSonucu sonuc = olusturma.olustur(istek);
    for (const QString& mesaj : sonuc.mesajlar) UyariGoster(mesaj, core::MessageKind::Attention);
    if (sonuc.durum == IrsaliyeSonucu::Olusturuldu) {
        UyariGoster(QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."), core::MessageKind::Success);
        if (m_chkBasim->isChecked()) yazdir(olusturma, sonuc.belgeNo);
    }
    // Also after a failure: no note is made from a list that may be stale now.
    temizle();
    olusturma.kapat();
}

void TfrmSiparisBirlestirme::yazdir(IrsaliyeOlusturma& olusturma, const QString& belgeNo) {
    QString hata;
    if (m_context.properties->IrsaliyeOzelBasim) {
        db::Connection* c = erpVeritabani();
        if (!c) return;
        try {
            ozelIrsaliyeBas(*c, belgeNo, m_edtCariKodu->text(), m_context.user->KullaniciKodu);
        } catch (const db::DbError& e) {
            hata = QStringLiteral("Irsaliye Basılamadı. Hata mesaji: %1").arg(e.message());
        } catch (const report::ReportError& e) {
            hata = QStringLiteral("Irsaliye Basılamadı. Hata mesaji: %1").arg(e.text());
        }
    } else {
        hata = olusturma.yazdir();
    }
    if (!hata.isEmpty()) UyariGoster(hata, core::MessageKind::Attention);
}

void TfrmSiparisBirlestirme::temizle() {
    m_edtBelgeNo->clear();
    m_edtCariKodu->clear();
    m_edtIrsaliyeNo->clear();
    m_dtIrsTarih->setDate(QDate::currentDate());
    listeyiKapat();
    m_edtCariKodu->setFocus();
}

void siparisBirlestirmeAc(core::AppContext& context, const QString& cariKodu, bool talepler, QWidget* parent) {
    TfrmSiparisBirlestirme frm(context, parent);
    frm.setSiparisBakiyeIslem(talepler);
    frm.setCariKodu(cariKodu);
    if (frm.cariKontrol()) frm.btnStokGetirClick();
    core::showModal(frm);
}

void registerSiparisBirlestirme(core::PageRegistry& registry) {
    const auto ac = [](bool talepler) {
        return [talepler](QWidget& page, const QString& cariKodu) {
            // The sales-support page's request list carries the page's context.
            auto* panel = page.findChild<SiparisBakiyeIslemPanel*>();
            if (!panel) return;
            core::AppContext* context = &panel->context();
            siparisBirlestirmeAc(*context, cariKodu, talepler, context->shell ? context->shell->mainWindow() : nullptr);
        };
    };
    registry.operations().IrsaliyeAc = {QStringLiteral("tabSatisDestek"), ac(false)};
    registry.operations().SiparisBirlestir = {QStringLiteral("tabSatisDestek"), ac(true)};
    registry.setTabContent(QStringLiteral("tabCustomerOrderBalances"), [](QWidget& tab, core::AppContext& context) {
        auto* buton = new QPushButton(QStringLiteral("Sipariş İrsaliyeleştirme"), &tab);
        buton->setObjectName(QStringLiteral("btnSiparisIrsaliyelestirme"));
        core::AppContext* c = &context;
        QObject::connect(buton, &QPushButton::clicked, buton, [c, buton] {
            core::guarded(buton, [c] {
                TfrmSiparisBirlestirme frm(*c, c->shell ? c->shell->mainWindow() : nullptr);
                core::showModal(frm);
            });
        });
        auto* row = new QHBoxLayout;
        row->addWidget(buton);
        row->addStretch(1);
        auto* layout = ui::tabLayout(tab);
        layout->addLayout(row);
        layout->addStretch(1);
    });
}

}  // namespace erp
