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

QString LikeLiteral(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

}  // namespace db
