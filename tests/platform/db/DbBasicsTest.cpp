#include "platform/db/ConnectionString.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Params.h"
#include "platform/db/ProcedureCommand.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/SqlQuote.h"

#include <gtest/gtest.h>

using namespace db;

TEST(Params, NamesAreCaseInsensitiveAndKeepBindOrder) {
    Params p{{"CARIKOD", "120.001"}, {":TerminalNo", 3}};
    p.set("carikod", "120.002").set("ISPLASIYER", true);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p.nameAt(0), "CARIKOD");
    EXPECT_EQ(p.value("CariKod").toString(), "120.002");
    EXPECT_EQ(p.nameAt(1), "TerminalNo");
    EXPECT_EQ(p.value(":terminalno").toInt(), 3);
    EXPECT_FALSE(p.contains("PASS"));
    EXPECT_TRUE(p.value("PASS").isNull());
}

TEST(DataSet, ReadsByNameFirstOccurrenceAndRejectsUnknownNames) {
    DataSet d({"STOK_KODU", "ACIKLAMA", "aciklama"});
    d.appendRow({"A1", "first", "second"});
    d.appendRow({"A2", "x", "y"});
    EXPECT_EQ(d.rowCount(), 2);
    EXPECT_EQ(d.value(0, "Aciklama").toString(), "first");
    EXPECT_EQ(d.value(1, "stok_kodu").toString(), "A2");
    EXPECT_THROW(d.value(0, "STOK_ADI"), DbError);
    EXPECT_TRUE(d.value(5, 0).isNull());
    DataSet copy = d;  // copies share rows but stay independent when written
    copy.appendRow({"A3", "", ""});
    EXPECT_EQ(d.rowCount(), 2);
    EXPECT_EQ(copy.rowCount(), 3);
}

TEST(SqlQuote, DoublesInnerQuotes) {
    EXPECT_EQ(SqlQuote("120.001"), "'120.001'");
    EXPECT_EQ(SqlQuote("O'Brien'"), "'O''Brien'''");
    EXPECT_EQ(SqlQuote(""), "''");
}

TEST(SqlLexer, KeepsLiteralsAndCommentsWhole) {
    const QString sql = "SELECT 'a:b -- x', [x:y] FROM t -- :NOTPARAM\n WHERE k=:KOD AND n=N'it''s' /* :NO */ AND v>=:v2";
    const auto tokens = tokenizeSql(sql);
    EXPECT_EQ(joinTokens(tokens), sql);
    EXPECT_EQ(sqlParameterNames(sql), QStringList({"KOD", "v2"}));
    int strings = 0;
    for (const auto& t : tokens) strings += t.kind == SqlToken::String;
    EXPECT_EQ(strings, 2);
}

TEST(ConnectionString, ParsesAdoStyleTextWithQuotedValues) {
    ConnectionString cs(
        "Provider=SQLOLEDB.1;Persist Security Info=True;User ID=sa;Initial Catalog=B2B;"
        "Data Source=10.0.0.5,1433;Password=\"a;b\"\"c\";Application Name=120.001.t2.v1.0.0.1");
    EXPECT_EQ(cs.value("user id"), "sa");
    EXPECT_EQ(cs.value("INITIAL CATALOG"), "B2B");
    EXPECT_EQ(cs.value("Data Source"), "10.0.0.5,1433");
    EXPECT_EQ(cs.value("Password"), "a;b\"c");
    EXPECT_EQ(cs.value("Application Name"), "120.001.t2.v1.0.0.1");
    EXPECT_FALSE(cs.contains("Port"));
}

TEST(ProcedureCommand, FindsParametersWithOrWithoutAt) {
    ProcedureCommand cmd("ap_OdemeIstekKaydet");
    cmd.addInput("CARIKOD", ParamType::String, "120.001").addOutput("@ODEMENO", ParamType::Integer);
    ASSERT_NE(cmd.find("odemeno"), nullptr);
    EXPECT_EQ(cmd.find("@CARIKOD")->name, "@CARIKOD");
    cmd.find("ODEMENO")->value = 42;
    EXPECT_EQ(cmd.output("@odemeno").toInt(), 42);
    EXPECT_TRUE(cmd.output("YOK").isNull());
}
