#include "SqlQuote.h"

namespace db {

QString SqlQuote(const QString& value) {
    QString out;
    out.reserve(value.size() + 3);
    out += QLatin1String("N'");
    for (const QChar c : value) {
        out += c;
        if (c == QLatin1Char('\'')) out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

QString LikeBracketEscaped(const QString& text) {
    QString out = text;
    return out.replace(QLatin1String("["), QLatin1String("[[]"));
}

}  // namespace db
