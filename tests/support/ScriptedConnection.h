#pragma once

#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

// A Connection that records every call and answers from a script: the way to assert the
// exact statements and parameters a screen sends without a server.
class ScriptedConnection : public db::Connection {
public:
    struct Call {
        enum Kind { Query, Execute, Procedure, Begin, Commit, Rollback, Open, Close };
        Kind kind;
        QString sql;         // statement text, procedure name or connection string
        db::Params params;   // for procedures: the inputs by '@' name
        int timeout = db::kDefaultTimeout;
    };

    // What a matching statement answers: rows, a row count, or an error.
    using Answer = std::variant<db::DataSet, int, db::DbError>;

    // Answer statements whose text contains `needle` (case-insensitive). The most recent
    // rule that matches wins; `times` < 0 means for ever.
    void on(const QString& needle, Answer answer, int times = -1);
    // For procedure commands: outputs to write back after the call.
    void onProcedure(const QString& name, db::DataSet rows, const db::Params& outputs);

    const QList<Call>& calls() const { return m_calls; }
    // Statement texts only, in order (queries, executes and procedure names).
    QStringList statements() const;
    void clearCalls() { m_calls.clear(); }

    void open(const QString& connectionString) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    db::DataSet query(const QString& sql, const db::Params& params = {},
                      int timeoutSeconds = db::kDefaultTimeout) override;
    int execute(const QString& sql, const db::Params& params = {},
                int timeoutSeconds = db::kDefaultTimeout) override;
    db::DataSet callProcedure(db::ProcedureCommand& command,
                              int timeoutSeconds = db::kDefaultTimeout) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_inTransaction; }

    // Makes open() fail with this error (empty: succeed).
    std::optional<db::DbError> openError;

private:
    struct Rule {
        QString needle;
        Answer answer;
        int times;
        db::Params outputs;
    };
    const Rule* match(const QString& text);

    QList<Rule> m_rules;
    QList<Call> m_calls;
    bool m_open = false;
    bool m_inTransaction = false;
};

// Builds a DataSet from column names and rows, for scripts and fixtures.
db::DataSet makeDataSet(const QStringList& columns, const QList<QList<QVariant>>& rows);
