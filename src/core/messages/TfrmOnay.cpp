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
    m_imgResim = new QLabel(this);
    m_imgResim->setObjectName(QStringLiteral("imgResim"));
    m_imgResim->setPixmap(ui::messageIcon(ui::MessageIcon::Question));
    m_imgResim->setAccessibleName(QStringLiteral("Soru"));
    m_lblMesaj = new QLabel(text, this);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));

    m_btnEvet = new QPushButton(QStringLiteral("Evet"), this);
    m_btnEvet->setObjectName(QStringLiteral("btnEvet"));
    m_btnEvet->setDefault(true);
    m_btnHayir = new QPushButton(QStringLiteral("Hayır"), this);
    m_btnHayir->setObjectName(QStringLiteral("btnHayir"));
    m_btnHayir->setAutoDefault(false);
    for (QPushButton* b : {m_btnEvet, m_btnHayir}) b->setMinimumWidth(96);
    connect(m_btnEvet, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnEvet);
    buttons->addWidget(m_btnHayir);
    buttons->addStretch();
    buildMessageWindow(*this, m_imgResim, m_lblMesaj, buttons);
    m_btnEvet->setFocus();
}

}  // namespace core
