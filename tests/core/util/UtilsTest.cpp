#include "core/AppVersion.h"
#include "RecordingPrompter.h"
#include "core/util/Utils.h"
#include "core/util/WebLinks.h"
#include "platform/web/WebView.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cfenv>
#include <gtest/gtest.h>

namespace {

TEST(VersiyonAl, OnlyThisProgramHasAVersion) {
    const QString version = core::programVersion();
    ASSERT_EQ(version.split('.').size(), 4);
    EXPECT_EQ(VersiyonAl(QCoreApplication::applicationFilePath()), version);
    EXPECT_EQ(VersiyonAl(""), version);
    EXPECT_EQ(VersiyonAl("/bin/sh"), "");
    EXPECT_EQ(VersiyonAl("/yok/tesvira"), "");
}

// PNG is lossless, so a test can compare size and pixel colour exactly after reading the picture
// back.
QByteArray pngBytes() {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A stream that cannot be rewound.
class Pipe : public QBuffer {
public:
    using QBuffer::QBuffer;
    bool isSequential() const override { return true; }
};

TEST(PNGLoadImage, RewindsAndReadsAPictureAndGivesNothingOtherwise) {
    QByteArray bytes = pngBytes();
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // Reading from here would find no bytes, so the picture appears only if the function seeks to
    // the start itself.
    stream.seek(bytes.size());  // as left by whoever filled it
    const QImage image = PNGLoadImage(stream);
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(10, 20, 30));

    QByteArray junk("not a picture");
    QBuffer junkStream(&junk);
    junkStream.open(QIODevice::ReadOnly);
    EXPECT_TRUE(PNGLoadImage(junkStream).isNull());

    QBuffer closed(&bytes);
    EXPECT_TRUE(PNGLoadImage(closed).isNull());

    // The pipe holds the same valid picture as the first stream; it differs in being sequential,
    // and that alone must give the null image.
    Pipe pipe(&bytes);
    pipe.open(QIODevice::ReadOnly);
    EXPECT_TRUE(PNGLoadImage(pipe).isNull());
}

// Records what it was asked to open instead of starting the web engine.
class RecordingWebView : public web::WebView {
public:
    void navigate(const QUrl& url) override {
        opened = url;
#ifdef __GLIBC__
        trapsWhileOpening = fegetexcept();
#endif
    }
    QUrl opened;
    // -1 is not a possible trap mask, so a navigate() that was not called cannot pass for one with
    // the traps masked, which records 0.
    int trapsWhileOpening = -1;
};

TEST(WebBrowserOpen, NavigatesWithFloatingPointTrapsMaskedAndRestoresThem) {
    RecordingWebView view;
#ifdef __GLIBC__
    // Clearing first gives a known mask, so the comparison after the call does not depend on
    // earlier tests.
    fedisableexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_DIVBYZERO | FE_INVALID);
#endif
    WebBrowserOpen(view, "https://b2b.example.com/odeme?cari=120.001");
#ifdef __GLIBC__
    // The mask is read before the next line clears it, and the checks run only once the traps are
    // off.
    const int trapsAfter = fegetexcept();
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(view.trapsWhileOpening, 0);
    EXPECT_EQ(trapsAfter, FE_DIVBYZERO | FE_INVALID);
#endif
    EXPECT_EQ(view.opened, QUrl("https://b2b.example.com/odeme?cari=120.001"));
}

TEST(WebView, StartsNoEngineUntilItNavigates) {
    web::WebView view;
    view.show();
    EXPECT_FALSE(view.hasEngine());
    EXPECT_TRUE(view.url().isEmpty());
    EXPECT_TRUE(view.findChildren<QWidget*>().isEmpty());
}

TEST(WebView, TurnsTheSandboxOffOnlyForRoot) {
    const QByteArray old = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    web::prepareWebEngine();
#if defined(Q_OS_LINUX)
    // /proc/self normally belongs to the effective user of the process, so owner 0 means root.
    const bool root = QFileInfo("/proc/self").ownerId() == 0;
#else
    const bool root = false;
#endif
    EXPECT_EQ(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), root ? QByteArray("1") : QByteArray());
    // A null array means the variable was not set, which differs from set but empty, so it is
    // removed again rather than written.
    if (old.isNull()) qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    else qputenv("QTWEBENGINE_DISABLE_SANDBOX", old);
}

}  // namespace

namespace {

// Counts the addresses the desktop was asked to open, and may refuse them.
class Desktop : public QObject {
    Q_OBJECT
public:
    explicit Desktop(bool opens) : m_opens(opens) {
        if (opens) QDesktopServices::setUrlHandler("http", this, "open");
    }
    ~Desktop() override { QDesktopServices::unsetUrlHandler("http"); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }

private:
    bool m_opens;
};

TEST(OpenInBrowser, OnlyAWebAddressGoesAndADesktopThatOpensNothingIsTold) {
    ScopedPrompter messages;
    {
        Desktop desktop(true);
        EXPECT_TRUE(core::openInBrowser(QUrl("http://127.0.0.1:8765/odeme?no=7"), "Ödeme sayfası"));
        EXPECT_FALSE(core::openInBrowser(QUrl("home/index?x=1"), "E-Belge sayfası"));
        EXPECT_FALSE(core::openInBrowser(QUrl("file:///etc/passwd"), "E-Belge sayfası"));
        EXPECT_EQ(desktop.opened, QList<QUrl>({QUrl("http://127.0.0.1:8765/odeme?no=7")}));
    }
    ASSERT_EQ(messages.prompter.log.size(), 2);
    EXPECT_EQ(messages.prompter.log.at(0), "1:" + core::adresGecersizMesaji("E-Belge sayfası"));

    // The headless platform has no browser to start: the user hears of it.
    messages.prompter.log.clear();
    EXPECT_FALSE(core::openInBrowser(QUrl("http://127.0.0.1:8765/odeme?no=8"), "Ödeme sayfası"));
    EXPECT_EQ(messages.prompter.log,
              QStringList({"1:Ödeme sayfası açılamadı: bilgisayarın varsayılan tarayıcısı başlatılamadı."}));
}

}  // namespace

#include "UtilsTest.moc"
