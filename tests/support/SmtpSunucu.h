#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A loopback SMTP server for one test (aiosmtpd, run as a child process). It takes AUTH
// PLAIN/LOGIN without TLS and keeps each message, parsed by Python's own mail package, as
// a JSON object (decoded subject and sender, recipients, content type, charset, body, the
// raw headers, the envelope and the credentials the client authenticated with).
class SmtpSunucu {
public:
    explicit SmtpSunucu(bool authRequired = true);
    ~SmtpSunucu();
    SmtpSunucu(const SmtpSunucu&) = delete;
    SmtpSunucu& operator=(const SmtpSunucu&) = delete;

    // Empty when the server runs; otherwise why it does not.
    const QString& error() const { return m_error; }
    int port() const { return m_port; }
    QList<QJsonObject> messages() const;

    // A loopback port nobody listens on.
    static int closedPort();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
