#include "erp/TfrmMarkaSiparisKapatma.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/util/TextCodes.h"
#include "erp/KapatmaEkrani.h"
#include "lookup/TRehber.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace erp {

TfrmMarkaSiparisKapatma::TfrmMarkaSiparisKapatma(core::AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmMarkaSiparisKapatma"));
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    m_edtMarka = new QLineEdit(this);
    m_edtMarka->setObjectName(QStringLiteral("edtMarka"));
    m_edtMarka->setMinimumWidth(170);
    auto* rehber = rehberButonu(this, "btnMarkaRehber");
    rehber->setToolTip(QStringLiteral("Marka Rehberi"));
    m_cmbSubeKodu = subeKutusu(this, context);
    m_grid = kapatmaGrid(this, "grdMarkaSiparisKapatma");

    auto* fields = new QHBoxLayout;
    auto* marka = new QLabel(QStringLiteral("Marka"), this);
    marka->setBuddy(m_edtMarka);
    auto* sube = new QLabel(QStringLiteral("Şube Kodu"), this);
    sube->setBuddy(m_cmbSubeKodu);
    fields->addWidget(marka);
    fields->addWidget(m_edtMarka);
    fields->addWidget(rehber);
    fields->addSpacing(16);
    fields->addWidget(sube);
    fields->addWidget(m_cmbSubeKodu);
    fields->addStretch(1);
    const auto [getir, kapat] = kapatmaDuzeni(*this, fields, m_grid);

    connect(m_edtMarka, &QLineEdit::textEdited, this, [this] { satirlariBirak(); });
    connect(m_edtMarka, &QLineEdit::editingFinished, this, [this] { core::guarded(this, [this] { markaKontrol(); }); });
    connect(rehber, &QToolButton::clicked, this, [this] { core::guarded(this, [this] { btnMarkaRehberClick(); }); });
    connect(getir, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnStokGetirClick(); }); });
    connect(kapat, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnEvetClick(); }); });
    ui::giveAccessibleNames(this);
}

// Resets the grid and the flag together; emptying the grid alone would make btnEvetClick take the
// state for a fetch that found nothing.
void TfrmMarkaSiparisKapatma::satirlariBirak() {
    m_grid->setDataSet(db::DataSet());
    m_yuklendi = false;
}

// Runs when editing finishes. An empty brand passes, so the user can leave the field blank; a
// brand that markaVar does not find, after TurkceDonustur, brings the focus back.
void TfrmMarkaSiparisKapatma::markaKontrol() {
    const QString text = m_edtMarka->text();
    if (text.isEmpty() || markaVar(m_context.data->dbSirket(), TurkceDonustur(text))) return;
    // The zero timer waits for the event loop, so the focus change in progress cannot override
    // this one. With the edit as context, the call is dropped if the edit is destroyed first.
    QTimer::singleShot(0, m_edtMarka, [this] { m_edtMarka->setFocus(); });
}

void TfrmMarkaSiparisKapatma::btnMarkaRehberClick() {
    if (rehberdenSec(m_context, lookup::rbMarka, *m_edtMarka)) satirlariBirak();
}

void TfrmMarkaSiparisKapatma::btnStokGetirClick() {
    if (m_edtMarka->text().isEmpty()) {
        m_edtMarka->setFocus();
        return;
    }
    if (!subeKontrol(m_cmbSubeKodu->currentText())) {
        m_cmbSubeKodu->setFocus();
        return;
    }
    satirlariGoster(*m_grid, markaSatirlari(m_context.data->dbSirket(), m_edtMarka->text(),
                                            m_cmbSubeKodu->currentText()));
    m_yuklendi = true;
}

// Zero rows after a fetch sends the user back to the brand. With no fetch yet, the call still
// reaches secilenleriKapat, which gets the text about selecting rows. A false result keeps the
// brand and the rows as they are.
void TfrmMarkaSiparisKapatma::btnEvetClick() {
    if (m_yuklendi && m_grid->rowCount() == 0) {
        m_edtMarka->setFocus();
        return;
    }
    if (!secilenleriKapat(m_context, *m_grid, m_cmbSubeKodu->currentText(), false,
                          QStringLiteral("Kapatılacak satırları seçmelisiniz...")))
        return;
    m_edtMarka->clear();
    satirlariBirak();
}

}  // namespace erp
