#pragma once

#include "Connection.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {

// A stored procedure called by EXEC text with its arguments by position: the server maps
// them onto the declared parameters in declaration order, whatever their placeholders are
// called. The text is "EXEC name :A, :B, ..." and the values are bound in the same order.
//   db::PositionalExec("ap_CariYetkiGetir").arg("CARIKOD", kod).arg("TERMINALNO", no).query(c)
// Throws DbError for a name that is not a plain procedure name ([dbo.]name) and for a
// placeholder that is no plain name or is used twice.
class PositionalExec {
public:
    explicit PositionalExec(const QString& procedure);

    // The next argument; its placeholder is P1, P2, ... after its position.
    PositionalExec& arg(const QVariant& value);
    // The next argument under a placeholder of the caller's choosing (the declared name
    // reads best); only the position reaches the procedure.
    PositionalExec& arg(const QString& placeholder, const QVariant& value);

    const QString& sql() const { return m_sql; }
    const Params& params() const { return m_params; }

    DataSet query(Connection& connection, int timeoutSeconds = kDefaultTimeout) const;
    int execute(Connection& connection, int timeoutSeconds = kDefaultTimeout) const;

private:
    QString m_sql;
    Params m_params;
};

// PositionalExec with the arguments in order, placeholders P1, P2, ...; returns its rows.
DataSet execProcedure(Connection& connection, const QString& procedure, const QVariantList& argsInOrder,
                      int timeoutSeconds = kDefaultTimeout);

}  // namespace db
