#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace web {

// An embedded browser. The web engine is started only by the first navigation, so screens
// and tests that never open a page never start it.
class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);

    virtual void navigate(const QUrl& url);
    // The address last navigated to (the page's own address once it has one).
    QUrl url() const;
    // True once the engine's view exists.
    bool hasEngine() const { return m_view != nullptr; }
    // The page's title (empty before the first page).
    QString title() const;

signals:
    // A navigation ended, with whether the page loaded.
    void loadFinished(bool ok);

private:
    void createEngineView();

    QWebEngineView* m_view = nullptr;
    QUrl m_url;
};

// Prepares the process for the web engine: its sandbox cannot run as root, so it is
// turned off then (Linux only). Called before the engine first starts; harmless later.
void prepareWebEngine();

}  // namespace web
