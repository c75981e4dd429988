/*
 * Opens the frame's own dialogs and ties some of them to the side buttons. The button handlers are
 * stored in the registry and build their window only when called, while the login and the forced
 * password change are called directly and return what the window reports. The dialogs are local
 * objects, so a result must be read after showModal() returns and before the function ends.
 */
#include "app/FrameWindows.h"

#include "app/OutsidePrograms.h"
#include "app/TfrmTusBilgi.h"
#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/Shell.h"
#include "core/errors/TfrmTransfer.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TProgramUser.h"
#include "core/session/TfrmGirisEkrani.h"
#include "core/session/TfrmUserPasswordChange.h"
#include "core/settings/TProperties.h"
#include "platform/ui/ModalRunner.h"

namespace app {

namespace {

// An empty text from startRemoteHelp() means there is nothing to report; any other text is shown
// to the user. Both the side button and the login window's help link come here.
void uzakYardim(const core::AppContext& context) {
    const QString problem = startRemoteHelp(context.properties->UzakYardimProgrami);
    if (!problem.isEmpty()) UyariGoster(problem, core::MessageKind::Attention);
}

}  // namespace

void registerFrameWindows(core::PageRegistry& registry) {
    registry.setActionHandler(QStringLiteral("btnHakkinda"), [](core::AppContext& context) {
        TfrmHakkinda window(context.properties->FirmaUnvan, context.shell->mainWindow());
        core::showModal(window);
    });
    registry.setActionHandler(QStringLiteral("btnUzakYardim"), uzakYardim);
    registry.setActionHandler(QStringLiteral("btnSifreDegistir"), [](core::AppContext& context) {
        core::TfrmUserPasswordChange window(context, false, context.shell->mainWindow());
        core::showModal(window);
    });
    registry.setActionHandler(QStringLiteral("btnKisayol"), [](core::AppContext& context) {
        TfrmTusBilgi window(context.user->isPlasiyer(), context.shell->mainWindow());
        core::showModal(window);
    });
}

GirisSonucu girisPenceresi(core::AppContext& context, QWidget* frame) {
    core::TfrmGirisEkrani window(context, frame);
    // Capturing the window and context by reference holds because the callbacks belong to a window
    // that lives and is shown inside this function.
    window.YardimAc = [&context, frame] { core::guarded(frame, [&context] { uzakYardim(context); }); };
    window.PortKontrolAc = [&context, &window] {
        core::TfrmTransfer port(*context.properties, &window);
        core::showModal(port);
    };
    core::showModal(window);
    return {window.loggedIn(), window.mustChangePassword()};
}

bool sifreDegistirZorunlu(core::AppContext& context, QWidget* frame) {
    core::TfrmUserPasswordChange window(context, true, frame);
    core::showModal(window);
    return window.Zorunlu();
}

}  // namespace app
