#pragma once

#include "platform/erp/Kernel.h"

#include <QString>
#include <functional>
#include <memory>

namespace db {
class Connection;
}
namespace report {
class Report;
}

namespace erp {

// The steps of an ERP action, for injecting a failure into one of them.
enum class Step {
    None,
    Kernel,          // creating the kernel
    Session,         // opening a company session
    Number,          // next number of a series
    Query,           // new query, query open
    Execute,         // query execute
    Document,        // new document
    Option,          // a document option, set or read
    Conditions,      // the two condition-preparation operations
    Header,          // a header field, set or read
    Line,            // new line, a line taken back, or a line field set or read
    Save,            // document save
    DocumentNumber,  // the header's document number
    Print,           // new print job, print
};

// Makes one step fail with a text, as the ERP would (tests and fault drills). `occurrence`
// counts the calls of that step from 1. `beforeStep` runs before every step, failing or not.
struct FaultPlan {
    Step step = Step::None;
    QString text = QStringLiteral("injected failure");
    int occurrence = 1;
    std::function<void(Step)> beforeStep;
};

struct SqlKernelOptions {
    FaultPlan faults;
    // Where a print job sends the rendered document; the preview unless replaced.
    std::function<void(report::Report&, const QString& title)> output;
};

// The ERP kernel over the ERP tables of the application database, through the application
// connection: a saved document is part of the caller's transaction on that connection.
// Sales orders go into TBLSIPAMAS (header, FTIRSIP '6'), TBLFATUEK (extra descriptions,
// FKOD '6') and TBLSIPATRA (lines); sales dispatch notes into TBLFATUIRS (FTIRSIP '3'),
// TBLFATUEK (FKOD '3') and TBLSTHAR (the lines as stock movements), raising what each
// delivered order line has delivered and lowering the stock. A query runs its SQL on the
// same connection, where the ERP's short table names (SIPATRA, STHAR, ...) stand for the
// TBL tables.
class SqlKernel : public Kernel {
public:
    SqlKernel(db::Connection& connection, SqlKernelOptions options = {});
    ~SqlKernel() override;

    std::unique_ptr<Session> openSession(const SessionParams& params) override;
    std::unique_ptr<Document> newDocument(Session& session, DocumentKind kind) override;
    std::unique_ptr<Query> newQuery(Session& session) override;
    std::unique_ptr<PrintJob> newPrintJob(Session& session) override;
    void release() override;
    bool savesInCallerTransaction() const override { return true; }

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

// A factory of SqlKernels on a connection; the kernel step of the fault plan makes the
// creation itself fail.
KernelFactory sqlKernelFactory(std::function<db::Connection&()> connection, SqlKernelOptions options = {});

// The lines a document's print shows, in their order; the first discount as a percent.
// Throws db::DbError.
db::DataSet documentPrintLines(db::Connection& connection, DocumentKind kind, const QString& documentNumber,
                               const QString& customer);

// SQL text with the ERP's short table names replaced by the tables they stand for
// (SIPATRA -> TBLSIPATRA); strings, quoted names and qualified names stay as they are.
QString withErpTableNames(const QString& sql);

}  // namespace erp
