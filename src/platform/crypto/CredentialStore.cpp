#include "platform/crypto/CredentialStore.h"

#include <qt6keychain/keychain.h>

namespace crypto {

namespace {

class KeychainStore : public CredentialStore {
public:
    KeychainStore(const QString& service, std::chrono::milliseconds timeout)
        : m_service(service), m_timeout(timeout) {}

    CredentialStatus read(const QString& key, QString& secret) override {
        auto* job = new QKeychain::ReadPasswordJob(m_service);
        return run(job, key, [&secret, job] { secret = job->textData(); });
    }

    CredentialStatus write(const QString& key, const QString& secret) override {
        auto* job = new QKeychain::WritePasswordJob(m_service);
        job->setTextData(secret);
        return run(job, key);
    }

    CredentialStatus remove(const QString& key) override {
        return run(new QKeychain::DeletePasswordJob(m_service), key);
    }

private:
    // Runs the job and deletes it, unless it is still at work after the time-out: then it
    // deletes itself when it ends.
    CredentialStatus run(QKeychain::Job* job, const QString& key, const std::function<void()>& done = {}) {
        if (m_unavailable) {
            delete job;
            return CredentialStatus::Unavailable;
        }
        job->setAutoDelete(false);
        // Never a plain-text file of the library's own: the caller's fallback is enciphered.
        job->setInsecureFallback(false);
        job->setKey(key);
        if (!waitForSignal(job, &QKeychain::Job::finished, [job] { job->start(); }, m_timeout)) {
            job->setAutoDelete(true);
            m_unavailable = true;
            return CredentialStatus::Unavailable;
        }
        CredentialStatus status = CredentialStatus::Unavailable;
        switch (job->error()) {
        case QKeychain::NoError:
            status = CredentialStatus::Ok;
            if (done) done();
            break;
        case QKeychain::EntryNotFound:
            status = CredentialStatus::NotFound;
            break;
        case QKeychain::NoBackendAvailable:
        case QKeychain::NotImplemented:
            m_unavailable = true;
            break;
        default:  // refused by the user, locked, ...: this call only
            break;
        }
        delete job;
        return status;
    }

    QString m_service;
    std::chrono::milliseconds m_timeout;
    bool m_unavailable = false;
};

}  // namespace

std::unique_ptr<CredentialStore> systemCredentialStore(const QString& service, std::chrono::milliseconds timeout) {
    return std::make_unique<KeychainStore>(service, timeout);
}

}  // namespace crypto
