/*
 * Collects a procedure's parameters in the order they are added. Names get their '@' both when
 * stored and when looked up, so "KOD" and "@kod" find the same entry.
 */
#include "ProcedureCommand.h"

namespace db {

namespace {
QString withAt(const QString& name) {
    return name.startsWith(QLatin1Char('@')) ? name : QLatin1Char('@') + name;
}
}  // namespace

ProcedureCommand& ProcedureCommand::addInput(const QString& name, ParamType type,
                                             const QVariant& value) {
    m_params.append({withAt(name), type, ParamDirection::Input, value, 0});
    return *this;
}

ProcedureCommand& ProcedureCommand::addOutput(const QString& name, ParamType type, int size,
                                              const QVariant& initial) {
    m_params.append({withAt(name), type, ParamDirection::Output, initial, size});
    return *this;
}

// Returns the first match. The pointer leads into the list, so adding another parameter may
// invalidate it.
ProcedureParam* ProcedureCommand::find(const QString& name) {
    const QString key = withAt(name);
    for (auto& p : m_params)
        if (p.name.compare(key, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const ProcedureParam* ProcedureCommand::find(const QString& name) const {
    return const_cast<ProcedureCommand*>(this)->find(name);
}

// The direction is not looked at: an input answers with its own value, and an output not yet
// filled with its initial one.
QVariant ProcedureCommand::output(const QString& name) const {
    const ProcedureParam* p = find(name);
    return p ? p->value : QVariant();
}

}  // namespace db
