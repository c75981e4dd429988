#include "basket/CariSecim.h"

#include "basket/TfrmMusteriBilgi.h"
#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/SessionQueries.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "lookup/TRehber.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QWidget>

namespace basket {

namespace {

QString pick(core::AppContext& context, lookup::TRehberListType kind, const lookup::RehberKisit& kisit) {
    QString picked;
    lookup::TRehber(context).RehberCreate(kind, picked, kisit);
    return picked;
}

QString pick(core::AppContext& context, lookup::TRehberListType kind, const QStringList& kisit) {
    return pick(context, kind, lookup::RehberKisit{kisit, {}});
}

// A lookup that returned nothing leaves the customer as it is.
void switchTo(core::AppContext& context, const QString& cariKodu) {
    if (!cariKodu.isEmpty()) context.shell->MusteriYukle(cariKodu);
}

// No customer picked at start: the program ends without the exit question.
void firstCustomer(core::AppContext& context) {
    const QString picked = pick(context, lookup::rbCari, context.user->PlasiyerCariKisit);
    if (picked.isEmpty())
        context.shell->closeWithoutQuestion();
    else
        context.shell->MusteriYukle(picked);
}

// Start-up: the representative's first customer; a customer's linked accounts.
void cariSecimAdimi(core::AppContext& context) {
    core::TProgramUser& user = *context.user;
    if (user.isPlasiyer()) {
        firstCustomer(context);
        return;
    }
    // A count of 1 leaves nothing to switch to, so the flag needs at least 2. ackCariSecimExecute
    // reads the flag later and does nothing for a customer without it.
    if (context.properties->CokluCari)
        user.hasLinkedAccounts = core::bagliCariSayisi(context.data->dbSirket(), user.AyniCari) > 1;
}

void ackCariSecimExecute(core::AppContext& context) {
    core::TProgramUser& user = *context.user;
    const bool bagli = !user.isPlasiyer() && context.properties->CokluCari && user.hasLinkedAccounts;
    if (!user.isPlasiyer() && !bagli) return;
    context.shell->aramaTemizle();
    if (!context.data->BaglantiKontrol(*context.shell, false)) return;
    if (bagli) {
        switchTo(context, pick(context, lookup::rbMusteri, QStringList{lookup::rehberKisitAyniCari(user.AyniCari)}));
        return;
    }
    switchTo(context, pick(context, lookup::rbCari, user.PlasiyerCariKisit));
    // Also when nothing was picked: the statement of the previous customer goes, and the
    // customer's locks and overdue debt are told again.
    context.shell->CariHareketTemizle();
    if (const QString lock = core::kilitMesaji(user); !lock.isEmpty()) UyariGoster(lock, core::MessageKind::Attention);
    context.shell->VadeKontrol();
}

void ackSepetSecimExecute(core::AppContext& context) {
    if (!context.user->isPlasiyer()) return;
    // The typed login code is bound, not spliced into the restriction.
    switchTo(context, pick(context, lookup::rbPlsAcikSepet, lookup::rehberKisitPlasiyer(context.user->KullaniciKodu)));
}

void ackTumSepetSecimExecute(core::AppContext& context) {
    if (context.user->KullaniciTipi != 2) return;
    switchTo(context, pick(context, lookup::rbTumAcikSepet, QStringList{}));
}

void ackMusteriSepetSecimExecute(core::AppContext& context) {
    if (!context.user->isPlasiyer()) return;
    switchTo(context, pick(context, lookup::rbMusteriAcikSepet, context.user->PlasiyerCariKisit));
}

void actMusteriBilgileriExecute(core::AppContext& context) {
    TfrmMusteriBilgi window(*context.user, context.shell->mainWindow());
    core::showModal(window);
}

// Ctrl+S: the basket, as its tool bar button brings it.
void ackSepetExecute(core::AppContext& context) {
    // Triggering the existing button runs whatever is connected to it; showing the page directly
    // is the fallback when there is no window or no such button.
    QWidget* window = context.shell->mainWindow();
    if (QAction* button = window ? window->findChild<QAction*>(QStringLiteral("btnSepet")) : nullptr)
        button->trigger();
    else
        context.shell->showPage(QStringLiteral("tabSepet"));
}

// The window-wide keys of the basket and the customer selection, for the users they belong to.
void addWindowActions(core::AppContext& context) {
    QWidget* window = context.shell->mainWindow();
    if (!window) return;
    const core::TProgramUser& user = *context.user;
    const struct {
        const char* name;
        const char* text;
        QKeySequence key;
        bool offered;
        void (*run)(core::AppContext&);
    } actions[] = {
        {"ackSepetSecim", "Plasiyer Açık Sepet Rehberi", QKeySequence(Qt::CTRL | Qt::Key_M), user.isPlasiyer(),
         ackSepetSecimExecute},
        {"ackTumSepetSecim", "Tüm Plasiyer Açık Sepet Rehberi", QKeySequence(Qt::CTRL | Qt::Key_N),
         user.KullaniciTipi == 2, ackTumSepetSecimExecute},
        {"ackMusteriSepetSecim", "Müşteri Açık Sepet Rehberi", QKeySequence(Qt::CTRL | Qt::Key_B), user.isPlasiyer(),
         ackMusteriSepetSecimExecute},
        {"actMusteriBilgileri", "Müşteri Bilgileri", QKeySequence(Qt::CTRL | Qt::Key_X), true,
         actMusteriBilgileriExecute},
        {"ackSepet", "Sepet", QKeySequence(Qt::CTRL | Qt::Key_S), true, ackSepetExecute},
    };
    // An action already on the window is skipped, so running this step again adds no second action
    // with the same shortcut, which Qt would treat as ambiguous and not trigger.
    for (const auto& a : actions) {
        const QString name = QString::fromLatin1(a.name);
        if (window->findChild<QAction*>(name, Qt::FindDirectChildrenOnly)) continue;
        auto* action = new QAction(QString::fromUtf8(a.text), window);
        action->setObjectName(name);
        action->setShortcut(a.key);
        // A disabled action does not answer its shortcut, so a key that does not belong to this
        // user stays silent.
        action->setEnabled(a.offered);
        window->addAction(action);
        // run is copied because the actions array ends with this function, while context is held
        // by reference and must outlive the window. With window as the receiver, the connection
        // goes when the window does.
        QObject::connect(action, &QAction::triggered, window, [&context, run = a.run, window] {
            core::guarded(window, [&context, run] { run(context); });
        });
    }
}

}  // namespace

// The start-up steps and action handlers are tied to names here; btnCariBilgi opens the same
// window as Ctrl+X.
void registerCariSecim(core::PageRegistry& registry) {
    registry.addStartupAction(QStringLiteral("cari-secim"), cariSecimAdimi);
    registry.addStartupAction(QStringLiteral("sekmeler"), addWindowActions);
    registry.setActionHandler(QStringLiteral("ackCariSecim"), ackCariSecimExecute);
    registry.setActionHandler(QStringLiteral("btnCariBilgi"), actMusteriBilgileriExecute);
}

}  // namespace basket
