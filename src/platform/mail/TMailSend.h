#pragma once

#include <QString>
#include <QStringList>

namespace mail {

// A small SMTP sender for the error report: one HTML message in iso-8859-9, sent with
// the account's credentials. The account user name is also the sender address.
class TMailSend {
public:
    // requireTls: refuse to talk to a server that does not offer STARTTLS. Only a local
    // test server goes without it.
    TMailSend(QString host, QString senderName, QString password, QString userName, int port = 587,
              bool requireTls = true);
    ~TMailSend();
    TMailSend(const TMailSend&) = delete;
    TMailSend& operator=(const TMailSend&) = delete;

    // Sends the lines as the HTML body. recipients may list several addresses separated by
    // ',' or ';'. Any failure gives false; the class itself shows nothing.
    bool SendMesaj(const QString& recipients, const QString& subject, const QStringList& lines);

    // Why the last send failed, for diagnostics.
    const QString& lastError() const { return m_lastError; }

private:
    QString m_host;
    QString m_senderName;
    QString m_password;
    QString m_userName;
    int m_port;
    bool m_requireTls;
    QString m_lastError;
};

// The message as it goes to the server: headers (RFC 2047 encoded where needed), a
// text/html body in iso-8859-9, base64 encoded. Characters the charset lacks become HTML
// character references.
QByteArray mailMesaji(const QString& senderName, const QString& senderAddress,
                      const QStringList& recipients, const QString& subject, const QStringList& lines);

}  // namespace mail
