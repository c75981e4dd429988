#pragma once

#include "core/AppContext.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace core {

// The error report window of the application-wide handler: what went wrong, where, in
// which version; the user continues, quits, saves the report or mails it to support.
class TfrmHata : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHata(const AppContext& context, QWidget* parent = nullptr);

    // Set before the window is shown.
    QString fSenderClassName;  // class of the object that raised the error
    QString fClassName;        // class of the error
    QString fCaption;          // the main window's caption
    QString fVersion;          // the program's version
    QString fHata;             // the description

    // The mail goes over STARTTLS; only a local test server is reached without it.
    bool MailTlsZorunlu = true;

    // The report of what the window shows.
    QStringList raporSatirlari() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnHataGonderClick();
    void btnKaydetClick();
    void btnCikisClick();

    AppContext m_context;
    QLineEdit* m_edtZAMAN;
    QLineEdit* m_edtBASLIK;
    QLineEdit* m_edtSINIF;
    QLineEdit* m_edtGONDEREN;
    QLineEdit* m_edtVersiyon;
    QPlainTextEdit* m_memHATA;
    QPushButton* m_btnHataGonder;
    QPushButton* m_btnKaydet;
    QPushButton* m_btnDevam;
    QPushButton* m_btnCikis;
};

}  // namespace core
