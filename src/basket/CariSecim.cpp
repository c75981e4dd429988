#include "basket/CariSecim.h"

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/messages/Messages.h"
#include "core/session/SessionQueries.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "lookup/TRehber.h"

namespace basket {

namespace {

QString pickCustomer(core::AppContext& context) {
    QString picked;
    lookup::TRehber(context).RehberCreate(lookup::rbCari, picked, context.user->PlasiyerCariKisit);
    return picked;
}

// No customer picked at start: the program ends without the exit question.
void firstCustomer(core::AppContext& context) {
    const QString picked = pickCustomer(context);
    if (picked.isEmpty())
        context.shell->closeWithoutQuestion();
    else
        context.shell->MusteriYukle(picked);
}

// The basket and account pages refresh themselves for the new customer when they land.
void ackCariSecimExecute(core::AppContext& context) {
    if (!context.user->isPlasiyer()) return;
    if (!context.data->BaglantiKontrol(*context.shell, false)) return;
    const QString picked = pickCustomer(context);
    if (!picked.isEmpty()) context.shell->MusteriYukle(picked);
    if (const QString lock = core::kilitMesaji(*context.user); !lock.isEmpty())
        UyariGoster(lock, core::MessageKind::Attention);
}

}  // namespace

void registerCariSecim(core::PageRegistry& registry) {
    registry.addStartupAction(QStringLiteral("cari-secim"), firstCustomer);
    registry.setActionHandler(QStringLiteral("ackCariSecim"), ackCariSecimExecute);
}

}  // namespace basket
