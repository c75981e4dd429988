#pragma once

// Shared by the start-up benchmark and its bare program: a probe prints, at its window's
// first paint, the system's monotonic clock in nanoseconds. The benchmark reads the same
// clock just before it launches the process, so a sample runs from the launch (loading the
// program and its libraries included) to the first paint.
#include <QEvent>
#include <QObject>

#include <chrono>
#include <cstdio>

inline long long monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline void reportFirstPaint() {
    std::printf("%lld\n", monotonicNanoseconds());
    std::fflush(stdout);
}

// Notes a window's first paint.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};
