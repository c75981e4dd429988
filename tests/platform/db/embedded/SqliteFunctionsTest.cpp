/*
 * Checks the SQL functions that the embedded database offers to the program's statements: the
 * search form that folds Turkish letters and case, Turkish upper and lower case, and GETDATE. The
 * first test calls engChangeForm directly. The others go through SQL on the fixture's connection
 * c, so they also cover how NULL, numbers and dates reach the functions.
 */
#include "BlankDatabase.h"
#include "platform/db/embedded/SqliteFunctions.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace db;

namespace {

TEST(EngChange, FoldsTurkishLettersTheirLookAlikesAndCase) {
    // Ý, Þ and Ð have the byte values in Latin-1 that İ, Ş and Ğ have in the Turkish code page, so
    // misread text must fold to the same letters. % and _ pass through because the result serves
    // as a LIKE pattern. é gains upper case but keeps its accent.
    const std::pair<const char*, const char*> cases[] = {
        {"DİŞLİ", "DISLI"},   {"dişli", "DISLI"},       {"DÝÞLÝ", "DISLI"},  // client's Latin-1 form
        {"ığdır", "IGDIR"},   {"ÐðĞğ", "GGGG"},         {"ÇçÖöÜü", "CCOOUU"},
        {"ŞşÞþ", "SSSS"},     {"İıIiÝý", "IIIIII"},     {"%yağ_filtresi%", "%YAG_FILTRESI%"},
        {"élan 12.5", "ÉLAN 12.5"}, {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(engChangeForm(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

using FunctionsTest = BlankDatabase;

TEST_F(FunctionsTest, LookupFiltersMatchWhicheverWayTheTextIsWritten) {
    c.execute("CREATE TABLE tb_stok (stok_kodu NVARCHAR(35), stok_adi NVARCHAR(60), fiyat FLOAT, tarih DATETIME)");
    c.execute("INSERT INTO tb_stok VALUES ('1', 'DİŞLİ SETİ', 12.5, '2024-05-01 10:00:00.000'), "
              "('2', 'dişli kutusu', 3, NULL), ('3', 'DESTEK', 120, NULL), ('4', NULL, NULL, NULL)");
    // Both arguments are pasted into the SQL as expressions, so a text must bring its own quotes.
    auto codes = [&](const QString& field, const QString& text) {
        const DataSet d = c.query(QStringLiteral("select stok_kodu from tb_stok where 1=1\n and dbo.af_EngChange(%1,'') "
                                                 "LIKE dbo.af_EngChange(%2,'') ORDER BY stok_kodu")
                                      .arg(field, text));
        QStringList out;
        for (int r = 0; r < d.rowCount(); ++r) out.append(d.value(r, 0).toString());
        return out;
    };
    EXPECT_EQ(codes("stok_adi", "'%DÝÞLÝ%'"), QStringList({"1", "2"}));
    EXPECT_EQ(codes("stok_adi", "'%Dişli%'"), QStringList({"1", "2"}));
    EXPECT_EQ(codes("stok_adi", "'%seti'"), QStringList({"1"}));
    EXPECT_EQ(codes("stok_adi", "'%'"), QStringList({"1", "2", "3", "4"}));  // NULL compares as ''
    EXPECT_EQ(codes("fiyat", "'12.5%'"), QStringList({"1"}));                 // numbers as text
    EXPECT_EQ(codes("tarih", "'2024-05%'"), QStringList({"1"}));
    EXPECT_EQ(c.query("SELECT af_EngChange(NULL, 'boş')").value(0, 0).toString(), "BOS");
}

TEST_F(FunctionsTest, TurkishUpperAndLowerCase) {
    // Turkish pairs i with İ and ı with I; ordinary case rules would give ISTANBUL here.
    const DataSet d = c.query("SELECT af_Upper('istanbul ılık çağ'), af_Lower('İSTANBUL IRMAK ŞİŞ'), af_Upper(NULL)");
    EXPECT_EQ(d.value(0, 0).toString(), "İSTANBUL ILIK ÇAĞ");
    EXPECT_EQ(d.value(0, 1).toString(), "istanbul ırmak şiş");
    EXPECT_TRUE(d.value(0, 2).isNull());
}

TEST_F(FunctionsTest, FunctionsWorkInsideTheSchema) {
    // Views, defaults and triggers of the server may call them.
    c.execute("CREATE TABLE tb_olay (ad NVARCHAR(20), zaman DATETIME DEFAULT (GETDATE()))");
    c.execute("CREATE VIEW vw_olay AS SELECT af_EngChange(ad, '') AS arama, zaman FROM tb_olay");
    c.execute("INSERT INTO tb_olay (ad) VALUES ('Şişli')");
    const DataSet d = c.query("SELECT arama, zaman FROM vw_olay");
    EXPECT_EQ(d.value(0, "arama").toString(), "SISLI");
    // The default was filled in at the insert, so the two clock readings differ slightly.
    EXPECT_LT(qAbs(d.value(0, "zaman").toDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

}  // namespace
