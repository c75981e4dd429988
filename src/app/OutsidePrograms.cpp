/*
 * Starts a helper program detached, so it keeps running after this one ends, and builds a web
 * address without opening it.
 */
#include "app/OutsidePrograms.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrlQuery>

namespace app {

QString startRemoteHelp(const QString& programName) {
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(programName);
    const QFileInfo info(path);
    // An empty name would give the program folder itself, so it is refused before anything is
    // started.
    if (programName.isEmpty() || !info.isFile() || !info.isExecutable())
        return QStringLiteral("Uzaktan yardım programı bulunamadı: ") + path;
    if (!QProcess::startDetached(path, {})) return QStringLiteral("Uzaktan yardım programı başlatılamadı: ") + path;
    return {};
}

QUrl whatsappAdresi(const QString& cepTel) {
    QString number = cepTel;
    number.remove(QLatin1Char(' '));
    QUrl url(QStringLiteral("https://api.whatsapp.com/send"));
    QUrlQuery query;
    // "0555 000 00 00" has lost its spaces by now and gets a 9 in front: phone=905550000000.
    query.addQueryItem(QStringLiteral("phone"), QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("9") + number)));
    url.setQuery(query);
    return url;
}

}  // namespace app
