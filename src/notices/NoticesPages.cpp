#include "notices/NoticesPages.h"

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "notices/Duyurular.h"
#include "notices/PlasiyerBildirimPage.h"
#include "notices/TfrmIstekSikayet.h"
#include "platform/ui/ModalRunner.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace notices {

namespace {

Duyurular* duyurular(core::AppContext& context) {
    QWidget* window = context.shell ? context.shell->mainWindow() : nullptr;
    if (!window) return nullptr;
    if (auto* d = window->findChild<Duyurular*>(QStringLiteral("duyurular"), Qt::FindDirectChildrenOnly)) return d;
    return new Duyurular(context, window);
}

}  // namespace

void registerPages(core::PageRegistry& registry) {
    // Before the settings load, as the login announcement has always come.
    registry.addStartupAction(QStringLiteral("giris-duyurusu"), [](core::AppContext& context) {
        if (Duyurular* d = duyurular(context)) d->GirisMesaji();
    });
    // After the overdue-debt warning.
    registry.addStartupAction(QStringLiteral("baslik"), [](core::AppContext& context) {
        if (Duyurular* d = duyurular(context)) d->CekSenetUyari();
    });
    registry.addStartupAction(QStringLiteral("zamanlayicilar"), [](core::AppContext& context) {
        if (Duyurular* d = duyurular(context)) d->startTimers();
    });
    registry.setActionHandler(QStringLiteral("btnIstekOneri"), [](core::AppContext& context) {
        TfrmIstekSikayet window(context, context.shell ? context.shell->mainWindow() : nullptr);
        core::showModal(window);
    });
    registry.setTabContent(QStringLiteral("tabRepNotices"), [](QWidget& tab, core::AppContext& context) {
        QLayout* layout = tab.layout() ? tab.layout() : new QVBoxLayout(&tab);
        layout->addWidget(new PlasiyerBildirimPage(context, &tab));
    });
}

}  // namespace notices
