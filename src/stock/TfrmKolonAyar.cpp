#include "stock/TfrmKolonAyar.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/AccessibleNames.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

namespace {

// The dialog's rows in the order it lists them.
const QStringList& dialogFlags() {
    // The names are keys in three places: kolonFlaglari() for the caption, the two hashes, and the
    // flags that are saved. They are compared with case, so KL_KOLIADEDI must keep its capitals.
    static const QStringList flags = {"kl_resim",
                                      "kl_stok_kodu",
                                      "kl_stok_adi",
                                      "kl_marka",
                                      "kl_arac",
                                      "kl_ureticikodu",
                                      "kl_muadil",
                                      "kl_stoknot",
                                      "kl_tamamlayici",
                                      "kl_birim",
                                      "kl_min_siparisadet",
                                      "KL_KOLIADEDI",
                                      "kl_stok_durumu",
                                      "kl_bakiye",
                                      "kl_kampanya",
                                      "kl_liste_fiyati",
                                      "kl_kampanya_fiyati",
                                      "kl_dovizfiat",
                                      "kl_doviztipi",
                                      "kl_isk1",
                                      "kl_isk2",
                                      "kl_isk3",
                                      "kl_isk4",
                                      "kl_isk5",
                                      "kl_isk6",
                                      "kl_isk7",
                                      "kl_net_maliyet",
                                      "kl_kdv_dahil_net_maliyet",
                                      "kl_sizin_fiyatiniz",
                                      "kl_isk_fiat",
                                      "kl_rafkodu"};
    return flags;
}

// A flag that kolonFlaglari() doesn't know gets an empty caption, which leaves a check box without
// text.
QString rowCaption(const QString& flag) {
    for (const KolonFlag& f : kolonFlaglari())
        if (f.name == flag) return f.dialogRow;
    return {};
}

}  // namespace

TfrmKolonAyar::TfrmKolonAyar(core::AppContext& context, std::function<void()> applied, QWidget* parent)
    : QDialog(parent), m_context(context), m_applied(std::move(applied)) {
    setObjectName(QStringLiteral("frmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    auto* layout = new QVBoxLayout(this);

    auto* fiyat = new QGroupBox(QStringLiteral("Sizin Fiyatınız"), this);
    fiyat->setObjectName(QStringLiteral("grpOwnPrice"));
    auto* form = new QFormLayout(fiyat);
    m_edtCaption = new QLineEdit(fiyat);
    m_edtCaption->setObjectName(QStringLiteral("edtCaption"));
    m_edtCaption->setMaxLength(30);  // kl_baslik's width
    auto number = [fiyat](const char* name) {
        auto* n = new QDoubleSpinBox(fiyat);
        n->setObjectName(QString::fromLatin1(name));
        n->setDecimals(2);
        n->setRange(-1e9, 1e9);
        return n;
    };
    m_numMultiplier = number("numMultiplier");
    m_numDiscountMultiplier = number("numDiscountMultiplier");
    form->addRow(QStringLiteral("Başlık Adı"), m_edtCaption);
    form->addRow(QStringLiteral("Çarpan"), m_numMultiplier);
    form->addRow(QStringLiteral("İsk. Çarpan"), m_numDiscountMultiplier);
    connect(m_edtCaption, &QLineEdit::textChanged, this, [this] { m_captionEdited = true; });
    connect(m_numMultiplier, &QDoubleSpinBox::valueChanged, this, [this] { m_multiplierEdited = true; });
    connect(m_numDiscountMultiplier, &QDoubleSpinBox::valueChanged, this,
            [this] { m_discountMultiplierEdited = true; });
    layout->addWidget(fiyat);

    auto* rows = new QWidget(this);
    rows->setObjectName(QStringLiteral("pnlColumns"));
    auto* grid = new QGridLayout(rows);
    int i = 0;
    for (const QString& flag : dialogFlags()) {
        auto* check = new QCheckBox(rowCaption(flag), rows);
        check->setObjectName(QStringLiteral("chk") + flag);
        grid->addWidget(check, i % 11, i / 11);
        ++i;
        m_rows.insert(flag, check);
        m_values.insert(flag, 2);
        connect(check, &QCheckBox::toggled, this, [this, flag](bool on) { m_values[flag] = on ? 1 : 0; });
    }
    layout->addWidget(rows);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    m_btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    buttons->addWidget(m_btnKaydet);
    buttons->addWidget(m_btnIptal);
    layout->addLayout(buttons);
    connect(m_btnKaydet, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnKaydetClick(); }); });
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
    ui::giveAccessibleNames(this);
}

void TfrmKolonAyar::setRow(const QString& flag, int value) {
    QCheckBox* check = m_rows.value(flag);
    if (!check) return;
    if (value == 0 || value == 1) {
        // Blocked so that loading doesn't look like a click. The value is stored by hand below,
        // which a 0 needs in any case: the box is already unticked, toggled would not fire, and
        // the entry would stay at 2.
        const QSignalBlocker block(check);
        check->setChecked(value == 1);
        check->setVisible(true);
        m_values[flag] = value;
    } else if (value == 2) {
        check->setVisible(false);
        m_values[flag] = 2;
    }
    // Any other value leaves the row offered at its start value.
}

void TfrmKolonAyar::FormShow() {
    const core::TProperties& s = *m_context.properties;
    const QString isk[] = {s.IskKolon1, s.IskKolon2, s.IskKolon3, s.IskKolon4, s.IskKolon5, s.IskKolon6, s.IskKolon7};
    for (int i = 0; i < 7; ++i) m_rows.value(QStringLiteral("kl_isk%1").arg(i + 1))->setText(isk[i]);

    const db::DataSet row = dialogFlagRow(m_context.data->dbSirket(), *m_context.user);
    if (row.isEmpty()) return;
    const KolonAyar ayar = KolonAyar::fromRow(row);
    m_stored = ayar;
    const QSignalBlocker caption(m_edtCaption);
    const QSignalBlocker multiplier(m_numMultiplier);
    const QSignalBlocker discountMultiplier(m_numDiscountMultiplier);
    m_edtCaption->setText(ayar.kl_baslik);
    m_numMultiplier->setValue(ayar.kl_carpan.isNull() ? 1.0 : ayar.kl_carpan.toDouble());
    m_numDiscountMultiplier->setValue(ayar.kl_iskcarpan.isNull() ? 1.0 : ayar.kl_iskcarpan.toDouble());
    for (const QString& flag : dialogFlags()) setRow(flag, ayar.flag(flag));
}

void TfrmKolonAyar::btnKaydetClick() {
    KolonAyar ayar = m_stored;
    if (m_captionEdited) ayar.kl_baslik = m_edtCaption->text();
    if (m_multiplierEdited) ayar.kl_carpan = m_numMultiplier->value();
    if (m_discountMultiplierEdited) ayar.kl_iskcarpan = m_numDiscountMultiplier->value();
    for (const QString& flag : dialogFlags()) ayar.flags.insert(flag, rowValue(flag));
    kolonAyarKaydet(m_context.data->dbSirket(), *m_context.user, ayar);
    if (m_applied) m_applied();
    accept();
}

}  // namespace stock
