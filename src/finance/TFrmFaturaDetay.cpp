#include "finance/TFrmFaturaDetay.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/settings/TProperties.h"
#include "core/util/ExcelExport.h"
#include "core/util/WebLinks.h"
#include "finance/FaturaQueries.h"
#include "finance/FinanceQueries.h"
#include "finance/TfrmKargoNerede.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace finance {

namespace {

const QString kAmount = QStringLiteral(",0.00;-,0.00");

// Header fields: component name, caption, field, display format ("date" for dates).
struct HeaderField {
    const char* name;
    const char* caption;
    const char* field;
    const char* format;
};

const HeaderField kHeaderFields[] = {
    {"edtNumara", "Numara", "FATIRS_NO", ""},
    {"edtTarih", "Tarih", "TARIH", "date"},
    {"edtCariKod", "Cari Kod", "CARI_KODU", ""},
    {"edtKod1", "Özel Kod1", "KOD1", ""},
    {"edtKod2", "Özel Kod2", "KOD2", ""},
    {"edtAciklama", "Açıklama", "ACIKLAMA", ""},
    {"edtKayitTarihi", "K Tarihi", "KAYITTARIHI", "date"},
    {"edtKosulKodu", "Koşul Kodu", "KOSULKODU", ""},
    {"edtVadeGun", "Vade Gün", "ODEMEGUNU", ",0.;-,0."},
    {"edtVadeTarih", "Vade Tarih", "ODEMETARIHI", "date"},
};

const HeaderField kExtraFields[] = {
    {"edtKoliAdedi", "Koli Adedi", "ACIK1", ""},
    {"edtKargo", "Kargo", "ACIK2", ""},
    {"edtBakiyeTakip", "Bakiye Takip", "ACIK3", ""},
    {"edtIstenenSevk", "İstenen Sevk", "ACIK4", ""},
};

const HeaderField kTotalFields[] = {
    {"edtBrutToplam", "Brüt Toplam", "BRUTTUTAR", ",0.00;-,0.00"},
    {"edtSatIsk", "İsk. %", "SAT_ISKT", ",0.00;-,0.00"},
    {"edtGenIsk1", "Genel İsk 1", "GEN_ISK1T", ",0.00;-,0.00"},
    {"edtGenIsk2", "Genel İsk 2", "GEN_ISK2T", ",0.00;-,0.00"},
    {"edtGenIsk3", "Genel İsk 3", "GEN_ISK3T", ",0.00;-,0.00"},
    {"edtAltMaliyet1", "Alt Maliyet 1", "FAT_ALTM1", ",0.00;-,0.00"},
    {"edtAltMaliyet2", "Alt Maliyet 2", "FAT_ALTM2", ",0.00;-,0.00"},
    {"edtAraToplam", "Ara Toplam", "ARATOPLAM", ",0.00;-,0.00"},
    {"edtToplamKdv", "Toplam KDV", "KDV", ",0.00;-,0.00"},
    {"edtGenelToplam", "Genel Toplam", "GENELTOPLAM", ",0.00;-,0.00"},
};

const HeaderField kRateFields[] = {
    {"edtGenIsk1O", "İsk %", "GEN_ISK1O", ",0.00;-,0.00"},
    {"edtGenIsk2O", "İsk %", "GEN_ISK2O", ",0.00;-,0.00"},
    {"edtGenIsk3O", "İsk %", "GEN_ISK3O", ",0.00;-,0.00"},
};

QString shown(const db::DataSet& rows, const HeaderField& f) {
    if (rows.isEmpty() || !rows.hasColumn(QString::fromLatin1(f.field))) return {};
    const QString field = QString::fromLatin1(f.field);
    const QVariant value = rows.value(0, field);
    if (value.isNull()) return {};
    const QString format = QString::fromLatin1(f.format);
    if (format == QLatin1String("date")) return rows.dateTime(0, field).toString(QStringLiteral("dd.MM.yyyy"));
    if (!format.isEmpty()) return ui::DisplayFormat::formatFloat(format, rows.real(0, field));
    return rows.text(0, field);
}

ui::GridColumn lineColumn(const char* field, const char* caption, bool amount = true, int width = 0) {
    return ui::fieldColumn(QStringLiteral("grdFaturaDetay"), field, caption, width, amount ? kAmount : QString());
}

QLabel* panel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(130);
    l->setStyleSheet(
        QStringLiteral("QLabel { background: #eef3f8; border: 1px solid #c5d2e0; border-radius: 3px;"
                       " padding: 4px 8px; font-weight: bold; }"));
    return l;
}

}  // namespace

TFrmFaturaDetay::TFrmFaturaDetay(core::AppContext& context, const QString& faturaNo, const QString& cariKodu,
                                 const QDateTime& tarih, const QString& cariIsim, QWidget* parent)
    : QDialog(parent), m_context(context), m_faturaNo(faturaNo), m_cariKodu(cariKodu), m_tarih(tarih) {
    setObjectName(QStringLiteral("FrmFaturaDetay"));
    setWindowTitle(QStringLiteral("Fatura Detay"));
    resize(1100, 680);

    auto* header = new QGroupBox(QStringLiteral("Belge"), this);
    auto* grid = new QGridLayout(header);
    int i = 0;
    auto place = [&](const QString& caption, QWidget* w) {
        auto* l = new QLabel(caption, header);
        l->setBuddy(w);
        grid->addWidget(l, i / 3, (i % 3) * 2);
        grid->addWidget(w, i / 3, (i % 3) * 2 + 1);
        ++i;
    };
    for (const HeaderField& f : kHeaderFields) {
        place(QString::fromUtf8(f.caption), field(f.name));
        m_fields.insert(QString::fromLatin1(f.field), m_fields.take(QString::fromLatin1(f.name)));
    }
    QLineEdit* isim = field("cxDBTextEdit4");
    isim->setText(cariIsim);
    place(QStringLiteral("Cari İsim"), isim);
    m_cmbTipi = new QComboBox(header);
    m_cmbTipi->setObjectName(QStringLiteral("cmbTipi"));
    m_cmbTipi->addItems({QStringLiteral("Kapalı"), QStringLiteral("Açık"), QStringLiteral("Muhtelif"),
                         QStringLiteral("İade"), QStringLiteral("Zayi İade")});
    m_cmbTipi->setCurrentIndex(-1);
    m_cmbTipi->setEnabled(false);
    place(QStringLiteral("Tipi"), m_cmbTipi);
    place(QStringLiteral("Exp.Ref.No"), field("edtExpRefNo"));
    m_chkKdvDahil = new QCheckBox(QStringLiteral("KDV Dahil"), header);
    m_chkKdvDahil->setObjectName(QStringLiteral("chkKdvDahil"));
    m_chkKdvDahil->setEnabled(false);
    grid->addWidget(m_chkKdvDahil, i / 3, (i % 3) * 2 + 1);
    ++i;
    for (const HeaderField& f : kExtraFields) {
        place(QString::fromUtf8(f.caption), field(f.name));
        m_fields.insert(QStringLiteral("EK.") + QString::fromLatin1(f.field),
                        m_fields.take(QString::fromLatin1(f.name)));
    }

    m_grdFaturaDetay = new ui::DataGrid(this);
    m_grdFaturaDetay->setObjectName(QStringLiteral("grdFaturaDetay"));
    m_grdFaturaDetay->setColumns(
        {lineColumn("STOK_KODU", "Stok Kodu", false, 120), lineColumn("STOK_ADI", "Stok Adı", false, 220),
         lineColumn("URETICI_KODU", "Üretici Kodu", false), lineColumn("STHAR_GCMIK", "Miktar", false),
         lineColumn("STHAR_BF", "Brüt Fiyat"), lineColumn("STHAR_NF", "Net Fiyat"), lineColumn("ISK1", "1.İsk."),
         lineColumn("STHAR_SATISK2", "2.İsk."), lineColumn("STRA_SATISK3", "3.İsk."),
         lineColumn("STRA_SATISK4", "İsk 4"), lineColumn("STRA_SATISK5", "İsk 5"), lineColumn("STRA_SATISK6", "İsk 6"),
         lineColumn("NETTUTAR", "Net Tutar")});
    QTableView* view = m_grdFaturaDetay->view();
    view->setAccessibleName(QStringLiteral("Fatura kalemleri"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    view->horizontalHeader()->setSectionsMovable(false);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* kopyala = new QAction(QStringLiteral("Kopyala"), view);
    kopyala->setObjectName(QStringLiteral("itemKopyala"));
    connect(kopyala, &QAction::triggered, this, [this] {
        const QModelIndex index = m_grdFaturaDetay->view()->currentIndex();
        if (index.isValid()) QApplication::clipboard()->setText(index.data(Qt::DisplayRole).toString());
    });
    auto* excel = new QAction(QStringLiteral("Excel'e Aktar"), view);
    excel->setObjectName(QStringLiteral("itemExportExcel"));
    connect(excel, &QAction::triggered, this,
            [this] { core::guarded(this, [this] { SaveToExcel(*m_grdFaturaDetay); }); });
    view->addAction(kopyala);
    view->addAction(excel);

    auto* totals = new QWidget(this);
    auto* totalsGrid = new QGridLayout(totals);
    int t = 0;
    for (const HeaderField& f : kTotalFields) {
        QLineEdit* e = field(f.name);
        e->setAlignment(Qt::AlignRight);
        auto* l = new QLabel(QString::fromUtf8(f.caption), totals);
        l->setBuddy(e);
        totalsGrid->addWidget(l, t, 0);
        totalsGrid->addWidget(e, t, 1);
        m_fields.insert(QStringLiteral("TOP.") + QString::fromLatin1(f.field),
                        m_fields.take(QString::fromLatin1(f.name)));
        ++t;
    }
    for (int r = 0; r < 3; ++r) {
        const HeaderField& f = kRateFields[r];
        QLineEdit* e = field(f.name);
        e->setAlignment(Qt::AlignRight);
        auto* l = new QLabel(QString::fromUtf8(f.caption), totals);
        l->setBuddy(e);
        totalsGrid->addWidget(l, 2 + r, 2);
        totalsGrid->addWidget(e, 2 + r, 3);
        m_fields.insert(QStringLiteral("TOP.") + QString::fromLatin1(f.field),
                        m_fields.take(QString::fromLatin1(f.name)));
    }
    totalsGrid->setRowStretch(t, 1);
    totalsGrid->setColumnStretch(4, 1);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pgcFatura"));
    tabs->addTab(m_grdFaturaDetay, QStringLiteral("Kalemler"));
    tabs->addTab(totals, QStringLiteral("Toplamlar"));

    auto* panels = new QHBoxLayout;
    const std::pair<const char*, const char*> panelDefs[] = {
        {"pnlTopMik", "Top.Mik."}, {"pnlToplamTutar", "Toplam Tutar"}, {"pnlGenelToplam", "Genel Toplam"}};
    for (const auto& [name, caption] : panelDefs) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        QLabel* p = panel(this, name);
        l->setBuddy(p);
        panels->addWidget(l);
        panels->addWidget(p);
    }
    panels->addStretch(1);

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* btnTamam = button("btnTamam", "Tamam");
    QPushButton* btnBasimYap = button("btnBasimYap", "Basım Yap");
    m_btnEBelgeGetir = button("btnEBelgeGetir", "E-Belge Getir");
    m_btnKargomNerede = button("btnKargomNerede", "Kargom Nerede");
    m_btnEBelgeGetir->setVisible(false);
    m_btnKargomNerede->setVisible(context.properties->FCompanyBr == QLatin1String("Halden"));
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnBasimYap, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnBasimYapClick(); }); });
    connect(m_btnEBelgeGetir, &QPushButton::clicked, this,
            [this] { core::guarded(this, [this] { btnEBelgeGetirClick(); }); });
    connect(m_btnKargomNerede, &QPushButton::clicked, this,
            [this] { core::guarded(this, [this] { btnKargomNeredeClick(); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnEBelgeGetir);
    buttons->addWidget(m_btnKargomNerede);
    buttons->addStretch(1);
    buttons->addWidget(btnBasimYap);
    buttons->addWidget(btnTamam);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(tabs, 1);
    layout->addLayout(panels);
    layout->addLayout(buttons);

    yukle();
}

QLineEdit* TFrmFaturaDetay::field(const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    m_fields.insert(QString::fromLatin1(name), e);
    return e;
}

void TFrmFaturaDetay::yukle() {
    db::Connection& connection = m_context.data->dbSirket();
    m_baslik = faturaBaslik(connection, m_faturaNo, m_cariKodu, m_tarih);
    if (m_baslik.isEmpty()) {
        m_grdFaturaDetay->setFocus();
        return;
    }
    for (const HeaderField& f : kHeaderFields)
        m_fields.value(QString::fromLatin1(f.field))->setText(shown(m_baslik, f));
    for (const HeaderField& f : kTotalFields)
        m_fields.value(QStringLiteral("TOP.") + QString::fromLatin1(f.field))->setText(shown(m_baslik, f));
    for (const HeaderField& f : kRateFields)
        m_fields.value(QStringLiteral("TOP.") + QString::fromLatin1(f.field))->setText(shown(m_baslik, f));
    m_chkKdvDahil->setChecked(m_baslik.text(0, QStringLiteral("KDV_DAHILMI")) == QLatin1String("E"));
    const qint64 tipi = m_baslik.integer(0, QStringLiteral("TIPI"));
    m_cmbTipi->setCurrentIndex(tipi >= 1 && tipi <= 5 ? int(tipi) - 1 : -1);
    // The panels show their fields' own text.
    findChild<QLabel*>(QStringLiteral("pnlTopMik"))->setText(m_baslik.text(0, QStringLiteral("FATKALEM_ADEDI")));
    findChild<QLabel*>(QStringLiteral("pnlToplamTutar"))->setText(m_baslik.text(0, QStringLiteral("BRUTTUTAR")));
    findChild<QLabel*>(QStringLiteral("pnlGenelToplam"))->setText(m_baslik.text(0, QStringLiteral("GENELTOPLAM")));

    m_grdFaturaDetay->setDataSet(faturaSatirlari(connection, m_baslik, m_faturaNo, m_cariKodu));
    m_btnEBelgeGetir->setVisible(m_baslik.real(0, QStringLiteral("EBELGEMI")) > 0);
    m_ekBilgi = faturaEkBilgi(connection, m_baslik, m_faturaNo, m_cariKodu);
    for (const HeaderField& f : kExtraFields)
        m_fields.value(QStringLiteral("EK.") + QString::fromLatin1(f.field))->setText(shown(m_ekBilgi, f));
    m_grdFaturaDetay->setFocus();
}

void TFrmFaturaDetay::btnBasimYapClick() {
    report::Report r = faturaReport(m_baslik, m_grdFaturaDetay->dataSet());
    try {
        r.preview(this, QStringLiteral("Fatura"));
    } catch (const report::ReportError& e) {
        UyariGoster(QStringLiteral("Hata : ") + e.text(), core::MessageKind::Attention);
    }
}

void TFrmFaturaDetay::btnEBelgeGetirClick() {
    if (m_baslik.isEmpty() || m_baslik.text(0, QStringLiteral("FTIRSIP")) != QLatin1String("1")) return;
    const std::optional<EBelge> belge =
        eBelgeBilgi(m_context.data->dbSirket(), m_fields.value(QStringLiteral("FATIRS_NO"))->text());
    if (!belge) return;
    const core::TProperties& settings = *m_context.properties;
    core::openInBrowser(eBelgeAddress(settings.EBelgeUrl, settings.MusteriID, belge->uuid, belge->tip),
                        QStringLiteral("E-Belge sayfası"));
}

void TFrmFaturaDetay::btnKargomNeredeClick() {
    const core::TProperties& settings = *m_context.properties;
    const QString takipNo = kargoTakipNo(m_fields.value(QStringLiteral("FATIRS_NO"))->text());
    TfrmKargoNerede frmKargoNerede(kargoTakipAddress(settings.KargoTakipUrl, takipNo, settings.KargoMusteriNo), this);
    core::showModal(frmKargoNerede);
}

void faturaDetayAc(core::AppContext& context, const QString& faturaNo, const QString& cariKodu, const QDateTime& tarih,
                   const QString& cariIsim) {
    TFrmFaturaDetay frmFaturaDetay(context, faturaNo, cariKodu, tarih, cariIsim,
                                   context.shell ? context.shell->mainWindow() : nullptr);
    core::showModal(frmFaturaDetay);
}

}  // namespace finance
