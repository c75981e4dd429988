#include "app/ProgramGate.h"

#include "core/AppVersion.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/SessionQueries.h"
#include "core/session/TDataListeModul.h"
#include "core/settings/TProperties.h"

#include <QTimer>

namespace app {

ProgramGate::ProgramGate(core::TDataListeModul& data, const core::TProperties& settings, Ends ends, QObject* parent)
    : QObject(parent), m_data(data), m_settings(settings), m_ends(std::move(ends)) {
    m_timerVersiyonKontrol = new QTimer(this);
    m_timerVersiyonKontrol->setObjectName(QStringLiteral("TimerVersiyonKontrol"));
    m_timerVersiyonKontrol->setInterval(10 * 60 * 1000);
    connect(m_timerVersiyonKontrol, &QTimer::timeout, this,
            [this] { core::guarded(this->parent(), [this] { TimerVersiyonKontrolTimer(); }); });
}

bool ProgramGate::aktifMi(int kullaniciTipi) {
    // Type 2 passes without a query.
    if (kullaniciTipi == 2) return true;
    const auto passive = core::passiveProgram(m_data.dbSirket());
    if (!passive) return true;
    // With customers set and representatives clear, type 0 is stopped and type 1 goes on.
    if ((kullaniciTipi == 0 && passive->customers) || (kullaniciTipi == 1 && passive->representatives)) {
        UyariGoster(passive->message, core::MessageKind::Attention);
        m_ends.terminate();
        return false;
    }
    return true;
}

bool ProgramGate::versiyonUygun() {
    if (core::programVersion() == m_settings.Versiyon) return true;
    // The update wizard is offered here once updates can be fetched; until then the
    // outdated program stops.
    UyariGoster(QStringLiteral("Güncelleme başarısız.."), core::MessageKind::Attention);
    m_ends.terminate();
    return false;
}

void ProgramGate::TimerVersiyonKontrolTimer() {
    m_timerVersiyonKontrol->stop();
    QString required;
    try {
        required = core::requiredVersion(m_data.dbSirket());
    } catch (...) {
        // A read that failed (a lost connection, a busy database) tells nothing about the
        // version: the check comes again, and the error goes on to the handler.
        m_timerVersiyonKontrol->start();
        throw;
    }
    if (required != core::programVersion()) {
        UyariGoster(QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak.."), core::MessageKind::Attention);
        m_ends.close();
        return;
    }
    m_timerVersiyonKontrol->start();
}

}  // namespace app
