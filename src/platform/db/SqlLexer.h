#pragma once

#include <QList>
#include <QString>

namespace db {

// Splits SQL text into tokens so that rewriting and parameter handling never touch the
// inside of a string literal, a quoted name or a comment. Concatenating every token's
// text gives the input back unchanged.
struct SqlToken {
    enum Kind {
        Whitespace,
        Comment,           // -- line or /* block */
        Word,              // identifier or keyword: letters, digits, _, #, $
        QuotedName,        // "name" or [name]
        String,            // 'text' with '' inside; N'text' too
        Number,
        Parameter,         // :NAME
        Variable,          // @NAME (procedure bodies)
        Symbol,            // operators and punctuation, one token each (<>, <=, >=, !=, || kept whole)
    };
    Kind kind;
    QString text;

    bool isWord(QLatin1StringView word) const {
        return kind == Word && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(QLatin1StringView symbol) const { return kind == Symbol && text == symbol; }
    // Parameter name without the colon.
    QString parameterName() const { return kind == Parameter ? text.mid(1) : QString(); }
};

QList<SqlToken> tokenizeSql(const QString& sql);
QString joinTokens(const QList<SqlToken>& tokens);

// Names of the :NAME parameters in order of appearance (duplicates kept).
QStringList sqlParameterNames(const QString& sql);

}  // namespace db
