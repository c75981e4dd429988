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
    static const QSet<QString> words{
        "SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH",    "VALUES", "CREATE",
        "DROP",   "ALTER",  "PRAGMA", "BEGIN",  "COMMIT",  "END",     "ROLLBACK",
        "SAVEPOINT", "RELEASE", "EXPLAIN", "ANALYZE", "ATTACH", "DETACH", "VACUUM", "REINDEX"};
    return words;
}

// T-SQL statements with no SQLite counterpart.
const QSet<QString>& tsqlOnlyStatementWords() {
    static const QSet<QString> words{"DECLARE", "SET",   "IF",    "WHILE",  "PRINT",
                                     "TRUNCATE", "USE",  "GO",    "RAISERROR", "MERGE",
                                     "RETURN",  "THROW", "GRANT", "DENY"};
    return words;
}

// T-SQL functions that SQLite lacks or would answer differently; DATEADD is allowed only in
// the today-at-midnight idiom.
const QSet<QString>& unsupportedFunctions() {
    static const QSet<QString> words{
        "CONVERT",  "PATINDEX",      "DB_NAME",       "CHARINDEX", "DATEPART", "DATENAME",
        "DATEDIFF", "DATEADD",       "LEN",           "DATALENGTH", "SCOPE_IDENTITY",
        "IDENT_CURRENT", "NEWID",    "OBJECT_ID",     "STUFF",     "YEAR",     "MONTH",
        "DAY",      "ISNUMERIC",     "STR",           "SPACE",     "REPLICATE"};
    return words;
}

const QSet<QString>& tableHints() {
    static const QSet<QString> words{"NOLOCK", "READUNCOMMITTED", "ROWLOCK", "UPDLOCK",
                                     "HOLDLOCK", "READPAST", "PAGLOCK", "TABLOCK"};
    return words;
}

bool isBlank(const SqlToken& t) {
    return t.kind == SqlToken::Whitespace || t.kind == SqlToken::Comment;
}

bool isNamePart(const SqlToken& t) {
    return t.kind == SqlToken::Word || t.kind == SqlToken::QuotedName;
}

QString unquotedName(const SqlToken& t) {
    if (t.kind == SqlToken::QuotedName && t.text.size() >= 2) return t.text.mid(1, t.text.size() - 2);
    return t.text;
}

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

QString stringValue(const QString& literal) {
    QString body = literal;
    if (body.startsWith(QLatin1Char('N')) || body.startsWith(QLatin1Char('n'))) body.remove(0, 1);
    body = body.mid(1, body.size() - 2);
    return body.replace(QLatin1String("''"), QLatin1String("'"));
}

class StatementRewriter {
public:
    explicit StatementRewriter(const QString& statement)
        : m_statement(statement), m_tokens(tokenizeSql(statement)), m_size(int(m_tokens.size())) {}

    TranslatedStatement translate() {
        const int first = nextSig(-1);
        if (first < m_size && m_tokens[first].kind == SqlToken::Word) {
            const SqlToken& t = m_tokens[first];
            const QString word = t.text.toUpper();
            if (word == QLatin1String("EXEC") || word == QLatin1String("EXECUTE"))
                return call(nextSig(first));
            if (tsqlOnlyStatementWords().contains(word)) unsupported(t.text);
            if (!sqliteStatementWords().contains(word)) return call(first);
        }
        TranslatedStatement out;
        out.sql = render(0, m_size).trimmed();
        return out;
    }

private:
    [[noreturn]] void unsupported(const QString& what) const {
        throw DbError(QStringLiteral("Unsupported T-SQL construct \"%1\" in statement: %2")
                          .arg(what, m_statement),
                      0, false, m_statement);
    }

    const SqlToken& tok(int i) const { return m_tokens[i]; }

    int nextSig(int i) const {
        for (++i; i < m_size; ++i)
            if (!isBlank(m_tokens[i])) return i;
        return m_size;
    }
    int prevSig(int i) const {
        for (--i; i >= 0; --i)
            if (!isBlank(m_tokens[i])) return i;
        return -1;
    }
    bool sigIsSymbol(int i, const char* symbol) const {
        return i >= 0 && i < m_size && m_tokens[i].isSymbol(QLatin1StringView(symbol));
    }
    bool sigIsWord(int i, const char* word) const {
        return i >= 0 && i < m_size && m_tokens[i].isWord(QLatin1StringView(word));
    }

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
        if (i >= m_size || !isNamePart(tok(i))) unsupported(QStringLiteral("EXEC"));
        QStringList parts{unquotedName(tok(i))};
        int last = i;
        while (sigIsSymbol(nextSig(last), ".") && nextSig(nextSig(last)) < m_size &&
               isNamePart(tok(nextSig(nextSig(last))))) {
            last = nextSig(nextSig(last));
            parts.append(unquotedName(tok(last)));
        }
        if (parts.size() > 2 || (parts.size() == 2 && parts.first().compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0))
            unsupported(parts.join(QLatin1Char('.')));

        TranslatedStatement out;
        out.kind = TranslatedStatement::Procedure;
        out.procedure = parts.last();

        QList<int> sig;
        for (int k = nextSig(last); k < m_size; k = nextSig(k)) sig.append(k);
        if (sig.isEmpty()) return out;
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
        QList<int> parts{i};
        int p = i;
        while (true) {
            const int dot = nextSig(p);
            if (dot >= end || !tok(dot).isSymbol(QLatin1StringView("."))) break;
            const int q = nextSig(dot);
            if (q < end && tok(q).isSymbol(QLatin1StringView(".")))
                unsupported(tok(i).text + QStringLiteral(".."));
            if (q >= end || !(isNamePart(tok(q)) || tok(q).isSymbol(QLatin1StringView("*")))) break;
            parts.append(q);
            p = q;
        }
        QStringList names;
        for (int k : parts) names.append(unquotedName(tok(k)).toLower());
        int skip = 0;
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
        if (qualifiers.contains(QLatin1String("dbo")) || qualifiers.contains(QLatin1String("sys")) ||
            names.first() == QLatin1String("master"))
            unsupported(dotted());
        if (rest.size() >= 3 && rest.first() != QLatin1String("main") && rest.first() != QLatin1String("temp"))
            unsupported(dotted());
        return skip ? parts[1] : i;
    }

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
        return k > close;
    }

    QString render(int begin, int end) {
        QString out;
        for (int i = begin; i < end;) {
            const SqlToken& t = tok(i);
            switch (t.kind) {
            case SqlToken::Variable:
                unsupported(t.text);
            case SqlToken::String:
                out += (t.text.startsWith(QLatin1Char('\'')) ? t.text : t.text.mid(1));
                ++i;
                continue;
            case SqlToken::Symbol:
                if (t.text == QLatin1String("+")) {
                    const int p = prevSig(i);
                    const int n = nextSig(i);
                    if ((p >= 0 && tok(p).kind == SqlToken::String) ||
                        (n < m_size && tok(n).kind == SqlToken::String)) {
                        out += QLatin1String("||");
                        ++i;
                        continue;
                    }
                }
                break;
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
                if (word == QLatin1String("TOP")) {
                    const int p = prevSig(i);
                    if (sigIsWord(p, "SELECT") || sigIsWord(p, "DISTINCT") || sigIsWord(p, "ALL"))
                        unsupported(t.text);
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

    QString m_statement;
    QList<SqlToken> m_tokens;
    int m_size;
};

}  // namespace

QList<TranslatedStatement> rewriteTsql(const QString& text) {
    QList<TranslatedStatement> out;
    for (const QString& statement : splitSqlStatements(text))
        out.append(StatementRewriter(statement).translate());
    return out;
}

const QList<TranslatedStatement>& TsqlRewriter::rewrite(const QString& text) {
    auto it = m_cache.constFind(text);
    if (it != m_cache.constEnd()) return *it;
    // Texts with pasted literals vary without end; start over rather than grow.
    if (m_cache.size() >= 4096) m_cache.clear();
    return *m_cache.insert(text, rewriteTsql(text));
}

}  // namespace db
