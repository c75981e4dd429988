/*
 * Opens the port check window against one port that listens and one that is closed, and compares
 * its two states, captions and icons with a table of cases. The check reports its end through the
 * kontrolBitti signal, so results are read only after that signal has come.
 */
#include "PrintTo.h"
#include "SmtpSunucu.h"
#include "core/errors/TfrmTransfer.h"
#include "platform/ui/MessageIcons.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

TEST(TfrmTransfer, ShowsWhichOfTheTwoPortsAnswers) {
    QTcpServer listening;
    // Port 0 lets the system choose a free port, which is then read back from the server.
    ASSERT_TRUE(listening.listen(QHostAddress::LocalHost, 0));
    const int open = listening.serverPort();
    const int closed = SmtpSunucu::closedPort();
    struct Case {
        const char* what;
        QString host;
        int velmar, sql;
        QString velmarDurum, sqlDurum;
    };
    // The ports stand in the order velmar, sql. A port of 0 or an empty host must give "off", even
    // where the other port answers.
    const QList<Case> cases = {
        {"service down, database up", "127.0.0.1", closed, open, "off", "on"},
        {"service up, database down", "127.0.0.1", open, closed, "on", "off"},
        {"no port in the settings", "127.0.0.1", open, 0, "on", "off"},
        {"no server address", "", open, open, "off", "off"},
    };
    const QImage on = ui::messageIcon(ui::MessageIcon::Success, 24).toImage();
    const QImage off = ui::messageIcon(ui::MessageIcon::Warning, 24).toImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::TfrmTransfer frm(c.host, c.velmar, c.sql);
        QSignalSpy bitti(&frm, &core::TfrmTransfer::kontrolBitti);
        frm.show();
        // The signal may already have been emitted during show(), and wait() sees only later ones,
        // so the count is looked at first.
        ASSERT_TRUE(bitti.count() == 1 || bitti.wait(5000));
        EXPECT_EQ(frm.windowTitle(), "Port Kontrol");
        EXPECT_EQ(frm.velmarDurumu(), c.velmarDurum);
        EXPECT_EQ(frm.sqlDurumu(), c.sqlDurum);
        EXPECT_EQ(frm.findChild<QLabel*>("lblVelmarPort")->text(), "Velmar Port");
        EXPECT_EQ(frm.findChild<QLabel*>("lblSqlPort")->text(), "SQL Port");
        EXPECT_EQ(frm.findChild<QLabel*>("imgVelmarPort")->pixmap().toImage(), c.velmarDurum == "on" ? on : off);
        EXPECT_EQ(frm.findChild<QLabel*>("imgSqlPort")->pixmap().toImage(), c.sqlDurum == "on" ? on : off);
        auto* tamam = frm.findChild<QPushButton*>("btnTamam");
        ASSERT_NE(tamam, nullptr);
        EXPECT_EQ(tamam->text(), "Tamam");
        // The click must also hide the window, which the next line checks.
        QTest::mouseClick(tamam, Qt::LeftButton);
        EXPECT_FALSE(frm.isVisible());
    }
}
