#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace core {

// The message window of UyariGoster: a picture by kind (0 success, 1 attention,
// 2 warning), the text, and "Tamam".
class TfrmUyari : public QDialog {
    Q_OBJECT
public:
    TfrmUyari(const QString& text, int kind, QWidget* parent = nullptr);

    int kind() const { return m_kind; }

private:
    int m_kind;
    QLabel* imgResim;
    QLabel* lblMesaj;
    QPushButton* btnTamam;
};

// The main window that message windows centre on: the active window, else the first
// visible main window; nullptr when there is none.
QWidget* messageParent();

// Shared look of the message windows: a tool window on top, picture left, text centred.
void buildMessageWindow(QDialog& dialog, QLabel* picture, QLabel* text, QLayout* buttons);

}  // namespace core
