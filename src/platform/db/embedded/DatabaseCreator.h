#pragma once

#include <QString>

struct sqlite3;

namespace db {

// Stock rows of the demo catalogue when none are asked for.
inline constexpr int kDefaultDemoStockRows = 500;

// Builds a database file from the scripts under `root` (schema/*.sql, then demo/*.sql,
// each folder in file-name order), statement by statement; `:STOK_ADET` binds the number
// of demo stock rows. The file is built beside the target under another name and moved
// into place only when every script succeeded; the target's old side files (-wal, -shm,
// -journal of a database deleted by hand) go first, so that nothing of it is replayed onto
// the new one. Creations of one target take turns across processes, and files a killed
// creation left behind are removed. The file, and a folder made for it, are their owner's
// only. Throws DbError naming the script and the statement that failed. Does nothing when
// the file appeared meanwhile.
void createDatabase(const QString& file, int demoStockRows,
                    const QString& root = QStringLiteral(":/server"));

// The version of the server objects the schema scripts under `root` create: a digest of
// those scripts, kept in a file's `PRAGMA user_version` when it is created. A file of
// another version lacks tables, columns or indexes the procedures of this program use.
int schemaVersion(const QString& root = QStringLiteral(":/server"));

// `PRAGMA application_id` of a file made from the program's own server scripts (a file made
// from other scripts, as tests make them, keeps 0).
inline constexpr int kServerApplicationId = 0x54535652;  // "TSVR"

// Whether a database file opened as `db` was made for other server objects than the
// program's own: made from its scripts under another version, or made before versions were
// kept (no version, but the server's catalogue table). The reason when it was, else empty.
QString outdatedDatabaseReason(sqlite3* db);

// Moves an outdated demo database and its side files aside ("<file>.eski", replacing an
// older one) so that a fresh one can be made in its place; nothing is deleted.
void setAsideOutdatedDatabase(const QString& file);

// Removes the half-built files ("<file>.XXXXXX.creating" and their side files) that a killed
// creation of `file` left behind, unless a creation is running now.
void removeStaleCreationFiles(const QString& file);

// The lock a creation of `file` holds, across processes.
QString creationLockPath(const QString& file);

// What is wrong with the header of an existing database file, read without opening it as a
// database: empty (and no write-ahead log holding its pages), not an SQLite header, or cut
// short of the size its header gives. Empty when the header is sound or the file cannot be
// read (opening it tells why).
QString databaseHeaderProblem(const QString& file);

// Checks that an existing file is a complete database of the embedded server: it opens,
// passes the integrity check and holds every table the schema scripts under `root`
// create. Throws DbError naming the file and the reason (empty, not a database, damaged,
// unreadable, tables missing).
void verifyDatabase(const QString& file, const QString& root = QStringLiteral(":/server"));

}  // namespace db
