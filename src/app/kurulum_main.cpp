// tesvira-kurulum: writes an installation's settings. Secrets are enciphered under the
// installation's own key before they reach the file.
//   tesvira-kurulum demo [musteri|plasiyer|ofis]
//   tesvira-kurulum yaz BOLUM ANAHTAR DEGER
//   tesvira-kurulum gizli BOLUM ANAHTAR        (the value is read from standard input)
//   tesvira-kurulum sunucu ADRES PORT [YEREL_ADRES]
#include "core/settings/Kurulum.h"
#include "core/settings/LocalFiles.h"
#include "core/settings/TProperties.h"
#include "platform/console/Console.h"
#include "platform/db/ConnectionFactory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tesvira"));
    const QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString verb = args.value(0);
    if (verb == QLatin1String("demo")) {
        const QString kind = args.value(1, QStringLiteral("musteri"));
        const auto istasyon = kind == QLatin1String("plasiyer") ? core::DemoIstasyon::Plasiyer
                              : kind == QLatin1String("ofis")   ? core::DemoIstasyon::Ofis
                                                                : core::DemoIstasyon::Musteri;
        if (!core::demoKurulumHazirla(istasyon)) {
            err << "Kurulum dosyaları yazılamadı: " << core::localFilesDir() << Qt::endl;
            return 1;
        }
        core::TProperties properties;
        // A damaged or mistyped backend setting is no demo: the installation may be a
        // server's.
        if (const QString refusal = properties.backendError(); !refusal.isEmpty()) {
            err << refusal << Qt::endl;
            return 1;
        }
        // Only here is a missing demo database made: the program refuses a missing file.
        properties.Backend.createDemoIfMissing = true;
        const QString aside = properties.Backend.databaseFile + QStringLiteral(".eski");
        const QDateTime asideBefore = QFileInfo(aside).lastModified();
        try {
            auto connection = db::createConnection(properties.Backend);
            connection->open(QStringLiteral("Application Name=tesvira-kurulum"));
            // A file that was there already may be empty or damaged; the demo needs it whole.
            db::verifyDatabaseFile(properties.Backend);
        } catch (const db::DbError& e) {
            err << "Demo veritabanı kullanılamıyor: " << e.message() << Qt::endl;
            // An older demo database lacks what a newer program needs; a fresh one is made
            // in its place once it is gone.
            err << "Dosyayı silerseniz demo veritabanı yeniden oluşturulur." << Qt::endl;
            return 1;
        }
        if (QFileInfo::exists(aside) && QFileInfo(aside).lastModified() != asideBefore)
            out << "Eski sürümün demo veritabanı yanına alındı: " << aside << Qt::endl;
        out << "Kurulum klasörü: " << core::localFilesDir() << Qt::endl;
        if (properties.Backend.kind == db::BackendSettings::Kind::Embedded)
            out << "Demo veritabanı: " << properties.Backend.databaseFile << Qt::endl;
        return 0;
    }
    if ((verb == QLatin1String("yaz") && args.size() == 4) ||
        (verb == QLatin1String("gizli") && args.size() == 3)) {
        QString value = args.value(3);
        const bool secret = verb == QLatin1String("gizli");
        if (!secret && core::isSecretSetting(args.at(1), args.at(2))) {
            // A plain value there would sit readable in the file, and the program could not
            // decipher it anyway.
            err << args.at(1) << "/" << args.at(2) << " gizli bir değerdir; şifreli yazmak için: "
                << "tesvira-kurulum gizli " << args.at(1) << " " << args.at(2) << "  (değer standart girdiden)"
                << Qt::endl;
            return 1;
        }
        if (secret) value = console::readSecretLine(QStringLiteral("Değer: "));
        if (!core::kurulumYaz(args.at(1), args.at(2), value, secret)) {
            err << "Yazılamadı." << Qt::endl;
            return 1;
        }
        return 0;
    }
    if (verb == QLatin1String("sunucu") && (args.size() == 3 || args.size() == 4)) {
        if (!core::sunucuYaz(args.at(1), args.at(2).toInt(), args.value(3))) {
            err << "Yazılamadı." << Qt::endl;
            return 1;
        }
        return 0;
    }
    err << "Kullanım: tesvira-kurulum demo [musteri|plasiyer|ofis]\n"
           "          tesvira-kurulum sunucu ADRES PORT [YEREL_ADRES]\n"
           "          tesvira-kurulum yaz BOLUM ANAHTAR DEGER\n"
           "          tesvira-kurulum gizli BOLUM ANAHTAR   (değer standart girdiden)"
        << Qt::endl;
    return 2;
}
