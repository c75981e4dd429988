#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

// A loopback SQL Server stand-in that speaks just enough TDS 7 for the ODBC driver to log in,
// send statements and procedure calls, and read scripted answers: result sets, row counts,
// output parameters, server errors. It serves one connection on its own thread.
namespace tds {

// FreeTDS addressed by its library where it is, so no driver registration is needed;
// otherwise by the name its package registers.
QString freeTdsDriver();

// TDS type bytes of the columns and values it can send and read.
enum Type : quint8 {
    IntN = 0x26,
    BitN = 0x68,
    FloatN = 0x6D,
    DateTimeN = 0x6F,
    NVarChar = 0xE7,
};

struct Column {
    QString name;
    Type type;
};

// A request as it arrived: a batch's text, a procedure call's name (sp_prepexec and friends
// by name too) with its parameters, or a transaction request ("BEGIN", "COMMIT", "ROLLBACK").
struct Request {
    enum Kind { Batch, Rpc, Transaction, Other };
    Kind kind = Other;
    QString text;
    QStringList paramNames;
    QList<quint8> paramTypes;
    QList<bool> paramOutput;
    QList<QVariant> params;  // decoded values; a null of the type for NULL

    // The SQL text, also when the driver wrapped it in sp_prepexec or sp_executesql.
    QString statement() const;
    // The statement's own arguments, without the wrapper's handle, text and declarations.
    qsizetype firstArgument() const;
};

// The login fields the client sent in its LOGIN7 packet.
struct Login {
    QString host, user, password, app, server, database;
};

// The tokens of one answer.
class Reply {
public:
    enum Action { Send, Hang, HangUp };

    Reply& columns(const QList<Column>& columns);
    Reply& row(const QList<QVariant>& values);
    // Ends a statement: DONE, or DONEINPROC inside a procedure.
    Reply& done(qint64 rowCount = -1, bool more = false, bool inProc = false);
    Reply& returnStatus(int status);
    Reply& returnValue(int ordinal, const QString& name, Type type, const QVariant& value);
    Reply& doneProc(bool error = false);
    Reply& error(int number, int severity, const QString& message);

    // Sends nothing: the client waits until its time-out and cancels.
    static Reply hang();
    // Closes the connection instead of answering.
    static Reply hangUp();

    Action action = Send;
    QByteArray bytes;

private:
    QList<Column> m_columns;
};

class Server {
public:
    using Handler = std::function<Reply(const Request&)>;
    // Anything the handler does not script gets an empty DONE.
    explicit Server(Handler handler);
    ~Server();

    quint16 port();
    Login login() const;
    // Requests after the login, in order.
    QList<Request> requests() const;

private:
    void run(std::promise<quint16>& port);

    Handler m_handler;
    std::shared_future<quint16> m_port;
    std::atomic<bool> m_stop{false};
    mutable QMutex m_mutex;
    Login m_login;
    QList<Request> m_requests;
    std::thread m_thread;
};

}  // namespace tds
