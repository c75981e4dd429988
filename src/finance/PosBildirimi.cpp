/*
 * Asks the database on a timer for a payment to announce and shows it with a sound and a popup
 * whose click leads to the order approval tab. Setting up takes two start-up actions: the first
 * creates the object as a child of the main window, the second finds it there by its object name
 * and starts the timer. For a user who does not qualify no object is created, so the second action
 * finds nothing to start.
 */
#include "finance/PosBildirimi.h"

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "finance/SanalPosQueries.h"
#include "platform/ui/AlertSound.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MessageIcons.h"
#include "platform/ui/PopupMessage.h"

#include <QTabWidget>
#include <QTimer>
#include <QWidget>

namespace finance {

namespace {

// A click on the alert brings up the office's order approval list.
void siparisOnayAc(core::AppContext& context) {
    if (!context.shell) return;
    context.shell->showPage(QStringLiteral("tabSatisDestek"));
    QWidget* window = context.shell->mainWindow();
    QWidget* tab = window ? window->findChild<QWidget*>(QStringLiteral("tabOrderApproval")) : nullptr;
    // Climbs from the tab to the nearest enclosing QTabWidget and selects it there. Without a tab
    // the loop starts at null and ends at once.
    for (QWidget* w = tab ? tab->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            tabs->setCurrentWidget(tab);
            break;
        }
}

}  // namespace

bool posBildirimiAlir(int kullaniciTipi, bool posMessage) { return kullaniciTipi == 2 && posMessage; }

PosBildirimi::PosBildirimi(core::AppContext& context, QObject* parent) : QObject(parent), m_context(context) {
    setObjectName(QStringLiteral("posBildirimi"));
    m_timerPos = new QTimer(this);
    m_timerPos->setObjectName(QStringLiteral("TimerPos"));
    // In milliseconds; the first query runs one full interval after start(), not at once.
    m_timerPos->setInterval(65000);
    connect(m_timerPos, &QTimer::timeout, this, &PosBildirimi::TimerPosTimer);
    m_ses = new ui::AlertSound(this);
}

void PosBildirimi::start() { m_timerPos->start(); }

void PosBildirimi::TimerPosTimer() {
    try {
        const std::optional<PosMesaji> odeme = posMesaji(m_context.data->dbSirket());
        if (!odeme) return;
        const QString sayi = ui::DisplayFormat::formatFloat(QStringLiteral("###,##0.00"), odeme->tutar) +
                             QStringLiteral(" TL Ödeme");
        m_ses->play();
        QWidget* window = m_context.shell ? m_context.shell->mainWindow() : nullptr;
        // The click handler captures the context instead of this, so a late click does not depend
        // on this object still being alive.
        core::AppContext& context = m_context;
        ui::PopupMessage::show(window, odeme->mesaj, sayi, ui::messageIcon(ui::MessageIcon::Attention),
                               [&context] { siparisOnayAc(context); });
        emit bildirildi(odeme->mesaj, sayi);
    } catch (...) {
        // A lost connection or a failing procedure: the next tick tries again.
    }
}

void registerPosBildirimi(core::PageRegistry& registry) {
    registry.addStartupAction(QStringLiteral("uyari-sesi"), [](core::AppContext& context) {
        if (!posBildirimiAlir(context.user->KullaniciTipi, context.user->PosMessage) || !context.shell) return;
        QWidget* window = context.shell->mainWindow();
        // The name check keeps a repeated run of the action from creating a second timer, which
        // would announce payments twice as often.
        if (window && !window->findChild<PosBildirimi*>(QStringLiteral("posBildirimi")))
            new PosBildirimi(context, window);
    });
    registry.addStartupAction(QStringLiteral("zamanlayicilar"), [](core::AppContext& context) {
        QWidget* window = context.shell ? context.shell->mainWindow() : nullptr;
        if (auto* bildirim = window ? window->findChild<PosBildirimi*>(QStringLiteral("posBildirimi")) : nullptr)
            bildirim->start();
    });
}

}  // namespace finance
