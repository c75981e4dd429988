#pragma once

#include "platform/db/Params.h"
#include "platform/db/ProcedureCommand.h"

#include <QString>
#include <QVariant>

namespace db {

// How values cross a procedure call of the embedded server: inputs take the declared
// parameter's type, outputs the caller's, and a windowed body reads its window.

// A result column named "@X" sets output parameter X.
inline bool isOutputColumn(const QString& name) { return name.startsWith(QLatin1Char('@')); }

// An input value as the declared parameter's type takes it; null stays null.
QVariant coerceInput(const QVariant& v, ParamType type);

// What a body assigned to an output, as the caller's parameter wants it (texts cut to the
// smaller of the two sizes).
QVariant convertOutput(const QVariant& v, const ProcedureParam& p, int declaredSize);

// The window a windowed procedure's result statement is asked for (see ProcedureFile.h).
struct Window {
    QVariant after;  // the first column of the last row handed out; null for the first window
    int count = -1;  // -1: all rows
};

// Whether `name` is one of the window's parameters (@FETCH_AFTER, @FETCH_COUNT), and its value.
bool isWindowParameter(const char* name, const Window& window, QVariant* value);

}  // namespace db
