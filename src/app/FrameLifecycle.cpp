#include "app/FrameLifecycle.h"

#include "app/FrameWindows.h"
#include "app/ProgramGate.h"
#include "app/TfrmListeMain.h"
#include "app/TfrmPreloader.h"
#include "core/PageRegistry.h"
#include "core/errors/UygulamaHatasi.h"
#include "app/TemsilciKutusu.h"
#include "core/session/SessionQueries.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/messages/Messages.h"
#include "platform/crypto/SecretBox.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QTimer>

namespace app {

// The steps capture the window, the user and the settings by reference, so the context's user and
// properties must be set before this runs and must outlive the lists.
FrameLifecycle::FrameLifecycle(TfrmListeMain& window, const core::PageRegistry& registry)
    : m_window(window), m_registry(registry) {
    buildStartup();
    buildShutdown();
}

bool FrameLifecycle::run(const QList<LifecycleStep>& steps, QStringList& trace) const {
    const bool closedBefore = m_window.m_closed;
    for (const LifecycleStep& step : steps) {
        const QList<core::PageRegistry::StartupAction> actions = m_registry.startupActions(step.name);
        const bool applies = step.applies ? step.applies() : (step.run || !actions.isEmpty());
        if (!applies) continue;
        trace << step.name;
        bool ended = false;
        bool failed = false;
        auto attempt = [&](const std::function<void()>& work) {
            // The error is reported here; one that closed the program (a lost connection)
            // ends the sequence, as an action that closes it (no customer picked) does.
            if (!core::guarded(&m_window, work)) failed = true;
            if (!closedBefore && m_window.m_closed) ended = true;
        };
        if (step.run)
            attempt([&] {
                if (!step.run()) ended = true;
            });
        for (const auto& action : actions) {
            if (ended || (failed && step.endsOnError)) break;
            attempt([&] { action(m_window.context()); });
        }
        if (ended || (failed && step.endsOnError)) return false;
    }
    return true;
}

void FrameLifecycle::buildStartup() {
    TfrmListeMain& w = m_window;
    core::TProgramUser& user = *w.context().user;
    core::TProperties& settings = *w.context().properties;
    // The steps after the login window, in order. Steps whose work belongs to a page
    // (announcements, criteria lists, follow-up timer, warnings, order balances, ...)
    // carry only the actions their owners register. A failing step is reported and the
    // start goes on, except after the login (with its forced password change), the
    // settings load and the customer selection, which everything after them needs.
    m_startup = {
        {QStringLiteral("giris"), {},
         [&w, &settings] {
             // A workstation set up with a backend or a login mode the program does not know
             // never opens the login window.
             const QString problem = settings.installationError();
             if (!problem.isEmpty()) {
                 UyariGoster(problem, core::MessageKind::Attention);
                 w.closeWithoutQuestion();
                 return false;
             }
             if (w.GirisAdimi) {
                 w.m_loggedIn = w.GirisAdimi(w);
             } else {
                 const GirisSonucu giris = girisPenceresi(w.m_context, &w);
                 w.m_loggedIn = giris.loggedIn;
                 w.m_mustChangePassword = giris.mustChangePassword;
             }
             if (!w.m_loggedIn) w.close();
             return w.m_loggedIn;
         },
         true},
        {QStringLiteral("zorunlu-sifre"), [&w] { return w.m_mustChangePassword; },
         [&w] {
             w.m_mustChangePassword = sifreDegistirZorunlu(w.m_context, &w);
             return true;
         },
         true},
        {QStringLiteral("giris-duyurusu"), {}, {}},
        {QStringLiteral("ayar-yukle"), {},
         [&w, &settings, &user] {
             settings.AyarYukle(w.data().dbSirket());
             w.applyView();
             w.m_grpTemsilci->show(core::representativeContact(w.data().dbSirket(), user.CariPlasiyerKodu));
             return true;
         },
         true},
        // The customer selection picks a representative's first customer (with none picked
        // it closes the program, which ends the sequence) and finds a customer's linked
        // accounts.
        {QStringLiteral("cari-secim"), [&user, &settings] { return user.isPlasiyer() || settings.CokluCari; }, {},
         true},
        {QStringLiteral("aktif-mi"), {}, [&w, &user] { return w.ProgramAktifMi(user.KullaniciTipi); }},
        {QStringLiteral("sekmeler"), {},
         [&w] {
             // Each page opens on its first tab when it is built.
             w.showPage(QStringLiteral("tabArama"));
             return true;
         }},
        {QStringLiteral("takip-zamanlayici"), {}, {}},
        {QStringLiteral("baslik"), {},
         [&w, &settings] {
             w.setWindowTitle(settings.Company.isEmpty() ? QStringLiteral("Tesvira") : settings.Company);
             return true;
         }},
        {QStringLiteral("web-onbellek"), {}, {}},
        {QStringLiteral("kilit-mesajlari"), {},
         [&w, &user, &settings] {
             if (user.isPlasiyer()) {
                 if (const QString lock = core::kilitMesaji(user); !lock.isEmpty())
                     UyariGoster(lock, core::MessageKind::Attention);
             } else {
                 w.m_yetki = w.data().YetkiYukle(user.CariKodu, user.TerninalNo);
                 w.applyView();
                 if (settings.FaturaKilit && user.Durumu == QLatin1String("B")) UyariGoster(settings.FaturaMesaj, core::MessageKind::Attention);
             }
             return true;
         }},
        {QStringLiteral("uyari-sesi"), {}, {}},
        {QStringLiteral("versiyon"), {},
         [&w] {
             return w.m_gate->versiyonUygun();
         }},
        {QStringLiteral("siparis-bakiye"), {}, {}},
        {QStringLiteral("zamanlayicilar"), {},
         [&w] {
             if (w.m_modalListener < 0)
                 w.m_modalListener = core::addModalListener([&w](QDialog&, bool opening) {
                     if (opening)
                         w.ModalBegin();
                     else
                         w.ModalEnd();
                 });
             w.m_gate->timer()->start();
             return true;
         }},
    };
}

// Timers stop first so that no tick finds the main connection already closed by the next step. The
// steps' own work returns true throughout, so only a registered action that closes the program can
// cut this sequence short.
void FrameLifecycle::buildShutdown() {
    TfrmListeMain& w = m_window;
    m_shutdown = {
        {QStringLiteral("zamanlayicilar-durdu"), {},
         [&w] {
             // The frame's timer and every timer the pages own.
             for (QTimer* t : w.findChildren<QTimer*>()) t->stop();
             return true;
         }},
        {QStringLiteral("baglanti-kapandi"), {},
         [&w] {
             w.data().closeMain();
             return true;
         }},
        {QStringLiteral("kullanici-birakildi"), {},
         [&w] {
             w.user().PlasiyerCariKisit.clear();
             crypto::wipe(w.user().TicarisetPassword);
             return true;
         }},
        {QStringLiteral("yerlesim-kaydedildi"), {},
         [&w] {
             w.saveLayout();
             return true;
         }},
        {QStringLiteral("ayarlar-birakildi"), {},
         [&w] {
             w.m_preloader->hide();
             w.m_arkaplan->hide();
             return true;
         }},
    };
}

}  // namespace app
