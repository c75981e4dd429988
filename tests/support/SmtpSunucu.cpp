/*
 * Runs a small Python mail server as a child process and exchanges data with it through its
 * standard output and a folder. The constructor finds an interpreter, writes the script, starts it
 * and waits for the line that names the port; a failure ends up in m_error instead of an
 * exception. The script then saves each message as a JSON file, which messages() reads back on
 * demand.
 */
#include "SmtpSunucu.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTcpServer>

namespace {

// Takes the mail folder and "auth" or "open" as arguments. Port 0 lets the system choose a free
// port, and the flush is needed because Python buffers output to a pipe. A record is written under
// a .tmp name and then renamed, so a reader looking for *.json never meets half a file. The number
// is the count of files already there (000.json, then 001.json), so name order is arrival order up
// to 999. last_auth is shared by all sessions: a record carries the latest login, whichever
// connection made it.
const char* const kScript = R"PY(
import asyncio, email, email.policy, json, os, sys
from email.header import decode_header, make_header
from email.utils import parseaddr
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

folder, auth_required = sys.argv[1], sys.argv[2] == "auth"
last_auth = {}

class Handler:
    async def handle_DATA(self, server, session, envelope):
        data = envelope.original_content or envelope.content
        msg = email.message_from_bytes(data, policy=email.policy.default)
        raw = email.message_from_bytes(data, policy=email.policy.compat32)
        # The address parser of the default policy puts a blank between adjacent encoded
        # words of a display name; the classic decoder follows RFC 2047 there.
        sender_name, sender_addr = parseaddr(str(make_header(decode_header(raw["From"]))))
        record = {
            "subject": str(msg["Subject"]), "raw_subject": raw["Subject"],
            "from_name": sender_name, "from_addr": sender_addr, "raw_from": raw["From"],
            "to": [a.addr_spec for a in msg["To"].addresses],
            "content_type": msg.get_content_type(), "charset": msg.get_content_charset(),
            "encoding": raw["Content-Transfer-Encoding"],
            "body": msg.get_content(),
            "date": raw["Date"],
            "headers": [k for k in raw.keys()],
            "defects": len(msg.defects) + len(msg["Subject"].defects) + len(msg["From"].defects),
            "mail_from": envelope.mail_from, "rcpt_tos": list(envelope.rcpt_tos),
            "auth_login": last_auth.get("login"), "auth_password": last_auth.get("password"),
        }
        n = len([f for f in os.listdir(folder) if f.endswith(".json")])
        path = os.path.join(folder, "%03d.json" % n)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(record, f)
        os.replace(path + ".tmp", path)
        return "250 OK"

def authenticator(server, session, envelope, mechanism, auth_data):
    if not isinstance(auth_data, LoginPassword):
        return AuthResult(success=False, handled=False)
    last_auth["login"] = auth_data.login.decode("utf-8")
    last_auth["password"] = auth_data.password.decode("utf-8")
    return AuthResult(success=True)

async def main():
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(Handler(), authenticator=authenticator, auth_required=auth_required,
                     auth_require_tls=False),
        "127.0.0.1", 0)
    print("PORT", server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()

asyncio.run(main())
)PY";

// Debian's interpreter carries the aiosmtpd package; another python3 on PATH may not.
QString pythonWithAiosmtpd() {
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
        // A candidate that does not exist fails the wait, and one without the package exits with a
        // non-zero code; both lead on to the next candidate.
        if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return candidate;
    }
    return {};
}

}  // namespace

// Blocks until the server has reported its port or failed to. Check error() before using port(),
// which stays 0 on failure.
SmtpSunucu::SmtpSunucu(bool authRequired) {
    const QString python = pythonWithAiosmtpd();
    if (python.isEmpty()) {
        m_error = QStringLiteral("no python3 with aiosmtpd (scripts/setup installs python3-aiosmtpd)");
        return;
    }
    const QString script = m_dir.filePath(QStringLiteral("smtp_sunucu.py"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(kScript) < 0) {
        m_error = QStringLiteral("cannot write the server script");
        return;
    }
    // Closing flushes the buffered text, so the script is complete on disk before Python reads it.
    file.close();
    // The script lists and writes to this folder but does not create it.
    QDir(m_dir.path()).mkdir(QStringLiteral("mail"));
    // Error output is kept apart so that a Python warning cannot get in front of the PORT line.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(python, {script, m_dir.filePath(QStringLiteral("mail")),
                             authRequired ? QStringLiteral("auth") : QStringLiteral("open")});
    // The line may arrive in pieces, so reading goes on until a line end, 20 seconds without
    // output, or the end of the child.
    QByteArray out;
    while (!out.contains('\n') && m_process.waitForReadyRead(20000)) out += m_process.readAllStandardOutput();
    // For "PORT 40123\n", mid(5) leaves "40123\n" and trimming gives 40123. Text that is no number
    // gives 0 and is reported as a failure below.
    if (out.startsWith("PORT ")) m_port = out.mid(5).trimmed().toInt();
    if (m_port <= 0)
        m_error = QStringLiteral("SMTP server did not start: ") + QString::fromUtf8(out + m_process.readAllStandardError());
}

SmtpSunucu::~SmtpSunucu() {
    if (m_process.state() != QProcess::NotRunning) {
        // The script serves for ever, so it has to be killed. The wait lets it end before its
        // folder is deleted.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// The script renames the file before it answers 250, so a message is listed here once the client
// has seen it accepted. Without a started server the list is empty.
QList<QJsonObject> SmtpSunucu::messages() const {
    QList<QJsonObject> out;
    const QDir folder(m_dir.filePath(QStringLiteral("mail")));
    for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly)) out.append(QJsonDocument::fromJson(file.readAll()).object());
    }
    return out;
}

int SmtpSunucu::closedPort() {
    QTcpServer server;
    // Listening on port 0 obtains a port that is free right now. Closing releases it again without
    // reserving it, so use the number promptly.
    server.listen(QHostAddress::LocalHost, 0);
    const int port = server.serverPort();
    server.close();
    return port;
}
