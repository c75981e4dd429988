// Pictures, OEM numbers, catalogues and the complements' list text, without the main window.
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"
#include "platform/web/WebView.h"
#include "stock/KatalogPage.h"
#include "stock/ProductExtras.h"
#include "stock/TfrmResim.h"
#include "stock/TfrmTamamlayiciUrun.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QByteArray encoded(const char* format, int frames = 1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QImageWriter writer(&buffer, format);
    for (int i = 0; i < frames; ++i) writer.write(image);
    return bytes;
}

// A two-frame GIF (Qt writes no GIF): header, global palette, two 1x1 frames.
QByteArray animatedGif() {
    static const unsigned char gif[] = {
        'G', 'I',  'F',  '8',  '9',  'a',  1,   0,    1,   0,   0x80, 0,    0,    0xFF, 0,   0,   0,
        0,   0xFF, 0x21, 0xFF, 0x0B, 'N',  'E', 'T',  'S', 'C', 'A',  'P',  'E',  '2',  '.', '0', 3,
        1,   0,    0,    0,    0x21, 0xF9, 4,   0,    10,  0,   0,    0,    0x2C, 0,    0,   0,   0,
        1,   0,    1,    0,    0,    2,    2,   0x44, 1,   0,   0x21, 0xF9, 4,    0,    10,  0,   0,
        0,   0x2C, 0,    0,    0,    0,    1,   0,    1,   0,   0,    2,    2,    0x4C, 1,   0,   0x3B};
    return QByteArray(reinterpret_cast<const char*>(gif), sizeof gif);
}

}  // namespace

TEST(ComplementList, QuotesEachSubstitutedCodeAfterABlank) {
    struct Case {
        QStringList codes;
        QString text;
    } cases[] = {
        {{"ABC"}, " ('ABC')"},
        {{"ABC", "DEF", "G-1"}, " ('ABC','DEF','G-1')"},
        {{"O'NEIL"}, " ('O''NEIL')"},
        {{QString::fromUtf8("ŞİŞ")}, QString::fromUtf8(" ('ÞÝÞ')")},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stock::tamamlayiciListesi(c.codes), c.text) << c.codes.join(",").toStdString();
}

TEST(PictureDecoding, DecodesOnlyTheFormatTheExtensionNames) {
    const QByteArray png = encoded("png");
    const QByteArray jpg = encoded("jpeg");
    const QByteArray bmp = encoded("bmp");
    EXPECT_FALSE(stock::decodePicture("PNG", png).image.isNull());
    EXPECT_FALSE(stock::decodePicture("JPG", jpg).image.isNull());
    EXPECT_FALSE(stock::decodePicture("bmp", bmp).image.isNull());
    const stock::DecodedPicture gif = stock::decodePicture("GIF", animatedGif());
    EXPECT_FALSE(gif.image.isNull());
    EXPECT_TRUE(gif.animated);
    EXPECT_FALSE(stock::decodePicture("PNG", png).animated);
    // ".jpeg" and unknown names give an empty picture, whatever the bytes.
    for (const char* other : {"PEG", "TIF", ""}) EXPECT_TRUE(stock::decodePicture(other, jpg).image.isNull()) << other;
    // Never sniffed: a PNG stored as ".jpg" and garbage are decoding errors.
    EXPECT_THROW(stock::decodePicture("JPG", png), std::runtime_error);
    EXPECT_THROW(stock::decodePicture("PNG", QByteArray("not a picture")), std::runtime_error);
}

TEST(PictureDecoding, RefusesAPictureOverTheSizeCap) {
    // A PNG header announcing 20000 x 20000 pixels, with no data behind it.
    QByteArray png = encoded("png");
    png[16] = 0;
    png[17] = 0;
    png[18] = char(0x4E);
    png[19] = char(0x20);
    png[20] = 0;
    png[21] = 0;
    png[22] = char(0x4E);
    png[23] = char(0x20);
    EXPECT_THROW(stock::decodePicture("PNG", png), std::runtime_error);
}

TEST(CatalogueAddress, OpensOnlyWebAddressesReadTolerantly) {
    struct Case {
        QString text;
        QString opened;  // empty: refused
    } cases[] = {
        {"https://katalog.example.com/a?b=1&c=2#s", "https://katalog.example.com/a?b=1&c=2#s"},
        {"  http://127.0.0.1:8765/katalog  ", "http://127.0.0.1:8765/katalog"},
        {"http://127.0.0.1:8765/katalog/fren listesi", "http://127.0.0.1:8765/katalog/fren%20listesi"},
        {QString::fromUtf8("http://127.0.0.1:8765/kataloğ?ad=şİ"),
         "http://127.0.0.1:8765/katalo%C4%9F?ad=%C5%9F%C4%B0"},
        {"file:///x", ""},
        {"\\\\host\\share\\x.exe", ""},
        {"C:\\x.exe", ""},
        {"javascript:x", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QString::fromLatin1(stock::katalogAdresi(c.text).toEncoded()), c.opened) << c.text.toStdString();
}

class PictureDialogTest : public ::testing::Test {
protected:
    PictureDialogTest() {
        grid.setDataSet(makeDataSet({"stok_kodu", "stok_adi"}, {{"A1", "Bir"}, {"B2", "İki"}, {"C3", "Üç"}}));
        server.on("FROM TBLEVRAK",
                  makeDataSet({"UZANTI", "BILGI"},
                              {{"JPG", encoded("jpeg")}, {"PNG", encoded("png")}, {"GIF", animatedGif()}}));
    }
    QStringList codes() const {
        QStringList out;
        for (const auto& call : server.calls()) out << call.params.value("KOD").toString();
        return out;
    }
    ScriptedConnection server;
    ui::DataGrid grid;
};

TEST_F(PictureDialogTest, ShowsAPagePerPictureFirstSelected) {
    stock::TfrmResim dialog(server, "A1", "Bir", &grid);
    dialog.load();
    QTabWidget* pages = dialog.pages();
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), "Resim 1");
    EXPECT_EQ(pages->tabText(2), "Resim 3");
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_NE(pages->widget(2)->findChild<QMovie*>(), nullptr);  // the GIF plays
    EXPECT_EQ(pages->widget(0)->findChild<QMovie*>(), nullptr);
    EXPECT_EQ(server.statements().value(0),
              "SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD");
    dialog.load();  // pages are rebuilt, not added
    EXPECT_EQ(pages->count(), 3);
}

TEST_F(PictureDialogTest, BackAndForwardMoveTheCallersRowAndStopAtTheEnds) {
    grid.setCurrentRow(1);
    stock::TfrmResim dialog(server, "B2", "İki", &grid);
    dialog.btnIleriClick();
    EXPECT_EQ(grid.currentRow(), 2);
    dialog.btnIleriClick();  // the last row stays and is read again
    EXPECT_EQ(grid.currentRow(), 2);
    dialog.btnGeriClick();
    dialog.btnGeriClick();
    dialog.btnGeriClick();
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(codes(), QStringList({"C3", "C3", "B2", "A1", "A1"}));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edtKod")->text(), "A1");
}

TEST_F(PictureDialogTest, AStockWithoutItsGridCannotStep) {
    stock::TfrmResim dialog(server, "A1", "Bir", nullptr);
    EXPECT_FALSE(dialog.findChild<QPushButton*>("btnGeri")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("btnIleri")->isEnabled());
    dialog.btnIleriClick();
    EXPECT_TRUE(server.calls().isEmpty());
}

TEST_F(PictureDialogTest, AnUndecodablePictureKeepsThePagesBeforeIt) {
    server.on(
        "FROM TBLEVRAK",
        makeDataSet({"UZANTI", "BILGI"}, {{"PNG", encoded("png")}, {"PEG", encoded("jpeg")}, {"JPG", encoded("png")}}));
    stock::TfrmResim dialog(server, "A1", "Bir", &grid);
    EXPECT_THROW(dialog.load(), std::runtime_error);
    EXPECT_EQ(dialog.pages()->count(), 2);
}

TEST(ComplementDialog, AGroupWithMembersGivesTheirListAndOneWithoutNothing) {
    ScriptedConnection server;
    server.on("vw_tamamlayici_grupstok",
              makeDataSet({"stok_kodu", "tamamlayici_id", "aciklama"}, {{"A1", 7, "Fren seti"}, {"A1", 8, "Boş"}}));
    server.on("tamamlayici_id=:id", makeDataSet({"stok_kodu"}, {}));
    stock::TfrmTamamlayiciUrun dialog(server, "A1");
    EXPECT_EQ(server.calls().value(0).params.value("stok_kodu"), QVariant("A1"));
    dialog.grdTamamlayiciDblClick(1);
    EXPECT_EQ(dialog.liste(), "");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    server.on("tamamlayici_id=:id", makeDataSet({"stok_kodu"}, {{"A1"}, {"B'2"}}));
    dialog.grdTamamlayiciDblClick(0);
    EXPECT_EQ(server.calls().last().params.value("id"), QVariant(7));
    EXPECT_EQ(dialog.liste(), " ('A1','B''2')");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(CataloguePage, OpensAWebAddressOnlyAndSaysWhenItCannot) {
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data(properties, user);
    data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
    auto* server = static_cast<ScriptedConnection*>(&data.dbSirket());
    server->on("EXEC ap_KatalogListesi",
               makeDataSet({"katalogisim", "katalogadres"}, {{"Yerel", "file:///etc/passwd"}, {"Boş", "  "}}));
    core::AppContext context{&properties, &user, &data, nullptr};
    ScopedPrompter messages;
    stock::KatalogPage page(context);
    page.refresh();
    page.refresh();
    EXPECT_EQ(server->statements(), QStringList({"EXEC ap_KatalogListesi", "EXEC ap_KatalogListesi"}));
    ASSERT_EQ(page.grid()->rowCount(), 2);
    page.grdKatalogDblClick(0);
    page.grdKatalogDblClick(1);
    EXPECT_EQ(messages.prompter.log,
              QStringList({"2:Hata : Katalog adresi açılamadı", "2:Hata : Katalog adresi açılamadı"}));
    EXPECT_FALSE(page.browser()->hasEngine());
}
