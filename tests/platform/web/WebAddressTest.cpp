// Web addresses built from settings and values: only http(s) is opened, and every value
// stays one value whatever it holds.

#include "platform/web/WebAddress.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using web::webAddress;

// Checks the URLs webAddress() builds from a base, a path and name-value pairs. The first test
// compares the encoded bytes and then decodes the query again, so a value is followed both ways.
// The second uses isValid() of the result as the sign of whether an address may be opened; a
// refused base gives an invalid QUrl.
TEST(WebAddress, ValuesAreEncodedSoTheyComeBackAsTheyWere) {
    struct Case {
        const char* what;
        QString value;
        QByteArray encoded;
    } cases[] = {
        {"plain", "120.001", "120.001"},
        {"spaces", "AHMET  YILDIRIM ", "AHMET%20%20YILDIRIM%20"},
        {"ampersand and equals", "A&B=C", "A%26B%3DC"},
        {"a second query item smuggled in", "x&SiparisNo=99", "x%26SiparisNo%3D99"},
        {"fragment and plus", "1#2+3", "1%232%2B3"},
        {"Turkish letters", "ŞİĞÜÖÇ ığüşöç", "%C5%9E%C4%B0%C4%9E%C3%9C%C3%96%C3%87%20%C4%B1%C4%9F%C3%BC%C5%9F%C3%B6%C3%A7"},
        {"percent", "100%", "100%25"},
    };
    for (const Case& c : cases) {
        const QUrl url = webAddress("https://pos.example/b2b/", "sanalpos3", {{"CariKod", c.value}, {"SiparisNo", "0"}});
        ASSERT_TRUE(url.isValid()) << c.what;
        // With "A&B=C" the query must read CariKod=A%26B%3DC&SiparisNo=0; an unescaped & would
        // start another item.
        EXPECT_EQ(url.toEncoded(), "https://pos.example/b2b/sanalpos3?CariKod=" + c.encoded + "&SiparisNo=0") << c.what;
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItemValue("CariKod", QUrl::FullyDecoded), c.value) << c.what;
        EXPECT_EQ(query.queryItemValue("SiparisNo"), "0") << c.what;
        // Two pairs went in, so a third item would mean that part of a value had turned into a
        // parameter of its own.
        EXPECT_EQ(query.queryItems().size(), 2) << c.what;
    }
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    struct Case {
        QString base;
        bool opened;
    } cases[] = {
        {"https://pos.example/", true},
        {"http://127.0.0.1:8080/", true},
        {"  HTTPS://pos.example/  ", true},
        {"", false},
        {"pos.example/", false},
        {"javascript:alert(1)//", false},
        {"file:///etc/", false},
        {"ftp://pos.example/", false},
        {"https:///nohost/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(webAddress(c.base, "Home/IndexNewLite", {{"SiparisOnNo", "5"}}).isValid(), c.opened)
            << c.base.toStdString();
        // Without path and query the verdict must be the same, since it depends on the base.
        EXPECT_EQ(webAddress(c.base).isValid(), c.opened) << c.base.toStdString();
    }
}
