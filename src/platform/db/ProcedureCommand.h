#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace db {

enum class ParamType { String, Integer, Boolean, Float, DateTime };
enum class ParamDirection { Input, Output, InputOutput };

struct ProcedureParam {
    QString name;  // with the leading '@', as the server declares it
    ParamType type = ParamType::String;
    ParamDirection direction = ParamDirection::Input;
    QVariant value;
    int size = 0;  // declared length of text outputs; 0 = unlimited
};

// A stored procedure called as a command: parameters declared with '@' names, types and
// directions; after the call the output parameters hold what the server returned.
class ProcedureCommand {
public:
    explicit ProcedureCommand(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }

    ProcedureCommand& addInput(const QString& name, ParamType type, const QVariant& value);
    ProcedureCommand& addOutput(const QString& name, ParamType type, int size = 0,
                                const QVariant& initial = {});

    QList<ProcedureParam>& params() { return m_params; }
    const QList<ProcedureParam>& params() const { return m_params; }

    // Parameter by name, with or without the '@', case-insensitive; nullptr when absent.
    ProcedureParam* find(const QString& name);
    const ProcedureParam* find(const QString& name) const;

    // The value an output parameter received (null when unknown).
    QVariant output(const QString& name) const;

private:
    QString m_name;
    QList<ProcedureParam> m_params;
};

}  // namespace db
