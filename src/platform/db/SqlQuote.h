#pragma once

#include <QString>

namespace db {

// The one way a value is spliced into SQL text: a Unicode literal N'...' with inner quotes
// doubled, so that letters outside the server's code page survive. Everything else is bound
// as a parameter.
QString SqlQuote(const QString& value);

// A typed text that goes into a LIKE pattern with its '%' and '_' kept as wildcards: '['
// would open a character class on SQL Server, so it is written '[[]', a literal '['.
QString LikeBracketEscaped(const QString& text);

// A typed text that a LIKE pattern looks for as it stands: '%', '_' and '[' become the
// one-character classes "[%]", "[_]" and "[[]", which both servers read as those letters.
QString LikeLiteral(const QString& text);

}  // namespace db

using db::LikeBracketEscaped;
using db::LikeLiteral;
using db::SqlQuote;
