#include "platform/crypto/CredentialStore.h"

#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A job of a store: finishes at once, later, or never.
class Job : public QObject {
    Q_OBJECT
public:
    void finish() { emit finished(); }
signals:
    void finished();
};

using namespace std::chrono_literals;

TEST(WaitForSignal, TellsWhetherTheJobFinishedBeforeTheTimeOut) {
    Job job;
    EXPECT_TRUE(crypto::waitForSignal(&job, &Job::finished, [&job] { job.finish(); }, 10s))
        << "finished while starting";
    EXPECT_TRUE(crypto::waitForSignal(&job, &Job::finished, [&job] { QTimer::singleShot(0, &job, &Job::finish); }, 10s))
        << "finished in the event loop";
    // A store that never answers gives up instead of hanging the login.
    EXPECT_FALSE(crypto::waitForSignal(&job, &Job::finished, [] {}, 20ms));
    // Its late answer finds nobody waiting.
    job.finish();
}

}  // namespace

#include "CredentialStoreTest.moc"
