#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace db {

// A failed database call. Keeps the server's message text as it came, because the
// failure handling decides by that text whether the connection was lost.
class DbError : public std::exception {
public:
    explicit DbError(QString message, int code = 0, bool connectionFailure = false,
                     QString statement = {});

    const char* what() const noexcept override { return m_what.constData(); }

    const QString& message() const { return m_message; }
    int code() const { return m_code; }
    bool isConnectionFailure() const { return m_connectionFailure; }
    // The statement that failed, when there was one (for the error log and report).
    const QString& statement() const { return m_statement; }
    // Another session holds the lock the call waited for (SQLite busy or locked, SQL
    // Server's lock time-out or deadlock victim): a local, passing state, not the ERP's
    // or the network's fault.
    bool isBusy() const { return m_busy; }
    DbError& markBusy() {
        m_busy = true;
        return *this;
    }
    // The same failure told with another text, connection flag or statement (a backend
    // naming the file or the program's statement): the code and the busy mark stay.
    DbError retold(QString message, bool connectionFailure, QString statement) const;

private:
    QString m_message;
    QByteArray m_what;
    int m_code;
    bool m_connectionFailure;
    QString m_statement;
    bool m_busy = false;
};

}  // namespace db
