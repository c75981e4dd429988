#include "app/TemsilciKutusu.h"

#include "app/OutsidePrograms.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/SessionQueries.h"

#include <QDesktopServices>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {
// Server text, never read as markup.
QLabel* plainLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}
}  // namespace

TemsilciKutusu::TemsilciKutusu(QWidget* parent) : QGroupBox(QStringLiteral("Temsilciniz"), parent) {
    setObjectName(QStringLiteral("grpTemsilci"));
    auto* layout = new QVBoxLayout(this);
    m_lblTemsilciAdi = plainLabel(this, "lblTemsilciAdi");
    m_lblTemsilciCep = plainLabel(this, "lblTemsilciCep");
    m_lblTemsilciEmail = plainLabel(this, "lblTemsilciEmail");
    m_lblTemsilciEmail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblTemsilciAdi->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* whatsapp = new QToolButton(this);
    whatsapp->setObjectName(QStringLiteral("imgWhatsapp"));
    whatsapp->setText(QStringLiteral("WhatsApp ile yaz"));
    whatsapp->setToolTip(QStringLiteral("WhatsApp"));
    whatsapp->setCursor(Qt::PointingHandCursor);
    connect(whatsapp, &QToolButton::clicked, this, [this] { core::guarded(this, [this] { imgWhatsappClick(); }); });
    // The casts give the list one element type, since labels and button differ.
    for (QWidget* w : {static_cast<QWidget*>(m_lblTemsilciAdi), static_cast<QWidget*>(m_lblTemsilciCep),
                       static_cast<QWidget*>(m_lblTemsilciEmail), static_cast<QWidget*>(whatsapp)})
        layout->addWidget(w);
    // Hidden until show receives a contact.
    setVisible(false);
    setFixedWidth(190);
}

void TemsilciKutusu::show(const std::optional<core::RepresentativeContact>& contact) {
    setVisible(contact.has_value());
    if (!contact) return;
    m_lblTemsilciAdi->setText(contact->name);
    m_lblTemsilciCep->setText(contact->mobile);
    m_lblTemsilciEmail->setText(
        m_lblTemsilciEmail->fontMetrics().elidedText(contact->email, Qt::ElideMiddle, width() - 24));
    m_lblTemsilciEmail->setToolTip(contact->email);
    m_lblTemsilciEmail->setAccessibleName(contact->email);  // the whole address, not the shortened one
}

void TemsilciKutusu::imgWhatsappClick() { QDesktopServices::openUrl(whatsappAdresi(m_lblTemsilciCep->text())); }

}  // namespace app
