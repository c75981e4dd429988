#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLockFile;
class QLocalServer;

namespace app {

// At most one running instance per installation folder. The first instance holds a lock
// file in that folder and listens on a local socket named after it; a second start asks
// the first to come forward and ends. A crashed instance leaves a stale lock that the next
// start takes over (the lock records the owner's process id).
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the registered instance. Otherwise either the running
    // one has been asked to come forward, or the lock could not be made (failure()).
    bool acquire();
    bool isRegistered() const { return m_registered; }
    // Why the lock file could not be made or a stale one not be taken over (nothing can be
    // written in the folder), with its path and the folder; empty when another instance
    // holds it.
    QString failure() const { return m_failure; }

    // The local socket name for a folder (the same for every spelling of its path).
    static QString serverName(const QString& folder);

signals:
    // Another start asked this instance to show itself.
    void activationRequested();

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    bool m_registered = false;
    QString m_failure;
};

}  // namespace app
