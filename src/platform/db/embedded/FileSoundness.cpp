#include "FileSoundness.h"

#include "EmbeddedConnection.h"
#include "platform/files/OwnerOnly.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace db {

namespace {

QMutex& checkedMutex() {
    static QMutex mutex;
    return mutex;
}
QSet<QString>& checkedFiles() {
    static QSet<QString> checked;
    return checked;
}
std::atomic<int> g_integrityChecks{0};

// Size and modification time (as fine as the system keeps it), "size time"; empty when unreadable.
QByteArray fileStamp(const QString& file) {
    std::error_code error;
#ifdef Q_OS_WIN
    const std::filesystem::path path(file.toStdWString());
#else
    const std::filesystem::path path(QFile::encodeName(file).toStdString());
#endif
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {};
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error) return {};
    return QByteArray::number(qulonglong(size)) + ' ' +
           QByteArray::number(qlonglong(modified.time_since_epoch().count()));
}

// A log left behind means changes that no clean close folded into the file.
bool hasLeftoverLog(const QString& file) {
    const QFileInfo log(file + QStringLiteral("-wal"));
    return log.exists() && log.size() > 0;
}

bool closedCleanAndUnchanged(const QString& file) {
    if (hasLeftoverLog(file)) return false;
    QFile record(cleanCloseRecordPath(file));
    if (!record.open(QIODevice::ReadOnly)) return false;
    const QByteArray stamp = fileStamp(file);
    return !stamp.isEmpty() && record.read(256).trimmed() == stamp;
}

// Who has the file open, from the connection registry: programs running now and rows of
// programs that ended without closing. Read only: nothing is written before the check.
struct Holders {
    bool known = false;
    qint64 running = 0;
    qint64 ended = 0;
};

Holders holdersOf(sqlite3* db) {
    Holders h;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT COUNT(*), COALESCE(SUM(NOT process_running(process_id)), 0) FROM tb_connections",
                           -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        h.known = true;
        h.ended = sqlite3_column_int64(st, 1);
        h.running = sqlite3_column_int64(st, 0) - h.ended;
    }
    sqlite3_finalize(st);
    return h;
}

}  // namespace

bool checkedBefore(const QString& path, bool mark) {
    QMutexLocker lock(&checkedMutex());
    if (mark) checkedFiles().insert(path);
    return checkedFiles().contains(path);
}

void noteIntegrityCheck() { ++g_integrityChecks; }

// Any open removes the record, so a program that ends without closing leaves none.
QString cleanCloseRecordPath(const QString& file) { return file + QStringLiteral(".closed"); }

void recordCleanClose(const QString& file) {
    const QString path = cleanCloseRecordPath(file);
    const QByteArray stamp = fileStamp(file);
    if (stamp.isEmpty() || hasLeftoverLog(file)) return;
    QFile record(path);
    if (!files::openOwnerOnly(record, QIODevice::WriteOnly | QIODevice::Truncate)) return;
    // A record cut short reads as a mismatch: the next open checks.
    if (record.write(stamp + '\n') != stamp.size() + 1) {
        record.close();
        QFile::remove(path);
    }
}

bool knownSound(sqlite3* db, const QString& file) {
    const Holders holders = holdersOf(db);
    if (!holders.known || holders.ended > 0) return false;
    return holders.running > 0 || closedCleanAndUnchanged(file);
}

int embeddedIntegrityChecks() { return g_integrityChecks.load(); }

void forgetCheckedDatabaseFiles() {
    QMutexLocker lock(&checkedMutex());
    checkedFiles().clear();
}

}  // namespace db
