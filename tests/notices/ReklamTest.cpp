// Banners, footer and ticker: the list cursor and the rotation rules, the loader's pages,
// what a double-click does, and a loader that outlives its window.
#include "DemoSession.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "StubShell.h"
#include "notices/ReklamListesi.h"
#include "notices/ReklamYuzeyi.h"
#include "notices/YuruyenYazi.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

using namespace notices;

namespace {

QList<ReklamSatiri> satirlar(const QList<int>& keys) {
    QList<ReklamSatiri> rows;
    for (int k : keys) {
        ReklamSatiri r;
        r.inckeyno = k;
        rows << r;
    }
    return rows;
}

db::DataSet sayfa(const QList<int>& keys) {
    db::DataSet rows({"INCKEYNO", "RESIM", "ARAMATEXT", "MARKA", "LINK", "ISLINK"});
    for (int k : keys) rows.appendRow({k, QByteArray(), "", "", "", ""});
    return rows;
}

}  // namespace

TEST(ReklamListesi, MovesKeepTheLastRowForTwoTicksAndStopAtTheFirst) {
    struct Case {
        const char* name;
        int rows;
        QString moves;  // a = timer tick, n = forward arrow, p = back arrow
        QList<int> positions;
    };
    const Case cases[] = {
        {"ticks over three rows", 3, "aaaaa", {1, 2, 2, 0, 1}},
        {"one row stays", 1, "aaa", {0, 0, 0}},
        {"back at the first row", 3, "pp", {0, 0}},
        {"back after the end", 3, "aaap", {1, 2, 2, 1}},
        {"empty list", 0, "ap", {-1, -1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ReklamListesi list;
        QList<int> keys;
        for (int i = 0; i < k.rows; ++i) keys << i;
        list.setRows(satirlar(keys));
        EXPECT_EQ(list.position(), k.rows ? 0 : -1);
        QList<int> seen;
        for (QChar m : k.moves) {
            if (m == 'p')
                list.prior();
            else
                list.advance();
            seen << list.position();
        }
        EXPECT_EQ(seen, k.positions);
    }
}

TEST(ReklamDonusu, FirstTickLoadsAndTheLimitReloadsShortListsAfter1000) {
    struct Case {
        const char* name;
        int limit;
        int rows;
        int effectiveLimit;
        int ticksUntilReload;  // ticks after the load until the next load
    };
    const Case cases[] = {
        {"five rows, limit 100", 100, 5, 100, 99},
        {"four rows get 1000", 100, 4, 1000, 999},
        {"none at all get 1000", 100, 0, 1000, 999},
        {"limit 3", 3, 8, 3, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ReklamDonusu donus(k.limit);
        ReklamListesi list;
        ASSERT_EQ(donus.tick(list), ReklamDonusu::Adim::Yukle);
        EXPECT_EQ(donus.counter(), 1);
        QList<int> keys;
        for (int i = 0; i < k.rows; ++i) keys << i;
        list.setRows(satirlar(keys));
        donus.loaded(list);
        EXPECT_EQ(donus.limit(), k.effectiveLimit);
        int ticks = 0;
        while (donus.tick(list) == ReklamDonusu::Adim::Goster) ++ticks;
        EXPECT_EQ(ticks + 1, k.ticksUntilReload);
        EXPECT_EQ(donus.counter(), 1);
    }
}

TEST(YuruyenYazi, TextsAreReadAgainAfterTheSetPassesAndNeverWithZero) {
    struct Case {
        int tekrar;
        // Reload decisions over 12 ticks of a two-text list.
        QString reloads;
    };
    // Two texts: a pass is two ticks plus the one on the last text that finds it passed.
    const Case cases[] = {
        {0, "Rnnnnnnnnnnn"},
        {3, "RnnnnnnnRnnn"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tekrar);
        YaziListesi list;
        int tag = 0;
        QString seen;
        for (int i = 0; i < 12; ++i) {
            const bool reload = yaziTick(list, tag, k.tekrar);
            if (reload) list.setRows({{"bir", 10}, {"iki", 10}});
            seen += reload ? 'R' : 'n';
        }
        EXPECT_EQ(seen, k.reloads);
    }
}

TEST(ReklamYukleme, AsksThePagesOfTenAndSortsByKey) {
    struct Case {
        int count;
        QList<int> positions;
    };
    const Case cases[] = {{0, {}}, {7, {0}}, {20, {0, 10, 20}}, {25, {0, 10, 20}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        for (Yuzey yuzey : {Yuzey::BannerLeft, Yuzey::Footer}) {
            ScriptedConnection server;
            db::DataSet count({"N"});
            count.appendRow({k.count});
            server.on("Count(*)", count);
            server.on("ap_Get", sayfa({3, 9, 5}));
            std::atomic<bool> stop{false};
            QList<ReklamSatiri> rows;
            reklamYukle(server, yuzey, stop, rows);
            reklamSirala(rows, yuzey);
            ASSERT_GE(server.calls().size(), 1);
            const QString countSql = server.calls().first().sql;
            if (yuzey == Yuzey::Footer) {
                EXPECT_EQ(countSql,
                          "SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() AND "
                          "BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))");
            } else {
                EXPECT_EQ(countSql,
                          "SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() AND "
                          "BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM");
                EXPECT_EQ(server.calls().first().params.value("KONUM"), QVariant("L"));
            }
            QList<int> asked;
            for (int i = 1; i < server.calls().size(); ++i) {
                const auto& c = server.calls().at(i);
                EXPECT_EQ(c.sql,
                          yuzey == Yuzey::Footer ? "EXEC ap_GetFooterTr :IPOS" : "EXEC ap_GetBannerTr :KONUM,:IPOS");
                asked << c.params.value("IPOS").toInt();
            }
            EXPECT_EQ(asked, k.positions);
            QList<int> keys;
            for (const ReklamSatiri& r : rows) keys << r.inckeyno;
            if (!k.positions.isEmpty()) {
                EXPECT_EQ(keys.size(), 3 * k.positions.size());
                EXPECT_EQ(keys.first(), yuzey == Yuzey::Footer ? 9 : 3);
                EXPECT_EQ(keys.last(), yuzey == Yuzey::Footer ? 3 : 9);
                EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(),
                                           [&](int a, int b) { return yuzey == Yuzey::Footer ? a > b : a < b; }));
            } else {
                EXPECT_TRUE(keys.isEmpty());
            }
        }
    }
}

TEST(ReklamYukleme, TheServerPagesAnyNumberOfBannersInKeyOrder) {
    for (int n : {0, 7, 20, 25}) {
        SCOPED_TRACE(n);
        EmbeddedFixture server;
        server.execute("DELETE FROM TB_BANNER");
        for (int i = n; i >= 1; --i)
            server.execute(
                "INSERT INTO TB_BANNER (INCKEYNO, KONUM, BASLAMA_ZAMANI, BITIS_ZAMANI, ISLINK) "
                "VALUES (:k, 'L', date('now', 'localtime', '-1 days'), date('now', 'localtime'), 'A')",
                {{"k", 1000 + i * 7}});
        std::atomic<bool> stop{false};
        QList<ReklamSatiri> rows;
        reklamYukle(server.connection(), Yuzey::BannerLeft, stop, rows);
        ASSERT_EQ(rows.size(), n);
        for (int i = 0; i < n; ++i) EXPECT_EQ(rows.at(i).inckeyno, 1000 + (i + 1) * 7);
    }
}

TEST(ReklamYukleme, TheDemoShowsSevenLeftThreeRightAndTwelveFooterPictures) {
    EmbeddedFixture server;
    std::atomic<bool> stop{false};
    struct Case {
        Yuzey yuzey;
        QList<int> keys;
    };
    const Case cases[] = {
        {Yuzey::BannerLeft, {101, 102, 103, 104, 105, 106, 107}},
        {Yuzey::BannerRight, {201, 202, 203}},
        {Yuzey::Footer, {312, 311, 310, 309, 308, 307, 306, 305, 304, 303, 302, 301}},
    };
    for (const Case& k : cases) {
        QList<ReklamSatiri> rows;
        reklamYukle(server.connection(), k.yuzey, stop, rows);
        reklamSirala(rows, k.yuzey);
        QList<int> keys;
        for (const ReklamSatiri& r : rows) {
            keys << r.inckeyno;
            EXPECT_FALSE(r.resim.isNull()) << r.inckeyno;
        }
        EXPECT_EQ(keys, k.keys);
    }
}

TEST(CiftTiklama, OnlyAWebAddressOpens) {
    struct Case {
        QString link;
        bool opens;
    };
    const Case cases[] = {
        {"https://katalog.example/kampanya", true},
        {"http://127.0.0.1:8765/katalog", true},
        {"file:///tmp/tesvira-kampanya.pdf", false},
        {"\\\\sunucu\\paylasim\\kampanya.pdf", false},
        {"C:\\x.exe", false},
        {"javascript:alert(1)", false},
        {"mailto:satis@example.com", false},
        {"", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.link.toStdString());
        for (Yuzey yuzey : {Yuzey::BannerLeft, Yuzey::Footer}) {
            ReklamSatiri row;
            row.isLink = "W";
            row.link = k.link;
            const CiftTiklama what = ciftTiklama(&row, yuzey);
            EXPECT_EQ(what.open.isValid(), k.opens);
            if (k.opens) {
                EXPECT_EQ(what.open.toString(), k.link);
            }
            EXPECT_FALSE(what.search);
        }
    }
    ReklamSatiri longLink;
    longLink.isLink = "W";
    longLink.link = "https://katalog.example/" + QString(400, 'a');
    EXPECT_EQ(ciftTiklama(&longLink, Yuzey::BannerLeft).open.toString().size(), 299);
}

namespace {

class RecordingShell : public StubShell {
public:
    void searchFor(const QString& text, const QString& brand) override { log << "search:" + text + "|" + brand; }
    void clearQuickSearch() override { log << "clear"; }
    QStringList log;
};

// Takes the system's opening of web and file addresses for the test.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() {
        for (const char* s : {"http", "https", "file"}) QDesktopServices::setUrlHandler(s, this, "open");
    }
    ~UrlCatcher() override {
        for (const char* s : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(s);
    }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

}  // namespace

TEST(ReklamYuzeyi, DoubleClickSearchesOpensOrDoesNothingAndTheTimerRunsAfter) {
    struct Case {
        const char* name;
        QString isLink, text, brand, link;
        QStringList bannerLog, footerLog;
        QStringList opened;
    };
    const QString katalog = "http://127.0.0.1:8765/katalog";
    const Case cases[] = {
        {"A with a text", "A", "BALATA", "", "", {"search:BALATA|", "clear"}, {"search:BALATA|"}, {}},
        {"A with a brand", "A", "", "BORVEK", "", {"search:|BORVEK", "clear"}, {"search:|BORVEK"}, {}},
        {"A with neither", "A", "", "", katalog, {"clear"}, {}, {}},
        {"W to the catalogue", "W", "BALATA", "", katalog, {"clear"}, {}, {katalog}},
        {"W to a file", "W", "", "", "file:///tmp/x.pdf", {"clear"}, {}, {}},
        {"W without a link", "W", "", "", "", {"clear"}, {}, {}},
        {"anything else", "N", "BALATA", "", katalog, {"clear"}, {}, {}},
    };
    ScopedPrompter prompter;
    UrlCatcher urls;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (Yuzey yuzey : {Yuzey::BannerLeft, Yuzey::Footer}) {
            DemoSession session;
            RecordingShell shell;
            session.context.shell = &shell;
            ReklamResmi picture;
            ReklamYuzeyi surface(session.context, yuzey, &picture, nullptr);
            ReklamSatiri row;
            row.isLink = k.isLink;
            row.aramaText = k.text;
            row.marka = k.brand;
            row.link = k.link;
            surface.list().setRows({row});
            surface.timer()->setInterval(8000);
            urls.opened.clear();
            QTest::mouseDClick(&picture, Qt::LeftButton);
            EXPECT_EQ(shell.log, yuzey == Yuzey::Footer ? k.footerLog : k.bannerLog);
            EXPECT_EQ(urls.opened, k.opened);
            EXPECT_TRUE(surface.timer()->isActive());
        }
    }
    EXPECT_TRUE(prompter.prompter.log.isEmpty());
}

TEST(ReklamYuzeyi, LoadsOnItsFirstTickAndAZeroIntervalLeavesTheTimerStopped) {
    struct Case {
        Yuzey yuzey;
        int seconds;
        int rows;
        int limit;
    };
    const Case cases[] = {
        {Yuzey::BannerLeft, 0, 7, 100},
        {Yuzey::BannerRight, 8, 3, 1000},
        {Yuzey::Footer, 8, 12, 100},
    };
    for (const Case& k : cases) {
        DemoSession session;
        ReklamResmi picture;
        ReklamYuzeyi surface(session.context, k.yuzey, &picture, nullptr);
        QSignalSpy loaded(&surface, &ReklamYuzeyi::listLoaded);
        surface.configure(k.seconds, 100);
        EXPECT_TRUE(surface.loading());
        EXPECT_FALSE(surface.timer()->isActive());
        ASSERT_TRUE(loaded.wait(10000));
        EXPECT_EQ(surface.list().count(), k.rows);
        EXPECT_EQ(surface.list().position(), 0);
        EXPECT_EQ(surface.donus().limit(), k.limit);
        EXPECT_FALSE(picture.image().isNull());
        EXPECT_EQ(surface.timer()->isActive(), k.seconds > 0);
        if (k.seconds > 0) {
            EXPECT_EQ(surface.timer()->interval(), k.seconds * 1000);
        }
    }
}

namespace {

// A connection whose open waits until the test lets it go; it notes the threads it was
// opened and destroyed on.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool released = false;
    std::atomic<bool> opened{false};
    std::atomic<bool> destroyed{false};
    std::atomic<QThread*> openThread{nullptr};
    std::atomic<QThread*> destroyThread{nullptr};
    void release() {
        std::lock_guard lock(m);
        released = true;
        cv.notify_all();
    }
};

class BlockingConnection : public ScriptedConnection {
public:
    explicit BlockingConnection(std::shared_ptr<Gate> gate) : m_gate(std::move(gate)) {}
    ~BlockingConnection() override {
        m_gate->destroyThread = QThread::currentThread();
        m_gate->destroyed = true;
    }
    void open(const QString& connectionString) override {
        m_gate->openThread = QThread::currentThread();
        std::unique_lock lock(m_gate->m);
        m_gate->cv.wait(lock, [this] { return m_gate->released; });
        m_gate->opened = true;
        ScriptedConnection::open(connectionString);
        db::DataSet count({"N"});
        count.appendRow({3});
        on("Count(*)", count);
        on("ap_Get", sayfa({1, 2, 3}));
    }

private:
    std::shared_ptr<Gate> m_gate;
};

bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) QTest::qWait(20);
    return done();
}

}  // namespace

TEST(ReklamYuzeyi, AWindowClosingOverABlockedLoaderDoesNotWaitForItAndGetsNothingLater) {
    for (bool destroyWindow : {true, false}) {
        SCOPED_TRACE(destroyWindow ? "window destroyed" : "surface stopped");
        auto gate = std::make_shared<Gate>();
        DemoSession session;
        session.data.setConnectionFactory(
            [gate]() -> std::unique_ptr<db::Connection> { return std::make_unique<BlockingConnection>(gate); });
        auto window = std::make_unique<QWidget>();
        auto* picture = new ReklamResmi(window.get());
        auto* surface = new ReklamYuzeyi(session.context, Yuzey::BannerLeft, picture, window.get());
        QSignalSpy loaded(surface, &ReklamYuzeyi::listLoaded);
        surface->configure(8, 100);
        ASSERT_TRUE(surface->loading());
        ASSERT_TRUE(waitFor([&] { return gate->openThread.load() != nullptr; }));
        EXPECT_NE(gate->openThread.load(), QThread::currentThread());

        // While it loads, the double-click and the arrows do nothing and restart no timer.
        QTest::mouseDClick(picture, Qt::LeftButton);
        surface->forward();
        surface->back();
        EXPECT_FALSE(surface->timer()->isActive());
        EXPECT_FALSE(surface->list().isOpen());

        if (destroyWindow)
            window.reset();
        else
            surface->stop();
        // Closed while the loader still waits: it was not waited for to the end.
        EXPECT_FALSE(gate->opened);
        EXPECT_FALSE(gate->destroyed);

        gate->release();
        ASSERT_TRUE(waitFor([&] { return gate->destroyed.load(); }));
        EXPECT_NE(gate->destroyThread.load(), QThread::currentThread());
        QTest::qWait(50);
        if (!destroyWindow) {
            EXPECT_EQ(loaded.count(), 0);
            EXPECT_FALSE(surface->list().isOpen());
        }
    }
}

#include "ReklamTest.moc"
