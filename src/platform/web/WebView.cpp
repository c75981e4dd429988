#include "WebView.h"

#include "platform/ui/AccessibleNames.h"

#include <QEvent>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace web {

namespace {

bool runningAsRoot() {
#ifdef Q_OS_LINUX
    return geteuid() == 0;
#else
    return false;
#endif
}

// The pages shown are the payment application's and other outside pages: what their scripts
// write to the console stays there instead of going to the program's output and log.
class QuietPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
};

// The engine adds its own widgets to the view as pages load; each takes the view's name.
class ChildNamer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) ui::giveAccessibleNames(static_cast<QWidget*>(watched));
        return false;
    }
};

QString pageName(const QString& title) { return title.isEmpty() ? QStringLiteral("Web sayfası") : title; }

}  // namespace

void prepareWebEngine() {
    if (runningAsRoot() && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

WebView::WebView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void WebView::createEngineView() {
    prepareWebEngine();
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("webEngineView"));
    m_view->setPage(new QuietPage(m_view));
    connect(m_view, &QWebEngineView::loadFinished, this, &WebView::loadFinished);
    // A screen reader announces the page by its title.
    m_view->setAccessibleName(pageName({}));
    connect(m_view, &QWebEngineView::titleChanged, m_view, [view = m_view](const QString& title) {
        view->setAccessibleName(pageName(title));
        ui::giveAccessibleNames(view);
    });
    m_view->installEventFilter(new ChildNamer(m_view));
    layout()->addWidget(m_view);
}

void WebView::navigate(const QUrl& url) {
    if (!m_view) createEngineView();
    m_url = url;
    m_view->load(url);
}

QString WebView::title() const { return m_view ? m_view->title() : QString(); }

QUrl WebView::url() const {
    if (m_view && m_view->url().isValid()) return m_view->url();
    return m_url;
}

}  // namespace web
