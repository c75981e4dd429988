#pragma once

#include "notices/NoticesQueries.h"

#include <QObject>

class QTimer;

namespace core {
struct AppContext;
}

namespace notices {

// The server's announcements: the one shown at login, the two timers that poll for more
// while the program runs, and the cheque and bill due-today warning.
class Duyurular : public QObject {
    Q_OBJECT
public:
    Duyurular(core::AppContext& context, QWidget* window);

    void GirisMesaji();
    void CekSenetUyari();
    void startTimers();

    void tmrReklamTimer();
    void tmrReklam2Timer();

    QTimer* tmrReklam() const { return m_tmrReklam; }
    QTimer* tmrReklam2() const { return m_tmrReklam2; }

    // Fetches one announcement of the source, shows it and records it. Errors go to the caller.
    void duyuruGoster(DuyuruKaynagi kaynak);

private:
    void periodic(QTimer* timer, DuyuruKaynagi kaynak);

    core::AppContext& m_context;
    QWidget* m_window;
    QTimer* m_tmrReklam = nullptr;
    QTimer* m_tmrReklam2 = nullptr;
};

}  // namespace notices
