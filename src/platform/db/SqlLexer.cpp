/*
 * Cuts SQL text into tokens in one pass from left to right. Each round of the loop looks at the
 * current character and the one after it, picks a branch, moves the index past the token and
 * appends the text it covered. Every branch consumes at least one character and drops none, so the
 * loop ends and joinTokens can rebuild the input. The order of the branches decides ambiguous
 * starts, and anything unrecognised becomes a Symbol. sqlParameterNames filters the same token
 * list.
 */
#include "SqlLexer.h"

#include <QStringList>

namespace db {

namespace {

// A digit or $ can continue a word but not start one, so 1A splits into a Number and a Word.
bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('#'); }
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#') ||
           c == QLatin1Char('$');
}

}  // namespace

QList<SqlToken> tokenizeSql(const QString& sql) {
    QList<SqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Takes the text from start up to the current i, so a branch must move i past the token before
    // calling it.
    auto push = [&](SqlToken::Kind kind, qsizetype start) {
        tokens.append({kind, sql.mid(start, i - start)});
    };
    while (i < n) {
        const qsizetype start = i;
        const QChar c = sql.at(i);
        // At the last character this is a null QChar, which matches none of the two-character
        // openers below.
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace()) ++i;
            push(SqlToken::Whitespace, start);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n')) ++i;
            push(SqlToken::Comment, start);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            push(SqlToken::Comment, start);
        } else if (c == QLatin1Char('\'') ||
                   ((c == QLatin1Char('N') || c == QLatin1Char('n')) && next == QLatin1Char('\''))) {
            // Skips N and the quote together. This branch stands before the word branch, which
            // would otherwise take the N as a Word of its own.
            i += (c == QLatin1Char('\'')) ? 1 : 2;
            while (i < n) {
                if (sql.at(i) == QLatin1Char('\'')) {
                    // A doubled quote is content. In 'it''s' the quotes at 3 and 4 are skipped as
                    // a pair, and the one at 6 ends the literal.
                    if (i + 1 < n && sql.at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(SqlToken::String, start);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char(']');
            ++i;
            while (i < n && sql.at(i) != close) ++i;
            // An unclosed name runs to the end of the text, where there is no closer to step over.
            if (i < n) ++i;
            push(SqlToken::QuotedName, start);
        } else if (c == QLatin1Char(':') && i + 1 < n && isWordStart(next)) {
            // The colon needs a word start behind it, so 10:30 gives Number, Symbol, Number and no
            // parameter.
            ++i;
            while (i < n && isWordChar(sql.at(i))) ++i;
            push(SqlToken::Parameter, start);
        } else if (c == QLatin1Char('@') && i + 1 < n &&
                   (isWordStart(next) || next == QLatin1Char('@'))) {
            ++i;
            while (i < n && (isWordChar(sql.at(i)) || sql.at(i) == QLatin1Char('@'))) ++i;
            push(SqlToken::Variable, start);
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            while (i < n && (sql.at(i).isDigit() || sql.at(i) == QLatin1Char('.'))) ++i;
            // The exponent is taken only when a digit follows it: 1e-5 is one Number, while 2em
            // stays the Number 2 and the Word em, because j looks ahead without moving i.
            if (i < n && (sql.at(i) == QLatin1Char('e') || sql.at(i) == QLatin1Char('E'))) {
                qsizetype j = i + 1;
                if (j < n && (sql.at(j) == QLatin1Char('+') || sql.at(j) == QLatin1Char('-'))) ++j;
                if (j < n && sql.at(j).isDigit()) {
                    i = j;
                    while (i < n && sql.at(i).isDigit()) ++i;
                }
            }
            push(SqlToken::Number, start);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql.at(i))) ++i;
            push(SqlToken::Word, start);
        } else {
            static const char* const pairs[] = {"<>", "<=", ">=", "!=", "||", "==", "!<", "!>"};
            // One character is taken first and a second only for a listed pair, so <>= becomes <>
            // and =.
            ++i;
            for (const char* p : pairs)
                if (c == QLatin1Char(p[0]) && next == QLatin1Char(p[1])) {
                    ++i;
                    break;
                }
            push(SqlToken::Symbol, start);
        }
    }
    return tokens;
}

QString joinTokens(const QList<SqlToken>& tokens) {
    QString out;
    for (const auto& t : tokens) out += t.text;
    return out;
}

QStringList sqlParameterNames(const QString& sql) {
    QStringList names;
    for (const auto& t : tokenizeSql(sql))
        if (t.kind == SqlToken::Parameter) names.append(t.parameterName());
    return names;
}

}  // namespace db
