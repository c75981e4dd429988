/*
 * Keeps one process-wide table of simulated faults, keyed by file path and guarded by a mutex. The
 * setters fill it, and check() throws what is due for a file. An atomic flag mirrors whether the
 * table holds anything, so that check() can leave without the lock.
 */
#include "EmbeddedFaults.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <atomic>
#include <optional>

namespace db {

namespace {

struct Faults {
    QMutex mutex;
    QHash<QString, DbError> nextCall;
    QSet<QString> unreachable;
    std::atomic<bool> any{false};
};

Faults& faults() {
    static Faults f;
    return f;
}

// Absolute and not canonical, because a canonical path is empty for a file that does not exist
// yet.
QString key(const QString& file) { return QFileInfo(file).absoluteFilePath(); }

// Call with the mutex held, after each change to the table.
void updateAny(Faults& f) { f.any = !f.nextCall.isEmpty() || !f.unreachable.isEmpty(); }

}  // namespace

void EmbeddedFaults::failNextCall(const QString& databaseFile, const DbError& error) {
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    f.nextCall.insert(key(databaseFile), error);
    updateAny(f);
}

void EmbeddedFaults::setUnreachable(const QString& databaseFile, bool unreachable) {
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    if (unreachable)
        f.unreachable.insert(key(databaseFile));
    else
        f.unreachable.remove(key(databaseFile));
    updateAny(f);
}

void EmbeddedFaults::clear() {
    Faults& f = faults();
    QMutexLocker lock(&f.mutex);
    f.nextCall.clear();
    f.unreachable.clear();
    updateAny(f);
}

void EmbeddedFaults::check(const QString& databaseFile) {
    Faults& f = faults();
    if (!f.any.load(std::memory_order_relaxed)) return;
    std::optional<DbError> error;
    {
        QMutexLocker lock(&f.mutex);
        const QString k = key(databaseFile);
        // Unreachable goes first, so a one-time error stays pending until the file can be reached
        // again.
        if (f.unreachable.contains(k)) {
            error = DbError(QStringLiteral("Sunucuya ulaşılamıyor: %1").arg(databaseFile), 0, true);
        } else if (auto it = f.nextCall.find(k); it != f.nextCall.end()) {
            error = it.value();
            f.nextCall.erase(it);
            updateAny(f);
        }
    }
    if (error) throw *error;
}

}  // namespace db
