#include "TsqlRewriter.h"

#include "SqlScript.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlLexer.h"

#include <QSet>

namespace db {

namespace {

// Words that open an SQLite statement; any other leading word is a procedure name, as a
// bare name at the start of a batch is in T-SQL.
const QSet<QString>& sqliteStatementWords() {
    // Entries are upper case, as in the other word sets here, so a word must be upper-cased before
    // the lookup.
    static const QSet<QString> words{
        "SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH",    "VALUES", "CREATE",
        "DROP",   "ALTER",  "PRAGMA", "BEGIN",  "COMMIT",  "END",     "ROLLBACK",
        "SAVEPOINT", "RELEASE", "EXPLAIN", "ANALYZE", "ATTACH", "DETACH", "VACUUM", "REINDEX"};
    return words;
}

// T-SQL statements with no SQLite counterpart.
const QSet<QString>& tsqlOnlyStatementWords() {
    // Tested before the SQLite words: otherwise a leading DECLARE or SET would pass for a
    // procedure name and become a call.
    static const QSet<QString> words{"DECLARE", "SET",   "IF",    "WHILE",  "PRINT",
                                     "TRUNCATE", "USE",  "GO",    "RAISERROR", "MERGE",
                                     "RETURN",  "THROW", "GRANT", "DENY"};
    return words;
}

// T-SQL functions that SQLite lacks or would answer differently; DATEADD is allowed only in
// the today-at-midnight idiom.
const QSet<QString>& unsupportedFunctions() {
    // Looked up only for a word with a parenthesis after it and no dot before it, so a column
    // called YEAR or DAY still passes.
    static const QSet<QString> words{
        "CONVERT",  "PATINDEX",      "DB_NAME",       "CHARINDEX", "DATEPART", "DATENAME",
        "DATEDIFF", "DATEADD",       "LEN",           "DATALENGTH", "SCOPE_IDENTITY",
        "IDENT_CURRENT", "NEWID",    "OBJECT_ID",     "STUFF",     "YEAR",     "MONTH",
        "DAY",      "ISNUMERIC",     "STR",           "SPACE",     "REPLICATE"};
    return words;
}

// Hints about locking, which can be dropped without changing the statement's text otherwise; any
// other hint inside WITH (...) is refused.
const QSet<QString>& tableHints() {
    static const QSet<QString> words{"NOLOCK", "READUNCOMMITTED", "ROWLOCK", "UPDLOCK",
                                     "HOLDLOCK", "READPAST", "PAGLOCK", "TABLOCK"};
    return words;
}

// Words that are never an operand, so an arithmetic chain stops at them: clause and join
// words, the looser operators, and the words a unary sign may follow.
const QSet<QString>& stopWords() {
    // Without SELECT here, SELECT -1 would read as the name SELECT minus 1 and come out as
    // tsql_sub(SELECT, 1).
    static const QSet<QString> words{
        "ALL",       "AND",      "AS",        "ASC",      "BETWEEN",  "BY",        "CHECK",
        "COLLATE",   "CROSS",    "DEFAULT",   "DELETE",   "DESC",     "DISTINCT",  "DO",
        "ELSE",      "END",      "ESCAPE",    "EXCEPT",   "EXCLUDE",  "EXISTS",    "FILTER",
        "FOLLOWING", "FROM",     "FULL",      "GLOB",     "GROUP",    "GROUPS",    "HAVING",
        "IN",        "INNER",    "INSERT",    "INTERSECT", "INTO",    "IS",        "ISNULL",
        "JOIN",      "LEFT",     "LIKE",      "LIMIT",    "MATCH",    "NATURAL",   "NOT",
        "NOTNULL",   "NULLS",    "OFFSET",    "ON",       "OR",       "ORDER",     "OUTER",
        "OVER",      "PARTITION", "PERCENT",  "PRECEDING", "RANGE",   "RECURSIVE", "REGEXP",
        "REPLACE",   "RETURNING", "RIGHT",    "ROWS",     "SELECT",   "SET",       "THEN",
        "TIES",      "TOP",      "UNBOUNDED", "UNION",    "UPDATE",   "USING",     "VALUES",
        "WHEN",      "WHERE",    "WINDOW",    "WITH",     "CREATE",   "DROP",      "ALTER",
        "TABLE",     "VIEW",     "INDEX",     "TRIGGER",  "PRAGMA",   "BEGIN",     "COMMIT",
        "ROLLBACK",  "SAVEPOINT", "RELEASE",  "EXPLAIN"};
    return words;
}

// Stop words that are operands of their own (a function, EXISTS) when a parenthesis follows.
const QSet<QString>& functionStopWords() {
    // LEFT(ad, 2) + kod needs LEFT as the start of an operand, while the LEFT of LEFT JOIN must
    // still end a chain.
    static const QSet<QString> words{"LEFT", "RIGHT", "REPLACE", "ISNULL", "GLOB", "LIKE", "EXISTS"};
    return words;
}

// Surrounding blanks do not matter: ' 12 ' and '1e3' count as numbers, 'abc' does not.
bool isNumericText(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Comments count as blanks when tokens are matched, so one between a name and its parenthesis
// changes nothing.
bool isBlank(const SqlToken& t) {
    return t.kind == SqlToken::Whitespace || t.kind == SqlToken::Comment;
}

// Keywords are Word tokens too, so this is also true for FROM or SELECT; primaryEnd checks the
// stop words itself where that matters.
bool isNamePart(const SqlToken& t) {
    return t.kind == SqlToken::Word || t.kind == SqlToken::QuotedName;
}

// Takes one delimiter character off each end, so names can be compared whether quoted or not.
QString unquotedName(const SqlToken& t) {
    if (t.kind == SqlToken::QuotedName && t.text.size() >= 2) return t.text.mid(1, t.text.size() - 2);
    return t.text;
}

// The sign goes in before parsing, so -2147483648 still fits an int, while 2147483648 becomes a
// qlonglong. A point or an exponent gives a double, and so does a whole number too large for 64
// bits.
QVariant numberValue(const QString& text, bool negative) {
    const QString s = negative ? QLatin1Char('-') + text : text;
    if (s.contains(QLatin1Char('.')) || s.contains(QLatin1Char('e')) || s.contains(QLatin1Char('E')))
        return s.toDouble();
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok);
    if (!ok) return s.toDouble();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return int(v);
    return v;
}

// Expects the whole literal with its quotes and perhaps the N prefix: N'it''s' gives it's.
QString stringValue(const QString& literal) {
    QString body = literal;
    if (body.startsWith(QLatin1Char('N')) || body.startsWith(QLatin1Char('n'))) body.remove(0, 1);
    body = body.mid(1, body.size() - 2);
    return body.replace(QLatin1String("''"), QLatin1String("'"));
}

// The online mode of the customer panel asks SQL Server's own connection tables which
// customers are connected; the embedded server keeps its connections in tb_connections
// instead. Only this exact condition is replaced, compared token by token.
const char* const kServerConnectionsFilter =
    "AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections\n"
    "inner join master.sys.sysprocesses on (spid = session_id)\n"
    "INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) = TB_CARISABIT.CARI_KOD)\n"
    "AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')";
// Starts with AND like the condition it replaces, so it joins on to whatever stands before it, and
// keeps :DBFILTER so that the caller's parameter still has its place.
const char* const kRegistryFilter =
    "AND CARI_KOD IN (SELECT user_code FROM vw_online_connections WHERE database_name = :DBFILTER)";

// Blanks are left out, so line breaks, tabs and comments in the statement do not hinder the
// comparison.
QList<SqlToken> significantTokens(const char* sql) {
    QList<SqlToken> out;
    for (const SqlToken& t : tokenizeSql(QString::fromUtf8(sql)))
        if (!isBlank(t)) out.append(t);
    return out;
}

// Words and parameter names as SQL reads them, regardless of case; everything else as written.
bool sameToken(const SqlToken& a, const SqlToken& b) {
    // Literals keep their case: cari_kod equals CARI_KOD, but '%.T%' is not '%.t%'. A quoted name
    // differs from a plain one by its kind alone.
    if (a.kind != b.kind) return false;
    const bool folded = a.kind == SqlToken::Word || a.kind == SqlToken::Parameter;
    return a.text.compare(b.text, folded ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

class StatementRewriter {
public:
    explicit StatementRewriter(const QString& statement)
        : m_statement(statement), m_tokens(tokenizeSql(statement)), m_size(int(m_tokens.size())) {}

    // EXEC p 1 and a bare p 1 both end in call(); SELECT TOP 5 a FROM t goes through the rewriting
    // steps.
    TranslatedStatement translate() {
        const int first = nextSig(-1);
        // A statement that opens with a parenthesis or a quoted name skips the word checks and is
        // rewritten as SQL.
        if (first < m_size && m_tokens[first].kind == SqlToken::Word) {
            const SqlToken& t = m_tokens[first];
            const QString word = t.text.toUpper();
            if (word == QLatin1String("EXEC") || word == QLatin1String("EXECUTE"))
                return call(nextSig(first));
            if (tsqlOnlyStatementWords().contains(word)) unsupported(t.text);
            if (!sqliteStatementWords().contains(word)) return call(first);
        }
        // Must run before render, which would refuse the condition for its master.sys names,
        // PATINDEX and DB_NAME.
        replaceServerConnectionsFilter();
        rewriteTop();
        TranslatedStatement out;
        out.sql = render(0, m_size).trimmed();
        return out;
    }

private:
    [[noreturn]] void unsupported(const QString& what) const {
        throw DbError(QStringLiteral("Desteklenmeyen T-SQL yapısı \"%1\", deyim: %2")
                          .arg(what, m_statement),
                      0, false, m_statement);
    }

    const SqlToken& tok(int i) const { return m_tokens[i]; }

    // Starts after i, so nextSig(-1) finds the first significant token. Past the end it keeps
    // returning m_size, which lets calls be nested without a check between them.
    int nextSig(int i) const {
        for (++i; i < m_size; ++i)
            if (!isBlank(m_tokens[i])) return i;
        return m_size;
    }
    // Accepts m_size as well, which gives the last significant token of the statement; rewriteTop
    // relies on that.
    int prevSig(int i) const {
        for (--i; i >= 0; --i)
            if (!isBlank(m_tokens[i])) return i;
        return -1;
    }
    // The bounds test lets results of nextSig and prevSig be passed straight in: -1 and m_size
    // simply answer false.
    bool sigIsSymbol(int i, const char* symbol) const {
        return i >= 0 && i < m_size && m_tokens[i].isSymbol(QLatin1StringView(symbol));
    }
    bool sigIsWord(int i, const char* word) const {
        return i >= 0 && i < m_size && m_tokens[i].isWord(QLatin1StringView(word));
    }

    // Expects open to stand on a '('. Parentheses inside literals and comments do not count, as
    // those are single tokens. Gives -1 when the group is never closed.
    int matchingParen(int open) const {
        int depth = 0;
        for (int i = open; i < m_size; ++i) {
            if (m_tokens[i].isSymbol(QLatin1StringView("("))) ++depth;
            else if (m_tokens[i].isSymbol(QLatin1StringView(")")) && --depth == 0) return i;
        }
        return -1;
    }

    // Token ranges of the arguments between the parentheses at open and close.
    QList<std::pair<int, int>> splitArgs(int open, int close) const {
        // Ranges are half-open and keep their blanks. Commas in nested calls do not split:
        // LEFT(f(a,b),2) has two arguments. Empty parentheses still give one, empty range.
        QList<std::pair<int, int>> args;
        int depth = 0;
        int start = open + 1;
        for (int i = open + 1; i < close; ++i) {
            if (m_tokens[i].isSymbol(QLatin1StringView("("))) ++depth;
            else if (m_tokens[i].isSymbol(QLatin1StringView(")"))) --depth;
            else if (depth == 0 && m_tokens[i].isSymbol(QLatin1StringView(","))) {
                args.append({start, i});
                start = i + 1;
            }
        }
        args.append({start, close});
        return args;
    }

    // EXEC [dbo.]name arg, arg ... starting at the name.
    TranslatedStatement call(int i) {
        // Refuses a lone EXEC and also EXEC @r = p, since a variable is not a name.
        if (i >= m_size || !isNamePart(tok(i))) unsupported(QStringLiteral("EXEC"));
        QStringList parts{unquotedName(tok(i))};
        int last = i;
        // Moves on by a dot and a name at a time, so dbo.p yields the parts dbo and p. A dot with
        // no name after it ends the walk and is left among the arguments.
        while (sigIsSymbol(nextSig(last), ".") && nextSig(nextSig(last)) < m_size &&
               isNamePart(tok(nextSig(nextSig(last))))) {
            last = nextSig(nextSig(last));
            parts.append(unquotedName(tok(last)));
        }
        // Only p and dbo.p are accepted; a database or another schema in front is refused.
        if (parts.size() > 2 || (parts.size() == 2 && parts.first().compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0))
            unsupported(parts.join(QLatin1Char('.')));

        TranslatedStatement out;
        out.kind = TranslatedStatement::Procedure;
        out.procedure = parts.last();

        QList<int> sig;
        for (int k = nextSig(last); k < m_size; k = nextSig(k)) sig.append(k);
        // Without this return, a call with no arguments would hand one empty argument to
        // argument(), which refuses it.
        if (sig.isEmpty()) return out;
        // Starts with one open argument and adds another at each comma, so a trailing comma as in
        // p 1, leaves an empty last one, which is refused. Commas split at any depth, so f(1,2)
        // falls into pieces that are refused too.
        QList<QList<int>> args(1);
        for (int k : sig) {
            if (tok(k).isSymbol(QLatin1StringView(",")))
                args.append(QList<int>());
            else
                args.last().append(k);
        }
        for (const QList<int>& arg : args) out.arguments.append(argument(arg));
        return out;
    }

    // Accepts a single parameter, literal or NULL, a number with one sign, and @name = in front of
    // these. So @ad = -5 sets the target to ad and the literal to -5; an expression is refused.
    ProcedureArgument argument(const QList<int>& sig) const {
        ProcedureArgument a;
        int k = 0;
        if (sig.size() >= 2 && tok(sig[0]).kind == SqlToken::Variable &&
            tok(sig[1]).isSymbol(QLatin1StringView("="))) {
            a.target = tok(sig[0]).text.mid(1);
            k = 2;
        }
        const int rest = int(sig.size()) - k;
        if (rest == 1) {
            const SqlToken& v = tok(sig[k]);
            switch (v.kind) {
            case SqlToken::Parameter: a.placeholder = v.parameterName(); return a;
            case SqlToken::String: a.literal = stringValue(v.text); return a;
            case SqlToken::Number: a.literal = numberValue(v.text, false); return a;
            case SqlToken::Word:
                // NULL leaves both placeholder and literal unset. Other bare words fall through to
                // the refusal.
                if (v.isWord(QLatin1StringView("NULL"))) return a;
                break;
            default: break;
            }
        } else if (rest == 2 && tok(sig[k + 1]).kind == SqlToken::Number &&
                   (tok(sig[k]).isSymbol(QLatin1StringView("-")) ||
                    tok(sig[k]).isSymbol(QLatin1StringView("+")))) {
            a.literal = numberValue(tok(sig[k + 1]).text, tok(sig[k]).text == QLatin1String("-"));
            return a;
        }
        QString text;
        for (int s : sig) text += tok(s).text + QLatin1Char(' ');
        unsupported(sig.isEmpty() ? QStringLiteral("empty EXEC argument")
                                  : QStringLiteral("EXEC argument ") + text.trimmed());
    }

    // Checks a dotted name starting at i and returns where emission goes on (past "dbo.").
    int checkName(int i, int end) const {
        // For dbo.t.c this returns the position of t; for t.c it returns i unchanged. The whole
        // dotted name is checked here once, so render does not check its later parts again.
        QList<int> parts{i};
        int p = i;
        while (true) {
            const int dot = nextSig(p);
            if (dot >= end || !tok(dot).isSymbol(QLatin1StringView("."))) break;
            const int q = nextSig(dot);
            // An empty middle part, as in B2B..t, means the default schema of another database, so
            // it is refused.
            if (q < end && tok(q).isSymbol(QLatin1StringView(".")))
                unsupported(tok(i).text + QStringLiteral(".."));
            if (q >= end || !(isNamePart(tok(q)) || tok(q).isSymbol(QLatin1StringView("*")))) break;
            parts.append(q);
            p = q;
        }
        QStringList names;
        for (int k : parts) names.append(unquotedName(tok(k)).toLower());
        int skip = 0;
        // A dbo that stands alone is an ordinary name and stays.
        if (names.size() >= 2 && names.first() == QLatin1String("dbo")) skip = 1;
        const QStringList rest = names.mid(skip);
        auto dotted = [&] {
            QStringList original;
            for (int k : parts) original.append(tok(k).text);
            return original.join(QLatin1Char('.'));
        };
        if (names.size() < 2) return i;
        // A database or a system schema in front of the object (B2B.dbo.x, master.sys.x).
        const QStringList qualifiers = rest.mid(0, rest.size() - 1);
        // Looks at the parts before the last one and after a leading dbo, so a column named sys
        // passes, as in t.sys.
        if (qualifiers.contains(QLatin1String("dbo")) || qualifiers.contains(QLatin1String("sys")) ||
            names.first() == QLatin1String("master"))
            unsupported(dotted());
        // SQLite reads three parts as schema, table and column, so main.t.c passes and B2B.t.c is
        // refused.
        if (rest.size() >= 3 && rest.first() != QLatin1String("main") && rest.first() != QLatin1String("temp"))
            unsupported(dotted());
        return skip ? parts[1] : i;
    }

    // Matches DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) with dd, d or day as the unit, in any
    // case and spacing. With 1 in place of a 0 it does not match, and render then refuses DATEADD.
    bool isMidnightIdiom(int i, int close) const {
        static const QStringList pattern{"DATEADD", "(", "#", ",", "0", ",", "DATEDIFF", "(", "#",
                                         ",", "0", ",", "GETDATE", "(", ")", ")", ")"};
        int k = i;
        for (const QString& want : pattern) {
            if (k > close) return false;
            const QString got = tok(k).text.toUpper();
            if (want == QLatin1String("#")) {
                if (got != QLatin1String("DD") && got != QLatin1String("D") && got != QLatin1String("DAY"))
                    return false;
            } else if (got != want) {
                return false;
            }
            k = nextSig(k);
        }
        // True only if the pattern used up the call including its closing parenthesis.
        return k > close;
    }


    // --- the connected customers ------------------------------------------------------

    void replaceServerConnectionsFilter() {
        // Tokenized once and shared by all statements.
        static const QList<SqlToken> pattern = significantTokens(kServerConnectionsFilter);
        for (int i = 0; i < m_size; ++i) {
            int k = i;
            qsizetype matched = 0;
            while (matched < pattern.size() && k < m_size && sameToken(tok(k), pattern[matched])) {
                ++matched;
                // Not advanced after the last match, so k stays on the final matched token and the
                // removal ends exactly there.
                if (matched < pattern.size()) k = nextSig(k);
            }
            if (matched < pattern.size()) continue;
            const QList<SqlToken> replacement = tokenizeSql(QString::fromUtf8(kRegistryFilter));
            m_tokens.remove(i, k + 1 - i);
            // Inserting from the last token to the first at the same index leaves them in their
            // proper order.
            for (qsizetype r = replacement.size() - 1; r >= 0; --r) m_tokens.insert(i, replacement[r]);
            m_size = int(m_tokens.size());
            // Moves to the last inserted token; the loop's own step then goes on behind the
            // replacement.
            i += int(replacement.size()) - 1;
        }
    }

    // --- TOP n -------------------------------------------------------------------------

    // SELECT [DISTINCT] TOP n / TOP (n) becomes LIMIT n at the end of that SELECT: the end of
    // the statement, or of the parentheses around a subquery. A SELECT that is part of a
    // UNION (TOP would cut one part, LIMIT the whole) and the PERCENT and WITH TIES forms
    // are refused.
    void rewriteTop() {
        // SELECT TOP 10 a FROM t becomes SELECT a FROM t LIMIT 10. In a subquery the LIMIT lands
        // just before its closing parenthesis.
        for (int i = 0; i < m_size; ++i) {
            if (!tok(i).isWord(QLatin1StringView("TOP"))) continue;
            const int p = prevSig(i);
            if (sigIsWord(p, "UPDATE") || sigIsWord(p, "DELETE") || sigIsWord(p, "INSERT"))
                unsupported(tok(p).text + QStringLiteral(" TOP"));
            // Anywhere else TOP is taken for an ordinary name and left alone.
            if (!(sigIsWord(p, "SELECT") || sigIsWord(p, "DISTINCT") || sigIsWord(p, "ALL"))) continue;
            const int first = nextSig(i);
            int last = -1;
            // Only a whole number counts: TOP 1.5 and TOP 1e3 leave last at -1 and are refused
            // below.
            if (first < m_size && tok(first).kind == SqlToken::Number && !tok(first).text.contains(QLatin1Char('.')) &&
                !tok(first).text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
                last = first;
            else if (first < m_size && tok(first).kind == SqlToken::Parameter)
                last = first;
            else if (sigIsSymbol(first, "("))
                last = matchingParen(first);
            if (last < 0) unsupported(QStringLiteral("TOP"));
            const int after = nextSig(last);
            if (sigIsWord(after, "PERCENT")) unsupported(QStringLiteral("TOP ... PERCENT"));
            if (sigIsWord(after, "WITH") && sigIsWord(nextSig(after), "TIES"))
                unsupported(QStringLiteral("TOP ... WITH TIES"));

            // The parentheses around this SELECT, if any.
            int open = -1;
            // Walks back over complete groups. A '(' met at depth 0 has no ')' between it and TOP,
            // so it encloses this SELECT; at a greater depth the decrement just closes a group
            // already passed.
            for (int k = i - 1, depth = 0; k >= 0; --k) {
                if (tok(k).isSymbol(QLatin1StringView(")"))) ++depth;
                else if (tok(k).isSymbol(QLatin1StringView("(")) && depth-- == 0) {
                    open = k;
                    break;
                }
            }
            const int close = open < 0 ? m_size : matchingParen(open);
            if (close < 0) unsupported(QStringLiteral("TOP"));
            // Looks only at this SELECT's own level: a UNION inside a nested subquery is no
            // obstacle. An existing LIMIT is refused because a second one could not follow it.
            for (int k = open + 1, depth = 0; k < close; ++k) {
                if (tok(k).isSymbol(QLatin1StringView("("))) ++depth;
                else if (tok(k).isSymbol(QLatin1StringView(")"))) --depth;
                else if (depth == 0 && (tok(k).isWord(QLatin1StringView("UNION")) ||
                                        tok(k).isWord(QLatin1StringView("INTERSECT")) ||
                                        tok(k).isWord(QLatin1StringView("EXCEPT")) ||
                                        tok(k).isWord(QLatin1StringView("LIMIT"))))
                    unsupported(QStringLiteral("TOP with ") + tok(k).text);
            }

            // LIMIT after the last word of the scope, before any trailing comment.
            QList<SqlToken> limit{{SqlToken::Whitespace, QStringLiteral(" ")},
                                  {SqlToken::Word, QStringLiteral("LIMIT")},
                                  {SqlToken::Whitespace, QStringLiteral(" ")}};
            // Copies the count as written, so TOP (:N) gives LIMIT (:N).
            for (int k = first; k <= last; ++k) limit.append(tok(k));
            // Behind a closing '--' comment the LIMIT would become part of that comment.
            const int at = prevSig(close) + 1;
            // Inserted before TOP is removed: the insertion point lies behind the count, so i and
            // last stay valid. Removing first would shift the insertion point.
            for (qsizetype k = limit.size() - 1; k >= 0; --k) m_tokens.insert(at, limit[k]);
            int removeEnd = last + 1;
            // Takes one blank along with TOP, so that a single one remains between SELECT and the
            // columns.
            if (removeEnd < m_size && tok(removeEnd).kind == SqlToken::Whitespace) ++removeEnd;
            m_tokens.remove(i, removeEnd - i);
            m_size = int(m_tokens.size());
            // Another token has moved to position i, so the loop must visit that index again.
            --i;
        }
    }

    // --- '+' and '-' ---------------------------------------------------------------------

    // Operands joined by the operators of T-SQL's additive level (+ - & |), each operand a
    // range of tokens bound tighter (* / %, unary signs, COLLATE).
    struct Chain {
        QList<std::pair<int, int>> terms;  // first and last token of each operand
        // operators[k] stands between terms[k] and terms[k + 1], so there is one operator fewer
        // than terms. Both lists are empty when no operand starts at the position.
        QList<int> operators;

        // A chain of only & and | needs no regrouping and is written token by token.
        bool isArithmetic(const StatementRewriter& r) const {
            for (int op : operators)
                if (r.tok(op).isSymbol(QLatin1StringView("+")) || r.tok(op).isSymbol(QLatin1StringView("-")))
                    return true;
            return false;
        }
    };

    // Expects i on CASE. Inner CASE expressions raise the depth, so the END found is the one that
    // belongs to i.
    int caseEnd(int i, int end) const {
        int depth = 0;
        for (int k = i; k < end; ++k) {
            if (tok(k).isWord(QLatin1StringView("CASE"))) ++depth;
            else if (tok(k).isWord(QLatin1StringView("END")) && --depth == 0) return k;
        }
        return -1;
    }

    // The last token of the operand starting at i (a literal, a parameter, a name, a call,
    // a parenthesised group, CASE ... END), or -1 when none starts there.
    int primaryEnd(int i, int end) const {
        if (i >= end) return -1;
        const SqlToken& t = tok(i);
        switch (t.kind) {
        case SqlToken::Number:
        case SqlToken::String:
        case SqlToken::Parameter:
        case SqlToken::Variable:
            return i;
        case SqlToken::Symbol: {
            if (!t.isSymbol(QLatin1StringView("("))) return -1;
            const int close = matchingParen(i);
            return close >= 0 && close < end ? close : -1;
        }
        case SqlToken::Word:
            if (t.isWord(QLatin1StringView("CASE"))) return caseEnd(i, end);
            // LEFT counts as an operand before a parenthesis, but not in LEFT JOIN.
            if (stopWords().contains(t.text.toUpper()) &&
                !(functionStopWords().contains(t.text.toUpper()) && sigIsSymbol(nextSig(i), "(")))
                return -1;
            [[fallthrough]];
        case SqlToken::QuotedName: {
            int last = i;
            while (true) {
                const int dot = nextSig(last);
                if (dot >= end || !tok(dot).isSymbol(QLatin1StringView("."))) break;
                const int part = nextSig(dot);
                if (part >= end || !(isNamePart(tok(part)) || tok(part).isSymbol(QLatin1StringView("*")))) break;
                last = part;
                if (tok(part).kind == SqlToken::Symbol) return last;  // t.*
            }
            // A parenthesis after the name makes the call one operand: in f(a) + 1 the first
            // operand ends at the ')'. What stands inside is handled when render gets there.
            const int open = nextSig(last);
            if (open < end && tok(open).isSymbol(QLatin1StringView("("))) {
                const int close = matchingParen(open);
                if (close < 0 || close >= end) return -1;
                last = close;
            }
            return last;
        }
        default:
            return -1;
        }
    }

    // Unary signs, an operand and its COLLATE.
    int factorEnd(int i, int end) const {
        // Runs only where an operand is expected, so a sign found here is unary: in 5 - -3 the
        // second minus belongs to the 3.
        int k = i;
        while (k < end && (tok(k).isSymbol(QLatin1StringView("+")) || tok(k).isSymbol(QLatin1StringView("-")) ||
                           tok(k).isSymbol(QLatin1StringView("~"))))
            k = nextSig(k);
        int last = primaryEnd(k, end);
        if (last < 0) return -1;
        while (true) {
            const int collate = nextSig(last);
            if (collate >= end || !tok(collate).isWord(QLatin1StringView("COLLATE"))) break;
            const int name = nextSig(collate);
            if (name >= end || !isNamePart(tok(name))) break;
            last = name;
        }
        return last;
    }

    // '||' is included so that a || b stays one operand when a '+' follows it.
    static bool isTightOperator(const SqlToken& t) {
        return t.isSymbol(QLatin1StringView("*")) || t.isSymbol(QLatin1StringView("/")) ||
               t.isSymbol(QLatin1StringView("%")) || t.isSymbol(QLatin1StringView("||"));
    }
    // T-SQL puts these on one level, while SQLite binds + and - tighter than & and |. So a & b + c
    // means (a & b) + c and has to be grouped explicitly.
    static bool isAdditiveOperator(const SqlToken& t) {
        return t.isSymbol(QLatin1StringView("+")) || t.isSymbol(QLatin1StringView("-")) ||
               t.isSymbol(QLatin1StringView("&")) || t.isSymbol(QLatin1StringView("|"));
    }

    // Takes a * b / c as one operand. An operator with no operand behind it is left out and later
    // written as it stands.
    int termEnd(int i, int end) const {
        int last = factorEnd(i, end);
        if (last < 0) return -1;
        while (true) {
            const int op = nextSig(last);
            if (op >= end || !isTightOperator(tok(op))) break;
            const int next = factorEnd(nextSig(op), end);
            if (next < 0) break;
            last = next;
        }
        return last;
    }

    // For a * 2 + b - 1 the terms are a * 2, b and 1, with + and - between them. Blanks and
    // comments around the operators belong to no term, so they are not carried over.
    Chain chainAt(int i, int end) const {
        Chain chain;
        int last = termEnd(i, end);
        if (last < 0) return chain;
        chain.terms.append({i, last});
        while (true) {
            const int op = nextSig(last);
            if (op >= end || !isAdditiveOperator(tok(op))) break;
            const int start = nextSig(op);
            const int e = termEnd(start, end);
            if (e < 0) break;
            chain.operators.append(op);
            chain.terms.append({start, e});
            last = e;
        }
        return chain;
    }

    // A text literal that SQL Server would not read as a number: '+' beside it can only
    // concatenate (or fail), so it stays SQLite's '||'.
    bool isTextLiteral(const std::pair<int, int>& term) const {
        // 'abc' qualifies; '12' does not, so '12' + 1 goes to tsql_add rather than being joined as
        // text.
        return term.first == term.second && tok(term.first).kind == SqlToken::String &&
               !isNumericText(stringValue(tok(term.first).text));
    }

    // Left to right, as T-SQL groups them: a - b + c is (a - b) + c.
    QString renderChain(const Chain& chain, int end) {
        // The range ends with the term, so render finds no further operator at this level and the
        // recursion stops, while calls and groups inside the term are still rewritten.
        auto text = [&](const std::pair<int, int>& term) { return render(term.first, term.second + 1).trimmed(); };
        // False for an operand with a sign, a COLLATE or a tight operator, which then needs
        // parentheses beside '||'.
        auto single = [&](const std::pair<int, int>& term) { return primaryEnd(term.first, end) == term.second; };
        QString acc = text(chain.terms.first());
        bool accText = isTextLiteral(chain.terms.first());
        bool accSingle = single(chain.terms.first());
        // Once a text literal has joined, later '+' steps concatenate too: 'x' + a + b gives 'x'
        // || a || b. Before that they add: a + b + 'x' gives tsql_add(a, b) || 'x'.
        for (int k = 0; k < chain.operators.size(); ++k) {
            const SqlToken& op = tok(chain.operators[k]);
            const auto& term = chain.terms[k + 1];
            const QString rhs = text(term);
            if (op.text == QLatin1String("+") && (accText || isTextLiteral(term))) {
                // '||' binds tighter than anything: operands that are more than one go in parentheses.
                acc = (accSingle ? acc : QLatin1Char('(') + acc + QLatin1Char(')')) + QLatin1String(" || ") +
                      (single(term) ? rhs : QLatin1Char('(') + rhs + QLatin1Char(')'));
                accText = true;
            } else if (op.text == QLatin1String("+") || op.text == QLatin1String("-")) {
                // Here the text does not tell whether '+' adds or joins, so the choice is left to
                // run time. SQLite has no tsql_add or tsql_sub built in; the connection must have
                // them registered.
                acc = (op.text == QLatin1String("+") ? QLatin1String("tsql_add(") : QLatin1String("tsql_sub(")) +
                      acc + QLatin1String(", ") + rhs + QLatin1Char(')');
                accText = false;
            } else {
                // The parentheses keep the left-to-right grouping when SQLite parses the result
                // with its own precedence.
                acc = QLatin1Char('(') + acc + QLatin1Char(' ') + op.text + QLatin1Char(' ') + rhs + QLatin1Char(')');
                accText = false;
            }
            // Each branch leaves a call, a group or a '||' sequence, so the next '||' needs no
            // parentheses around it.
            accSingle = true;
        }
        return acc;
    }

    // T-SQL reads brackets in a LIKE pattern as a character class ('[[]' is a literal '['),
    // SQLite as letters: the pattern goes through tsql_like_pattern, which writes the same
    // match for SQLite's LIKE with '\' as its escape. Returns where emission goes on, or i
    // when no pattern follows (SQLite then reports the syntax error).
    int rewriteLike(int i, int end, QString& out) {
        const int start = nextSig(i);
        const Chain chain = chainAt(start, end);
        if (chain.terms.isEmpty()) return i;
        const int last = chain.terms.last().second;
        if (sigIsWord(nextSig(last), "ESCAPE")) unsupported(QStringLiteral("LIKE ... ESCAPE"));
        out += tok(i).text + QLatin1String(" tsql_like_pattern(") + render(start, last + 1).trimmed() +
               QLatin1String(") ESCAPE '\\'");
        return last + 1;
    }

    QString render(int begin, int end) {
        QString out;
        for (int i = begin; i < end;) {
            const SqlToken& t = tok(i);
            if (!isBlank(t)) {
                const Chain chain = chainAt(i, end);
                if (chain.isArithmetic(*this)) {
                    out += renderChain(chain, end);
                    i = chain.terms.last().second + 1;
                    continue;
                }
            }
            switch (t.kind) {
            case SqlToken::Variable:
                unsupported(t.text);
            case SqlToken::String:
                out += (t.text.startsWith(QLatin1Char('\'')) ? t.text : t.text.mid(1));
                ++i;
                continue;
            case SqlToken::Word:
            case SqlToken::QuotedName: {
                if (t.kind == SqlToken::Word && t.text.startsWith(QLatin1Char('#')))
                    unsupported(t.text);
                if (!sigIsSymbol(prevSig(i), ".")) {
                    const int from = checkName(i, end);
                    if (from != i) {
                        i = from;
                        continue;
                    }
                }
                if (t.kind == SqlToken::QuotedName) break;
                const QString word = t.text.toUpper();
                if (word == QLatin1String("LIKE") && !sigIsSymbol(prevSig(i), ".")) {
                    const int next = rewriteLike(i, end, out);
                    if (next > i) {
                        i = next;
                        continue;
                    }
                    break;
                }
                const int open = nextSig(i);
                if (!sigIsSymbol(open, "(") || sigIsSymbol(prevSig(i), ".")) break;
                const int close = matchingParen(open);
                if (close < 0 || close >= end) break;  // SQLite reports the syntax error
                if (word == QLatin1String("ISNULL")) {
                    out += QLatin1String("IFNULL");
                    ++i;
                    continue;
                }
                if (word == QLatin1String("RIGHT") || word == QLatin1String("LEFT")) {
                    const auto args = splitArgs(open, close);
                    if (args.size() != 2) unsupported(t.text);
                    const QString x = render(args[0].first, args[0].second).trimmed();
                    const QString n = render(args[1].first, args[1].second).trimmed();
                    // A negative start counts from the end; the length keeps RIGHT(x,0) empty.
                    out += word == QLatin1String("RIGHT")
                               ? QStringLiteral("substr(%1, -(%2), %2)").arg(x, n)
                               : QStringLiteral("substr(%1, 1, %2)").arg(x, n);
                    i = close + 1;
                    continue;
                }
                if (word == QLatin1String("DATEADD") && isMidnightIdiom(i, close)) {
                    // Text order puts 'yyyy-MM-dd' before every time of that day.
                    out += QLatin1String("date('now','localtime')");
                    i = close + 1;
                    continue;
                }
                if (word == QLatin1String("WITH")) {
                    const auto hints = splitArgs(open, close);
                    for (const auto& h : hints) {
                        const int w = nextSig(h.first - 1);
                        if (w >= h.second || nextSig(w) < h.second ||
                            !tableHints().contains(tok(w).text.toUpper()))
                            unsupported(QStringLiteral("WITH (") + tok(w < m_size ? w : open).text + QLatin1Char(')'));
                    }
                    i = close + 1;
                    continue;
                }
                if (unsupportedFunctions().contains(word)) unsupported(t.text);
                break;
            }
            default:
                break;
            }
            out += t.text;
            ++i;
        }
        return out;
    }

    // Kept as given for the error messages, since m_tokens is edited along the way.
    QString m_statement;
    QList<SqlToken> m_tokens;
    // Must equal m_tokens.size() after each insertion or removal, since the searches stop at it.
    // It is declared after m_tokens because the constructor computes it from them.
    int m_size;
};

}  // namespace

// Keeps the order of the statements. If one cannot be translated, the exception ends the whole
// text and no partial list is returned.
QList<TranslatedStatement> rewriteTsql(const QString& text) {
    QList<TranslatedStatement> out;
    for (const QString& statement : splitSqlStatements(text))
        out.append(StatementRewriter(statement).translate());
    return out;
}

// The reference points into the cache, which a later call may clear, so use or copy the list
// before calling again.
const QList<TranslatedStatement>& TsqlRewriter::rewrite(const QString& text) {
    auto it = m_cache.constFind(text);
    if (it != m_cache.constEnd()) return *it;
    // Texts with pasted literals vary without end; start over rather than grow.
    if (m_cache.size() >= 4096) m_cache.clear();
    // The translation runs before the insertion, so a text that throws leaves no entry and throws
    // again next time.
    return *m_cache.insert(text, rewriteTsql(text));
}

}  // namespace db
