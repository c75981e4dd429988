#pragma once

#include <QString>

struct sqlite3;

namespace db {

// What the embedded server knows of a database file's soundness between opens. The
// integrity check reads the whole file, so it runs once per process per file, and not at
// all when the last program to close the file closed it cleanly and it has not changed since
// (a record beside it, "<file>.closed", keeps its size and modification time).

// Whether the file passed the check in this process; `mark` records that it has.
bool checkedBefore(const QString& path, bool mark);

// Counts an integrity check run (embeddedIntegrityChecks() reads the count).
void noteIntegrityCheck();

QString cleanCloseRecordPath(const QString& file);

// Writes the clean-close record; nothing when the file cannot be read or a log is left.
void recordCleanClose(const QString& file);

// Whether the file opened as `db` is as sound as when it was last checked: another program
// of this machine has it open (it opened it checked or unchanged), or the last one to close
// it closed it cleanly and it has not changed since.
bool knownSound(sqlite3* db, const QString& file);

}  // namespace db
