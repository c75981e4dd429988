// The desktop alert: where it stands, what it says, that it goes by itself and that a click
// runs its action.
#include "platform/ui/PopupMessage.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

// Shows two real popups and follows each to its end: the first is left alone until it goes away,
// the second is clicked. Both callbacks raise the same counter, so it must still be 0 after the
// first and 1 after the second. The waits keep the event loop running, without which neither popup
// could go.
TEST(PopupMessage, FadesInStaysAndFreesItselfAndAClickRunsItsAction) {
    int clicks = 0;
    // QPointer turns null when its object is destroyed, so isNull() proves deletion and not just
    // hiding.
    QPointer<ui::PopupMessage> popup =
        ui::PopupMessage::show(nullptr, "120.001 <b>YILDIRIM</b>", "2", {}, [&clicks] { ++clicks; });
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->header(), "Uyari (2)");
    EXPECT_EQ(popup->message(), "120.001 <b>YILDIRIM</b>");
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(popup->isActiveWindow());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        EXPECT_TRUE(area.contains(popup->frameGeometry()));
        EXPECT_GT(popup->x(), area.center().x());
        EXPECT_GT(popup->y(), area.center().y());
    }
    QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), 8000);
    EXPECT_EQ(clicks, 0);

    QPointer<ui::PopupMessage> clicked = ui::PopupMessage::show(nullptr, "x", "1", {}, [&clicks] { ++clicks; });
    QTest::mouseClick(clicked.data(), Qt::LeftButton);
    QTRY_VERIFY(clicked.isNull());
    EXPECT_EQ(clicks, 1);
}
