/*
 * Builds a SQL string literal from a value, so that O'Neil becomes 'O''Neil' and an empty value
 * becomes ''.
 */
#include "SqlQuote.h"

namespace db {

QString SqlQuote(const QString& value) {
    QString out;
    out.reserve(value.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : value) {
        out += c;
        if (c == QLatin1Char('\'')) out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

}  // namespace db
