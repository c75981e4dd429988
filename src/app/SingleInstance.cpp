/*
 * The lock file decides which process is the running instance; the local socket only carries the
 * request to come forward. In acquire the winner of the lock starts to listen, while a loser sends
 * "raise" to the name that serverName derives from the same folder, and the winner turns that into
 * activationRequested. A lock that fails for another reason is reported through failure, and
 * nothing is sent.
 */
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTemporaryFile>

namespace app {

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder) {}

SingleInstance::~SingleInstance() {
    // Listening ends before the lock is freed, so the next owner finds the name unused.
    if (m_server) m_server->close();
    if (m_lock) m_lock->unlock();
}

QString SingleInstance::serverName(const QString& folder) {
    QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist. acquire creates the folder
    // first, so that two starts hash the same form of the path.
    if (canonical.isEmpty()) canonical = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
#ifdef Q_OS_WIN
    canonical = canonical.toLower();
#endif
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
    // 8 characters and 24 hex digits make 32, however long the folder's path is.
    return QStringLiteral("tesvira-") + QString::fromLatin1(hash.left(24));
}

namespace {

// QLockFile keeps the system's reason to itself: a file made beside it tells it.
QString systemReason(const QString& folder, QLockFile::LockError error) {
    // The probe removes itself when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("tesvira-XXXXXX.yoklama")));
    if (!probe.open()) return probe.errorString();
    return error == QLockFile::PermissionError ? QStringLiteral("erişim izni yok")
                                               : QStringLiteral("bilinmeyen hata");
}

}  // namespace

bool SingleInstance::acquire() {
    if (m_registered) return true;
    m_failure.clear();
    QDir().mkpath(m_folder);
    const QString path = QDir(m_folder).filePath(QStringLiteral("tesvira.lock"));
    m_lock = std::make_unique<QLockFile>(path);
    // Only a live owner counts: a lock whose process is gone is stale at once.
    m_lock->setStaleLockTime(0);
    const QString name = serverName(m_folder);
    if (!m_lock->tryLock(100)) {
        // LockFailedError means that another process holds the lock; other errors mean that none
        // could be made.
        if (m_lock->error() != QLockFile::LockFailedError) {
            // Not another instance: a folder we may not write, a full disk, ...
            m_failure = QStringLiteral("Kilit dosyası oluşturulamadı: %1 (%2)")
                            .arg(QDir::toNativeSeparators(path), systemReason(m_folder, m_lock->error()));
            return false;
        }
        QLocalSocket socket;
        socket.connectToServer(name);
        // Without an answer in one second the result is still false, because the lock is taken.
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        return false;
    }
    m_server = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(name);  // a crashed owner may have left its socket file
    // A failed listen does not undo the registration, which rests on the lock.
    if (m_server->listen(name)) {
        connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* client = m_server->nextPendingConnection()) {
                connect(client, &QLocalSocket::readyRead, this, [this, client] {
                    if (client->readAll().contains("raise")) emit activationRequested();
                    // The first data ends the connection, and the disconnected signal then frees
                    // the client.
                    client->disconnectFromServer();
                });
                connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            }
        });
    }
    m_registered = true;
    return true;
}

}  // namespace app
