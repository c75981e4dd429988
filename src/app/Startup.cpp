#include "Startup.h"

#include "app/SingleInstance.h"
#include "app/TfrmListeMain.h"
#include "core/settings/LocalFiles.h"
#include "core/messages/Messages.h"
#include "core/errors/UygulamaHatasi.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <stdexcept>

namespace app {

// QApplication keeps a reference to argc, so the caller's variable must live as long as this
// object.
TesviraApplication::TesviraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TesviraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        core::handleError(receiver, e);
    } catch (...) {
        core::handleError(receiver, std::runtime_error("Bilinmeyen hata"));
    }
    // After an exception the event counts as not handled.
    return false;
}

int run(int argc, char** argv) {
    // The embedded browser pages need a shared OpenGL context, decided before the
    // application object exists (the engine's library asks for it too when it is loaded
    // with the program). Where the platform has OpenGL it is made here, before the login.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TesviraApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesvira"));
    QApplication::setOrganizationName(QStringLiteral("Tesvira"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // Qt's own dialogs (file dialogs, context menus) speak Turkish.
    QTranslator qtTurkish;
    // If the file does not load, Qt's own texts stay untranslated.
    if (qtTurkish.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTurkish);

    SingleInstance instance(core::localFilesDir());
    if (!instance.acquire()) {
        if (!instance.failure().isEmpty()) {
            UyariGoster(instance.failure(), core::MessageKind::Warning);
            // A lock that could not be made exits with 1, a program already running with 0.
            return 1;
        }
        UyariGoster(QStringLiteral("Program zaten çalışıyor"), core::MessageKind::Attention);
        return 0;
    }

    // Declared after the instance and so destroyed before it: the lock is held until the window is
    // gone.
    TfrmListeMain window;
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        // show alone would leave a minimized window minimized.
        if (window.isMinimized()) window.showNormal();
        window.show();
        window.raise();
        window.activateWindow();
    });
    window.show();
    return application.exec();
}

}  // namespace app
