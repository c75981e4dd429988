#pragma once

#include "Connection.h"

#include <QString>

namespace db {

// Guards a unit of work that writes more than once: it begins on construction, commit()
// keeps the work, and leaving the scope any other way (a return, an exception) undoes it.
// Opened while the connection is already in a transaction it is a savepoint, so an inner
// unit that fails undoes only its own work and the outer one decides about the rest.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    // Rolls back unless committed; never throws.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws DbError when the work could not be kept; the destructor then undoes it.
    void commit();
    // Undoes the work now. Throws DbError when even that failed.
    void rollback();

    bool isNested() const { return !m_savepoint.isEmpty(); }
    // Neither committed nor rolled back yet.
    bool isActive() const { return m_active; }

private:
    void undo();

    Connection& m_connection;
    QString m_savepoint;  // empty for the outermost unit
    bool m_active = true;
};

}  // namespace db
