#pragma once

#include <QString>

namespace db {

// The one way a value is spliced into SQL text: single quotes around it, inner quotes
// doubled. Everything else is bound as a parameter.
QString SqlQuote(const QString& value);

}  // namespace db

using db::SqlQuote;
