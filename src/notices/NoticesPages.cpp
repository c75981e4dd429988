#include "notices/NoticesPages.h"

#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/settings/TProperties.h"
#include "notices/BannerPanel.h"
#include "notices/Duyurular.h"
#include "notices/PlasiyerBildirimPage.h"
#include "notices/TfrmIstekSikayet.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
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

template <typename Panel>
Panel* panel(core::AppContext& context) {
    QWidget* window = context.shell ? context.shell->mainWindow() : nullptr;
    return window ? window->findChild<Panel*>() : nullptr;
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
    // The banners and the ticker above the search criteria, the footer under the work area.
    registry.setPlaceContent(QStringLiteral("pnlBanner"), [](QWidget& place, core::AppContext& context) {
        place.layout()->addWidget(new BannerPanel(context, &place));
    });
    registry.setPlaceContent(QStringLiteral("pnlFooter"), [](QWidget& place, core::AppContext& context) {
        auto* footer = new FooterPanel(context, &place);
        place.layout()->addWidget(footer);
        // On the place, which stays shown while the footer is hidden.
        auto* f11 = new QAction(QStringLiteral("Banner Ekranı"), &place);
        f11->setObjectName(QStringLiteral("actBannerEkrani"));
        f11->setShortcut(QKeySequence(Qt::Key_F11));
        f11->setShortcutContext(Qt::WindowShortcut);
        place.addAction(f11);
        QObject::connect(f11, &QAction::triggered, footer, &FooterPanel::toggle);
    });
    registry.addStartupAction(QStringLiteral("ayar-yukle"), [](core::AppContext& context) {
        if (auto* banners = panel<BannerPanel>(context)) banners->configure(*context.properties);
        if (auto* footer = panel<FooterPanel>(context)) footer->configure(*context.properties);
    });
    // A loader still running is waited for a bounded time, then left to end on its own.
    registry.addShutdownAction(QStringLiteral("zamanlayicilar-durdu"), [](core::AppContext& context) {
        if (auto* banners = panel<BannerPanel>(context)) banners->stop();
        if (auto* footer = panel<FooterPanel>(context)) footer->stop();
    });
    registry.setTabContent(QStringLiteral("tabRepNotices"), [](QWidget& tab, core::AppContext& context) {
        QLayout* layout = tab.layout() ? tab.layout() : new QVBoxLayout(&tab);
        layout->addWidget(new PlasiyerBildirimPage(context, &tab));
    });
}

}  // namespace notices
