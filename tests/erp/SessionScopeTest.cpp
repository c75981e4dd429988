// The ERP session of one action: its order, the notice of each failure, and the clean-up.

#include "RecordingPrompter.h"
#include "erp/SessionScope.h"

#include <gtest/gtest.h>

using namespace erp;

namespace {

// A kernel that writes down what is done with it.
class LoggingKernel : public Kernel {
public:
    // The log belongs to the test and is held by reference, so it can still be read after the
    // kernel is destroyed, but it has to outlive the kernel.
    explicit LoggingKernel(QStringList& log, bool sessionFails) : m_log(log), m_sessionFails(sessionFails) {}
    std::unique_ptr<Session> openSession(const SessionParams& p) override {
        // Written before the possible throw, so a refused session still leaves its "open" entry.
        // With params() the entry reads "open FIRMA TEMELSET NETSIS 3".
        m_log << QString("open %1 %2 %3 %4").arg(p.companyDatabase, p.databaseUser, p.erpUser).arg(p.branch);
        if (m_sessionFails) throw Error("bad password");
        // The session writes into the same list as the kernel, which makes the order of "close"
        // and "release" visible.
        struct S : Session {
            QStringList& log;
            explicit S(QStringList& l) : log(l) {}
            void close() override { log << "close"; }
        };
        return std::make_unique<S>(m_log);
    }
    std::unique_ptr<Document> newDocument(Session&, DocumentKind) override { throw Error("unused"); }
    std::unique_ptr<Query> newQuery(Session&) override {
        m_log << "query";
        // The tests check only that the call arrives, so no query object is needed.
        return nullptr;
    }
    std::unique_ptr<PrintJob> newPrintJob(Session&) override { throw Error("unused"); }
    void release() override { m_log << "release"; }
    bool savesInCallerTransaction() const override { return false; }

private:
    QStringList& m_log;
    bool m_sessionFails;
};

SessionParams params() {
    SessionParams p;
    p.companyDatabase = "FIRMA";
    p.databaseUser = "TEMELSET";
    p.erpUser = "NETSIS";
    p.branch = 3;
    return p;
}

TEST(SessionScope, OpensInOrderAndClosesSessionBeforeKernel) {
    ScopedPrompter prompts;
    QStringList log;
    {
        // The inner block ends the scope before the log is compared, because "close" and "release"
        // are written by its destructor.
        SessionScope scope([&] { return std::make_unique<LoggingKernel>(log, false); }, params());
        ASSERT_TRUE(scope.hasSession());
        scope.newQuery();
    }
    EXPECT_EQ(log, QStringList({"open FIRMA TEMELSET NETSIS 3", "query", "close", "release"}));
    EXPECT_TRUE(prompts.prompter.log.isEmpty());
}

TEST(SessionScope, AKernelThatCannotBeMadeIsToldAndEndsTheAction) {
    ScopedPrompter prompts;
    // The factory throws inside the constructor, which has to turn the error into a notice; the
    // scope then exists without a kernel, and newQuery() throws.
    SessionScope scope([]() -> std::unique_ptr<Kernel> { throw Error("class not registered"); }, params());
    EXPECT_FALSE(scope.hasKernel());
    EXPECT_EQ(prompts.prompter.log, QStringList({"1:NetopenX ayarları bulunamıyor...class not registered"}));
    EXPECT_THROW(scope.newQuery(), Error);
}

TEST(SessionScope, ASessionThatDoesNotOpenIsToldAndTheFirstCallFails) {
    ScopedPrompter prompts;
    QStringList log;
    {
        SessionScope scope([&] { return std::make_unique<LoggingKernel>(log, true); }, params());
        EXPECT_TRUE(scope.hasKernel());
        EXPECT_FALSE(scope.hasSession());
        EXPECT_THROW(scope.newQuery(), Error);
        // Two calls and then the destructor still give a single "release", so closing again must
        // do nothing. No "close" appears because no session was opened.
        scope.close();
        scope.close();
    }
    EXPECT_EQ(prompts.prompter.log, QStringList({"1:Netsis Hata : bad password"}));
    EXPECT_EQ(log, QStringList({"open FIRMA TEMELSET NETSIS 3", "release"}));
}

}  // namespace
