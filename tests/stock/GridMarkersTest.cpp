/*
 * Checks which cell values produce a marker pixmap, how a stored picture is scaled into its cell,
 * and that install puts the delegates on the right columns of the result grid.
 */
#include "platform/ui/DataGrid.h"
#include "stock/AramaKolonlari.h"
#include "stock/GridMarkers.h"

#include <QBuffer>
#include <QImage>
#include <QTableView>
#include <gtest/gtest.h>

using stock::GridMarkers;

TEST(GridMarkers, EachMarkerShowsOnlyForOneAndDiffersFromTheOthers) {
    QList<QImage> seen;
    for (GridMarkers::Kind kind :
         {GridMarkers::Camera, GridMarkers::Note, GridMarkers::Complement, GridMarkers::Factory}) {
        SCOPED_TRACE(int(kind));
        EXPECT_TRUE(GridMarkers::marker(kind, 0).isNull());
        EXPECT_TRUE(GridMarkers::marker(kind, QVariant()).isNull());
        EXPECT_TRUE(GridMarkers::marker(kind, "2").isNull());
        const QPixmap one = GridMarkers::marker(kind, 1);
        ASSERT_FALSE(one.isNull());
        EXPECT_FALSE(GridMarkers::marker(kind, "1").isNull());  // the factory stock comes as text
        // Comparing with every image kept so far makes the kinds differ pairwise, so two of them
        // cannot share a picture unnoticed.
        for (const QImage& other : seen) EXPECT_NE(one.toImage(), other);
        seen << one.toImage();
    }
}

TEST(GridMarkers, TheCatalogueViewDrawsThePictureScaledIntoTheCell) {
    QImage jpeg(400, 200, QImage::Format_RGB32);
    jpeg.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(jpeg.save(&buffer, "JPG"));
    const QPixmap picture = GridMarkers::marker(GridMarkers::Picture, bytes, QSize(196, 146));
    ASSERT_FALSE(picture.isNull());
    // The smaller ratio wins so the picture keeps its shape: 196/400 is 0.49 and 146/200 is 0.73,
    // and 200 * 0.49 gives a height of 98.
    EXPECT_EQ(picture.size(), QSize(196, 98));
    EXPECT_TRUE(GridMarkers::marker(GridMarkers::Picture, QByteArray("not a picture"), QSize(100, 100)).isNull());
    // A 1 is enough for the other markers, but a picture needs image bytes.
    EXPECT_TRUE(GridMarkers::marker(GridMarkers::Picture, 1, QSize(100, 100)).isNull());
}

TEST(GridMarkers, GoOnTheirColumnsOfTheResultGrid) {
    ui::DataGrid grid;
    grid.setColumns(stock::aramaKolonlari());
    GridMarkers* picture = GridMarkers::install(grid);
    ASSERT_NE(picture, nullptr);
    const int resim = grid.model()->columnOf("grdAramaViewResim");
    // install returns the picture delegate; the others are reached through the view by column.
    EXPECT_EQ(grid.view()->itemDelegateForColumn(resim), picture);
    auto* fabrika = qobject_cast<GridMarkers*>(
        grid.view()->itemDelegateForColumn(grid.model()->columnOf("grdAramaViewFabrikaStok")));
    ASSERT_NE(fabrika, nullptr);
    EXPECT_EQ(fabrika->kind(), GridMarkers::Factory);
    EXPECT_EQ(grid.view()->itemDelegateForColumn(grid.model()->columnOf("grdAramaViewStokAdi")), nullptr);
}
