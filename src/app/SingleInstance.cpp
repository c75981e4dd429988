#include "SingleInstance.h"

#include "platform/files/OwnerOnly.h"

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

// Whether a file can be written in the folder as a lock file is: made, filled and flushed
// (a full disk takes the name but not the bytes). The system's reason, or empty.
QString writeFailure(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("tesvira-XXXXXX.yoklama")));
    if (!probe.open()) return probe.errorString();
    if (probe.write(QByteArray(128, '\n')) != 128 || !probe.flush()) return probe.errorString();
    return {};
}

QString lockFailure(const QString& folder, const QString& path, const QString& reason) {
    return QStringLiteral("Kilit dosyası oluşturulamadı: %1 (%2). Program başlatılamıyor; %3 klasöründe boş yer "
                          "ve yazma izni olduğunu denetleyiniz.")
        .arg(QDir::toNativeSeparators(path), reason, QDir::toNativeSeparators(folder));
}

}  // namespace

bool SingleInstance::acquire() {
    if (m_registered) return true;
    m_failure.clear();
    files::makeOwnerOnlyFolder(m_folder);
    const QString path = QDir(m_folder).filePath(QStringLiteral("tesvira.lock"));
    m_lock = std::make_unique<QLockFile>(path);
    // Only a live owner counts: a lock whose process is gone is stale at once.
    m_lock->setStaleLockTime(0);
    const QString name = serverName(m_folder);
    if (!m_lock->tryLock(100)) {
        if (m_lock->error() != QLockFile::LockFailedError) {
            // Not another instance: a folder we may not write, a full disk, ...
            QString reason = writeFailure(m_folder);
            if (reason.isEmpty())
                reason = m_lock->error() == QLockFile::PermissionError ? QStringLiteral("erişim izni yok")
                                                                       : QStringLiteral("bilinmeyen hata");
            m_failure = lockFailure(m_folder, path, reason);
            return false;
        }
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return false;
        }
        // Nobody answers. A stale lock is taken over by writing beside it; where nothing can
        // be written (a full disk) it stays, and that is no running instance.
        if (const QString reason = writeFailure(m_folder); !reason.isEmpty())
            m_failure = lockFailure(m_folder, path, reason);
        return false;
    }
    // It names this process and machine: its owner's only, as every local file.
    files::restrictToOwner(path);
    m_server = std::make_unique<QLocalServer>();
    // Other users may not ask this instance to come forward.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name);  // a crashed owner may have left its socket file
    if (m_server->listen(name)) {
        connect(m_server.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* client = m_server->nextPendingConnection()) {
                connect(client, &QLocalSocket::readyRead, this, [this, client] {
                    if (client->readAll().contains("raise")) emit activationRequested();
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
