/*
 * Stores the message also as UTF-8, so what() can return a pointer into the error itself.
 */
#include "DbError.h"

#include <utility>

namespace db {

DbError::DbError(QString message, int code, bool connectionFailure, QString statement)
    : m_message(std::move(message)),
      m_what(m_message.toUtf8()),
      m_code(code),
      m_connectionFailure(connectionFailure),
      m_statement(std::move(statement)) {}

}  // namespace db
