#pragma once

#include "platform/erp/Kernel.h"

#include <QString>
#include <functional>
#include <memory>

namespace core {
struct AppContext;
}

namespace erp {

// One ERP action's kernel and company session, in the order the ERP wants them: the
// kernel, then the session for a branch; closed (session, then kernel) when the scope ends,
// also after a failure.
//
// A kernel that cannot be created is told ("NetopenX ayarları bulunamıyor..." and the
// error) and hasKernel() is false: the action ends without another word after its
// clean-up. A session that does not open is told ("Netsis Hata : " and the error); the
// scope stays, and the action's first ERP call fails.
class SessionScope {
public:
    using Notify = std::function<void(const QString& text)>;

    // `notify` shows a notice; the attention notice (UyariGoster) unless given.
    SessionScope(core::AppContext& context, int branch, Notify notify = {});
    SessionScope(const KernelFactory& factory, const SessionParams& params, Notify notify = {});
    ~SessionScope();
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;

    bool hasKernel() const { return m_kernel != nullptr; }
    bool hasSession() const { return m_session != nullptr; }

    // Throw Error when there is no kernel or session.
    Kernel& kernel();
    Session& session();
    std::unique_ptr<Document> newDocument(DocumentKind kind);
    std::unique_ptr<Query> newQuery();
    std::unique_ptr<PrintJob> newPrintJob();

    // Closes the session and releases the kernel; harmless when done already.
    void close();

private:
    void open(const KernelFactory& factory, const SessionParams& params);

    Notify m_notify;
    std::unique_ptr<Kernel> m_kernel;
    std::unique_ptr<Session> m_session;
};

// The session parameters of this installation and user for a branch.
SessionParams sessionParams(const core::AppContext& context, int branch);

}  // namespace erp
