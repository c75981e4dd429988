#include "SqliteFunctions.h"

#include "PairTokenizer.h"

#include "AgingFunction.h"
#include "ConnectionRegistry.h"
#include "EBelgeFunction.h"
#include "SqliteValues.h"

#include <QByteArray>
#include <QDateTime>
#include <sqlite3.h>

#include <cmath>
#include <limits>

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

// Applies the map to whole code points, joining a surrogate pair first and splitting the result
// again when it needs two units. Each code point gives exactly one, so a map cannot expand a
// letter into several.
template <typename Map>
QString mapLetters(const QString& text, Map map) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // A surrogate without its partner fails this test and goes to the map as a single unit.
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

// SQLITE_TRANSIENT makes SQLite copy the bytes at once; callers pass temporaries that are gone
// after the call.
void resultText(sqlite3_context* ctx, const QByteArray& utf8) {
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Text of a value the way CAST(x AS TEXT) gives it; numbers and dates compare as text.
QByteArray argumentText(sqlite3_value* v) {
    // The text must be fetched before the length: sqlite3_value_text may convert the value, and
    // sqlite3_value_bytes then gives the size of the converted form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArray(text ? text : "", sqlite3_value_bytes(v));
}

void getDate(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, canonicalDateTimeText(QDateTime::currentDateTime()));
}

// Only a NULL first argument brings in the second one; an empty text stays empty. The replacement
// is folded like any other value, and NULL comes out only when there is nothing to replace it
// with.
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
    // For pure ASCII this gives what foldLetter would, without the trip through UTF-16: 'abi1'
    // becomes 'ABI1'. One byte from 0x80 up sends the whole text the long way.
    if (ascii) {
        for (char& ch : bytes)
            if (ch >= 'a' && ch <= 'z') ch = char(ch - 32);
        resultText(ctx, bytes);
        return;
    }
    resultText(ctx, engChangeForm(QString::fromUtf8(bytes)).toUtf8());
}

// The map is a template argument because SQLite takes a plain function pointer; each instance is a
// callback of its own.
template <char32_t (*Map)(char32_t)>
void caseMap(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, mapLetters(QString::fromUtf8(argumentText(argv[0])), Map).toUtf8());
}

// A T-SQL LIKE pattern as SQLite's LIKE reads it with '\' as the escape: '%' and '_' stay
// wildcards, a class of one character ("[[]", "[%]", "[x]") is that character, and '\' is
// escaped. SQLite has no classes of several characters, ranges or negation: those fail
// rather than match something else. A '[' that no ']' closes stays a letter.
void likePattern(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = QString::fromUtf8(argumentText(argv[0]));
    QString out;
    out.reserve(pattern.size() + 4);
    auto literal = [&out](QStringView c) {
        if (c == u"%" || c == u"_" || c == u"\\") out += QLatin1Char('\\');
        out += c;
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('[')) {
            if (c == QLatin1Char('\\')) out += QLatin1Char('\\');
            out += c;
            continue;
        }
        const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0) {
            out += c;
            continue;
        }
        const QStringView inner = QStringView(pattern).mid(i + 1, close - i - 1);
        const bool one = inner.size() == 1 || (inner.size() == 2 && inner.at(0).isHighSurrogate());
        if (!one || inner == u"^") {
            const QByteArray message =
                QStringLiteral("LIKE character class [%1] is not supported by the embedded server")
                    .arg(inner.toString())
                    .toUtf8();
            sqlite3_result_error(ctx, message.constData(), int(message.size()));
            return;
        }
        literal(inner);
        i = close;
    }
    resultText(ctx, out.toUtf8());
}

// Reads the string through the registered pointer on every call, so no copy of the name is kept
// here. A null pointer gives an empty text, not NULL.
void appName(sqlite3_context* ctx, int, sqlite3_value**) {
    const auto* name = static_cast<const QString*>(sqlite3_user_data(ctx));
    resultText(ctx, name ? name->toUtf8() : QByteArray());
}


// T-SQL '+' and '-' decide by the operands' types; in SQLite only the values tell them.
// Dates are texts here, so a text that reads as a date-time beside a number is a date.
namespace arithmetic {

constexpr qint64 kDayMs = 86400000;

// Milliseconds from 1900-01-01, the day SQL Server counts datetime values from.
qint64 msecsFromBase(QDate date, QTime time) {
    // Whole days come from the Julian day difference, the rest from the time of day: 1900-01-02
    // 06:00 gives 86400000 + 21600000 = 108000000. Earlier dates give negative values.
    static const qint64 base = QDate(1900, 1, 1).toJulianDay();
    return (date.toJulianDay() - base) * kDayMs + time.msecsSinceStartOfDay();
}

// Integers are kept apart from reals because a double cannot hold every 64-bit integer exactly;
// `integral` tells which of the two fields counts.
struct Number {
    bool integral = true;
    qint64 i = 0;
    double r = 0;
    double real() const { return integral ? double(i) : r; }
};

struct Date {
    qint64 msecs = 0;
    bool dateOnly = false;  // 'yyyy-MM-dd' as the today-at-midnight idiom gives it
};

QByteArray textOf(sqlite3_value* v) { return argumentText(v); }

// Leaves *out untouched when the text is no date. Ten characters can only be the bare 'yyyy-MM-dd'
// form, as the parser accepts no time in so short a text.
bool readDate(sqlite3_value* v, Date* out) {
    const QByteArray text = textOf(v);
    QDate date;
    QTime time;
    if (!parseDateTimeParts(text.constData(), int(text.size()), &date, &time)) return false;
    out->msecs = msecsFromBase(date, time);
    out->dateOnly = text.size() == 10;
    return true;
}

// A text is read as the number type it meets, as the server converts it: an integer
// text for an integer, any number for a real.
bool readNumber(sqlite3_value* v, Number* out, bool integerOnly = false) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: out->integral = true; out->i = sqlite3_value_int64(v); return true;
    case SQLITE_FLOAT: out->integral = false; out->r = sqlite3_value_double(v); return true;
    case SQLITE_TEXT: {
        const QByteArray text = textOf(v).trimmed();
        bool ok = false;
        const qlonglong i = text.toLongLong(&ok);
        if (ok) {
            out->integral = true;
            out->i = i;
            return true;
        }
        // With integerOnly set, `ok` is still false from the failed integer reading, so '1.5' is
        // refused beside an integer but read beside a real. The finite test turns away texts such
        // as 'nan' and 'inf', which Qt reads as numbers.
        const double r = integerOnly ? 0.0 : text.toDouble(&ok);
        if (ok && std::isfinite(r)) {
            out->integral = false;
            out->r = r;
            return true;
        }
        return false;
    }
    default: return false;
    }
}

void error(sqlite3_context* ctx, const QString& message) {
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

// For 'abc' + 1 the message names 'abc' and int; beside 1.0 it names float.
void conversionFailed(sqlite3_context* ctx, sqlite3_value* text, sqlite3_value* number) {
    const char* type = sqlite3_value_type(number) == SQLITE_INTEGER ? "int" : "float";
    error(ctx, QStringLiteral("Conversion failed when converting the nvarchar value '%1' to data type %2.")
                   .arg(QString::fromUtf8(textOf(text)), QLatin1String(type)));
}

void invalidOperand(sqlite3_context* ctx, const char* type, const char* op) {
    error(ctx, QStringLiteral("Operand data type %1 is invalid for %2 operator.")
                   .arg(QLatin1String(type), QLatin1String(op)));
}

// Two integers give an integer, and one that leaves the 64-bit range becomes an SQL error. As soon
// as one side is real, both are computed as doubles.
void resultNumber(sqlite3_context* ctx, const Number& a, const Number& b, int sign) {
    if (a.integral && b.integral) {
        const qint64 x = a.i;
        const qint64 y = sign > 0 ? b.i : -b.i;
        const bool overflow = (sign < 0 && b.i == std::numeric_limits<qint64>::min()) ||
                              (y > 0 && x > std::numeric_limits<qint64>::max() - y) ||
                              (y < 0 && x < std::numeric_limits<qint64>::min() - y);
        if (overflow) {
            error(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
            return;
        }
        sqlite3_result_int64(ctx, x + y);
        return;
    }
    sqlite3_result_double(ctx, sign > 0 ? a.real() + b.real() : a.real() - b.real());
}

// Days as SQL Server reads a number next to a datetime; false when no date could be that far.
bool dayMsecs(const Number& days, qint64* out) {
    // The limit also keeps the product inside 64 bits: 4.0e6 days are about 3.5e14 milliseconds.
    // Fractions are parts of a day, so 0.5 gives 43200000.
    const double d = days.real();
    if (!std::isfinite(d) || std::fabs(d) > 4.0e6) return false;
    *out = days.integral ? days.i * kDayMs : qint64(std::llround(d * double(kDayMs)));
    return true;
}

void resultDate(sqlite3_context* ctx, qint64 msecs, bool dateOnly) {
    static const qint64 base = QDate(1900, 1, 1).toJulianDay();
    // Rounds down for times before the base, since plain division rounds towards zero. For -1 ms
    // the day is -1 and the rest 86399999, which is 1899-12-31 23:59:59.999; `rest` thus stays
    // within one day, as QTime needs.
    const qint64 days = msecs >= 0 ? msecs / kDayMs : -((-msecs + kDayMs - 1) / kDayMs);
    const qint64 rest = msecs - days * kDayMs;
    const QDate date = QDate::fromJulianDay(base + days);
    // The range of SQL Server's datetime.
    if (!date.isValid() || date.year() < 1753 || date.year() > 9999) {
        error(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type datetime."));
        return;
    }
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(rest));
    // A bare date stays bare while it moves by whole days: '2024-03-01' + 1 gives '2024-03-02',
    // but + 0.5 gives '2024-03-01 12:00:00.000'.
    if (dateOnly && rest == 0) {
        resultText(ctx, QByteArray(canonicalDateTimeText(date, time).left(10)));
        return;
    }
    resultText(ctx, canonicalDateTimeText(date, time));
}

void concat(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b, bool blob) {
    if (blob) {
        QByteArray bytes(static_cast<const char*>(sqlite3_value_blob(a)), sqlite3_value_bytes(a));
        bytes.append(static_cast<const char*>(sqlite3_value_blob(b)), sqlite3_value_bytes(b));
        sqlite3_result_blob64(ctx, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    resultText(ctx, textOf(a) + textOf(b));
}

bool isNumber(int type) { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; }

// a + b (sign 1) or a - b (sign -1) where one side is a number and the other a text.
void mixed(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b, int sign) {
    // The two sides are sorted by type, and textFirst remembers their order, which subtraction
    // needs.
    const bool textFirst = sqlite3_value_type(a) == SQLITE_TEXT;
    sqlite3_value* text = textFirst ? a : b;
    sqlite3_value* number = textFirst ? b : a;
    Number n;
    readNumber(number, &n);
    Date date;
    // The date reading comes first, and it needs dashes in fixed places, so a text like '5' falls
    // through to the number reading and '5' + 2 gives 7.
    if (readDate(text, &date)) {
        qint64 shift = 0;
        if (!dayMsecs(n, &shift)) {
            error(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type datetime."));
            return;
        }
        // A date on the left keeps its short form where it can; with the number on the left the
        // full form is given, so 1 + '2024-01-01' is '2024-01-02 00:00:00.000'.
        if (textFirst) {
            resultDate(ctx, sign > 0 ? date.msecs + shift : date.msecs - shift, date.dateOnly);
        } else {
            // A number before a date is itself a date: days from 1900-01-01.
            resultDate(ctx, sign > 0 ? shift + date.msecs : shift - date.msecs, false);
        }
        return;
    }
    Number t;
    if (!readNumber(text, &t, n.integral)) {
        conversionFailed(ctx, text, number);
        return;
    }
    resultNumber(ctx, textFirst ? t : n, textFirst ? n : t, sign);
}

// The order of the tests matters: NULL wins over everything, two texts are joined even if both
// look like numbers ('1' + '2' is '12'), and a blob goes only with a blob. What reaches mixed() is
// therefore one number and one text.
void add(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int ta = sqlite3_value_type(argv[0]);
    const int tb = sqlite3_value_type(argv[1]);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) return concat(ctx, argv[0], argv[1], false);
    if (ta == SQLITE_BLOB && tb == SQLITE_BLOB) return concat(ctx, argv[0], argv[1], true);
    if (ta == SQLITE_BLOB || tb == SQLITE_BLOB) return invalidOperand(ctx, "varbinary", "add");
    if (isNumber(ta) && isNumber(tb)) {
        Number a, b;
        readNumber(argv[0], &a);
        readNumber(argv[1], &b);
        return resultNumber(ctx, a, b, 1);
    }
    mixed(ctx, argv[0], argv[1], 1);
}

void subtract(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int ta = sqlite3_value_type(argv[0]);
    const int tb = sqlite3_value_type(argv[1]);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Unlike in add(), two blobs are refused as well.
    if (ta == SQLITE_BLOB || tb == SQLITE_BLOB) return invalidOperand(ctx, "varbinary", "subtract");
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
        // Two dates give the distance as a datetime counted from 1900-01-01.
        Date a, b;
        // '2024-01-03' - '2024-01-01' is two days and comes out as '1900-01-03 00:00:00.000'. If
        // either text is no date, the operator is refused, even for two numeric texts.
        if (readDate(argv[0], &a) && readDate(argv[1], &b)) return resultDate(ctx, a.msecs - b.msecs, false);
        return invalidOperand(ctx, "nvarchar", "subtract");
    }
    if (isNumber(ta) && isNumber(tb)) {
        Number a, b;
        readNumber(argv[0], &a);
        readNumber(argv[1], &b);
        return resultNumber(ctx, a, b, -1);
    }
    mixed(ctx, argv[0], argv[1], -1);
}

}  // namespace arithmetic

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
        {"tsql_like_pattern", 1, pure, likePattern, nullptr},
        {"APP_NAME", 0, impure, appName, const_cast<QString*>(applicationName)},
        {"tsql_add", 2, pure, arithmetic::add, nullptr},
        {"tsql_sub", 2, pure, arithmetic::subtract, nullptr},
    };
    for (const Entry& e : entries) {
        const int rc = sqlite3_create_function_v2(db, e.name, e.args, e.flags, e.data, e.fn,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    int rc = registerConnectionRegistryFunctions(db);
    if (rc == SQLITE_OK) rc = registerAgingFunction(db);
    if (rc == SQLITE_OK) rc = registerEBelgeFunction(db);
    return rc != SQLITE_OK ? rc : registerPairTokenizer(db);
}

}  // namespace db
