/*
 * Shows the session customer's contact details in a small read-only dialog with one closing
 * button. The values are put into labels while the dialog is constructed and the user object is
 * not kept, so a later change of customer does not reach an open dialog.
 */
#include "basket/TfrmMusteriBilgi.h"

#include "core/session/TProgramUser.h"
#include "platform/ui/AccessibleNames.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace basket {

TfrmMusteriBilgi::TfrmMusteriBilgi(const core::TProgramUser& user, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMusteriBilgi"));
    setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(8);
    // Adds one caption and value pair to the form. Captions are decoded as UTF-8 because they hold
    // Turkish letters: "ş" takes two bytes and would turn into two wrong characters as Latin-1.
    // Object names are plain ASCII.
    auto row = [this, form](const char* name, const char* caption, const QString& value) {
        auto* text = new QLabel(value, this);
        text->setObjectName(QString::fromLatin1(name));
        // Lets the user copy an address or telephone number although the text cannot be edited.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setWordWrap(true);
        text->setMinimumWidth(320);
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(text);
        form->addRow(label, text);
    };
    row("lblUnvan", "Müşteri Ünvanı", user.Cariisim);
    row("lblAdres", "Müşteri Adresi", user.CariAdres);
    // The separator is added regardless of the values, so an empty district still leaves the slash
    // after the province.
    row("lblIlIlce", "İl / İlçe", user.CariIl + QStringLiteral(" / ") + user.CariIlce);
    row("lblTelefon", "Telefon", user.CariTel);

    auto* tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    // Makes Enter close the dialog as a click does.
    tamam->setDefault(true);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(tamam);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 18, 20, 14);
    root->addLayout(form);
    root->addSpacing(6);
    root->addLayout(buttons);
    ui::giveAccessibleNames(this);
}

}  // namespace basket
