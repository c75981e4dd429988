// The program's T-SQL run on the embedded server: what comes back, whatever the rewritten
// text looks like.
#include "BlankDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlQuote.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace db;

namespace {

class TsqlResults : public BlankDatabase {
protected:
    TsqlResults() {
        c.execute("CREATE TABLE TBLCASABIT (CARI_KOD NVARCHAR(35), CARI_ISIM NVARCHAR(60), BOS NVARCHAR(10), "
                  "SAYI_METIN NVARCHAR(10), N INT, F FLOAT, TARIH DATETIME, GUN DATE)");
        c.execute("INSERT INTO TBLCASABIT VALUES (:K, :I, NULL, '5', 7, 2.5, :T, :G)",
                  {{"K", "120.001"}, {"I", "Usta Oto"}, {"T", kWhen}, {"G", QDate(2024, 3, 1)}});
    }

    // The first cell of the statement's one row, over the table's one row.
    QVariant select(const QString& expression, const Params& params = {}) {
        return c.query("SELECT " + expression + " AS X FROM TBLCASABIT", params).value(0, 0);
    }

    static inline const QDateTime kWhen{QDate(2024, 2, 29), QTime(13, 5, 9, 42)};
};

struct ResultCase {
    const char* expression;
    QVariant expected;  // a null QVariant for NULL
};

TEST_F(TsqlResults, PlusAndMinusGiveTheServersResultForEachKindOfOperand) {
    const ResultCase cases[] = {
        // Texts concatenate, however they are written.
        {"CARI_KOD + CARI_ISIM", "120.001Usta Oto"},
        {"ISNULL(BOS,'') + ISNULL(CARI_ISIM,'')", "Usta Oto"},
        {"CARI_KOD + ' - ' + CARI_ISIM", "120.001 - Usta Oto"},
        {"'Cari: ' + CARI_KOD", "Cari: 120.001"},
        {"SAYI_METIN + SAYI_METIN", "55"},
        {"'a + b' + '' -- + 1", "a + b"},
        // Numbers add and subtract, in T-SQL's order.
        {"N + 1", 8},
        {"N + F", 9.5},
        {"F * 2 + N", 12.0},
        {"N + 2 * 3", 13},
        {"N * 2 + 3", 17},
        {"N - 2 + 3", 8},
        {"10 - N - 1", 2},
        {"(N + 1) * 2", 16},
        {"-N + 1", -6},
        {"N - -1", 8},
        {"+N", 7},
        // A numeric text meets a number as that number.
        {"SAYI_METIN + 1", 6},
        {"1 - SAYI_METIN", -4},
        {"SAYI_METIN + 0.5", 5.5},
        // Dates move by days, in the stored form.
        {"TARIH + 1", "2024-03-01 13:05:09.042"},
        {"1 + TARIH", "2024-03-01 13:05:09.042"},
        {"TARIH - 1", "2024-02-28 13:05:09.042"},
        {"TARIH + 0.5", "2024-03-01 01:05:09.042"},
        {"TARIH - 366", "2023-02-28 13:05:09.042"},
        {"GUN + 1", "2024-03-02 00:00:00.000"},
        {"GUN - 1 + 2", "2024-03-02 00:00:00.000"},
        {"TARIH - GUN", "1899-12-31 13:05:09.042"},  // the distance, counted from 1900-01-01
        // NULL beside anything is NULL.
        {"N + NULL", QVariant()},
        {"NULL + CARI_KOD", QVariant()},
        {"BOS + 'x'", QVariant()},
        {"BOS + CARI_KOD", QVariant()},
        {"TARIH - NULL", QVariant()},
        // The operators of a comparison bind looser.
        {"CASE WHEN N + 1 = 8 AND CARI_KOD + 'x' = '120.001x' AND N - 1 > N - 2 THEN 1 ELSE 0 END", 1},
    };
    for (const ResultCase& t : cases) {
        const QVariant got = select(QString::fromUtf8(t.expression));
        if (t.expected.isValid())
            EXPECT_EQ(got, t.expected) << t.expression << " gave " << got.toString().toStdString();
        else
            EXPECT_TRUE(got.isNull()) << t.expression << " gave " << got.toString().toStdString();
    }
}

TEST_F(TsqlResults, ParametersAddOrConcatenateByTheirValues) {
    EXPECT_EQ(select(":A + :B", {{"A", "ab"}, {"B", "cd"}}), QVariant("abcd"));
    EXPECT_EQ(select(":A + :B", {{"A", 2}, {"B", 3}}), QVariant(5));
    EXPECT_EQ(select(":A + :B", {{"A", 2}, {"B", "3"}}), QVariant(5));
    EXPECT_EQ(select(":A - :B", {{"A", 2.5}, {"B", 1}}), QVariant(1.5));
    EXPECT_EQ(select(":T + :N", {{"T", kWhen}, {"N", 2}}), QVariant("2024-03-02 13:05:09.042"));
    EXPECT_TRUE(select(":A + :B", {{"A", "x"}}).isNull());
}

TEST_F(TsqlResults, OperandsTheServerCannotCombineAreErrors) {
    const struct {
        const char* expression;
        const char* message;
    } cases[] = {
        {"CARI_ISIM + 1", "Conversion failed when converting the nvarchar value 'Usta Oto' to data type int."},
        {"CARI_KOD + N", "Conversion failed when converting the nvarchar value '120.001' to data type int."},
        {"CARI_KOD - CARI_ISIM", "Operand data type nvarchar is invalid for subtract operator."},
        {"TARIH + 3000000", "Arithmetic overflow error converting expression to data type datetime."},
    };
    for (const auto& t : cases) {
        try {
            select(QString::fromUtf8(t.expression));
            ADD_FAILURE() << t.expression << " gave a result";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(t.message)) << t.expression;
        }
    }
    // A decimal text still meets a real.
    EXPECT_DOUBLE_EQ(select("CARI_KOD + F").toDouble(), 122.501);
}

TEST_F(TsqlResults, ADateMovedByDaysIsStoredAsADateAgain) {
    c.execute("UPDATE TBLCASABIT SET TARIH = TARIH + 1, GUN = GUN - 1");
    const DataSet d = c.query("SELECT TARIH, GUN FROM TBLCASABIT");
    EXPECT_EQ(d.dateTime(0, "TARIH"), kWhen.addDays(1));
    EXPECT_EQ(d.dateTime(0, "GUN"), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    // The today-at-midnight idiom is a date of its own form; a day later stays in it.
    const DataSet today = c.query("SELECT DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) + 1 AS A, "
                                  "date('now', 'localtime', '+1 day') AS B");
    EXPECT_EQ(today.value(0, "A"), today.value(0, "B"));
    // Rows found by a date moved in the statement.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM TBLCASABIT WHERE TARIH - 1 = :T", {{"T", kWhen}}).integer(0, 0), 1);
}

TEST_F(TsqlResults, TopLimitsTheRowsOfItsOwnSelect) {
    c.execute("CREATE TABLE TB_MARKA (KOD NVARCHAR(10), GRUP NVARCHAR(10))");
    c.execute("INSERT INTO TB_MARKA VALUES ('A', 'G1'), ('B', 'G1'), ('C', 'G2'), ('D', 'G2'), ('E', 'G3')");
    auto column = [&](const QString& sql, const Params& params = {}) {
        const DataSet d = c.query(sql, params);
        QStringList out;
        for (int r = 0; r < d.rowCount(); ++r) out.append(d.text(r, 0));
        return out;
    };
    EXPECT_EQ(column("SELECT TOP 2 KOD FROM TB_MARKA ORDER BY KOD DESC"), QStringList({"E", "D"}));
    EXPECT_EQ(column("SELECT DISTINCT TOP (2) GRUP FROM TB_MARKA ORDER BY GRUP"), QStringList({"G1", "G2"}));
    EXPECT_EQ(column("SELECT TOP (:ADET) KOD FROM TB_MARKA ORDER BY KOD", {{"ADET", 3}}),
              QStringList({"A", "B", "C"}));
    // In a subquery it limits the subquery only.
    EXPECT_EQ(column("SELECT KOD FROM TB_MARKA WHERE KOD IN (SELECT TOP 1 KOD FROM TB_MARKA ORDER BY KOD DESC) "
                     "OR GRUP = 'G1' ORDER BY KOD"),
              QStringList({"A", "B", "E"}));
    EXPECT_EQ(column("SELECT (SELECT TOP 1 GRUP FROM TB_MARKA WHERE KOD > 'B' ORDER BY KOD) + '/' + KOD "
                     "FROM TB_MARKA WHERE KOD = 'A'"),
              QStringList({"G2/A"}));
    // What it cannot rewrite is refused, naming the statement, and nothing runs.
    const QString union_ = "SELECT TOP 1 KOD FROM TB_MARKA UNION SELECT 'Z'";
    try {
        c.query(union_);
        ADD_FAILURE() << "ran";
    } catch (const DbError& e) {
        EXPECT_EQ(e.statement(), union_);
        EXPECT_TRUE(e.message().contains(union_)) << e.message().toStdString();
    }
}

}  // namespace

// Literals the quoting routine writes come back as they were written, whatever letters and
// quotes they hold, and compare equal to the same text bound as a parameter.
TEST_F(TsqlResults, QuotedUnicodeLiteralsRoundTrip) {
    const QString texts[] = {"ŞİĞÜÖÇ şığüöç", "O'Brien", "'", "''", "a''b'", "", "Ελληνικά 日本語 😀", "N'x'"};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(select(SqlQuote(text)), QVariant(text));
        c.execute("UPDATE TBLCASABIT SET CARI_ISIM = :I", {{"I", text}});
        EXPECT_EQ(c.query("SELECT COUNT(*) FROM TBLCASABIT WHERE CARI_ISIM = " + SqlQuote(text)).integer(0, 0), 1);
    }
}

// LIKE reads its pattern as SQL Server does: '%' and '_' are wildcards, a bracketed single
// character is that character, so a typed '[' written '[[]' is a literal '['.
TEST_F(TsqlResults, LikePatternsMatchAsOnTheServer) {
    const struct {
        const char* value;
        QString pattern;
        bool matches;
    } cases[] = {
        {"[ACİL] FREN", "%" + LikeBracketEscaped("[ACİL]") + "%", true},
        {"ACİL FREN", "%" + LikeBracketEscaped("[ACİL]") + "%", false},
        {"A[1]", "A[[]_]", true},
        {"50% indirim", "%[%]%", true},
        {"50 indirim", "%[%]%", false},
        {"a_b", "a[_]b", true},
        {"axb", "a[_]b", false},
        {"axb", "a_b", true},
        {"C:\\dosya", "C:\\%", true},
        {"C:dosya", "C:\\%", false},
        {"[açık", "[aç%", true},  // a '[' nothing closes is a letter
        {"Şİ", "[Ş]%", true},
        {"abc", "ABC", true},  // as the server's case-insensitive collation
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.value) + " LIKE " + k.pattern.toStdString());
        const Params values{{"V", QString::fromUtf8(k.value)}, {"P", k.pattern}};
        EXPECT_EQ(select("CASE WHEN :V LIKE :P THEN 1 ELSE 0 END", values), QVariant(k.matches ? 1 : 0));
    }
    EXPECT_TRUE(select("CASE WHEN NULL LIKE :P THEN 1 ELSE 0 END", {{"P", "%"}}) == QVariant(0));
    // Classes SQLite's LIKE cannot express are refused, never matched some other way.
    for (const char* pattern : {"[ab]%", "[a-z]%", "[^a]%"})
        EXPECT_THROW(select("CASE WHEN CARI_KOD LIKE :P THEN 1 ELSE 0 END", {{"P", pattern}}), DbError) << pattern;
}
