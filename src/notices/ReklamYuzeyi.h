#pragma once

#include "notices/ReklamListesi.h"

#include <QLabel>
#include <QObject>
#include <QPointer>

class QTimer;

namespace core {
struct AppContext;
}

namespace notices {

class ReklamYukleyici;

// A picture control that tells of double-clicks and draws its picture fitted and centred.
class ReklamResmi : public QLabel {
    Q_OBJECT
public:
    explicit ReklamResmi(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

// One rotating surface: a picture list, its picture, its timer and counter, and its loader.
class ReklamYuzeyi : public QObject {
    Q_OBJECT
public:
    // How long a window waits for a running loader when it stops.
    static constexpr int kBeklemeMs = 2000;

    ReklamYuzeyi(core::AppContext& context, Yuzey yuzey, ReklamResmi* picture, QObject* parent);
    ~ReklamYuzeyi() override;

    // The settings load: the interval in seconds (0 leaves the timer stopped) and the
    // repetition limit; the first tick runs at once.
    void configure(int seconds, int limit);
    void tick();
    void doubleClick();
    // The arrows; nothing while the list is loading or not loaded.
    void forward();
    void back();
    // Stops the timer and the loader, waiting for it at most kBeklemeMs.
    void stop();

    bool loading() const { return !m_loader.isNull(); }
    ReklamListesi& list() { return m_list; }
    const ReklamDonusu& donus() const { return m_donus; }
    QTimer* timer() const { return m_timer; }
    ReklamResmi* picture() const { return m_picture; }
    void show();

signals:
    // The loader's list has been taken in.
    void listLoaded();

private:
    void startLoad();
    void onLoaded(const QList<notices::ReklamSatiri>& rows);
    void restartTimer();
    QString errorPrefix() const;

    core::AppContext& m_context;
    Yuzey m_yuzey;
    ReklamResmi* m_picture;
    QTimer* m_timer;
    ReklamListesi m_list;
    ReklamDonusu m_donus{100};
    QPointer<ReklamYukleyici> m_loader;
};

}  // namespace notices
