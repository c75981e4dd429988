#include "erp/TfrmSiparisKapatma.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "erp/KapatmaEkrani.h"
#include "lookup/TRehber.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace erp {

TfrmSiparisKapatma::TfrmSiparisKapatma(core::AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmSiparisKapatma"));
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    m_edtBelgeNo = new QLineEdit(this);
    m_edtBelgeNo->setObjectName(QStringLiteral("edtBelgeNo"));
    m_edtCariKodu = new QLineEdit(this);
    m_edtCariKodu->setObjectName(QStringLiteral("edtCariKodu"));
    m_chkSiparisBakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    m_chkSiparisBakiyeIslem->setObjectName(QStringLiteral("chkSiparisBakiyeIslem"));
    m_cmbSubeKodu = subeKutusu(this, context);
    auto* belgeRehber = rehberButonu(this, "btnBelgeNoRehber");
    auto* cariRehber = rehberButonu(this, "btnCariRehber");
    // Both show "…": the hint tells them apart, and names them.
    belgeRehber->setToolTip(QStringLiteral("Belge No Rehberi"));
    cariRehber->setToolTip(QStringLiteral("Cari Rehberi"));
    m_grid = kapatmaGrid(this, "grdSiparisKapatma");

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    const auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(buddy);
        return l;
    };
    fields->addWidget(label("Sipariş No", m_edtBelgeNo), 0, 0);
    fields->addWidget(m_edtBelgeNo, 0, 1);
    fields->addWidget(belgeRehber, 0, 2);
    fields->addWidget(label("Şube Kodu", m_cmbSubeKodu), 0, 4);
    fields->addWidget(m_cmbSubeKodu, 0, 5);
    fields->addWidget(label("Cari Kodu", m_edtCariKodu), 1, 0);
    fields->addWidget(m_edtCariKodu, 1, 1);
    fields->addWidget(cariRehber, 1, 2);
    fields->addWidget(m_chkSiparisBakiyeIslem, 1, 4, 1, 2);
    fields->setColumnMinimumWidth(3, 16);
    fields->setColumnStretch(6, 1);
    m_edtBelgeNo->setMinimumWidth(170);
    const auto [getir, kapat] = kapatmaDuzeni(*this, fields, m_grid);

    for (QLineEdit* edit : {m_edtBelgeNo, m_edtCariKodu}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { satirlariBirak(); });
    }
    connect(m_edtBelgeNo, &QLineEdit::editingFinished, this,
            [this] { core::guarded(this, [this] { belgeNoKontrol(); }); });
    connect(m_edtCariKodu, &QLineEdit::editingFinished, this,
            [this] { core::guarded(this, [this] { cariKontrol(); }); });
    connect(belgeRehber, &QToolButton::clicked, this, [this] { core::guarded(this, [this] { btnBelgeNoRehberClick(); }); });
    connect(cariRehber, &QToolButton::clicked, this, [this] { core::guarded(this, [this] { btnCariRehberClick(); }); });
    connect(getir, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnStokGetirClick(); }); });
    connect(kapat, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnEvetClick(); }); });
    ui::giveAccessibleNames(this);
}

// setText does not emit textEdited, so presetting the code from outside neither drops rows nor
// starts a fetch.
void TfrmSiparisKapatma::setCariKodu(const QString& cariKodu) { m_edtCariKodu->setText(cariKodu); }
void TfrmSiparisKapatma::setSiparisBakiyeIslem(bool on) { m_chkSiparisBakiyeIslem->setChecked(on); }

// Sees the key presses of the two edits before they do; other events go on to QDialog.
bool TfrmSiparisKapatma::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves on to the next field.
    if (event->type() == QEvent::KeyPress && (watched == m_edtBelgeNo || watched == m_edtCariKodu)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Moving the focus makes the edit lose it, which is what emits editingFinished and so
            // starts the field's check. Returning true keeps the key from the edit and from the
            // dialog, where Enter could press a default button.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Keeps the grid and m_yuklendi in step: an emptied grid must not count as a fetch without
// results.
void TfrmSiparisKapatma::satirlariBirak() {
    m_grid->setDataSet(db::DataSet());
    m_yuklendi = false;
}

// An empty number passes, since a fetch can go by customer code instead; an unknown one brings the
// focus back.
void TfrmSiparisKapatma::belgeNoKontrol() {
    const QString text = m_edtBelgeNo->text();
    if (text.isEmpty() || siparisNoVar(m_context.data->dbSirket(), text)) return;
    // Deferred: the focus is on its way elsewhere.
    QTimer::singleShot(0, m_edtBelgeNo, [this] { m_edtBelgeNo->setFocus(); });
}

// Same rule for the customer code: empty passes, unknown returns the focus once the current focus
// change is over.
void TfrmSiparisKapatma::cariKontrol() {
    const QString text = m_edtCariKodu->text();
    if (text.isEmpty() || cariVar(m_context.data->dbSirket(), text)) return;
    QTimer::singleShot(0, m_edtCariKodu, [this] { m_edtCariKodu->setFocus(); });
}

// Drops the rows only when rehberdenSec reports success; otherwise the shown rows stay. The
// explicit call is needed because text set from code does not emit textEdited.
void TfrmSiparisKapatma::btnBelgeNoRehberClick() {
    if (rehberdenSec(m_context, lookup::rbMusteriSiparis, *m_edtBelgeNo)) satirlariBirak();
}

void TfrmSiparisKapatma::btnCariRehberClick() {
    if (rehberdenSec(m_context, lookup::rbCari, *m_edtCariKodu)) satirlariBirak();
}

void TfrmSiparisKapatma::btnStokGetirClick() {
    satirlariBirak();
    db::Connection& c = m_context.data->dbSirket();
    const QString sube = m_cmbSubeKodu->currentText();
    const bool siparis = !m_edtBelgeNo->text().isEmpty();
    if (!siparis && m_edtCariKodu->text().isEmpty()) {
        m_edtCariKodu->setFocus();
        return;
    }
    if (!subeKontrol(sube)) {
        m_cmbSubeKodu->setFocus();
        return;
    }
    if (siparis) {
        satirlariGoster(*m_grid, siparisSatirlari(c, m_edtBelgeNo->text(), sube));
    } else if (m_chkSiparisBakiyeIslem->isChecked()) {
        satirlariGoster(*m_grid, talepSatirlari(c, m_edtCariKodu->text(), sube));
    } else {
        satirlariGoster(*m_grid, cariSatirlari(c, m_edtCariKodu->text(), sube));
    }
    m_yuklendi = true;
}

// A fetch that returned no rows ends here with the focus on the order number. If nothing was
// fetched, the grid is also empty but m_yuklendi is false, so secilenleriKapat is still called
// with the text about selecting rows.
void TfrmSiparisKapatma::btnEvetClick() {
    if (m_yuklendi && m_grid->rowCount() == 0) {
        m_edtBelgeNo->setFocus();
        return;
    }
    if (!secilenleriKapat(m_context, *m_grid, m_cmbSubeKodu->currentText(), m_chkSiparisBakiyeIslem->isChecked(),
                          QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...")))
        return;
    // Reached only when secilenleriKapat returned true; a false result leaves the fields, the
    // check box and the rows for another try. The rows are dropped explicitly because clear does
    // not emit textEdited.
    m_edtBelgeNo->clear();
    m_edtCariKodu->clear();
    m_chkSiparisBakiyeIslem->setChecked(false);
    satirlariBirak();
}

}  // namespace erp
