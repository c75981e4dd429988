#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace core {

// The question window of OnaySor: "Evet" accepts, "Hayır" and every other way of closing
// reject.
class TfrmOnay : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOnay(const QString& text, QWidget* parent = nullptr);

private:
    QLabel* m_imgResim;
    QLabel* m_lblMesaj;
    QPushButton* m_btnEvet;
    QPushButton* m_btnHayir;
};

}  // namespace core
