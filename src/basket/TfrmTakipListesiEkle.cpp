/*
 * Asks for a quantity and records that the session customer follows one stock. The constructor
 * keeps the stock code and builds the form; btnTakibeEkleClick() checks for an existing follow-up,
 * then the quantity, and writes the row. Each path through that method closes the dialog with
 * accept(), so the dialog result does not tell whether anything was added; eklendi() does.
 */
#include "basket/TfrmTakipListesiEkle.h"

#include "basket/ListGrid.h"
#include "basket/SiparisTakipQueries.h"
#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/NumberBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace basket {

TfrmTakipListesiEkle::TfrmTakipListesiEkle(core::AppContext& context, const QString& stokKodu,
                                           const QString& stokAdi, QWidget* parent)
    : QDialog(parent), m_context(context), m_stokKodu(stokKodu) {
    setObjectName(QStringLiteral("frmTakipListesiEkle"));
    setWindowTitle(QStringLiteral("Takip Listesine Ekle"));
    auto* kod = new QLabel(stokKodu, this);
    kod->setObjectName(QStringLiteral("lblStokKodu"));
    auto* ad = new QLabel(stokAdi, this);
    ad->setObjectName(QStringLiteral("lblStokAdi"));
    ad->setWordWrap(true);
    ad->setMinimumWidth(300);
    QFont bold = kod->font();
    bold.setBold(true);
    kod->setFont(bold);
    m_numMiktar = new ui::NumberBox(this);
    m_numMiktar->setObjectName(QStringLiteral("numMiktar"));
    m_numMiktar->setDecimals(0);
    // With no decimals and this range, the value converts to int without loss when the button is
    // pressed.
    m_numMiktar->setRange(0, 999999);
    m_numMiktar->setDisplayFormat(kMiktarFormat);
    // The starting 0 adds nothing, so a quantity has to be entered before a row is written.
    m_numMiktar->setValue(0);
    m_numMiktar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_numMiktar->setMaximumWidth(120);

    auto* form = new QFormLayout;
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(8);
    form->addRow(QStringLiteral("Stok Kodu"), kod);
    form->addRow(QStringLiteral("Stok Adı"), ad);
    auto* miktar = new QLabel(QStringLiteral("Miktar"), this);
    miktar->setBuddy(m_numMiktar);
    form->addRow(miktar, m_numMiktar);

    auto* ekle = new QPushButton(QStringLiteral("Takibe Ekle"), this);
    ekle->setObjectName(QStringLiteral("btnTakibeEkle"));
    ekle->setDefault(true);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    connect(ekle, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnTakibeEkleClick(); }); });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ekle);
    buttons->addWidget(iptal);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 14);
    root->addLayout(form);
    root->addSpacing(6);
    root->addLayout(buttons);
    ui::giveAccessibleNames(this);
    // The user comes for the quantity.
    QTimer::singleShot(0, m_numMiktar, [this] {
        // The zero timer delays this until the event loop runs, after the constructor has
        // returned. The number box is the timer's context, so the call is dropped if the box is
        // destroyed first. Selecting the text lets the first typed digit replace the 0.
        m_numMiktar->setFocus();
        m_numMiktar->selectAll();
    });
}

void TfrmTakipListesiEkle::btnTakibeEkleClick() {
    db::Connection& connection = m_context.data->dbSirket();
    // The customer is read at the click, not when the dialog was built.
    const QString cari = m_context.user->CariKodu;
    const int miktar = int(m_numMiktar->value());
    // Whatever happens the dialog closes, as it does after a refused entry.
    const auto close = qScopeGuard([this] { accept(); });
    // This comes before the quantity check, so a stock already followed gives the notice even when
    // the quantity is 0.
    if (takipteMi(connection, cari, m_stokKodu)) {
        UyariGoster(QStringLiteral("Daha önce Takip listesine eklemişsiniz."), core::MessageKind::Attention);
        return;
    }
    // The dialog closes without a message, and eklendi() stays false.
    if (miktar <= 0) return;
    takibeEkle(connection, cari, m_stokKodu, miktar);
    // Reached only when the write returned without an exception. It is set before the scope guard
    // calls accept(), so the flag is already right when the dialog finishes.
    m_eklendi = true;
}

}  // namespace basket
