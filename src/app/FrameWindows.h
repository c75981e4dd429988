#pragma once

class QWidget;

namespace core {
struct AppContext;
class PageRegistry;
}  // namespace core

namespace app {

// The windows the frame opens itself, over the main window: the login, the password
// change, "Hakkında", the shortcut keys and the remote help.

// Registers the side buttons the frame answers (btnHakkinda, btnUzakYardim,
// btnSifreDegistir, btnKisayol); each opens its window over context.shell->mainWindow().
void registerFrameWindows(core::PageRegistry& registry);

struct GirisSonucu {
    bool loggedIn = false;
    bool mustChangePassword = false;
};
// The login window; its help link starts the remote help.
GirisSonucu girisPenceresi(core::AppContext& context, QWidget* frame);
// The password change the login demanded; returns whether it is still owed.
bool sifreDegistirZorunlu(core::AppContext& context, QWidget* frame);

}  // namespace app
