#include "platform/db/DbError.h"
#include "platform/db/embedded/ProcedureFile.h"
#include "platform/db/embedded/SqlScript.h"
#include "platform/db/embedded/TsqlRewriter.h"

#include <gtest/gtest.h>

using namespace db;

namespace {

// Returns a marker text instead of failing when the result is not exactly one SQL statement, so
// the caller's comparison reports it together with the name of the case. A DbError is not caught
// and ends the calling test.
QString rewriteOne(const QString& text) {
    const auto out = rewriteTsql(text);
    if (out.size() != 1 || out.first().kind != TranslatedStatement::Sql) return QStringLiteral("<not one SQL statement>");
    return out.first().sql;
}

// name only labels a failure. sqlite is the exact output expected, blanks included: taking out
// WITH(NOLOCK) leaves the blanks on both sides of it.
struct RewriteCase {
    const char* name;
    const char* tsql;
    const char* sqlite;
};

const RewriteCase kRewrites[] = {
    {"plain text untouched", "select * from tb_ayarlar", "select * from tb_ayarlar"},
    {"ISNULL, also with the doubled quotes",
     "SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA",
     "SELECT MARKA FROM VW_LISTE where IFNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA"},
    {"ISNULL with a blank before the parenthesis, literal and comment kept",
     "SELECT a FROM t WHERE ISNULL (b, 'ISNULL(x') = '' -- ISNULL(",
     "SELECT a FROM t WHERE IFNULL (b, 'ISNULL(x') = '' -- ISNULL("},
    {"postfix ISNULL of SQLite untouched", "SELECT a FROM t WHERE b ISNULL",
     "SELECT a FROM t WHERE b ISNULL"},
    {"RIGHT inside UPPER", "SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD",
     "SELECT UPPER(substr(DOSYAADI, -(3), 3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"},
    {"LEFT, and a nested rewrite inside RIGHT", "SELECT LEFT(a, 2), RIGHT(ISNULL(b,''), n + 1) FROM t",
     "SELECT substr(a, 1, 2), substr(IFNULL(b,''), -(tsql_add(n, 1)), tsql_add(n, 1)) FROM t"},
    {"join keywords untouched", "SELECT * FROM a LEFT JOIN b ON a.k = b.k RIGHT OUTER JOIN c ON 1=1",
     "SELECT * FROM a LEFT JOIN b ON a.k = b.k RIGHT OUTER JOIN c ON 1=1"},
    {"dbo. before functions, not inside literals",
     "select cari_kod from VW_CARI where 1=1\n and dbo.af_EngChange(cari_isim,'') LIKE "
     "dbo.af_EngChange('%dbo.X%','')",
     "select cari_kod from VW_CARI where 1=1\n and af_EngChange(cari_isim,'') LIKE "
     "tsql_like_pattern(af_EngChange('%dbo.X%','')) ESCAPE '\\'"},
    {"LIKE and NOT LIKE patterns are read the server's way",
     "SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6' AND K NOT LIKE 'A[[]%'",
     "SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE tsql_like_pattern(:BELGENO) ESCAPE '\\' AND FTIRSIP='6' "
     "AND K NOT LIKE tsql_like_pattern('A[[]%') ESCAPE '\\'"},
    {"a LIKE pattern built with '+'", "SELECT a FROM t WHERE b LIKE '%' + :ARA + '%' ORDER BY a",
     "SELECT a FROM t WHERE b LIKE tsql_like_pattern('%' || :ARA || '%') ESCAPE '\\' ORDER BY a"},
    {"dbo. before table.column", "SELECT dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM FROM TBLFATUIRS",
     "SELECT tsql_sub(TBLFATUIRS.GENELTOPLAM, TBLFATUIRS.KDV) AS ARATOPLAM FROM TBLFATUIRS"},
    {"a column called dbo stays", "SELECT dbo, t.dbo FROM t", "SELECT dbo, t.dbo FROM t"},
    {"WITH(NOLOCK)",
     "SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3' GROUP BY STHAR_SIPNUM",
     "SELECT STHAR_SIPNUM FROM TBLSTHAR  WHERE STHAR_FTIRSIP='3' GROUP BY STHAR_SIPNUM"},
    {"WITH (NOLOCK) before a line break", "SELECT 1\n        FROM VW_LISTE,TBLSTHAR WITH (NOLOCK) \nWHERE 1=1",
     "SELECT 1\n        FROM VW_LISTE,TBLSTHAR  \nWHERE 1=1"},
    {"a common table expression is no hint", "WITH x(n) AS (SELECT 1) SELECT n FROM x",
     "WITH x(n) AS (SELECT 1) SELECT n FROM x"},
    {"today-at-midnight idiom",
     "SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() \nAND BITIS_ZAMANI>=DATEADD(dd, 0, "
     "DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM",
     "SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() \nAND "
     "BITIS_ZAMANI>=date('now','localtime') AND KONUM =:KONUM"},
    {"'+' beside text literals becomes concatenation",
     "SELECT ISNULL(C.CARI_ILCE, '') + ' / ' + ISNULL(C.CARI_IL, '') AS CARI_ILILCE FROM C",
     "SELECT IFNULL(C.CARI_ILCE, '') || ' / ' || IFNULL(C.CARI_IL, '') AS CARI_ILILCE FROM C"},
    {"'+' between other operands is decided by their values at run time",
     "SELECT MAX(MUADILID) + 1, DEPO1+STHAR_GCMIK  AS BAKIYE FROM T",
     "SELECT tsql_add(MAX(MUADILID), 1), tsql_add(DEPO1, STHAR_GCMIK)  AS BAKIYE FROM T"},
    {"'+' and '-' group as T-SQL does", "SELECT a + b * c, a * b + c, a - b + c, -a + b, a % 2 - b / 3 FROM t",
     "SELECT tsql_add(a, b * c), tsql_add(a * b, c), tsql_add(tsql_sub(a, b), c), tsql_add(-a, b), "
     "tsql_sub(a % 2, b / 3) FROM t"},
    {"comparisons, AND, OR and NOT bind looser",
     "SELECT 1 FROM t WHERE a + 1 > b - 2 AND c = :A + :B OR NOT d+e = 0 AND f BETWEEN g - 1 AND g + 1",
     "SELECT 1 FROM t WHERE tsql_add(a, 1) > tsql_sub(b, 2) AND c = tsql_add(:A, :B) OR NOT tsql_add(d, e) = 0 "
     "AND f BETWEEN tsql_sub(g, 1) AND tsql_add(g, 1)"},
    {"unary signs, '+' in literals and comments untouched",
     "SELECT +a, -1, 'a + b', x -- a + b\n FROM t WHERE k = - 5 AND m IN (-1, +2)",
     "SELECT +a, -1, 'a + b', x -- a + b\n FROM t WHERE k = - 5 AND m IN (-1, +2)"},
    {"CASE, subqueries and calls are operands; their insides are rewritten too",
     "SELECT CASE WHEN a + 1 > 0 THEN b ELSE -c END + d, (SELECT MAX(n) FROM u) - 1, "
     "ISNULL(x + y, 0) + z FROM t",
     "SELECT tsql_add(CASE WHEN tsql_add(a, 1) > 0 THEN b ELSE -c END, d), tsql_sub((SELECT MAX(n) FROM u), 1), "
     "tsql_add(IFNULL(tsql_add(x, y), 0), z) FROM t"},
    {"EXISTS (...) is an operand, NOT EXISTS a condition",
     "SELECT EXISTS (SELECT 1) + 1 FROM t WHERE NOT EXISTS (SELECT 1 FROM u WHERE u.k = t.k - 1)",
     "SELECT tsql_add(EXISTS (SELECT 1), 1) FROM t WHERE NOT EXISTS (SELECT 1 FROM u WHERE u.k = tsql_sub(t.k, 1))"},
    {"'||' keeps a longer operand together", "SELECT a * 2 + ' adet', 'No: ' + -n FROM t",
     "SELECT (a * 2) || ' adet', 'No: ' || (-n) FROM t"},
    {"a numeric text literal is a number to the server", "SELECT a + '5' FROM t", "SELECT tsql_add(a, '5') FROM t"},
    {"a column alias after the sum", "SELECT a + b toplam, c FROM t", "SELECT tsql_add(a, b) toplam, c FROM t"},
    {"TOP n at the end of the statement", "SELECT TOP 5 * FROM tb_sepet", "SELECT * FROM tb_sepet LIMIT 5"},
    {"DISTINCT TOP (n) after ORDER BY, before a trailing comment",
     "SELECT DISTINCT TOP (10) MARKA FROM vw_liste ORDER BY MARKA -- markalar",
     "SELECT DISTINCT MARKA FROM vw_liste ORDER BY MARKA LIMIT (10) -- markalar"},
    {"TOP in a subquery ends at its parenthesis",
     "SELECT a FROM t WHERE k IN (SELECT TOP 1 k FROM u ORDER BY n DESC) AND b = 1",
     "SELECT a FROM t WHERE k IN (SELECT k FROM u ORDER BY n DESC LIMIT 1) AND b = 1"},
    {"TOP with a parameter", "SELECT TOP (:ADET) a FROM t", "SELECT a FROM t LIMIT (:ADET)"},
    {"N'' literals", "SELECT a FROM t WHERE b = N'Açık' OR c = n'it''s'",
     "SELECT a FROM t WHERE b = 'Açık' OR c = 'it''s'"},
    {"GETDATE and CAST AS BIT run as written",
     "select CAST((CASE WHEN ISNULL(K,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL, GETDATE() FROM T",
     "select CAST((CASE WHEN IFNULL(K,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL, GETDATE() FROM T"},
    {"parameters that are SQL words", "INSERT INTO t(a,b) VALUES(:NOT,:KEY)",
     "INSERT INTO t(a,b) VALUES(:NOT,:KEY)"},
};

// RIGHT(x, n) becomes substr(x, -(n), n), since a negative start counts from the end in SQLite;
// the parentheses keep the minus on the whole of n when it is a sum. TOP moves to the end of its
// own SELECT as LIMIT, before a closing parenthesis or a trailing comment. The nested DATEADD and
// DATEDIFF for today at midnight are replaced as one unit.
TEST(TsqlRewriter, RewritesEachConstruct) {
    for (const RewriteCase& c : kRewrites)
        EXPECT_EQ(rewriteOne(QString::fromUtf8(c.tsql)), QString::fromUtf8(c.sqlite)) << c.name;
}

TEST(TsqlRewriter, RefusesWhatItCannotTranslateNamingTheStatement) {
    const char* const statements[] = {
        "SELECT TOP 5 PERCENT * FROM tb_sepet",
        "SELECT TOP 5 WITH TIES MARKA FROM vw_liste ORDER BY MARKA",
        "SELECT DISTINCT TOP 5 MARKA FROM vw_liste UNION SELECT 'YOK'",
        "SELECT TOP 1.5 MARKA FROM vw_liste",
        "UPDATE TOP (5) tb_sepet SET sp_onay = 1",
        "INSERT INTO t(a) VALUES(1) SELECT @@IDENTITY",
        "SELECT CONVERT(varchar(10), TARIH, 104) FROM t",
        "SELECT CARI_KOD\tfrom master.sys.dm_exec_connections",
        "SELECT 1 FROM x inner join sys.sysprocesses on (spid = session_id)",
        "SELECT SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) FROM p",
        "SELECT 1 FROM p WHERE DB_NAME(dbid)=:DBFILTER",
        "SELECT * FROM B2B.dbo.tb_sepet",
        "SELECT * FROM B2B..tb_sepet",
        "SELECT * FROM a.b.c",
        "SELECT DATEADD(day, 1, GETDATE())",
        "SELECT DATEDIFF(dd, 0, GETDATE())",
        "SELECT * FROM #gecici",
        "DECLARE @x INT",
        "SELECT @x",
        "SELECT * FROM t WITH (INDEX(ix_t))",
        "EXEC ap_X :A + 1",
        "EXEC B2B.dbo.ap_X",
        "EXEC ap_X :A,,:B",
        "SELECT a FROM t WHERE b LIKE 'x!%' ESCAPE '!'",
    };
    for (const char* s : statements) {
        const QString text = QString::fromUtf8(s);
        try {
            rewriteTsql(text);
            ADD_FAILURE() << "translated: " << s;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(text)) << e.message().toStdString();
            EXPECT_EQ(e.statement(), text);
        }
    }
}

// The expected reading of one EXEC text. Placeholders are listed in the order written and without
// their colon.
struct CallCase {
    const char* text;
    const char* procedure;
    QStringList placeholders;  // "" for a literal argument
};

TEST(TsqlRewriter, TurnsExecTextIntoCallsWithPositionalArguments) {
    // EXEC and EXECUTE in either case, and a bare procedure name followed by arguments, all count
    // as calls. The dbo. prefix is dropped from the name, a call without arguments gives an empty
    // list, and a trailing blank or a line break between arguments changes nothing.
    const CallCase cases[] = {
        {"EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO", "ap_CariYetkiGetir", {"CARIKOD", "TERMINALNO"}},
        {"exec ap_GetStokOEM :STOKKODU", "ap_GetStokOEM", {"STOKKODU"}},
        {"EXEC ap_SiparisDetayKalem :siparis_no ", "ap_SiparisDetayKalem", {"siparis_no"}},
        {"EXEC ap_Marka", "ap_Marka", {}},
        {"EXEC ap_LoginKontrol", "ap_LoginKontrol", {}},
        {"ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH", "ap_AramaSorgulama",
         {"PLAKODU", "BASTARIH", "BITTARIH"}},
        {"EXECUTE dbo.ap_Sepet :A", "ap_Sepet", {"A"}},
        {"EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,\n"
         ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU",
         "ap_SiparisKaydetDepo",
         {"CARIKOD", "PLASIYERMI", "PLASIYERKODU", "TERMINALNO", "TUMU", "SIPARISNOT", "SEVKTIPI",
          "SEVKFIRMA", "GONDERENID", "NAKLIYE", "SUBEKODU", "DEPOKODU"}},
    };
    for (const CallCase& c : cases) {
        const auto out = rewriteTsql(QString::fromUtf8(c.text));
        // ASSERT ends the test here, because the checks below index out[0].
        ASSERT_EQ(out.size(), 1) << c.text;
        EXPECT_EQ(out[0].kind, TranslatedStatement::Procedure) << c.text;
        EXPECT_EQ(out[0].procedure, QString::fromUtf8(c.procedure)) << c.text;
        QStringList placeholders;
        for (const auto& a : out[0].arguments) placeholders.append(a.placeholder);
        EXPECT_EQ(placeholders, c.placeholders) << c.text;
    }
}

// An argument carries either a literal value or the name of a placeholder, and also a target when
// the call names the parameter it is meant for. All seven keep their written order.
TEST(TsqlRewriter, ReadsLiteralAndNamedExecArguments) {
    const auto out = rewriteTsql("EXEC ap_X 'O''Brien', -5, 2.5, NULL, N'Şişli', @KOD = :Y, @N = 7");
    ASSERT_EQ(out.size(), 1);
    const auto& a = out[0].arguments;
    ASSERT_EQ(a.size(), 7);
    // The doubled quote inside the literal is undone: O''Brien arrives as O'Brien.
    EXPECT_EQ(a[0].literal, QVariant(QStringLiteral("O'Brien")));
    // The minus sign belongs to the literal, although expressions are refused as arguments.
    EXPECT_EQ(a[1].literal, QVariant(-5));
    EXPECT_DOUBLE_EQ(a[2].literal.toDouble(), 2.5);
    // NULL has neither a value nor a placeholder, yet it still takes the fourth position.
    EXPECT_FALSE(a[3].literal.isValid());
    EXPECT_TRUE(a[3].placeholder.isEmpty());
    EXPECT_EQ(a[4].literal.toString(), QStringLiteral("Şişli"));
    // In @KOD = :Y the target is the procedure's parameter and the placeholder is the caller's;
    // both lose their leading sign.
    EXPECT_EQ(a[5].target, "KOD");
    EXPECT_EQ(a[5].placeholder, "Y");
    EXPECT_EQ(a[6].target, "N");
    EXPECT_EQ(a[6].literal, QVariant(7));
}

TEST(TsqlRewriter, SplitsBatchesAndCachesByText) {
    // One text may mix SQL and calls, and the parts keep their order. The semicolon inside the
    // last literal must not split it, so there are three parts and not four.
    const auto out = rewriteTsql("UPDATE t SET a = ISNULL(a, 0); EXEC ap_X :A; SELECT ';'");
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0].sql, "UPDATE t SET a = IFNULL(a, 0)");
    EXPECT_EQ(out[1].kind, TranslatedStatement::Procedure);
    EXPECT_EQ(out[2].sql, "SELECT ';'");

    TsqlRewriter rewriter;
    // Addresses are compared, since equal text alone would not show that the second call found the
    // stored result. The reference from the first call must also stay valid after the second.
    const auto* first = &rewriter.rewrite("SELECT ISNULL(a,1) FROM t");
    EXPECT_EQ(first, &rewriter.rewrite("SELECT ISNULL(a,1) FROM t"));
    EXPECT_EQ(first->first().sql, "SELECT IFNULL(a,1) FROM t");
}

TEST(SqlScript, SplitsAtTopLevelSemicolonsKeepingTriggerBodiesWhole) {
    // Each semicolon here tests a different context. Those inside literals, comments and trigger
    // bodies must not split. The END of the CASE must not be taken for the end of the trigger.
    // BEGIN on its own is a statement and ends at its semicolon, unlike the BEGIN that opens a
    // trigger body.
    const QString script =
        "-- schema\nCREATE TABLE a(x TEXT);\n"
        "CREATE TRIGGER tr AFTER INSERT ON a BEGIN\n"
        "  UPDATE a SET x = CASE WHEN new.x = ';' THEN 'semi' END;\n"
        "  DELETE FROM a WHERE x IS NULL;\n"
        "END;\n"
        "INSERT INTO a VALUES('a;b') /* ; */;\n"
        "CREATE TEMP TRIGGER t2 BEFORE DELETE ON a BEGIN SELECT 1; END;\n"
        "BEGIN; COMMIT;\n"
        "-- only a comment\n;";
    const QStringList parts = splitSqlStatements(script);
    // The six are the table, the first trigger, the INSERT, the second trigger, BEGIN and COMMIT.
    // The last piece holds only a comment and gives no statement.
    ASSERT_EQ(parts.size(), 6) << parts.join("\n|\n").toStdString();
    EXPECT_EQ(parts[0], "-- schema\nCREATE TABLE a(x TEXT)");
    EXPECT_TRUE(parts[1].startsWith("CREATE TRIGGER tr"));
    // Semicolons inside the body stay, while the one after END is a separator and is dropped.
    EXPECT_TRUE(parts[1].endsWith("DELETE FROM a WHERE x IS NULL;\nEND"));
    EXPECT_EQ(parts[2], "INSERT INTO a VALUES('a;b') /* ; */");
    EXPECT_EQ(parts[3], "CREATE TEMP TRIGGER t2 BEFORE DELETE ON a BEGIN SELECT 1; END");
    EXPECT_EQ(parts[4], "BEGIN");
    EXPECT_EQ(parts[5], "COMMIT");
}

TEST(ProcedureFile, ReadsNameParametersDefaultsAndBody) {
    // The comma inside DECIMAL(18, 2) must not end the parameter, and the semicolon after the
    // INSERT splits the body into two statements. The comment above the header is skipped.
    const ProcedureDefinition def = parseProcedureFile(
        "-- Payment request\nCREATE PROCEDURE dbo.ap_OdemeIstekKaydet\n"
        "  @CARIKOD NVARCHAR(35), @TUMU BIT = 0, @TUTAR DECIMAL(18, 2), @NOT VARCHAR(MAX) = 'yok',\n"
        "  @GUN INT = -1, @TARIH DATETIME = NULL, @ODEMENO INT OUTPUT, @AD NVARCHAR(100) OUT\n"
        "AS\n"
        "INSERT INTO tb_odemeistek (cari_kodu, tutar) VALUES (@CARIKOD, @TUTAR);\n"
        "SELECT last_insert_rowid() AS \"@ODEMENO\";\n",
        "ap_OdemeIstekKaydet.sql");
    EXPECT_EQ(def.name, "ap_OdemeIstekKaydet");
    ASSERT_EQ(def.parameters.size(), 8);
    EXPECT_EQ(def.parameters[0].name, "CARIKOD");
    EXPECT_EQ(def.parameters[0].type, ParamType::String);
    EXPECT_EQ(def.parameters[0].size, 35);
    EXPECT_EQ(def.parameters[1].type, ParamType::Boolean);
    EXPECT_TRUE(def.parameters[1].hasDefault);
    EXPECT_EQ(def.parameters[1].defaultValue.toInt(), 0);
    EXPECT_EQ(def.parameters[2].type, ParamType::Float);
    // VARCHAR(MAX) has no length of its own and is stored as size 0.
    EXPECT_EQ(def.parameters[3].size, 0);
    EXPECT_EQ(def.parameters[3].defaultValue.toString(), "yok");
    EXPECT_EQ(def.parameters[4].defaultValue.toInt(), -1);
    EXPECT_TRUE(def.parameters[5].hasDefault);
    // A default of NULL sets hasDefault but leaves the value invalid, so hasDefault is what tells
    // it from a parameter without a default.
    EXPECT_FALSE(def.parameters[5].defaultValue.isValid());
    EXPECT_TRUE(def.parameters[6].output);
    EXPECT_FALSE(def.parameters[0].output);
    // OUT is accepted as a short form of OUTPUT.
    EXPECT_TRUE(def.parameters[7].output);
    EXPECT_EQ(def.parameters[7].size, 100);
    // The lookup ignores case and a leading @, and counts from zero: @ODEMENO is the seventh
    // parameter.
    EXPECT_EQ(def.parameterIndex("@odemeno"), 6);
    ASSERT_EQ(def.statements.size(), 2);
    EXPECT_EQ(def.statements[1], "SELECT last_insert_rowid() AS \"@ODEMENO\"");

    // PROC stands for PROCEDURE, and AS may follow the name directly when there are no parameters.
    const ProcedureDefinition none = parseProcedureFile("CREATE PROC ap_Marka AS SELECT 1 AS MARKA", "x");
    EXPECT_TRUE(none.parameters.isEmpty());
    // The parameter list may also stand in parentheses; the pair around the 5 must not close it
    // early.
    const ProcedureDefinition paren =
        parseProcedureFile("CREATE PROCEDURE ap_P (@A INT, @B NVARCHAR(5) OUTPUT) AS SELECT @A", "x");
    EXPECT_EQ(paren.parameters.size(), 2);
}

TEST(ProcedureFile, RejectsAMalformedHeaderNamingTheFile) {
    // The last text leaves out the default value: AS must not be read as that value. GEOGRAPHY
    // fails as a type the parser does not accept.
    const char* const texts[] = {
        "CREATE PROCEDURE ap_X @A NVARCHAR SELECT 1",  // no AS
        "CREATE PROCEDURE ap_X @A GEOGRAPHY AS SELECT 1",
        "CREATE TABLE x(a)",
        "CREATE PROCEDURE ap_X @A INT = AS SELECT 1",
    };
    for (const char* t : texts) {
        try {
            parseProcedureFile(QString::fromUtf8(t), "procedures/ap_X.sql");
            ADD_FAILURE() << "parsed: " << t;
        } catch (const DbError& e) {
            // The message starts with the file name exactly as it was passed in, so an error
            // points to the procedure file to correct.
            EXPECT_TRUE(e.message().startsWith("procedures/ap_X.sql")) << e.message().toStdString();
        }
    }
}

}  // namespace
