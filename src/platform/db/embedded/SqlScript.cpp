/*
 * Cuts a script into statements in one pass over its tokens, collecting their text until a
 * semicolon at nesting depth zero closes the piece. The leading words of a piece tell whether it
 * creates a trigger; only then do BEGIN, CASE and END move the depth, which keeps the body's
 * semicolons inside the piece.
 */
#include "SqlScript.h"

#include "platform/db/SqlLexer.h"

namespace db {

QStringList splitSqlStatements(const QString& script) {
    QStringList statements;
    QString current;
    bool meaningful = false;  // current piece has more than blanks and comments
    QStringList leadingWords;  // first words of the piece, to spot CREATE [TEMP] TRIGGER
    bool inTrigger = false;
    int depth = 0;  // BEGIN/CASE ... END nesting inside a trigger

    auto finish = [&] {
        if (meaningful) statements.append(current.trimmed());
        current.clear();
        meaningful = false;
        leadingWords.clear();
        inTrigger = false;
        depth = 0;
    };

    for (const SqlToken& t : tokenizeSql(script)) {
        if (t.isSymbol(QLatin1StringView(";")) && depth == 0) {
            finish();
            continue;
        }
        current += t.text;
        if (t.kind == SqlToken::Whitespace || t.kind == SqlToken::Comment) continue;
        meaningful = true;
        if (t.kind != SqlToken::Word) continue;
        // Three words are enough to spot CREATE TEMP TRIGGER; a TRIGGER further on cannot set the
        // flag.
        if (leadingWords.size() < 3) {
            leadingWords.append(t.text.toUpper());
            const bool create = leadingWords.first() == QLatin1String("CREATE");
            if (create && (t.isWord(QLatin1StringView("TRIGGER"))) &&
                (leadingWords.size() == 2 ||
                 leadingWords.at(1) == QLatin1String("TEMP") ||
                 leadingWords.at(1) == QLatin1String("TEMPORARY")))
                inTrigger = true;
        }
        // Outside a trigger BEGIN starts a transaction, and counting it would join the statements
        // that follow it.
        if (!inTrigger) continue;
        if (t.isWord(QLatin1StringView("BEGIN")) || t.isWord(QLatin1StringView("CASE")))
            ++depth;
        else if (t.isWord(QLatin1StringView("END")) && depth > 0)
            --depth;
    }
    // The last statement may lack its semicolon.
    finish();
    return statements;
}

}  // namespace db
