#include "platform/db/sqlserver/SqlServerConnection.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace db;

namespace {

// FreeTDS addressed by its library, so no driver registration is needed.
const QString kFreeTds = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so");

QString adoText(quint16 port, const QString& password, const QString& extra = {}) {
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;"
                          "User ID=b2b_kullanıcı;Initial Catalog=TESVİRA;Data Source=127.0.0.1,%1;"
                          "Password=%2;Application Name=120.001.t2.v1.0.0.1%3")
        .arg(port)
        .arg(password, extra);
}

quint16 closedPort() {
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost));
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

DbError openError(const QString& text) {
    SqlServerConnection c(SqlServerOptions{kFreeTds});
    try {
        c.open(text);
    } catch (const DbError& e) {
        EXPECT_FALSE(c.isOpen());
        return e;
    }
    ADD_FAILURE() << "open succeeded";
    return DbError(QString());
}

// The login fields a client sends, read from its TDS 7 LOGIN7 packet.
struct Login {
    QString host, user, password, app, server, database;
};

// A loopback endpoint that answers the pre-login, reads the login and hangs up, so that
// what the driver sent can be compared with what the program asked for.
class LoginCatcher {
public:
    LoginCatcher() {
        std::promise<quint16> port;
        m_port = port.get_future();
        m_login = m_loginPromise.get_future();
        m_thread = std::thread([this, p = std::move(port)]() mutable { run(p); });
    }
    ~LoginCatcher() { m_thread.join(); }
    quint16 port() { return m_port.get(); }
    Login login() { return m_login.get(); }

private:
    static bool readUpTo(QTcpSocket& s, QByteArray& data, qsizetype size) {
        while (data.size() < size) {
            if (s.bytesAvailable() == 0 && !s.waitForReadyRead(5000)) return false;
            data += s.read(size - data.size());
        }
        return true;
    }

    static QByteArray readPacket(QTcpSocket& s) {
        QByteArray data;
        if (!readUpTo(s, data, 8)) return {};
        if (!readUpTo(s, data, qFromBigEndian<quint16>(data.constData() + 2))) return {};
        return data;
    }

    static QString field(const QByteArray& body, int at, bool password = false) {
        const int offset = qFromLittleEndian<quint16>(body.constData() + at);
        const int chars = qFromLittleEndian<quint16>(body.constData() + at + 2);
        QByteArray bytes = body.mid(offset, chars * 2);
        if (password)  // nibbles swapped, then XOR 0xA5
            for (char& c : bytes) {
                const auto x = static_cast<unsigned char>(c) ^ 0xA5u;
                c = static_cast<char>(((x & 0x0Fu) << 4) | (x >> 4));
            }
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), chars);
    }

    void run(std::promise<quint16>& port) {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        port.set_value(server.serverPort());
        Login login;
        if (server.waitForNewConnection(10000)) {
            QTcpSocket* s = server.nextPendingConnection();
            QByteArray packet = readPacket(*s);
            if (!packet.isEmpty() && packet.at(0) == 0x12) {
                // Pre-login answer: version 14.0, encryption not supported.
                const QByteArray body = QByteArray::fromHex("00000b0006" "0100110001" "ff" "0e0000000000" "02");
                QByteArray reply = QByteArray::fromHex("0401") + QByteArray(2, 0) + QByteArray::fromHex("00000100");
                qToBigEndian<quint16>(quint16(8 + body.size()), reply.data() + 2);
                s->write(reply + body);
                s->waitForBytesWritten(5000);
                packet = readPacket(*s);
            }
            if (packet.size() > 8 + 72 && packet.at(0) == 0x10) {
                const QByteArray body = packet.mid(8);
                login = {field(body, 36), field(body, 40), field(body, 44, true),
                         field(body, 48), field(body, 52), field(body, 68)};
            }
            s->close();
        }
        m_loginPromise.set_value(login);
    }

    std::future<quint16> m_port;
    std::promise<Login> m_loginPromise;
    std::future<Login> m_login;
    std::thread m_thread;
};

}  // namespace

TEST(SqlServerConnection, RefusedServerIsAConnectionFailureWithoutThePassword) {
    const DbError e = openError(adoText(closedPort(), "Gizli;Sifre{1}"));
    EXPECT_TRUE(e.isConnectionFailure());
    EXPECT_TRUE(e.message().contains("Unable to connect")) << e.message().toStdString();
    EXPECT_FALSE(e.message().contains("Gizli")) << e.message().toStdString();
    EXPECT_FALSE(e.message().contains("PWD")) << e.message().toStdString();
}

TEST(SqlServerConnection, DriverSendsTheLoginTheProgramAskedFor) {
    LoginCatcher catcher;
    const QString password = QStringLiteral("Gi;zli{ş}=1 ");
    const DbError e = openError(adoText(catcher.port(), "'" + password + "'"));
    const Login login = catcher.login();
    EXPECT_EQ(login.user, "b2b_kullanıcı");
    EXPECT_EQ(login.password, password);
    EXPECT_EQ(login.app, "120.001.t2.v1.0.0.1");
    EXPECT_EQ(login.server, "127.0.0.1");
    EXPECT_EQ(login.database, "TESVİRA");
    // The endpoint hung up after the login.
    EXPECT_TRUE(e.isConnectionFailure());
    EXPECT_FALSE(e.message().contains("Gi;zli")) << e.message().toStdString();
}

TEST(SqlServerConnection, SilentServerEndsInALoginTimeOut) {
    QTcpServer silent;  // accepts in the kernel, never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const DbError e = openError(adoText(silent.serverPort(), "x", ";Connect Timeout=1"));
    EXPECT_TRUE(e.isConnectionFailure());
    EXPECT_TRUE(e.message().contains("Timeout", Qt::CaseInsensitive)) << e.message().toStdString();
}

TEST(SqlServerConnection, CallsWithoutAnOpenConnectionFailAsConnectionFailures) {
    SqlServerConnection c(SqlServerOptions{kFreeTds});
    ProcedureCommand command("ap_Sepet");
    EXPECT_FALSE(c.isOpen());
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { c.query("SELECT 1"); }, [&] { c.execute("DELETE FROM tb_sepet"); },
             [&] { c.callProcedure(command); }, [&] { c.begin(); }}) {
        try {
            call();
            ADD_FAILURE() << "call succeeded";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isConnectionFailure());
        }
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_NO_THROW(c.rollback());
    EXPECT_THROW(c.commit(), DbError);
}
