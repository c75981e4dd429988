/*
 * Checks the small marker pictures of ui::markerIcon, their scaling by ui::markerIconIn, and the
 * decoding of stored image bytes by ui::pictureIn. Anything that cannot be drawn, such as no
 * marker, no room or unreadable bytes, gives a null pixmap.
 */
#include "platform/ui/MarkerIcons.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using ui::Marker;

TEST(MarkerIcons, EveryMarkerHasAPictureOfItsOwn) {
    QList<QImage> seen;
    // Walks the enumeration by number, so it covers the markers lying from InStock to Camera; one
    // added after Camera needs the upper bound moved.
    for (int m = int(Marker::InStock); m <= int(Marker::Camera); ++m) {
        SCOPED_TRACE(m);
        const QPixmap icon = ui::markerIcon(Marker(m));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.height(), 16);
        const QImage image = icon.toImage();
        for (const QImage& other : seen) EXPECT_NE(image, other);
        seen << image;
    }
    EXPECT_TRUE(ui::markerIcon(Marker::None).isNull());
}

TEST(MarkerIcons, PurchaseMarkersAreThreeSlotsWideAndEveryMarkerFitsItsRoom) {
    EXPECT_EQ(ui::markerIcon(Marker::BoughtBothYearsInBasket, 14).size(), QSize(42, 14));
    EXPECT_EQ(ui::markerIconIn(Marker::InBasket, QSize(80, 20)).size(), QSize(48, 16));
    // The picture is three times as wide as high, so a width of 30 allows a height of 10. With
    // ample room the height stops at 16.
    EXPECT_EQ(ui::markerIconIn(Marker::InBasket, QSize(30, 20)).size(), QSize(30, 10));
    EXPECT_EQ(ui::markerIconIn(Marker::Note, QSize(40, 12)).size(), QSize(12, 12));
    EXPECT_EQ(ui::markerIconIn(Marker::Note, QSize(150, 150)).size(), QSize(16, 16));
    EXPECT_TRUE(ui::markerIconIn(Marker::Note, QSize(0, 0)).isNull());
}

TEST(MarkerIcons, APictureIsScaledIntoItsRoomKeepingItsShape) {
    QImage jpeg(400, 200, QImage::Format_RGB32);
    jpeg.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(jpeg.save(&buffer, "JPG"));
    const QPixmap picture = ui::pictureIn(bytes, QSize(196, 146));
    ASSERT_FALSE(picture.isNull());
    // The width is the tighter limit: 196 / 400 is 0.49, and 200 * 0.49 gives 98, within the 146
    // available.
    EXPECT_EQ(picture.size(), QSize(196, 98));
    EXPECT_TRUE(ui::pictureIn(QByteArray("not a picture"), QSize(100, 100)).isNull());
    EXPECT_TRUE(ui::pictureIn({}, QSize(100, 100)).isNull());
}
