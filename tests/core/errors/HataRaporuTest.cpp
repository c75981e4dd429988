/*
 * Checks the HTML error report as a list of lines, and the class names printed in it. One test
 * fixes the complete list for a sample record; the others change that record or replace its values
 * and look at single positions. Those positions refer to the complete list, so adding or removing
 * a line there shifts the indexes used further down.
 */
#include "PrintTo.h"
#include "core/errors/HataRaporu.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A fresh copy for each call, so a test may change fields without affecting another.
core::HataRaporBilgisi bilgi() {
    core::HataRaporBilgisi b;
    b.company = QStringLiteral("TARVIN");
    b.cariKodu = QStringLiteral("120.001");
    b.cariIsim = QStringLiteral("Çağdaş Oto");
    b.versiyon = QStringLiteral("1.0.0.1");
    b.zaman = QStringLiteral("07.08.2024 14:03:22");
    b.baslik = QStringLiteral("Tesvira B2B");
    b.sinifAdi = QStringLiteral("db::DbError");
    b.gonderen = QStringLiteral("QPushButton");
    b.aciklama = QStringLiteral("DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\nInvalid column");
    return b;
}

}  // namespace

TEST(HataRaporu, LinesInTheirOrderWithTheFieldValues) {
    // The comparison is exact, down to the blank at the end of the second rule's line. The error
    // text stays one entry, index 33, although it contains line breaks, which makes 39 entries in
    // all.
    const QStringList expected = {
        "<html>",
        "<Title>Hata Bildirim Raporu</Title>",
        "<Body style=\"font-family: verdana;\">",
        "<Center>",
        "<H4>Velmar Yazılım",
        "<br>Hata Bildirim Raporu<br><H4>",
        "<HR Style=\"Color: Red;\">",
        "<Table Width=\"100%\">",
        "<TR>",
        "<TD Width='17%'><b>Program Türü",
        "<TD Style=\"Color: Navy;\"><b>TARVIN Müşteri Tesvira<b>",
        "<TR>",
        "<TR>",
        "<TD Width='17%'><b>Hata Alan Müşteri<b>",
        "<TD Style=\"Color: Navy;\"><b>120.001 - Çağdaş Oto<b>",
        "<TR>",
        "<TR>",
        "<TD Width='17%'><b>Program Versiyonu",
        "<TD Style=\"Color: Navy;\"><b>1.0.0.1<b>",
        "<TR>",
        "<TD><b>Tarih",
        "<TD Style=\"Color: Navy;\"><B>07.08.2024 14:03:22",
        "<TR>",
        "<TD><b>Başlık<TD>",
        "Tesvira B2B",
        "<TR>",
        "<TD><b>Sınf Adı<TD>",
        "db::DbError",
        "<TR>",
        "<TD><b>Hatayı oluşturan<TD>",
        "QPushButton",
        "<TR>",
        "<TD><b>Hata açıklaması<TD>",
        "DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\nInvalid column",
        "</Table>",
        "<BR><HR Style=\"Color: navy;\"> ",
        "</Center>",
        "</Body>",
        "</html>",
    };
    EXPECT_EQ(core::HataRaporuSatirlari(bilgi()), expected);
}

TEST(HataRaporu, BeforeACustomerIsLoadedTheCustomerCellIsADashBetweenEmptyValues) {
    core::HataRaporBilgisi b = bilgi();
    // With both values empty the separator remains, so the cell at index 14 reads " - ".
    b.cariKodu.clear();
    b.cariIsim.clear();
    EXPECT_EQ(core::HataRaporuSatirlari(b).at(14), "<TD Style=\"Color: Navy;\"><b> - <b>");
}

TEST(HataRaporu, EveryValueFromOutsideIsEscaped) {
    // Contains all four characters that need escaping: <, >, " and &. The ampersand must be
    // replaced once only: escaping "&lt;" a second time would give "&amp;lt;" and miss the
    // expected text.
    const QString hostile = QStringLiteral("<script>alert(\"x\")</script> & <b>");
    const QString escaped = QStringLiteral("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &lt;b&gt;");
    core::HataRaporBilgisi b;
    b.company = b.cariKodu = b.cariIsim = b.versiyon = b.zaman = hostile;
    b.baslik = b.sinifAdi = b.gonderen = b.aciklama = hostile;
    const QStringList lines = core::HataRaporuSatirlari(b);
    // An assertion, because at() below must not be reached with a shorter list.
    ASSERT_EQ(lines.size(), 39);
    for (const QString& line : lines) EXPECT_FALSE(line.contains("<script>")) << line.toStdString();
    // Indexes count from 0: 10 is the company, 14 the customer code and name, 18 the version and
    // 21 the time. In 24, 27, 30 and 33 the value stands alone on its line.
    EXPECT_EQ(lines.at(10), "<TD Style=\"Color: Navy;\"><b>" + escaped + " Müşteri Tesvira<b>");
    EXPECT_EQ(lines.at(14), "<TD Style=\"Color: Navy;\"><b>" + escaped + " - " + escaped + "<b>");
    EXPECT_EQ(lines.at(21), "<TD Style=\"Color: Navy;\"><B>" + escaped);
    EXPECT_EQ(lines.at(18), "<TD Style=\"Color: Navy;\"><b>" + escaped + "<b>");
    for (int i : {24, 27, 30, 33}) EXPECT_EQ(lines.at(i), escaped);
}

TEST(HataRaporu, ErrorClassNamesAreReadable) {
    // The qualified source name is wanted; typeid().name() alone gives a mangled form such as
    // "N2db7DbErrorE" with GCC.
    EXPECT_EQ(core::hataSinifAdi(db::DbError("x")), "db::DbError");
    EXPECT_EQ(core::hataSinifAdi(std::runtime_error("x")), "std::runtime_error");
    EXPECT_EQ(core::hataSinifAdi(std::out_of_range("x")), "std::out_of_range");
}
