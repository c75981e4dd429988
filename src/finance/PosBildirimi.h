#pragma once

#include <QObject>

class QTimer;

namespace core {
struct AppContext;
class PageRegistry;
}  // namespace core
namespace ui {
class AlertSound;
}

namespace finance {

// Tells an office user about new card payments: every 65 seconds the server is asked for
// the payment to announce; one is announced per tick with the sound and the desktop alert.
// Which payments are new is the server's business. Errors wait for the next tick.
class PosBildirimi : public QObject {
    Q_OBJECT
public:
    PosBildirimi(core::AppContext& context, QObject* parent);

    void start();
    // One tick of TimerPos.
    void TimerPosTimer();
    QTimer* timer() const { return m_timerPos; }

signals:
    // A payment was announced: the alert's message and count text.
    void bildirildi(const QString& mesaj, const QString& sayi);

private:
    core::AppContext& m_context;
    QTimer* m_timerPos = nullptr;
    ui::AlertSound* m_ses = nullptr;
};

// Whether a user gets the payment alert: office users (type 2) with the payment messages on.
bool posBildirimiAlir(int kullaniciTipi, bool posMessage);

// Hangs the alert on the start-up: its sound is loaded with the warning sounds, its timer
// started with the others.
void registerPosBildirimi(core::PageRegistry& registry);

}  // namespace finance
