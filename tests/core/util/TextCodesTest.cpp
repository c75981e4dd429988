/*
 * Checks the text helpers of Utils.h against fixed expectations: replacing letters, the password
 * digest, the six-bit coding and the conversion of a time to minutes. The digest and the coding
 * both work on code page 1254 bytes, so both expect a character outside the page to turn into '?'.
 * The coding uses an alphabet shared by the whole process, which the KodlaTest fixture puts back
 * after each of its tests.
 */
#include "core/util/Utils.h"
#include "platform/text/CodePage1254.h"

#include <QCryptographicHash>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// toHex() gives lower-case digits while SifreOzet gives upper-case ones, so the text is raised
// before the two are compared.
QString md5Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()).toUpper();
}

TEST(TurkceDonustur, ReplacesOnlyTheSixTurkishLetters) {
    EXPECT_EQ(TurkceDonustur(QString::fromUtf8("IŞIK")), QString::fromUtf8("IÞIK"));
    // Each letter becomes the Latin-1 character with the same byte value: Ş is 0xDE in code page
    // 1254, and 0xDE in Latin-1 is Þ.
    EXPECT_EQ(TurkceDonustur(QString::fromUtf8("ŞşİıĞğ")), QString::fromUtf8("ÞþÝýÐð"));
    // Ç, ö and ü have the same byte in both pages, so they need no replacement.
    EXPECT_EQ(TurkceDonustur(QString::fromUtf8("Çöü iI 12-ab")), QString::fromUtf8("Çöü iI 12-ab"));
}

TEST(KarakterDegistir, ReplacesEveryOccurrenceInPlace) {
    QString text = "12,5,,0";
    KarakterDegistir(text, ',', '.');
    EXPECT_EQ(text, "12.5..0");
    KarakterDegistir(text, 'x', 'y');
    EXPECT_EQ(text, "12.5..0");
}

TEST(SifreOzet, IsUpperCaseMd5OfTheCodePage1254Bytes) {
    EXPECT_EQ(SifreOzet(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(SifreOzet("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(SifreOzet(QString::fromUtf8("Ş")), md5Hex("\xDE"));
    EXPECT_EQ(SifreOzet(QString::fromUtf8("ş")), md5Hex("\xFE"));
    EXPECT_EQ(SifreOzet(QString::fromUtf8("İ")), md5Hex("\xDD"));
    EXPECT_EQ(SifreOzet(QString::fromUtf8("ı")), md5Hex("\xFD"));
    EXPECT_EQ(SifreOzet(QString::fromUtf8("Ğ")), md5Hex("\xD0"));
    EXPECT_EQ(SifreOzet(QString::fromUtf8("ğ")), md5Hex("\xF0"));
    EXPECT_EQ(SifreOzet(QString::fromUtf8("Şifre1ğÇ")), md5Hex("\xDE" "ifre1\xF0\xC7"));
    // Where the page differs from Latin-1 in 0x80-0x9F.
    EXPECT_EQ(SifreOzet(QString::fromUtf8("€‰Ÿ")), md5Hex("\x80\x89\x9F"));
    // Characters the page lacks become '?', Latin-1's Þ included.
    EXPECT_EQ(SifreOzet(QString::fromUtf8("aÞ✓")), md5Hex("a??"));
    // The emoji takes two UTF-16 units in a QString but must give a single '?'.
    EXPECT_EQ(SifreOzet(QString::fromUtf8("x😀")), md5Hex("x?"));
}

class KodlaTest : public ::testing::Test {
protected:
    // This also runs when a failed ASSERT ends a test early, so a replaced alphabet does not reach
    // the next test.
    void TearDown() override { setKodlaAlphabet(defaultKodlaAlphabet()); }
};

TEST_F(KodlaTest, EncodesSixBitsPerCharacterWithoutFiller) {
    // 0x41 0x42 = 010000 010100 0010(00): positions 16, 20, 8 of the alphabet.
    const QString a = defaultKodlaAlphabet();
    EXPECT_EQ(Kodla("AB"), QString() + a.at(16) + a.at(20) + a.at(8));
    EXPECT_EQ(Kodla("").size(), 0);
    // The length is the bit count divided by six, rounded up: one byte is 8 bits and takes 2
    // characters, four bytes are 32 bits and take 6.
    EXPECT_EQ(Kodla("x").size(), 2);
    EXPECT_EQ(Kodla("xy").size(), 3);
    EXPECT_EQ(Kodla("xyz").size(), 4);
    EXPECT_EQ(Kodla("wxyz").size(), 6);
    EXPECT_TRUE(KodCoz("").isEmpty());
}

TEST_F(KodlaTest, DecodesWhatItEncodedAndStopsAtForeignCharacters) {
    const QString encoded = Kodla("AB");
    EXPECT_EQ(KodCoz(encoded + "=="), "AB");
    // Two characters carry 12 bits, which is one whole byte and four bits that are dropped. The
    // character after '!' is not read, or the result would be "AB" again.
    EXPECT_EQ(KodCoz(encoded.left(2) + "!" + encoded.mid(2)), "A");
}

// Stored ERP and mail passwords are code page 1254 bytes: what Kodla takes, KodCoz gives back.
TEST_F(KodlaTest, RoundTripsThroughCodePage1254) {
    const struct {
        const char* name;
        QString text;
        QString decoded;
    } cases[] = {
        {"ascii", "Sifre123!", "Sifre123!"},
        {"one byte", "a", "a"},
        {"two bytes", "ab", "ab"},
        {"turkish letters", QString::fromUtf8("Şifre1ğüÇİıöŞ"), QString::fromUtf8("Şifre1ğüÇİıöŞ")},
        {"page's own 0x80-0x9F", QString::fromUtf8("€‰Ÿ‚"), QString::fromUtf8("€‰Ÿ‚")},
        // Not in the page: each character becomes '?', as for the password digest.
        {"latin-1 letters the page replaced", QString::fromUtf8("aÞý"), "a??"},
        {"outside the page", QString::fromUtf8("x✓😀y"), "x??y"},
    };
    for (const auto& c : cases) EXPECT_EQ(KodCoz(Kodla(c.text)), c.decoded) << c.name;
}

TEST_F(KodlaTest, EveryByteOfTheCodePageSurvives) {
    // 0x81, 0x8D-0x90, 0x9D, 0x9E are undefined in the page and travel as C1 controls.
    QString every;
    // The character for byte b lands at index b, so the loop below can compare position with
    // value.
    for (int b = 0; b < 256; ++b) every += QChar(codepage::codePage1254Char(uchar(b)));
    EXPECT_EQ(codepage::toCodePage1254(every).size(), 256);
    // The cast matters where char is signed: 0x80 would otherwise compare as -128.
    for (int b = 0; b < 256; ++b) ASSERT_EQ(uchar(codepage::toCodePage1254(every).at(b)), b);
    EXPECT_EQ(KodCoz(Kodla(every)), every);
}

TEST_F(KodlaTest, TakesAnInstallationAlphabetOfSixtyFourDistinctCharacters) {
    const QString def = defaultKodlaAlphabet();
    ASSERT_EQ(def.size(), 64);
    EXPECT_FALSE(setKodlaAlphabet(def.left(63)));
    // The length is right here, but the first character occurs twice, which would make decoding
    // ambiguous.
    EXPECT_FALSE(setKodlaAlphabet(def.left(63) + def.at(0)));
    // A refused alphabet leaves the previous one in force.
    EXPECT_EQ(Kodla("AB"), QString() + def.at(16) + def.at(20) + def.at(8));

    QString reversed = def;
    std::reverse(reversed.begin(), reversed.end());
    ASSERT_TRUE(setKodlaAlphabet(reversed));
    EXPECT_EQ(Kodla("AB"), QString() + reversed.at(16) + reversed.at(20) + reversed.at(8));
    EXPECT_EQ(KodCoz(Kodla("parola")), "parola");
}

TEST(TimeToMinute, CountsHoursAndMinutesAndIgnoresSeconds) {
    EXPECT_EQ(TimeToMinute(QTime(0, 0)), 0);
    // 13 * 60 + 45 = 825; the 59 seconds are dropped.
    EXPECT_EQ(TimeToMinute(QTime(13, 45, 59)), 825);
    EXPECT_EQ(TimeToMinute(QTime(23, 59, 59, 999)), 1439);
    // A default QTime is invalid, and -1 keeps it apart from midnight, which is 0.
    EXPECT_EQ(TimeToMinute(QTime()), -1);
}

}  // namespace
