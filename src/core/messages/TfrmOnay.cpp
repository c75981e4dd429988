#include "core/messages/TfrmOnay.h"

#include "core/messages/TfrmUyari.h"
#include "platform/ui/MessageIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace core {

TfrmOnay::TfrmOnay(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOnay"));
    setWindowTitle(QStringLiteral("Onay"));
    imgResim = new QLabel(this);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setPixmap(ui::messageIcon(ui::MessageIcon::Question));
    lblMesaj = new QLabel(text, this);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));

    btnEvet = new QPushButton(QStringLiteral("Evet"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnEvet->setDefault(true);
    btnHayir = new QPushButton(QStringLiteral("Hayır"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    btnHayir->setAutoDefault(false);
    for (QPushButton* b : {btnEvet, btnHayir}) b->setMinimumWidth(96);
    connect(btnEvet, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnEvet);
    buttons->addWidget(btnHayir);
    buttons->addStretch();
    buildMessageWindow(*this, imgResim, lblMesaj, buttons);
    btnEvet->setFocus();
}

}  // namespace core
