#include "core/errors/HataYakalayici.h"

#include "core/AppVersion.h"
#include "core/errors/HataRaporu.h"
#include "core/settings/LocalFiles.h"
#include "core/messages/Messages.h"
#include "core/Shell.h"
#include "core/session/TDataListeModul.h"
#include "core/errors/TfrmHata.h"
#include "core/errors/UygulamaHatasi.h"
#include "platform/db/DbError.h"
#include "platform/files/OwnerOnly.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QWidget>

namespace core {

namespace {

// A database error brings its own message as a QString; for other errors what() is read as UTF-8.
// The pointer form of dynamic_cast gives null on a mismatch instead of throwing.
QString hataMesaji(const std::exception& error) {
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error)) return dbError->message();
    return QString::fromUtf8(error.what());
}

QString nesneSinifi(const QObject* object) {
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

// Counts the handler's nesting, also when it leaves by an exception.
class Derinlik {
public:
    // Holds a reference to the handler's counter, so the counter must outlive this object.
    explicit Derinlik(int& depth) : m_depth(depth) { ++m_depth; }
    ~Derinlik() { --m_depth; }
    Derinlik(const Derinlik&) = delete;
    Derinlik& operator=(const Derinlik&) = delete;

private:
    int& m_depth;
};

}  // namespace

QString veritabaniMesgulMesaji() {
    return QStringLiteral("Veritabanı şu anda başka bir işlem tarafından kullanılıyor, birazdan tekrar deneyiniz.");
}

bool veritabaniMesgul(const std::exception& error) {
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    return dbError && dbError->isBusy();
}

HataYakalayici::HataYakalayici(const AppContext& context) : m_context(context) {
    // The lambda keeps this object's address, which is why the class cannot be copied and the
    // destructor must take the handler out again.
    setErrorHandler([this](QObject* sender, const std::exception& error) { UygulamaHatasi(sender, error); });
}

HataYakalayici::~HataYakalayici() { setErrorHandler({}); }

QString HataYakalayici::logDosyasi() {
    // Only the last suffix is dropped: "app.test.exe" logs to "app.test.log".
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (name.isEmpty()) name = QStringLiteral("tesvira");
    return localFilePath(name + QStringLiteral(".log"));
}

bool HataYakalayici::logYaz(const QString& pencere, const QString& sinif, const QString& mesaj) {
    QFile file(logDosyasi());
    // Error texts name files, customers and servers: the log is its owner's only.
    if (!files::openOwnerOnly(file, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
    // One line per error, whatever line breaks the message carries.
    QString text = mesaj;
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QString line = tarihSaatMetni(QDateTime::currentDateTime()) + QStringLiteral(" : ") + pencere +
                         QStringLiteral(" : ") + QStringLiteral(" : ") + sinif + QStringLiteral(" : ") + text +
                         QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

QString HataYakalayici::aktifPencere() const {
    // No window is active while another program has the focus; the main window then stands in. An
    // object name is preferred to the class name because it tells windows of one class apart.
    QWidget* window = QApplication::activeWindow();
    if (!window && m_context.shell) window = m_context.shell->mainWindow();
    if (!window) return {};
    return window->objectName().isEmpty() ? nesneSinifi(window) : window->objectName();
}

void HataYakalayici::UygulamaHatasi(QObject* sender, const std::exception& error) {
    Derinlik derinlik(m_derinlik);
    // Nothing may leave the handler: it runs inside the event loop's own catch.
    try {
        const QString mesaj = hataMesaji(error);
        if (m_derinlik > 1) {
            // An error while the handler is still at work (a button of the report, a timer
            // while it is open) is logged and told, never a second report.
            if (!TDataListeModul::HataKontrol(error)) logYaz(aktifPencere(), hataSinifAdi(error), mesaj);
            if (m_derinlik == 2)
                UyariGoster(veritabaniMesgul(error) ? veritabaniMesgulMesaji() : QStringLiteral("Hata : ") + mesaj,
                            MessageKind::Attention);
            return;
        }
        if (m_context.shell) m_context.shell->showPreloader(false);
        const QString pencere = aktifPencere();
        if (veritabaniMesgul(error)) {
            // Another session's lock: the work was not done and can be tried again shortly.
            logYaz(pencere, hataSinifAdi(error), mesaj);
            UyariGoster(veritabaniMesgulMesaji(), MessageKind::Attention);
            return;
        }
        if (m_context.data && m_context.shell && TDataListeModul::HataKontrol(error)) {
            // Connection errors are neither logged nor reported.
            m_context.data->BaglantiKontrol(*m_context.shell);
            return;
        }
        // Without the log line the report is still worth showing.
        logYaz(pencere, hataSinifAdi(error), mesaj);
        hataRaporu(sender, error, mesaj);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "UygulamaHatasi: " << QString::fromUtf8(e.what()) << Qt::endl;
    } catch (...) {
        QTextStream(stderr) << "UygulamaHatasi: unknown error" << Qt::endl;
    }
}

// The fields must be filled before showModal, because the window copies them into its controls
// when it is shown. The call returns once the user has closed the report.
void HataYakalayici::hataRaporu(QObject* sender, const std::exception& error, const QString& mesaj) {
    QWidget* main = m_context.shell ? m_context.shell->mainWindow() : nullptr;
    TfrmHata frmHata(m_context, main);
    frmHata.fSenderClassName = nesneSinifi(sender);
    frmHata.fClassName = hataSinifAdi(error);
    frmHata.fCaption = main ? main->windowTitle() : QString();
    frmHata.fVersion = programVersion();
    frmHata.fHata = QStringLiteral("DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\n") + mesaj;
    frmHata.MailTlsZorunlu = MailTlsZorunlu;
    QApplication::beep();
    showModal(frmHata);
}

}  // namespace core
