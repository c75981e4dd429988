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
struct ProcedureDefinition {
    QString name;
    QList<ProcedureParameter> parameters;
    QStringList statements;
    QString source;  // the file it came from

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
