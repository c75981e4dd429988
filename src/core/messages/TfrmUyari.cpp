#include "core/messages/TfrmUyari.h"

#include "platform/ui/AccessibleNames.h"
#include "platform/ui/MessageIcons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

QWidget* messageParent() {
    // The active window may itself be a dialog; the message then belongs to that dialog and not to
    // the main window behind it.
    if (QWidget* active = QApplication::activeWindow()) return active->window();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow*>(w)) return w;
    return nullptr;
}

// Call it once for a dialog and before showing it: setWindowFlags hides a visible window, and a
// widget takes only one top-level layout. The buttons layout must come without a parent, since the
// root layout takes it over.
void buildMessageWindow(QDialog& dialog, QLabel* picture, QLabel* text, QLayout* buttons) {
    // A tool window on top of everything; with a parent, Qt centres it on that window.
    dialog.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog.setModal(true);

    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedSize(56, 56);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    // Messages can carry text from elsewhere; as plain text, a "<b>" in it is shown as typed and
    // not read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setMinimumWidth(280);

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(picture, 0, Qt::AlignVCenter);
    body->addWidget(text, 1);

    auto* root = new QVBoxLayout(&dialog);
    root->setContentsMargins(20, 18, 20, 14);
    root->setSpacing(16);
    root->addLayout(body, 1);
    root->addLayout(buttons);
    // Keeps the window from being made smaller than its contents need, so a long wrapped text is
    // not cut off.
    root->setSizeConstraint(QLayout::SetMinimumSize);
    // Comes last, when the picture, text and buttons are all in the dialog.
    ui::giveAccessibleNames(&dialog);
}

TfrmUyari::TfrmUyari(const QString& text, MessageKind kind, QWidget* parent)
    : QDialog(parent), m_kind(kind) {
    setObjectName(QStringLiteral("frmUyari"));
    m_imgResim = new QLabel(this);
    m_imgResim->setObjectName(QStringLiteral("imgResim"));
    const ui::MessageIcon icon = kind == MessageKind::Success     ? ui::MessageIcon::Success
                                 : kind == MessageKind::Attention ? ui::MessageIcon::Attention
                                                                  : ui::MessageIcon::Warning;
    m_imgResim->setPixmap(ui::messageIcon(icon));
    // A screen reader announces the window by its title and reads the picture by its name.
    setWindowTitle(kind == MessageKind::Success     ? QStringLiteral("Bilgi")
                   : kind == MessageKind::Attention ? QStringLiteral("Dikkat")
                                                    : QStringLiteral("Uyarı"));
    m_imgResim->setAccessibleName(kind == MessageKind::Success     ? QStringLiteral("Başarılı")
                                  : kind == MessageKind::Attention ? QStringLiteral("Dikkat")
                                                                   : QStringLiteral("Uyarı"));
    m_lblMesaj = new QLabel(text, this);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnTamam->setDefault(true);
    m_btnTamam->setMinimumWidth(96);
    connect(m_btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnTamam);
    buttons->addStretch();
    buildMessageWindow(*this, m_imgResim, m_lblMesaj, buttons);
}

}  // namespace core
