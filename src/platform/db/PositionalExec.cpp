/*
 * Builds the EXEC text and its parameter list side by side, one argument at a time, and hands both
 * to a connection. Names are joined to the SQL text, so they are checked before they are added.
 */
#include "PositionalExec.h"

namespace db {

namespace {

bool isPlainName(const QString& name) {
    if (name.isEmpty() || name.front().isDigit()) return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) return false;
    return true;
}

// Accepts "name" or "dbo.name" in any case of dbo; another schema or a third part throws. The
// result is the trimmed text, so surrounding blanks do not reach the statement.
QString checkedProcedure(const QString& procedure) {
    const QString name = procedure.trimmed();
    const QStringList parts = name.split(QLatin1Char('.'));
    const bool plain = (parts.size() == 1 && isPlainName(parts[0])) ||
                       (parts.size() == 2 && parts[0].compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0 &&
                        isPlainName(parts[1]));
    if (!plain) throw DbError(QStringLiteral("Geçersiz yordam adı: %1").arg(procedure));
    return name;
}

}  // namespace

PositionalExec::PositionalExec(const QString& procedure)
    : m_sql(QStringLiteral("EXEC ") + checkedProcedure(procedure)) {}

PositionalExec& PositionalExec::arg(const QVariant& value) {
    // The number is the position: after two arguments the next is P3. It throws if the caller has
    // already used that name.
    return arg(QStringLiteral("P%1").arg(m_params.size() + 1), value);
}

PositionalExec& PositionalExec::arg(const QString& placeholder, const QVariant& value) {
    // A name bound twice would give both positions the later value.
    if (!isPlainName(placeholder) || m_params.contains(placeholder))
        throw DbError(QStringLiteral("Geçersiz ya da yinelenen parametre adı: %1").arg(placeholder), 0, false,
                      m_sql);
    // Text and list grow together only after the check, so a refused argument leaves the call as
    // it was. The first placeholder follows a blank, later ones a comma: "EXEC name :A, :B".
    m_sql += (m_params.isEmpty() ? QStringLiteral(" :") : QStringLiteral(", :")) + placeholder;
    m_params.set(placeholder, value);
    return *this;
}

DataSet PositionalExec::query(Connection& connection, int timeoutSeconds) const {
    return connection.query(m_sql, m_params, timeoutSeconds);
}

int PositionalExec::execute(Connection& connection, int timeoutSeconds) const {
    return connection.execute(m_sql, m_params, timeoutSeconds);
}

DataSet execProcedure(Connection& connection, const QString& procedure, const QVariantList& argsInOrder,
                      int timeoutSeconds) {
    PositionalExec call(procedure);
    for (const QVariant& value : argsInOrder) call.arg(value);
    return call.query(connection, timeoutSeconds);
}

}  // namespace db
