/*
 * Holds an ERP kernel and a company session for the length of one action. Both constructors end in
 * open(), which turns a failure to create either one into a notice instead of an exception. Later
 * calls go through kernel() and session(), which throw when their object is missing, and close()
 * takes both down in reverse order.
 */
#include "erp/SessionScope.h"

#include "core/AppContext.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"

namespace erp {

// Company database and database user come from the settings, the ERP login from the current user;
// only the branch varies by call.
SessionParams sessionParams(const core::AppContext& context, int branch) {
    SessionParams p;
    p.databaseKind = 0;
    p.companyDatabase = context.properties->AktarimSirketi;
    p.databaseUser = context.properties->ErpVeritabaniKullanici;
    p.erpUser = context.user->TicarisetUser;
    p.erpPassword = context.user->TicarisetPassword;
    p.branch = branch;
    return p;
}

SessionScope::SessionScope(core::AppContext& context, int branch, Notify notify) : m_notify(std::move(notify)) {
    core::TDataListeModul* data = context.data;
    open([data] { return data->newErpKernel(); }, sessionParams(context, branch));
}

SessionScope::SessionScope(const KernelFactory& factory, const SessionParams& params, Notify notify)
    : m_notify(std::move(notify)) {
    open(factory, params);
}

SessionScope::~SessionScope() { close(); }

void SessionScope::open(const KernelFactory& factory, const SessionParams& params) {
    // Must be set before the factory runs, since either failure below calls it.
    if (!m_notify) m_notify = [](const QString& text) { UyariGoster(text, core::MessageKind::Attention); };
    try {
        m_kernel = factory();
    } catch (const Error& e) {
        m_notify(QStringLiteral("NetopenX ayarları bulunamıyor...") + e.text());
        // Without a kernel there is nothing to open a session on.
        return;
    }
    try {
        m_session = m_kernel->openSession(params);
    } catch (const Error& e) {
        // The kernel is kept, so hasKernel() stays true while session() throws.
        m_notify(QStringLiteral("Netsis Hata : ") + e.text());
    }
}

Kernel& SessionScope::kernel() {
    if (!m_kernel) throw Error(QStringLiteral("No ERP kernel"));
    return *m_kernel;
}

Session& SessionScope::session() {
    if (!m_session) throw Error(QStringLiteral("Açık ERP oturumu yok"));
    return *m_session;
}

std::unique_ptr<Document> SessionScope::newDocument(DocumentKind kind) { return kernel().newDocument(session(), kind); }
std::unique_ptr<Query> SessionScope::newQuery() { return kernel().newQuery(session()); }
std::unique_ptr<PrintJob> SessionScope::newPrintJob() { return kernel().newPrintJob(session()); }

void SessionScope::close() {
    // Clean-up must not throw: a session or kernel that fails to close is dropped anyway.
    if (m_session) {
        try {
            m_session->close();
        } catch (const Error&) {
        }
        // The session was opened by the kernel and must be gone before the kernel is released.
        // Resetting the pointers also makes a second close() do nothing.
        m_session.reset();
    }
    if (m_kernel) {
        try {
            m_kernel->release();
        } catch (const Error&) {
        }
        m_kernel.reset();
    }
}

}  // namespace erp
