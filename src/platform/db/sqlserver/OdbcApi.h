#pragma once

#include "OdbcTranslation.h"
#include "platform/db/ProcedureCommand.h"

#include <QList>
#include <QMetaType>
#include <QVariant>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

// The few ODBC calls made beside Qt's driver: our own parameter buffers (Qt copies output
// values right after SQLExecute, before SQL Server has sent them, and binds text for
// FreeTDS as 8-bit), statement time-outs and diagnostics with their SQLSTATE.
namespace db {

// Parameter buffers of one statement. They must stay in place from bind() until every
// result of the statement has been consumed, when the driver writes the outputs.
class OdbcBinding {
public:
    struct Slot {
        SQLSMALLINT io = SQL_PARAM_INPUT;
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLSMALLINT sqlType = SQL_WVARCHAR;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
        std::vector<unsigned char> buffer;
        SQLLEN indicator = SQL_NULL_DATA;
        QMetaType type;       // what the value reads back as
        int outputLength = 0; // declared length of a text output; 0 = unlimited
    };

    // A value already in bind form (odbcBindValue).
    void addInput(const QVariant& value);
    // A procedure parameter: its declared type, direction and text length.
    void addProcedureParam(const ProcedureParam& param);

    qsizetype size() const { return qsizetype(m_slots.size()); }
    const Slot& slot(qsizetype i) const { return m_slots.at(size_t(i)); }
    // For the driver, and for tests playing its part.
    Slot& slot(qsizetype i) { return m_slots.at(size_t(i)); }

    // SQLBindParameter for every slot; the first failing return code, else SQL_SUCCESS.
    SQLRETURN bind(SQLHSTMT statement);

    // The value in a slot as the driver left it: typed null for SQL_NULL_DATA, text cut
    // to its declared length.
    QVariant value(qsizetype i) const;

private:
    void add(const QVariant& value, QMetaType type, SQLSMALLINT io, int outputLength);
    std::vector<Slot> m_slots;
};

// Text outputs with no declared length get room for this many characters.
inline constexpr int kOdbcUnsizedTextOutput = 4000;

// Query time-out of the statement in seconds (0 = none); false when the driver refused it.
bool setOdbcQueryTimeout(SQLHSTMT statement, int seconds);

// Every diagnostic record on a handle (SQL_HANDLE_STMT, SQL_HANDLE_DBC, ...).
QList<OdbcDiagnostic> odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

}  // namespace db
