#pragma once

#include "platform/db/ProcedureCommand.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

struct ProcedureParameter {
    QString name;  // without the '@'
    ParamType type = ParamType::String;
    int size = 0;  // declared text length; 0 = unlimited
    bool output = false;
    bool hasDefault = false;
    QVariant defaultValue;
};

// A stored procedure of the embedded server, from its file:
//   CREATE PROCEDURE ap_X @A NVARCHAR(35), @B INT = 0, @C FLOAT OUTPUT AS <statements>
// The body is SQLite; its statements use the parameters as @NAME.
//
// A procedure whose result may be large hands it out in windows: its last statement gives
// the rows, ordered by their first column, which is unique, and reads @FETCH_AFTER (the first
// column of the last row handed out, NULL for the first window) and @FETCH_COUNT (how many
// rows, -1 for all). Its other statements only prepare (temp tables) and run again before
// every window. A statement whose one column is named "@@ROWCOUNT" gives the exact number of
// rows of the result; it runs only when the count is asked for, after the preparing
// statements, which then see @FETCH_AFTER as it stands and @FETCH_COUNT 0.
struct ProcedureDefinition {
    QString name;
    QList<ProcedureParameter> parameters;
    QStringList statements;
    QString source;  // the file it came from
    bool windowed = false;       // the last statement reads @FETCH_AFTER
    int rowCountStatement = -1;  // the "@@ROWCOUNT" statement, -1 without one

    // -1 when there is no such parameter (name with or without '@', case-insensitive).
    int parameterIndex(const QString& parameter) const;
};

// Throws DbError naming the source when the header cannot be read.
ProcedureDefinition parseProcedureFile(const QString& text, const QString& source);

// The procedures of one folder (the built-in :/server/procedures by default), read once
// per process and shared by every connection.
class ProcedureCatalog {
public:
    static const ProcedureCatalog& forFolder(const QString& folder);

    // Looks the name up case-insensitively; nullptr when unknown. A file that failed to
    // parse throws its error when its procedure is asked for.
    const ProcedureDefinition* find(const QString& name) const;

private:
    explicit ProcedureCatalog(const QString& folder);

    QHash<QString, ProcedureDefinition> m_procedures;  // folded name -> definition
    QHash<QString, QString> m_errors;                  // folded file name -> parse error
};

}  // namespace db
