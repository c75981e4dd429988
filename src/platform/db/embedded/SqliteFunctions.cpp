#include "SqliteFunctions.h"

#include "SqliteValues.h"

#include <QByteArray>
#include <QDateTime>
#include <sqlite3.h>

namespace db {

namespace {

char32_t foldLetter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    switch (c) {
    case 0x130: case 0x131: case 0xDD: case 0xFD: return 'I';  // İ ı Ý ý
    case 0x15E: case 0x15F: case 0xDE: case 0xFE: return 'S';  // Ş ş Þ þ
    case 0x11E: case 0x11F: case 0xD0: case 0xF0: return 'G';  // Ğ ğ Ð ð
    case 0xC7: case 0xE7: return 'C';
    case 0xD6: case 0xF6: return 'O';
    case 0xDC: case 0xFC: return 'U';
    default: return QChar::toUpper(c);
    }
}

template <typename Map>
QString mapLetters(const QString& text, Map map) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            ++i;
        }
        const char32_t m = map(c);
        if (QChar::requiresSurrogates(m)) {
            out += QChar(QChar::highSurrogate(m));
            out += QChar(QChar::lowSurrogate(m));
        } else {
            out += QChar(char16_t(m));
        }
    }
    return out;
}

char32_t turkishUpper(char32_t c) {
    if (c == 'i') return 0x130;
    if (c == 0x131) return 'I';
    return QChar::toUpper(c);
}

char32_t turkishLower(char32_t c) {
    if (c == 'I') return 0x131;
    if (c == 0x130) return 'i';
    return QChar::toLower(c);
}

void resultText(sqlite3_context* ctx, const QByteArray& utf8) {
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Text of a value the way CAST(x AS TEXT) gives it; numbers and dates compare as text.
QByteArray argumentText(sqlite3_value* v) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArray(text ? text : "", sqlite3_value_bytes(v));
}

void getDate(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, canonicalDateTimeText(QDateTime::currentDateTime()));
}

void engChange(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    sqlite3_value* source = argv[0];
    if (sqlite3_value_type(source) == SQLITE_NULL) {
        if (argc < 2 || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        source = argv[1];
    }
    QByteArray bytes = argumentText(source);
    bool ascii = true;
    for (char ch : bytes)
        if (static_cast<unsigned char>(ch) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        for (char& ch : bytes)
            if (ch >= 'a' && ch <= 'z') ch = char(ch - 32);
        resultText(ctx, bytes);
        return;
    }
    resultText(ctx, engChangeForm(QString::fromUtf8(bytes)).toUtf8());
}

template <char32_t (*Map)(char32_t)>
void caseMap(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, mapLetters(QString::fromUtf8(argumentText(argv[0])), Map).toUtf8());
}

void appName(sqlite3_context* ctx, int, sqlite3_value**) {
    const auto* name = static_cast<const QString*>(sqlite3_user_data(ctx));
    resultText(ctx, name ? name->toUtf8() : QByteArray());
}

}  // namespace

QString engChangeForm(const QString& text) { return mapLetters(text, foldLetter); }

int registerSqliteFunctions(sqlite3* db, const QString* applicationName) {
    // Innocuous: they may appear in views, triggers and defaults of the schema.
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    const int impure = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    struct Entry {
        const char* name;
        int args;
        int flags;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        void* data;
    };
    const Entry entries[] = {
        {"GETDATE", 0, impure, getDate, nullptr},
        {"af_EngChange", 2, pure, engChange, nullptr},
        {"af_EngChange", 1, pure, engChange, nullptr},
        {"af_Upper", 1, pure, caseMap<turkishUpper>, nullptr},
        {"af_Lower", 1, pure, caseMap<turkishLower>, nullptr},
        {"APP_NAME", 0, impure, appName, const_cast<QString*>(applicationName)},
    };
    for (const Entry& e : entries) {
        const int rc = sqlite3_create_function_v2(db, e.name, e.args, e.flags, e.data, e.fn,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

}  // namespace db
