/*
 * Lets the logged-in user replace the password after proving the old one. btnOkClick checks the
 * fields, compares digests with the stored one, writes the new digest and only then lifts the
 * forced mode held in m_zorunlu. Until that happens, reject and closeEvent both refuse to close
 * the dialog.
 */
#include "core/session/TfrmUserPasswordChange.h"

#include "core/messages/Messages.h"
#include "platform/crypto/SecretBox.h"
#include "core/session/SessionQueries.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/util/Utils.h"
#include "core/errors/UygulamaHatasi.h"
#include "platform/ui/AccessibleNames.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

namespace {
const QString kZorunluMesaj = QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...");

// The parent owns the returned field.
QLineEdit* passwordField(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    edit->setMinimumWidth(200);
    return edit;
}
}  // namespace

TfrmUserPasswordChange::TfrmUserPasswordChange(const AppContext& context, bool zorunlu, QWidget* parent)
    : QDialog(parent), m_context(context), m_zorunlu(zorunlu) {
    setObjectName(QStringLiteral("frmUserPasswordChange"));
    setWindowTitle(QStringLiteral("Şifre Değiştir"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_edtEskiSifre = passwordField("edtEskiSifre", this);
    m_edtYeniSifre = passwordField("edtYeniSifre", this);
    m_edtSifreTekrar = passwordField("edtSifreTekrar", this);
    form->addRow(QStringLiteral("Eski Şifre"), m_edtEskiSifre);
    form->addRow(QStringLiteral("Yeni Şifre"), m_edtYeniSifre);
    form->addRow(QStringLiteral("Şifre Tekrarı"), m_edtSifreTekrar);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    cancel->setObjectName(QStringLiteral("btnIptal"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnOkClick(); }); });
    // Connected to the override, so the cancel button, like Esc, is refused in forced mode.
    connect(cancel, &QPushButton::clicked, this, &TfrmUserPasswordChange::reject);
    ui::giveAccessibleNames(this);
}

// Shows the message first and then moves the focus, so the cursor is in the offending field once
// the user has read it. The result is always false.
bool TfrmUserPasswordChange::fail(const QString& text, QLineEdit* focus) {
    UyariGoster(text, MessageKind::Attention);
    focus->setFocus();
    return false;
}

// Each failed check ends the attempt with one message and keeps what was typed. The checks on the
// fields come first, so the database is asked only for complete, matching input.
void TfrmUserPasswordChange::btnOkClick() {
    const QString eski = m_edtEskiSifre->text();
    const QString yeni = m_edtYeniSifre->text();
    const QString tekrar = m_edtSifreTekrar->text();
    const QString bos = QStringLiteral("Şifre Boş Bırakılamaz");
    // The cast to void discards the result of fail(), so that message and return fit in one
    // statement.
    if (eski.isEmpty()) return void(fail(bos, m_edtEskiSifre));
    if (yeni.isEmpty()) return void(fail(bos, m_edtYeniSifre));
    if (tekrar.isEmpty()) return void(fail(bos, m_edtSifreTekrar));
    if (tekrar != yeni) return void(fail(QStringLiteral("Şifreler Uyuşmuyor...."), m_edtSifreTekrar));
    if (eski == yeni)
        return void(fail(QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."), m_edtYeniSifre));

    const TProgramUser& user = *m_context.user;
    db::Connection& connection = m_context.data->dbSirket();
    // A customer terminal without a password column fails here, before anything is written.
    const std::optional<QString> stored = storedPasswordDigest(connection, user);
    // No stored digest counts as a wrong old password. Letter case is ignored because it carries
    // no meaning in a hexadecimal digest: "AB12" equals "ab12".
    if (!stored || stored->compare(SifreOzet(eski), Qt::CaseInsensitive) != 0)
        return void(fail(QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz..."), m_edtEskiSifre));
    storePasswordDigest(connection, user, SifreOzet(yeni));
    // Emptied before the message, so the passwords do not stay in the fields while it is shown.
    for (QLineEdit* e : {m_edtEskiSifre, m_edtYeniSifre, m_edtSifreTekrar}) e->clear();
    UyariGoster(QStringLiteral("Şifreniz başarıyla değiştirildi...."), MessageKind::Success);
    // Reached only after the digest was stored; an exception before this keeps the dialog forced.
    // Zorunlu() reports false from here on.
    m_zorunlu = false;
    accept();
}

void TfrmUserPasswordChange::reject() {
    if (m_zorunlu) {
        UyariGoster(kZorunluMesaj, MessageKind::Attention);
        return;
    }
    QDialog::reject();
}

// Handles the window's own close button. The base version calls reject(), so forced mode returns
// before it; otherwise the message would appear twice.
void TfrmUserPasswordChange::closeEvent(QCloseEvent* event) {
    if (m_zorunlu) {
        UyariGoster(kZorunluMesaj, MessageKind::Attention);
        // An event left accepted would close the window despite the message.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace core
