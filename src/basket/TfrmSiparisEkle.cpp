#include "basket/TfrmSiparisEkle.h"

#include "basket/EntryRules.h"
#include "basket/SepetQueries.h"
#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/stockinfo/StockCodes.h"
#include "core/stockinfo/TStokBilgi.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MarkerIcons.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/NumberBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace basket {

namespace {

const QString kFiyatFormat = QStringLiteral(",0.00 TL;-,0.00 TL");

QString sayi(double value) { return ui::DisplayFormat().format(value); }

// The status pictures of a warehouse, one item per status code, with the customer's text.
void fillDurum(QComboBox* combo) {
    // The status code is stored as item data, which is how selectCode finds the picture again.
    for (const core::StockStatus& status : core::stockStatuses())
        combo->addItem(QIcon(ui::markerIcon(status.marker)), core::stockStatusHint(status.code, core::kArayinizCaption),
                       status.code);
}

// A code without an item gives index -1 from findData, so the box then shows no status instead of
// a wrong one.
void selectCode(QComboBox* combo, const QVariant& code) {
    combo->setCurrentIndex(combo->findData(code));
}

// Shows a value; the user cannot change it.
void readOnly(QComboBox* combo) {
    // NoFocus keeps the keyboard out and the mouse attribute keeps clicks and the wheel out. The
    // box stays enabled, so its picture is not greyed as in a disabled one.
    combo->setFocusPolicy(Qt::NoFocus);
    combo->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace

// The window has no frame and thus no title bar to drag; mousePressEvent and mouseMoveEvent move
// it instead.
TfrmSiparisEkle::TfrmSiparisEkle(core::AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_context(context) {
    setObjectName(QStringLiteral("frmSiparisEkle"));
    setWindowTitle(QStringLiteral("Sepete Ürün Ekleme"));
    build();

    // What SiparisEkle fills before the dialog shows: code, prices and the status pictures.
    const core::TStokBilgi& s = *m_context.stokBilgi;
    // FormShow relies on values set here: the factory status decides whether that block shows, and
    // the net price is the base of the discounted price.
    m_edtStokKodu->setText(s.StokKodu);
    m_numListeFiat->setValue(s.ListeFiat);
    m_numNetFiat->setValue(s.NetFiat);
    m_numKDVliNetFiyat->setValue(s.KdvliNetFiyat);
    selectCode(m_cmbDurum, s.StokDurum);
    selectCode(m_cmbDurum1, s.StokDurum1);
    selectCode(m_cmbDurum2, s.StokDurum2);
    selectCode(m_cmbDurumFabrika, s.FabrikaDurum);
}

void TfrmSiparisEkle::build() {
    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto number = [this](const char* name, const QString& format, int decimals, double max) {
        auto* n = new ui::NumberBox(this);
        n->setObjectName(QString::fromUtf8(name));
        n->setDecimals(decimals);
        n->setRange(0, max);
        n->setDisplayFormat(format);
        return n;
    };
    auto display = [&number](const char* name, const QString& format, int decimals = 2) {
        ui::NumberBox* n = number(name, format, decimals, 1e12);
        n->setMinimum(-1e12);
        n->setReadOnly(true);
        n->setFocusPolicy(Qt::NoFocus);
        return n;
    };
    // A caption above its field, as one block the visibility rules switch together.
    auto block = [this](QLabel* caption, QWidget* field, const char* name) -> QWidget* {
        auto* w = new QWidget(this);
        w->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(3);
        caption->setBuddy(field);
        l->addWidget(caption);
        l->addWidget(field);
        m_blocks.insert(field, w);
        return w;
    };

    setStyleSheet(QStringLiteral(
        "#frmSiparisEkle { background: #f7f9fc; border: 1px solid #8fa6c4; }"
        "#lblSepet { font-size: 15px; font-weight: 600; color: #1f3b63; padding: 2px 0 6px 0; }"
        "QLabel { color: #33435a; }"
        "QLineEdit[readOnly=\"true\"], QDoubleSpinBox[readOnly=\"true\"] { background: #eef2f7; color: #1f2d3d; }"));

    m_lblSepet = label("lblSepet", "Sepete Ürün Ekleme");
    m_lblStok = label("lblStok", "Stok Kodu  :");
    m_edtStokKodu = new QLineEdit(this);
    m_edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    m_edtStokKodu->setReadOnly(true);
    m_edtStokKodu->setFocusPolicy(Qt::ClickFocus);
    m_edtStokAdi = new QLineEdit(this);
    m_edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    m_edtStokAdi->setReadOnly(true);
    m_edtStokAdi->setFocusPolicy(Qt::ClickFocus);
    m_edtStokAdi->setMinimumWidth(360);

    m_numListeFiat = display("numListeFiat", kFiyatFormat);
    m_numNetFiat = display("numNetFiat", kFiyatFormat);
    m_numKDVliNetFiyat = display("numKDVliNetFiyat", kFiyatFormat);
    m_pnlListeFiat = block(label("lblListPrice", "Liste Fiyatı"), m_numListeFiat, "pnlListPrice");
    m_pnlNetFiat = block(label("lblNetPrice", "Net Fiyat"), m_numNetFiat, "pnlNetPrice");
    m_pnlKDVliNetFiyat = block(label("lblNetPriceVat", "KDV'li Net Fiyat"), m_numKDVliNetFiyat, "pnlNetPriceVat");

    auto durum = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        readOnly(c);
        return c;
    };
    m_cmbDurum = durum("cmbDurum");
    m_cmbDurum1 = durum("cmbDurum1");
    m_cmbDurum2 = durum("cmbDurum2");
    for (QComboBox* c : {m_cmbDurum, m_cmbDurum1, m_cmbDurum2}) fillDurum(c);
    // Their captions come from the settings and may be empty; the hint names them then.
    m_cmbDurum1->setToolTip(QStringLiteral("2. Depo Stok Durumu"));
    m_cmbDurum2->setToolTip(QStringLiteral("3. Depo Stok Durumu"));
    m_cmbDurumFabrika = durum("cmbDurumFabrika");
    m_cmbDurumFabrika->addItem(QStringLiteral("Yok"), 0);
    m_cmbDurumFabrika->addItem(QIcon(ui::markerIcon(ui::Marker::SupplierStock)), QStringLiteral("Var"), 1);
    m_pnlDepo = label("pnlDepo", "Stok");
    m_pnlDepo1 = label("pnlDepo1", "2");
    m_pnlDepo2 = label("pnlDepo2", "3");
    m_PnlFabrika = label("PnlFabrika", "Fabrika Stok");

    m_numMinSiparis = display("numMinSiparis", QStringLiteral(",0.;-,0."), 0);
    m_numKoli = display("numKoli", QStringLiteral(",0.;-,0."), 0);
    m_pnlKoli = block(label("lblKoli", "Koli Adedi:"), m_numKoli, "pnlKoli");
    m_numMiktar = number("numMiktar", QStringLiteral(",0.;-,0."), 0, 1000000);
    m_numCepIsk = number("numCepIsk", QStringLiteral(",0.00;-,0.00"), 2, 100);
    m_numFiyat = number("numFiyat", kFiyatFormat, 2, 1e12);
    m_numOzelFiyat = number("numOzelFıyat", kFiyatFormat, 2, 1e12);
    m_lblCep = label("lblCep", "Cep İskontosu %");
    m_lblFiyat = label("lblFiyat", "İskontolu Fiyat");
    m_lblOzelFiyat = label("lblOzelFiyat", "Özel Fiyat");
    m_lblNOT = label("lblNOT", "Not  :");
    m_edtNot = new QLineEdit(this);
    m_edtNot->setObjectName(QStringLiteral("edtNot"));
    m_edtNot->setMaxLength(35);
    m_numPuan = display("numPuan", QStringLiteral(",0.00;-,0.00"));
    m_numPuanDegeri = display("numPuanDegeri", QStringLiteral(",0.00;-,0.00"));
    m_pnlPuan = new QWidget(this);
    m_pnlPuan->setObjectName(QStringLiteral("pnlPoints"));

    m_pnlResim = new QWidget(this);
    m_pnlResim->setObjectName(QStringLiteral("pnlResim"));
    m_imgResim = new QToolButton(m_pnlResim);
    m_imgResim->setObjectName(QStringLiteral("imgResim"));
    m_imgResim->setText(QStringLiteral("Resim"));
    m_imgResim->setToolTip(QStringLiteral("Ürün resmini göster"));
    auto* resim = new QHBoxLayout(m_pnlResim);
    resim->setContentsMargins(0, 0, 0, 0);
    resim->addWidget(m_imgResim);

    m_btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    m_btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    m_btnSepeteEkle->setDefault(true);
    m_btnSepeteEkle->setAutoDefault(true);
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    m_btnIptal->setAutoDefault(false);

    // Layout: heading, stock, then rows of captioned fields (prices, warehouses, quantities,
    // the rights-dependent fields), the note and the buttons. A row whose fields are all
    // hidden takes no room.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(18, 14, 18, 14);
    root->setSpacing(10);
    root->addWidget(m_lblSepet);

    auto* stok = new QGridLayout;
    stok->setHorizontalSpacing(10);
    stok->addWidget(m_lblStok, 0, 0);
    stok->addWidget(m_edtStokKodu, 0, 1);
    QLabel* adi = label("lblStokAdi", "Ürün Adı  :");
    adi->setBuddy(m_edtStokAdi);
    m_lblStok->setBuddy(m_edtStokKodu);
    stok->addWidget(adi, 1, 0);
    stok->addWidget(m_edtStokAdi, 1, 1);
    root->addLayout(stok);

    auto row = [root](std::initializer_list<QWidget*> blocks) {
        auto* r = new QHBoxLayout;
        r->setSpacing(10);
        for (QWidget* b : blocks) r->addWidget(b, 1);
        root->addLayout(r);
    };
    row({m_pnlListeFiat, m_pnlNetFiat, m_pnlKDVliNetFiyat});
    row({block(m_pnlDepo, m_cmbDurum, "pnlWarehouse"), block(m_pnlDepo1, m_cmbDurum1, "pnlWarehouse1"),
         block(m_pnlDepo2, m_cmbDurum2, "pnlWarehouse2"), block(m_PnlFabrika, m_cmbDurumFabrika, "pnlFactory")});
    row({block(label("lblMinSiparis", "Min. Sipariş Adedi"), m_numMinSiparis, "pnlMinimum"), m_pnlKoli,
         block(label("lblMiktar", "Miktar"), m_numMiktar, "pnlQuantity")});
    row({block(m_lblCep, m_numCepIsk, "pnlPocketDiscount"), block(m_lblFiyat, m_numFiyat, "pnlDiscountedPrice"),
         block(m_lblOzelFiyat, m_numOzelFiyat, "pnlSpecialPrice")});
    auto* puan = new QHBoxLayout(m_pnlPuan);
    puan->setContentsMargins(0, 0, 0, 0);
    puan->setSpacing(10);
    puan->addWidget(block(label("lblPoints", "Puan"), m_numPuan, "pnlPointsPerUnit"), 1);
    puan->addWidget(block(label("lblPointsValue", "Puan Değeri"), m_numPuanDegeri, "pnlPointsValue"), 1);
    puan->addStretch(1);
    root->addWidget(m_pnlPuan);

    auto* not_ = new QHBoxLayout;
    m_lblNOT->setBuddy(m_edtNot);
    not_->addWidget(m_lblNOT);
    not_->addWidget(m_edtNot, 1);
    root->addLayout(not_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pnlResim);
    buttons->addStretch(1);
    buttons->addWidget(m_btnSepeteEkle);
    buttons->addWidget(m_btnIptal);
    root->addLayout(buttons);

    setShown(m_numCepIsk, false);
    setShown(m_numFiyat, false);

    setTabOrder(m_numMiktar, m_numCepIsk);
    setTabOrder(m_numCepIsk, m_numFiyat);
    setTabOrder(m_numFiyat, m_numOzelFiyat);
    setTabOrder(m_numOzelFiyat, m_edtNot);
    setTabOrder(m_edtNot, m_btnSepeteEkle);
    setTabOrder(m_btnSepeteEkle, m_btnIptal);

    connect(m_btnSepeteEkle, &QPushButton::clicked, this, &TfrmSiparisEkle::accept);
    connect(m_btnIptal, &QPushButton::clicked, this, &TfrmSiparisEkle::reject);
    connect(m_numCepIsk, &QAbstractSpinBox::editingFinished, this, &TfrmSiparisEkle::numCepIskExit);
    connect(m_numFiyat, &QAbstractSpinBox::editingFinished, this, &TfrmSiparisEkle::numFiyatExit);
    connect(m_imgResim, &QToolButton::clicked, this, [this] { core::guarded(this, [this] { imgResimClick(); }); });
    ui::giveAccessibleNames(this);
}

// Switches field, block and caption together. Showing the block alone would not bring back a field
// that was hidden explicitly, such as the discount fields at the end of build. A field without a
// block is switched by itself.
void TfrmSiparisEkle::setShown(QWidget* field, bool visible) {
    field->setVisible(visible);
    QWidget* block = m_blocks.value(field);
    if (!block) return;
    block->setVisible(visible);
    for (QLabel* caption : block->findChildren<QLabel*>())
        if (caption->buddy() == field) caption->setVisible(visible);
}

void TfrmSiparisEkle::FormShow() {
    core::TStokBilgi& s = *m_context.stokBilgi;
    const core::TProgramUser& user = *m_context.user;
    const core::TProperties& settings = *m_context.properties;
    core::Shell* shell = m_context.shell;
    auto column = [shell](const char* id) {
        return shell ? shell->searchColumn(QString::fromLatin1(id)) : core::SearchColumn{};
    };

    // 1. What the rights, the settings and the user's result columns show.
    m_pnlListeFiat->setVisible(column("grdAramaViewListeFiyati").visible);
    m_pnlNetFiat->setVisible(column("grdAramaViewNetMaliyet").visible);
    m_pnlKDVliNetFiyat->setVisible(column("grdAramaViewKDVDahilMaliyet").visible);
    const core::SearchColumn durum[] = {column("grdAramaViewStokDurumu"), column("grdAramaViewStokDurumu1"),
                                        column("grdAramaViewStokDurumu2")};
    m_pnlDepo->setText(durum[0].caption);
    m_pnlDepo1->setText(durum[1].caption);
    m_pnlDepo2->setText(durum[2].caption);
    const bool depo1 = durum[1].visible || column("grdAramaViewBakiye1").visible;
    const bool depo2 = durum[2].visible || column("grdAramaViewBakiye2").visible;
    setShown(m_cmbDurum1, depo1);
    setShown(m_cmbDurum2, depo2);
    const core::SearchColumn fabrika = column("grdAramaViewFabrikaStok");
    const bool fabrikaGorunur = m_cmbDurumFabrika->currentData().toInt() == 1 && fabrika.visible;
    setShown(m_cmbDurumFabrika, fabrikaGorunur);
    m_PnlFabrika->setText(fabrika.caption);
    ui::giveAccessibleNames(this);  // the state lists go by their new captions
    m_pnlPuan->setVisible(settings.PuanUygulamasi || settings.PuanDeger);
    setShown(m_numPuan, settings.PuanUygulamasi);
    setShown(m_numPuanDegeri, settings.PuanDeger);
    const bool not_ = user.isPlasiyer() || settings.KalemNot;
    m_edtNot->setVisible(not_);
    m_lblNOT->setVisible(not_);
    setShown(m_numOzelFiyat, user.IsOzelFiyat);

    // 2. Is the stock already in the customer's basket?
    s.SepetKotrol(m_context.data->dbSirket(), user.CariKodu);

    // 3.-4. The line's values and the stock's units.
    m_numCepIsk->setValue(s.CepIsk);
    m_edtStokAdi->setText(s.StokAdi);
    m_edtStokAdi->setCursorPosition(0);
    m_edtNot->setText(s.SatirNot);
    m_numOzelFiyat->setValue(s.OzelFiyat);
    m_numMinSiparis->setValue(s.MinSiparis);
    fKoliAdedi = s.KoliAdedi;
    fBirim = s.Birim;
    m_numMiktar->setValue(settings.MinSiparisGelsin ? s.MinSiparis : 0);
    m_numKoli->setValue(s.KoliAdedi);
    m_pnlKoli->setVisible(s.KoliAdedi > 1);
    m_pnlResim->setVisible(s.Image == 1);
    m_numPuan->setValue(s.Puan);
    m_numPuanDegeri->setValue(s.PuanDegeri);

    // 5. Out of stock in the first warehouse reads red.
    if (s.StokDurum == QLatin1String("5YOK"))
        m_cmbDurum->setStyleSheet(QStringLiteral("QComboBox { background: #d32f2f; color: white; }"));

    // 6.-7. The quantity; an existing line is changed, its quantity replaced.
    m_numMiktar->setFocus();
    if (!s.Yeni) guncellemeKipi(true);

    // 8. The pocket discount, for representatives with the right, where the stock allows one.
    if (s.IskontoKisit > 0 && user.isPlasiyer() && user.CepIsk) {
        setShown(m_numCepIsk, true);
        setShown(m_numFiyat, true);
        m_lblStok->setText(QStringLiteral("Stok Kodu  : (") + QString::number(s.IskontoKisit) + QStringLiteral(")"));
    }

    // 9.
    m_numFiyat->setValue(iskontoluFiyat(m_numNetFiat->value(), m_numCepIsk->value()));
    m_numMiktar->selectAll();
}

void TfrmSiparisEkle::guncellemeKipi(bool guncelle) {
    m_lblSepet->setText(guncelle ? QStringLiteral("Siparişi Güncelle") : QStringLiteral("Sepete Ürün Ekleme"));
    m_btnSepeteEkle->setText(guncelle ? QStringLiteral("Sepeti Güncelle") : QStringLiteral("Sepete Ekle"));
    m_numMiktar->setStyleSheet(guncelle ? QStringLiteral("QDoubleSpinBox, QDoubleSpinBox:focus { background: #d32f2f; "
                                                         "color: white; }")
                                        : QString());
    if (guncelle) m_numMiktar->setValue(m_context.stokBilgi->SiparisMiktar);
}

void TfrmSiparisEkle::satiriGoster(const SepetSatiri& satir) {
    core::TStokBilgi& s = *m_context.stokBilgi;
    s.Yeni = false;
    s.KayitNumarasi = satir.inckeyno;
    s.SiparisMiktar = satir.miktar;
    s.CepIsk = satir.cepIsk;
    s.SatirNot = satir.spNot;
    s.OzelFiyat = satir.ozelFiyat;
    m_numCepIsk->setValue(s.CepIsk);
    m_edtNot->setText(s.SatirNot);
    m_numOzelFiyat->setValue(s.OzelFiyat);
    m_numFiyat->setValue(iskontoluFiyat(m_numNetFiat->value(), m_numCepIsk->value()));
    guncellemeKipi(true);
    m_numMiktar->setFocus();
    m_numMiktar->selectAll();
}

// Price follows percentage here, and numFiyatExit goes the other way. Both write with setValue,
// which does not emit editingFinished, so the two handlers do not set each other off.
void TfrmSiparisEkle::numCepIskExit() {
    m_numFiyat->setValue(iskontoluFiyat(m_numNetFiat->value(), m_numCepIsk->value()));
}

void TfrmSiparisEkle::numFiyatExit() {
    m_numCepIsk->setValue(fiyattanIskonto(m_numNetFiat->value(), m_numFiyat->value(), m_numCepIsk->value()));
    // Only the discount is stored, and its field takes no negative one and two decimals:
    // the price shown is the one that discount gives.
    numCepIskExit();
}

// Closing depends on FormCloseQuery. kapat turns true only when that call finishes with true, so a
// refused entry or a write ended by an exception leaves the dialog open with its fields as
// entered.
void TfrmSiparisEkle::accept() {
    // A field being edited gives its value first, as leaving it would.
    if (m_numCepIsk->hasFocus()) numCepIskExit();
    if (m_numFiyat->hasFocus()) numFiyatExit();
    // Disabled while the checks and the write run, as FormCloseQuery can open message boxes with
    // their own event loop, and enabled again for another try after a refusal.
    m_btnSepeteEkle->setEnabled(false);
    bool kapat = false;
    core::guarded(this, [this, &kapat] { kapat = FormCloseQuery(); });
    m_btnSepeteEkle->setEnabled(true);
    if (kapat) QDialog::accept();
}

bool TfrmSiparisEkle::FormCloseQuery() {
    core::TStokBilgi& s = *m_context.stokBilgi;
    const core::TProgramUser& user = *m_context.user;
    m_numMiktar->interpretText();
    double miktar = m_numMiktar->value();
    const bool teklif = koliTamamlamaTeklifi(miktar, fKoliAdedi);

    if (miktar <= 0) {
        m_numMiktar->setFocus();
        return false;
    }
    if (!minimumunKati(miktar, m_numMinSiparis->value())) {
        m_numMiktar->setFocus();
        UyariGoster(QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"),
                    core::MessageKind::Attention);
        return false;
    }
    // Also when the discount fields are hidden: a discount carried over from the line counts.
    if (user.CepIskKisit && m_numCepIsk->value() > s.IskontoKisit) {
        UyariGoster(QStringLiteral("En Fazla Yapabileceğiniz iskonto ") + QString::number(s.IskontoKisit) +
                        QStringLiteral(" dır."),
                    core::MessageKind::Attention);
        return false;
    }
    if (teklif && OnaySor(QStringLiteral("Ürünün Kolisi ") + QString::number(fKoliAdedi) + QStringLiteral(" ") + fBirim +
                          QStringLiteral(" Koliye tamamlamak istermisiniz..")))
        miktar = koliyeTamamla(miktar, fKoliAdedi);

    SepetGirisi giris;
    giris.stokKodu = m_edtStokKodu->text();
    giris.miktar = miktar;
    giris.cepIsk = m_numCepIsk->value();
    giris.spNot = m_edtNot->text();
    giris.ozelFiyat = m_numOzelFiyat->value();
    std::optional<SepetSatiri> okunan;
    if (!s.Yeni) okunan = SepetSatiri{s.KayitNumarasi, s.SiparisMiktar, s.CepIsk, {}, s.SatirNot, s.OzelFiyat};
    const SepetYazimi yazim = sepeteYaz(m_context.data->dbSirket(), user, giris, okunan);

    // Nothing was written: the dialog stays open with the line as the basket holds it now,
    // and the user decides again.
    switch (yazim.sonuc) {
    case SepetYazimi::Yazildi:
        return true;
    case SepetYazimi::SatirEklenmis:
        satiriGoster(yazim.satir);
        UyariGoster(QStringLiteral("Bu ürün siz işlem yaparken ") + yazim.satir.kayitId +
                        QStringLiteral(" kullanıcı tarafından ") + sayi(yazim.satir.miktar) +
                        QStringLiteral(" adet sepete eklenmiş. Satırın güncel hali gösteriliyor; değiştirmek "
                                       "için \"Sepeti Güncelle\"ye basınız.."),
                    core::MessageKind::Attention);
        return false;
    case SepetYazimi::SatirDegismis:
        satiriGoster(yazim.satir);
        UyariGoster(QStringLiteral("Bu satır siz işlem yaparken ") + yazim.satir.kayitId +
                        QStringLiteral(" kullanıcı tarafından değiştirilmiş (") + sayi(yazim.satir.miktar) +
                        QStringLiteral(" adet). Satırın güncel hali gösteriliyor; değiştirmek için \"Sepeti "
                                       "Güncelle\"ye basınız.."),
                    core::MessageKind::Attention);
        return false;
    case SepetYazimi::SatirSilinmis:
        // What the user entered stays in the fields; a second press adds it as a new line.
        s.Yeni = true;
        s.KayitNumarasi = 0;
        s.SiparisMiktar = 0;
        guncellemeKipi(false);
        m_numMiktar->setValue(miktar);
        UyariGoster(QStringLiteral("Güncellemek istediğiniz sepet satırı siz işlem yaparken silinmiş ya da "
                                   "siparişe veya başka bir cariye aktarılmış. Ürünü yeniden eklemek için "
                                   "\"Sepete Ekle\"ye basınız.."),
                    core::MessageKind::Attention);
        return false;
    }
    return false;
}

void TfrmSiparisEkle::imgResimClick() {
    // Does nothing without a shell.
    if (m_context.shell) m_context.shell->ResimGoster(m_edtStokKodu->text(), m_edtStokAdi->text());
}

void TfrmSiparisEkle::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Repeats what FormShow did, since that ran before the window was on screen. The quantity then
    // has the focus and is fully selected when the dialog appears.
    m_numMiktar->setFocus();
    m_numMiktar->selectAll();
}

void TfrmSiparisEkle::mousePressEvent(QMouseEvent* event) {
    // Stores where inside the window the press fell. Pressed at (500, 300) with the window at
    // (420, 250), the offset is (80, 50); a move to (510, 320) then puts the window at (430, 270).
    if (event->button() == Qt::LeftButton) m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void TfrmSiparisEkle::mouseMoveEvent(QMouseEvent* event) {
    // buttons() gives the buttons held down; button() reports none for a move event.
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - m_dragFrom);
    QDialog::mouseMoveEvent(event);
}

// Ends early without a dialog when the user declines a warning or the list price is zero. It
// returns no result, as the dialog writes the line itself before closing.
void SiparisEkle(core::AppContext& context, const QString& stokKodu, const QString& gonderimYeri) {
    core::TStokBilgi& s = *context.stokBilgi;
    const core::TProgramUser& user = *context.user;
    db::Connection& connection = context.data->dbSirket();
    // Code and shipping place are set in the record before BilgiGetir loads the rest for this
    // customer.
    s.StokKodu = stokKodu;
    s.GonderimYeri = gonderimYeri;
    s.BilgiGetir(connection, user.CariKodu);
    // An empty Uyari asks nothing; otherwise the user must agree to go on.
    if (!s.Uyari.isEmpty() && !OnaySor(s.Uyari)) return;
    if (context.properties->SiparisUyarisi) {
        // Queried only when the setting is on. The user is asked for an amount above zero; zero
        // goes straight on.
        const double bekleyen = s.SiparisKontrol(connection, user.CariKodu);
        if (bekleyen > 0 &&
            !OnaySor(QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede ") + sayi(bekleyen) +
                     QStringLiteral(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...")))
            return;
    }
    // A refusal, not a question: a zero list price cannot be confirmed away.
    if (s.ListeFiat == 0) {
        UyariGoster(QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız."),
                    core::MessageKind::Attention);
        return;
    }
    // Created only now, because the constructor copies code, prices and statuses from the record
    // loaded above.
    TfrmSiparisEkle dialog(context, context.shell ? context.shell->mainWindow() : nullptr);
    // Must run before the modal call, which returns only once the dialog has closed.
    dialog.FormShow();
    core::showModal(dialog);
}

}  // namespace basket
