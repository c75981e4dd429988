#include "notices/Duyurular.h"

#include "core/AppContext.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "notices/TfrmBildirim.h"
#include "platform/db/DbError.h"
#include "platform/ui/ModalRunner.h"

#include <QTimer>
#include <QWidget>

namespace notices {

Duyurular::Duyurular(core::AppContext& context, QWidget* window)
    : QObject(window), m_context(context), m_window(window) {
    setObjectName(QStringLiteral("duyurular"));
    m_tmrReklam = new QTimer(this);
    m_tmrReklam->setObjectName(QStringLiteral("tmrReklam"));
    m_tmrReklam->setInterval(405 * 1000);
    m_tmrReklam2 = new QTimer(this);
    m_tmrReklam2->setObjectName(QStringLiteral("tmrReklam2"));
    m_tmrReklam2->setInterval(360 * 1000);
    connect(m_tmrReklam, &QTimer::timeout, this, &Duyurular::tmrReklamTimer);
    connect(m_tmrReklam2, &QTimer::timeout, this, &Duyurular::tmrReklam2Timer);
}

void Duyurular::startTimers() {
    m_tmrReklam->start();
    m_tmrReklam2->start();
}

void Duyurular::duyuruGoster(DuyuruKaynagi kaynak) {
    db::Connection& connection = m_context.data->dbSirket();
    const Kimlik kim = kimlik(*m_context.user);
    const std::optional<Duyuru> duyuru = duyuruGetir(connection, kaynak, kim);
    if (!duyuru) return;
    TfrmBildirim window(m_context.properties->Company, m_context.properties->MesajBaslik, m_window);
    window.fTip = duyuru->tip;
    window.fMesaj = duyuru->mesaj;
    window.fYeri = duyuru->yeri;
    window.fIslem = duyuru->islem;
    window.finckeyno = duyuru->inckeyno;
    if (duyuru->tip == QLatin1String("R")) window.setPicture(duyuru->resim);
    core::showModal(window);
    duyuruKaydet(connection, *duyuru, kim);
}

void Duyurular::GirisMesaji() {
    try {
        duyuruGoster(DuyuruKaynagi::Giris);
    } catch (const db::DbError& e) {
        // The start goes on without it.
        UyariGoster(QStringLiteral("Hata : ") + e.message(), core::MessageKind::Attention);
    }
}

void Duyurular::periodic(QTimer* timer, DuyuruKaynagi kaynak) {
    // Stopped while its window is up, so one timer never stacks windows.
    timer->stop();
    try {
        duyuruGoster(kaynak);
    } catch (...) {
        // A failing poll waits for the next tick.
    }
    timer->start();
}

void Duyurular::tmrReklamTimer() { periodic(m_tmrReklam, DuyuruKaynagi::Periyodik); }
void Duyurular::tmrReklam2Timer() { periodic(m_tmrReklam2, DuyuruKaynagi::Tekrar); }

void Duyurular::CekSenetUyari() {
    if (!m_context.properties->CekSenetBugunUyari) return;
    if (const std::optional<QString> tip = bugunVadeliEvrak(m_context.data->dbSirket(), m_context.user->CariKodu))
        UyariGoster(cekSenetMesaji(*tip), core::MessageKind::Attention);
}

}  // namespace notices
