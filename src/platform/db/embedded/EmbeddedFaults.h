#pragma once

#include "platform/db/DbError.h"

#include <QString>

namespace db {

// Simulated server faults of the embedded backend, so that the handling of a lost
// connection can be exercised for real: an error the next call on a database file raises,
// and a database that cannot be reached. They apply to every connection to that file,
// including connections opened later. Nothing is simulated unless a caller asks.
class EmbeddedFaults {
public:
    // The next call on any connection to this file fails with this error, once.
    static void failNextCall(const QString& databaseFile, const DbError& error);
    // While set, opening this file fails as an unreachable server does, and so does every
    // call on a connection already open to it.
    static void setUnreachable(const QString& databaseFile, bool unreachable);
    static void clear();

    // Throws the fault due for this file, if any (called by the backend).
    static void check(const QString& databaseFile);
};

}  // namespace db
