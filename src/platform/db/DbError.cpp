#include "DbError.h"

#include <utility>

namespace db {

DbError::DbError(QString message, int code, bool connectionFailure, QString statement)
    : m_message(std::move(message)),
      m_what(m_message.toUtf8()),
      m_code(code),
      m_connectionFailure(connectionFailure),
      m_statement(std::move(statement)) {}

DbError DbError::retold(QString message, bool connectionFailure, QString statement) const {
    DbError out(std::move(message), m_code, connectionFailure, std::move(statement));
    out.m_busy = m_busy;
    return out;
}

}  // namespace db
