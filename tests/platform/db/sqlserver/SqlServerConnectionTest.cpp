/*
 * Opens connections through the real ODBC driver manager and FreeTDS against loopback endpoints: a
 * closed port, a listener that stays silent and a scripted TDS server. The tests fix which
 * failures count as connection failures, that the password stays out of the message, and what the
 * login carries. They also cover a connection that was never opened.
 */
#include "FakeTdsServer.h"
#include "platform/db/sqlserver/SqlServerConnection.h"

#include <QHostAddress>
#include <QTcpServer>
#include <functional>
#include <gtest/gtest.h>

using namespace db;

namespace {


// User and catalog contain Turkish letters, so the login test also proves the character set. The
// port is filled in first; password and extra then go in together, which keeps a '%' in the
// password literal.
QString adoText(quint16 port, const QString& password, const QString& extra = {}) {
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;"
                          "User ID=b2b_kullanıcı;Initial Catalog=TESVİRA;Data Source=127.0.0.1,%1;"
                          "Password=%2;Application Name=120.001.t2.v1.0.0.1%3")
        .arg(port)
        .arg(password, extra);
}

// The system picks a free port, and closing the listener makes a connect to it be refused at once.
quint16 closedPort() {
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost));
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

// A failed open must leave the object closed. If open succeeds, the test is marked as failed and
// an empty error lets the caller finish.
DbError openError(const QString& text) {
    SqlServerConnection c(SqlServerOptions{tds::freeTdsDriver()});
    try {
        c.open(text);
    } catch (const DbError& e) {
        EXPECT_FALSE(c.isOpen());
        return e;
    }
    ADD_FAILURE() << "open succeeded";
    return DbError(QString());
}

}  // namespace

TEST(SqlServerConnection, RefusedServerIsAConnectionFailureWithoutThePassword) {
    const DbError e = openError(adoText(closedPort(), "Gizli;Sifre{1}"));
    EXPECT_TRUE(e.isConnectionFailure());
    EXPECT_TRUE(e.message().contains("Unable to connect")) << e.message().toStdString();
    EXPECT_FALSE(e.message().contains("Gizli")) << e.message().toStdString();
    EXPECT_FALSE(e.message().contains("PWD")) << e.message().toStdString();
}

TEST(SqlServerConnection, DriverSendsTheLoginTheProgramAskedFor) {
    tds::Server server([](const tds::Request&) { return tds::Reply(); });
    // Each of these characters has a meaning in ADO or ODBC text, and the last blank is easily
    // trimmed; the server must still receive the password exactly.
    const QString password = QStringLiteral("Gi;zli{ş}=1 ");
    SqlServerConnection c(SqlServerOptions{tds::freeTdsDriver()});
    c.open(adoText(server.port(), "'" + password + "'"));
    EXPECT_TRUE(c.isOpen());
    const tds::Login login = server.login();
    EXPECT_EQ(login.user, "b2b_kullanıcı");
    EXPECT_EQ(login.password, password);
    EXPECT_EQ(login.app, "120.001.t2.v1.0.0.1");
    EXPECT_EQ(login.server, "127.0.0.1");
    EXPECT_EQ(login.database, "TESVİRA");
    c.close();
    EXPECT_FALSE(c.isOpen());
}

TEST(SqlServerConnection, SilentServerEndsInALoginTimeOut) {
    QTcpServer silent;  // accepts in the kernel, never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // One second keeps the test short; the default login time-out would apply otherwise.
    const DbError e = openError(adoText(silent.serverPort(), "x", ";Connect Timeout=1"));
    EXPECT_TRUE(e.isConnectionFailure());
    EXPECT_TRUE(e.message().contains("Timeout", Qt::CaseInsensitive)) << e.message().toStdString();
}

TEST(SqlServerConnection, CallsWithoutAnOpenConnectionFailAsConnectionFailures) {
    SqlServerConnection c(SqlServerOptions{tds::freeTdsDriver()});
    ProcedureCommand command("ap_Sepet");
    EXPECT_FALSE(c.isOpen());
    // Wrapping the calls lets one try block check that each of them throws the same kind of error.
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
    // Rolling back without a transaction does nothing, while committing without one is an error.
    EXPECT_NO_THROW(c.rollback());
    EXPECT_THROW(c.commit(), DbError);
}
