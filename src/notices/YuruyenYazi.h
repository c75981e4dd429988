#pragma once

#include "notices/ReklamListesi.h"

#include <QWidget>

class QTimer;

namespace core {
struct AppContext;
}

namespace notices {

// A line of text that scrolls from right to left, one pixel every `delay` milliseconds
// (0: it stands still). Plain text only.
class MarqueeStatus : public QWidget {
    Q_OBJECT
public:
    explicit MarqueeStatus(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setDelay(int milliseconds);
    int delay() const { return m_delay; }
    void startScrolling();
    void stopScrolling();
    bool scrolling() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    QString m_text;
    int m_delay = 50;
    int m_offset = 0;
    QTimer* m_step;
};

// The ticker panel ledHaber and its timer tmrYuruyenYazi: the texts of the session's user,
// each for its own time, read again after the set number of passes.
class YuruyenYazi : public QWidget {
    Q_OBJECT
public:
    YuruyenYazi(core::AppContext& context, QWidget* parent = nullptr);

    // The settings load: shown and started when on, hidden otherwise.
    void configure(bool on);
    void tmrYuruyenYaziTimer();

    QTimer* timer() const { return m_timer; }
    MarqueeStatus* marquee() const { return m_marquee; }
    int tag() const { return m_tag; }
    const YaziListesi& list() const { return m_list; }

private:
    core::AppContext& m_context;
    MarqueeStatus* m_marquee;
    QTimer* m_timer;
    YaziListesi m_list;
    int m_tag = 0;
};

}  // namespace notices
