/*
 * Asks the session's user for the statement password and ends as accepted only when it matches the
 * stored one. The constructor builds the form around the fixed user name, and the button leads to
 * btnTamamClick, which reads the stored value anew on each attempt. The context is kept by
 * reference, so it must outlive the dialog.
 */
#include "finance/StatementPasswordDialog.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/util/TextCodes.h"
#include "finance/FinanceQueries.h"
#include "platform/ui/AccessibleNames.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace finance {

StatementPasswordDialog::StatementPasswordDialog(core::AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("statementPasswordDialog"));
    setWindowTitle(QStringLiteral("Şifrenizi giriniz.."));
    // The name is read from the session here, so the context needs a user before the dialog is
    // built.
    m_edtKullaniciAdi = new QLineEdit(m_context.user->KullaniciKodu, this);
    m_edtKullaniciAdi->setObjectName(QStringLiteral("edtKullaniciAdi"));
    m_edtKullaniciAdi->setReadOnly(true);
    m_edtSifre = new QLineEdit(this);
    m_edtSifre->setObjectName(QStringLiteral("edtSifre"));
    m_edtSifre->setEchoMode(QLineEdit::Password);
    auto* btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // As the default button, it is also pressed by Enter in the password field.
    btnTamam->setDefault(true);

    auto* form = new QFormLayout;
    auto* kullanici = new QLabel(QStringLiteral("Kullanıcı Adı"), this);
    kullanici->setBuddy(m_edtKullaniciAdi);
    auto* sifre = new QLabel(QStringLiteral("Şifre"), this);
    sifre->setBuddy(m_edtSifre);
    form->addRow(kullanici, m_edtKullaniciAdi);
    form->addRow(sifre, m_edtSifre);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnTamam);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
    setMinimumWidth(320);
    m_edtSifre->setFocus();
    connect(btnTamam, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnTamamClick(); }); });
    ui::giveAccessibleNames(this);
}

void StatementPasswordDialog::btnTamamClick() {
    const core::TProgramUser& user = *m_context.user;
    const std::optional<QString> stored = hesapSifresi(m_context.data->dbSirket(), user.KullaniciKodu, user.TerninalNo);
    if (!stored) return;  // no row: the dialog stays, as it says nothing
    // The stored value is compared with the SifreOzet result of the typed text, never with the
    // text itself. After a mismatch the typed text stays in the field.
    if (SifreOzet(m_edtSifre->text()) != *stored) {
        UyariGoster(QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."), core::MessageKind::Attention);
        return;
    }
    accept();
}

}  // namespace finance
