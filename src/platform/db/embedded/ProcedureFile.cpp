#include "ProcedureFile.h"

#include "SqlScript.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlLexer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <map>
#include <memory>

namespace db {

namespace {

bool isBlank(const SqlToken& t) {
    return t.kind == SqlToken::Whitespace || t.kind == SqlToken::Comment;
}

// Expects the name in upper case. For an unknown one `ok` turns false and the returned String
// means nothing.
ParamType typeFromName(const QString& upper, bool* ok) {
    *ok = true;
    static const QHash<QString, ParamType> types{
        {"NVARCHAR", ParamType::String},  {"VARCHAR", ParamType::String},
        {"CHAR", ParamType::String},      {"NCHAR", ParamType::String},
        {"TEXT", ParamType::String},      {"NTEXT", ParamType::String},
        {"INT", ParamType::Integer},      {"INTEGER", ParamType::Integer},
        {"SMALLINT", ParamType::Integer}, {"TINYINT", ParamType::Integer},
        {"BIGINT", ParamType::Integer},   {"BIT", ParamType::Boolean},
        {"FLOAT", ParamType::Float},      {"REAL", ParamType::Float},
        {"MONEY", ParamType::Float},      {"DECIMAL", ParamType::Float},
        {"NUMERIC", ParamType::Float},    {"DATETIME", ParamType::DateTime},
        {"DATE", ParamType::DateTime},    {"SMALLDATETIME", ParamType::DateTime}};
    auto it = types.constFind(upper);
    if (it == types.constEnd()) {
        *ok = false;
        return ParamType::String;
    }
    return *it;
}

// Takes the quotes off a text literal and halves doubled ones, after dropping a prefix letter:
// N'a''b' gives a'b. The sign arrives apart because the tokenizer yields '-' as its own symbol.
QVariant literalValue(const SqlToken& t, bool negative) {
    if (t.kind == SqlToken::String) {
        QString body = t.text;
        if (!body.startsWith(QLatin1Char('\''))) body.remove(0, 1);
        return body.mid(1, body.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    }
    const QString text = negative ? QLatin1Char('-') + t.text : t.text;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    // Whole numbers that fit 64 bits stay integers, so 5 is not stored as 5.0; 1.5 falls through
    // to double.
    if (ok) return v;
    return text.toDouble();
}

class HeaderParser {
public:
    HeaderParser(const QString& text, const QString& source)
        : m_tokens(tokenizeSql(text)), m_source(source) {}

    ProcedureDefinition parse() {
        ProcedureDefinition def;
        def.source = m_source;
        expectWord("CREATE");
        if (!acceptWord("PROCEDURE") && !acceptWord("PROC")) fail("PROCEDURE");
        def.name = name();
        if (acceptSymbol(".")) def.name = name();  // dbo.name
        const bool parenthesised = acceptSymbol("(");
        while (peek().kind == SqlToken::Variable) {
            def.parameters.append(parameter());
            if (!acceptSymbol(",")) break;
        }
        if (parenthesised && !acceptSymbol(")")) fail(")");
        expectWord("AS");
        QString body;
        for (int i = m_pos; i < m_tokens.size(); ++i) body += m_tokens[i].text;
        def.statements = splitSqlStatements(body);
        for (int i = 0; i < def.statements.size(); ++i)
            for (const SqlToken& t : tokenizeSql(def.statements[i])) {
                if (t.kind == SqlToken::QuotedName &&
                    t.text.compare(QLatin1String("\"@@ROWCOUNT\""), Qt::CaseInsensitive) == 0)
                    def.rowCountStatement = i;
                if (i == def.statements.size() - 1 && t.kind == SqlToken::Variable &&
                    t.text.compare(QLatin1String("@FETCH_AFTER"), Qt::CaseInsensitive) == 0)
                    def.windowed = true;
            }
        return def;
    }

private:
    [[noreturn]] void fail(const char* expected) const {
        const QString near = m_pos < m_tokens.size() ? m_tokens[m_pos].text : QStringLiteral("end of file");
        throw DbError(QStringLiteral("%1: procedure header: expected %2 near \"%3\"")
                          .arg(m_source, QLatin1String(expected), near));
    }

    void skipBlanks() {
        while (m_pos < m_tokens.size() && isBlank(m_tokens[m_pos])) ++m_pos;
    }
    // Skips blanks first, so after it `m_pos` stands on the returned token and ++m_pos consumes
    // just that. At the end of the file it returns a blank token, which matches no word or symbol.
    const SqlToken& peek() {
        skipBlanks();
        static const SqlToken end{SqlToken::Whitespace, {}};
        return m_pos < m_tokens.size() ? m_tokens[m_pos] : end;
    }
    bool acceptWord(const char* word) {
        if (!peek().isWord(QLatin1StringView(word))) return false;
        ++m_pos;
        return true;
    }
    bool acceptSymbol(const char* symbol) {
        if (!peek().isSymbol(QLatin1StringView(symbol))) return false;
        ++m_pos;
        return true;
    }
    void expectWord(const char* word) {
        if (!acceptWord(word)) fail(word);
    }
    QString name() {
        const SqlToken& t = peek();
        if (t.kind == SqlToken::Word) {
            ++m_pos;
            return t.text;
        }
        if (t.kind == SqlToken::QuotedName) {
            ++m_pos;
            return t.text.mid(1, t.text.size() - 2);
        }
        fail("a name");
    }

    ProcedureParameter parameter() {
        ProcedureParameter p;
        // parse() has seen a variable token before calling, so this cuts its leading '@'.
        p.name = peek().text.mid(1);
        ++m_pos;
        acceptWord("AS");
        const SqlToken& type = peek();
        if (type.kind != SqlToken::Word) fail("a type");
        bool ok = false;
        p.type = typeFromName(type.text.toUpper(), &ok);
        if (!ok) fail("a known type");
        ++m_pos;
        if (acceptSymbol("(")) {
            const SqlToken& size = peek();
            // MAX leaves the size at 0, which convertOutput() takes as no limit.
            if (size.kind == SqlToken::Number) p.size = size.text.toInt();
            else if (!size.isWord(QLatin1StringView("MAX"))) fail("a size");
            ++m_pos;
            if (acceptSymbol(",")) {  // DECIMAL(18, 2)
                if (peek().kind != SqlToken::Number) fail("a scale");
                ++m_pos;
            }
            if (!acceptSymbol(")")) fail(")");
            // The size is a text length. DECIMAL(18, 2) would otherwise leave 18 there, so it is
            // cleared for other types.
            if (p.type != ParamType::String) p.size = 0;
        }
        if (acceptSymbol("=")) {
            // Tells "= NULL" apart from no default at all, as both leave an invalid value.
            p.hasDefault = true;
            const bool negative = acceptSymbol("-");
            const SqlToken& v = peek();
            // A minus is accepted only before a number; "-NULL" and "-'x'" are refused.
            if (v.isWord(QLatin1StringView("NULL")) && !negative)
                p.defaultValue = QVariant();
            else if (v.kind == SqlToken::Number || (v.kind == SqlToken::String && !negative))
                p.defaultValue = literalValue(v, negative);
            else
                fail("a default value");
            ++m_pos;
        }
        p.output = acceptWord("OUTPUT") || acceptWord("OUT");
        return p;
    }

    QList<SqlToken> m_tokens;
    QString m_source;
    int m_pos = 0;
};

}  // namespace

// Accepts the name with or without '@' and in any case: "@Qty" and "QTY" find the same parameter.
// Returns -1 when there is none.
int ProcedureDefinition::parameterIndex(const QString& parameter) const {
    const QString bare = parameter.startsWith(QLatin1Char('@')) ? parameter.mid(1) : parameter;
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.compare(bare, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

ProcedureDefinition parseProcedureFile(const QString& text, const QString& source) {
    return HeaderParser(text, source).parse();
}

ProcedureCatalog::ProcedureCatalog(const QString& folder) {
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString path = dir.filePath(file);
        QFile f(path);
        // A file that fails to parse has no known procedure name, so its error is kept under the
        // file name. It is found only when the file is named after its procedure.
        const QString stem = QFileInfo(file).completeBaseName().toCaseFolded();
        if (!f.open(QIODevice::ReadOnly)) {
            m_errors.insert(stem, QStringLiteral("%1: %2").arg(path, f.errorString()));
            continue;
        }
        try {
            ProcedureDefinition def = parseProcedureFile(QString::fromUtf8(f.readAll()), path);
            m_procedures.insert(def.name.toCaseFolded(), std::move(def));
        } catch (const DbError& e) {
            m_errors.insert(stem, e.message());
        }
    }
}

const ProcedureCatalog& ProcedureCatalog::forFolder(const QString& folder) {
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<ProcedureCatalog>> catalogs;
    // Held while the folder loads, so a second connection waits for the finished catalogue instead
    // of loading it again. Entries are never dropped, which keeps returned references valid; files
    // edited later are not read again.
    QMutexLocker lock(&mutex);
    auto& slot = catalogs[folder];
    if (!slot) slot.reset(new ProcedureCatalog(folder));
    return *slot;
}

const ProcedureDefinition* ProcedureCatalog::find(const QString& name) const {
    const QString key = name.toCaseFolded();
    // A procedure that loaded wins over an error filed under the same name. Null means that
    // neither is known.
    auto it = m_procedures.constFind(key);
    if (it != m_procedures.constEnd()) return &*it;
    auto err = m_errors.constFind(key);
    if (err != m_errors.constEnd()) throw DbError(*err);
    return nullptr;
}

}  // namespace db
