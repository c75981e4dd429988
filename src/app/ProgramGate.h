#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace core {
class TDataListeModul;
class TProperties;
}  // namespace core

namespace app {

// Whether this program may go on running: the server can switch it passive for customers
// or representatives, and it must be the version the server requires (at start-up and
// every ten minutes, TimerVersiyonKontrol). A failed check tells the user and ends the
// program through the frame's callbacks.
class ProgramGate : public QObject {
    Q_OBJECT
public:
    struct Ends {
        std::function<void()> terminate;  // the program stops at once
        std::function<void()> close;      // the window closes (with its exit steps)
    };
    ProgramGate(core::TDataListeModul& data, const core::TProperties& settings, Ends ends, QObject* parent);

    // The passive-program check for a user type; false when the program was switched
    // passive for it (and ends).
    bool aktifMi(int kullaniciTipi);
    // The start-up version check: false when the program is not the required version (and ends).
    bool versiyonUygun();
    void TimerVersiyonKontrolTimer();
    QTimer* timer() const { return m_timerVersiyonKontrol; }

private:
    core::TDataListeModul& m_data;
    const core::TProperties& m_settings;
    Ends m_ends;
    QTimer* m_timerVersiyonKontrol = nullptr;
};

}  // namespace app
