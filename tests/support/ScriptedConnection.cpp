/*
 * Stands in for a database connection by logging each call and answering from a list of rules.
 * query(), execute() and callProcedure() record first, then ask match() for a rule and either
 * throw its error or return its value. With no matching rule they return an empty DataSet or 0, so
 * a test scripts only the statements whose answers matter to it.
 */
#include "ScriptedConnection.h"

void ScriptedConnection::on(const QString& needle, Answer answer, int times) {
    m_rules.append({needle, std::move(answer), times, {}});
}

// The name is matched as contained text, like any needle, so a rule for "Save" also answers a
// procedure called "SaveAll".
void ScriptedConnection::onProcedure(const QString& name, db::DataSet rows,
                                     const db::Params& outputs) {
    m_rules.append({name, std::move(rows), -1, outputs});
}

QStringList ScriptedConnection::statements() const {
    QStringList out;
    for (const auto& c : m_calls)
        if (c.kind == Call::Query || c.kind == Call::Execute || c.kind == Call::Procedure)
            out.append(c.sql);
    return out;
}

// Searches from the newest rule back and skips used-up ones, which lets an older rule show through
// again. With on("SELECT", a) and then on("SELECT", b, 1), the first query gets b and takes its
// times from 1 to 0; the second gets a.
const ScriptedConnection::Rule* ScriptedConnection::match(const QString& text) {
    for (qsizetype i = m_rules.size() - 1; i >= 0; --i) {
        Rule& r = m_rules[i];
        if (r.times == 0 || !text.contains(r.needle, Qt::CaseInsensitive)) continue;
        if (r.times > 0) --r.times;
        // Points into m_rules, so it must be used before another rule is added.
        return &r;
    }
    return nullptr;
}

void ScriptedConnection::open(const QString& connectionString) {
    // Logged before the error is thrown, so a failed open still appears in calls().
    m_calls.append({Call::Open, connectionString, {}, 0});
    if (openError) throw *openError;
    m_open = true;
}

void ScriptedConnection::close() {
    m_calls.append({Call::Close, {}, {}, 0});
    m_open = false;
}

db::DataSet ScriptedConnection::query(const QString& sql, const db::Params& params,
                                      int timeoutSeconds) {
    m_calls.append({Call::Query, sql, params, timeoutSeconds});
    const Rule* r = match(sql);
    if (!r) return {};
    if (const auto* e = std::get_if<db::DbError>(&r->answer)) throw *e;
    if (const auto* d = std::get_if<db::DataSet>(&r->answer)) return *d;
    // A row count scripted for a query ends up here and gives an empty DataSet.
    return {};
}

int ScriptedConnection::execute(const QString& sql, const db::Params& params,
                                int timeoutSeconds) {
    m_calls.append({Call::Execute, sql, params, timeoutSeconds});
    const Rule* r = match(sql);
    if (!r) return 0;
    if (const auto* e = std::get_if<db::DbError>(&r->answer)) throw *e;
    if (const auto* n = std::get_if<int>(&r->answer)) return *n;
    return 0;
}

db::DataSet ScriptedConnection::callProcedure(db::ProcedureCommand& command,
                                              int timeoutSeconds) {
    db::Params inputs;
    // Copied before the outputs are written back, so the log keeps the values the caller sent.
    for (const auto& p : command.params())
        if (p.direction != db::ParamDirection::Output) inputs.set(p.name, p.value);
    m_calls.append({Call::Procedure, command.name(), inputs, timeoutSeconds});
    const Rule* r = match(command.name());
    if (!r) return {};
    if (const auto* e = std::get_if<db::DbError>(&r->answer)) throw *e;
    // Reached only without an error, so a failing call leaves the command's parameters as they
    // were. Outputs the command does not have are skipped.
    for (qsizetype i = 0; i < r->outputs.size(); ++i)
        if (auto* p = command.find(r->outputs.nameAt(i))) p->value = r->outputs.valueAt(i);
    if (const auto* d = std::get_if<db::DataSet>(&r->answer)) return *d;
    return {};
}

void ScriptedConnection::begin() {
    m_calls.append({Call::Begin, {}, {}, 0});
    m_inTransaction = true;
}

void ScriptedConnection::commit() {
    m_calls.append({Call::Commit, {}, {}, 0});
    m_inTransaction = false;
}

void ScriptedConnection::rollback() {
    m_calls.append({Call::Rollback, {}, {}, 0});
    m_inTransaction = false;
}

db::DataSet makeDataSet(const QStringList& columns, const QList<QList<QVariant>>& rows) {
    db::DataSet data(columns);
    data.reserveRows(int(rows.size()));
    for (const auto& row : rows) data.appendRow(row);
    return data;
}
