#include "basket/TfrmSepetCariDegistirme.h"

#include "basket/SepetQueries.h"
#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "lookup/TRehber.h"
#include "platform/ui/AccessibleNames.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace basket {

namespace {

const QString kYeniCariGir = QStringLiteral("Yeni cari Kod girmelisiniz.");

// Read-only fields get 300 pixels because they mostly hold names, the editable code field 140.
QLineEdit* field(QWidget* parent, const char* name, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    // Tab goes from the new code to the buttons; what is only shown is still selectable.
    if (readOnly) edit->setFocusPolicy(Qt::ClickFocus);
    edit->setMinimumWidth(readOnly ? 300 : 140);
    return edit;
}

QFormLayout* form(QGroupBox* group) {
    auto* layout = new QFormLayout(group);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(8);
    return layout;
}

// Texts are read as UTF-8 because captions such as "Cari İsim" hold letters outside Latin-1; the
// object names are plain ASCII.
QLabel* caption(QWidget* parent, const char* text, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

TfrmSepetCariDegistirme::TfrmSepetCariDegistirme(core::AppContext& context, bool tumSepet, QWidget* parent)
    : QDialog(parent), m_context(context), m_tumSepet(tumSepet) {
    setObjectName(QStringLiteral("frmSepetCariDegistirme"));
    setWindowTitle(QStringLiteral("Sepette seçili ürünleri Farklı Cariye Aktarma"));

    auto* eski = new QGroupBox(QStringLiteral("Sepet Cari Bilgileri"), this);
    eski->setObjectName(QStringLiteral("currentCustomerGroup"));
    m_txtCariKod = field(eski, "txtCariKod", true);
    m_txtCariIsim = field(eski, "txtCariIsim", true);
    // This field is also the source code of the move: btnEvetClick passes its text on, so it must
    // keep the session customer's code.
    m_txtCariKod->setText(context.user->CariKodu);
    m_txtCariIsim->setText(context.user->Cariisim);
    QFormLayout* eskiForm = form(eski);
    eskiForm->addRow(caption(eski, "Cari Kod", m_txtCariKod), m_txtCariKod);
    eskiForm->addRow(caption(eski, "Cari İsim", m_txtCariIsim), m_txtCariIsim);

    auto* yeni = new QGroupBox(QStringLiteral("Değiştirilecek Cari Bilgiler"), this);
    yeni->setObjectName(QStringLiteral("newCustomerGroup"));
    m_txtyeniCariKod = field(yeni, "txtyeniCariKod", false);
    m_txtyeniCariisim = field(yeni, "txtyeniCariisim", true);
    auto* sec = new QToolButton(yeni);
    sec->setObjectName(QStringLiteral("btnCariSec"));
    sec->setText(QStringLiteral("..."));
    sec->setToolTip(QStringLiteral("Cari Seç"));
    auto* kodRow = new QHBoxLayout;
    kodRow->addWidget(m_txtyeniCariKod, 1);
    kodRow->addWidget(sec);
    QFormLayout* yeniForm = form(yeni);
    // The field side of this row is a layout, for which QFormLayout sets no buddy, so caption()
    // ties the label to the code field itself.
    yeniForm->addRow(caption(yeni, "Cari Kod", m_txtyeniCariKod), kodRow);
    yeniForm->addRow(caption(yeni, "Cari İsim", m_txtyeniCariisim), m_txtyeniCariisim);

    auto* buttons = new QDialogButtonBox(this);
    auto* evet = buttons->addButton(QStringLiteral("Değiştir"), QDialogButtonBox::AcceptRole);
    evet->setObjectName(QStringLiteral("btnEvet"));
    auto* iptal = buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("cancelButton"));
    // Enter in the code field looks the customer up; it never presses "Değiştir" by itself.
    evet->setAutoDefault(false);
    iptal->setAutoDefault(false);

    connect(m_txtyeniCariKod, &QLineEdit::editingFinished, this, &TfrmSepetCariDegistirme::txtyeniCariKodExit);
    connect(sec, &QToolButton::clicked, this, &TfrmSepetCariDegistirme::btnCariSecClick);
    // The clicks are connected directly and not through the box's accepted signal, since
    // btnEvetClick must be able to refuse and leave the dialog open.
    connect(evet, &QPushButton::clicked, this, &TfrmSepetCariDegistirme::btnEvetClick);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(18, 16, 18, 12);
    root->setSpacing(12);
    root->addWidget(eski);
    root->addWidget(yeni);
    root->addWidget(buttons);
    m_txtyeniCariKod->setFocus();
    ui::giveAccessibleNames(this);
}

// Queries the trimmed code. Without a match the name is cleared, so an earlier customer's name
// does not stay beside a code that was not found.
bool TfrmSepetCariDegistirme::yeniCariBul() {
    const db::DataSet row =
        yeniCariKontrol(m_context.data->dbSirket(), *m_context.user, m_txtyeniCariKod->text().trimmed());
    m_txtyeniCariisim->setText(row.isEmpty() ? QString() : row.text(0, QStringLiteral("CARI_ISIM")));
    return !row.isEmpty();
}

// Runs on editingFinished, thus on Enter and on leaving the field. An empty code is not queried;
// empty or unknown, the focus returns to the field.
void TfrmSepetCariDegistirme::txtyeniCariKodExit() {
    if (m_txtyeniCariKod->text().trimmed().isEmpty() || !yeniCariBul()) m_txtyeniCariKod->setFocus();
}

void TfrmSepetCariDegistirme::btnCariSecClick() {
    QString picked;
    lookup::TRehber(m_context).RehberCreate(lookup::rbCari, picked, m_context.user->PlasiyerCariKisit);
    // An empty result leaves the typed code and its name as they were.
    if (picked.isEmpty()) return;
    m_txtyeniCariKod->setText(picked);
    // setText does not emit editingFinished, so the name has to be looked up here.
    yeniCariBul();
}

void TfrmSepetCariDegistirme::btnEvetClick() {
    const QString yeniKod = m_txtyeniCariKod->text().trimmed();
    // A code the check does not find (unknown, or not this representative's customer) is
    // refused like an empty one: the lines would land where nobody may see them.
    if (yeniKod.isEmpty() || yeniKod.compare(m_txtCariKod->text(), Qt::CaseInsensitive) == 0 || !yeniCariBul()) {
        UyariGoster(kYeniCariGir, core::MessageKind::Attention);
        m_txtyeniCariKod->setFocus();
        return;
    }
    if (!OnaySor(QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!..."))) return;
    // A failed move is undone and told; the dialog stays for another try or "İptal".
    if (core::guarded(this, [&] {
            sepetCariDegistir(m_context.data->dbSirket(), *m_context.user, m_txtCariKod->text(), yeniKod, m_tumSepet);
        }))
        accept();
}

}  // namespace basket
