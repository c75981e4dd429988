#pragma once

#include "core/messages/Messages.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace core {

// The message window of UyariGoster: a picture by kind, the text, and "Tamam".
class TfrmUyari : public QDialog {
    Q_OBJECT
public:
    TfrmUyari(const QString& text, MessageKind kind, QWidget* parent = nullptr);

    MessageKind kind() const { return m_kind; }

private:
    MessageKind m_kind;
    QLabel* m_imgResim;
    QLabel* m_lblMesaj;
    QPushButton* m_btnTamam;
};

// The main window that message windows centre on: the active window, else the first
// visible main window; nullptr when there is none.
QWidget* messageParent();

// Shared look of the message windows: a tool window on top, picture left, text centred.
void buildMessageWindow(QDialog& dialog, QLabel* picture, QLabel* text, QLayout* buttons);

}  // namespace core
