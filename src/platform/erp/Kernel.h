#pragma once

#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>

// The ERP's automation interface as the order-administration screens use it: a kernel,
// company sessions, documents with a header and lines, queries on the ERP database and
// print jobs. Every operation either succeeds or throws erp::Error with the ERP's text.
// Sessions live only for the action that opens them; only the user's thread calls in.
namespace erp {

// A failed ERP operation; text() is the message as the ERP gave it. busy() tells that a
// database the ERP writes through was locked by another session: a passing, local state.
class Error : public std::exception {
public:
    explicit Error(QString text, bool busy = false);
    const char* what() const noexcept override { return m_what.constData(); }
    const QString& text() const { return m_text; }
    bool busy() const { return m_busy; }

private:
    QString m_text;
    QByteArray m_what;
    bool m_busy = false;
};

// Document kinds, numbered as the ERP numbers them.
enum class DocumentKind { SalesDispatchNote = 2, SalesOrder = 7 };

// What a company session is opened with, in the order the ERP takes it.
struct SessionParams {
    int databaseKind = 0;
    QString companyDatabase;   // setting AktarimSirketi
    QString databaseUser;      // installation setting, "TEMELSET" unless set
    QString databasePassword;  // empty
    QString erpUser;           // session TicarisetUser
    QString erpPassword;       // session TicarisetPassword
    int branch = 0;            // SUBE_KODU
};

// A company session; closing it twice is harmless.
class Session {
public:
    virtual ~Session() = default;
    virtual void close() = 0;
};

// Header fields the screens set. The four dates beside Date are the delivery, actual,
// payment and posting dates the ERP keeps for a document.
enum class HeaderField {
    DocumentNumber,
    Customer,
    Date,
    DeliveryDate,
    ActualDate,
    PaymentDate,
    PostingDate,
    VatIncluded,
    Representative,
    Description,
    FreightAmount,
    SpecialFlag,
    ProjectCode,
};

class Header {
public:
    virtual ~Header() = default;
    virtual void set(HeaderField field, const QVariant& value) = 0;
    virtual QVariant value(HeaderField field) const = 0;
    // The document's extra descriptions, numbered from 1 (ACIK1 ... ACIK16).
    virtual void setExtraDescription(int number, const QString& text) = 0;
    virtual QString extraDescription(int number) const = 0;
    // The document number the header holds: the one given, the one the save allocated, or,
    // after a failed save, whatever the ERP had allocated by then.
    virtual QString documentNumber() = 0;
};

// Line fields. ListPrice, SalePrice, VatRate and (with condition pricing) PaymentDays and
// DueDate are computed by the ERP when the line is created; NetPrice when it is saved, unless
// the document keeps the line prices and one was written. Discount1 to Discount6 are
// percents. OrderNumber and OrderLine tie a dispatch note's line to the sales order line
// it delivers (FISNO, STRA_SIPKONT).
enum class LineField {
    StockCode,
    Quantity,
    Warehouse,
    ListPrice,
    ListPrice2,
    SalePrice,
    VatRate,
    Discount1,
    Discount2,
    Discount3,
    Discount4,
    Discount5,
    Discount6,
    GrossPrice,
    NetPrice,
    PaymentDays,
    DueDate,
    Text,
    ProjectCode,
    OrderNumber,
    OrderLine,
};

class Line {
public:
    virtual ~Line() = default;
    virtual void set(LineField field, const QVariant& value) = 0;
    virtual QVariant value(LineField field) const = 0;
};

// The document options the screens switch.
enum class DocumentOption {
    AutoPricing,     // the ERP prices new lines from its own price lists
    KeepLinePrices,  // the prices written into the lines stand as written
};

class Document {
public:
    virtual ~Document() = default;
    virtual Header& header() = 0;
    virtual void setOption(DocumentOption option, bool on) = 0;
    virtual bool option(DocumentOption option) const = 0;
    // The next free number of a series for this kind of document (a text of 15 characters).
    virtual QString nextNumber(const QString& series) = 0;
    // The customer's pricing conditions: read them for the header's customer, then apply
    // them to the lines created afterwards (payment days and due date).
    virtual void prepareConditions() = 0;
    virtual void applyConditions() = 0;
    // A new line for a stock; its number is the count of lines before it.
    virtual Line& newLine(const QString& stockCode) = 0;
    virtual int lineCount() const = 0;
    virtual Line& line(int index) = 0;
    // The same line through the condition-priced accessor.
    virtual Line& conditionLine(int index) = 0;
    virtual void save() = 0;
};

// SQL on the ERP database inside the session. Fields of a result are read by column name.
class Query {
public:
    virtual ~Query() = default;
    virtual db::DataSet open(const QString& sql) = 0;
    virtual void execute(const QString& sql) = 0;
};

class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual void print(DocumentKind kind, const QString& documentNumber, const QString& customer) = 0;
};

class Kernel {
public:
    virtual ~Kernel() = default;
    virtual std::unique_ptr<Session> openSession(const SessionParams& params) = 0;
    virtual std::unique_ptr<Document> newDocument(Session& session, DocumentKind kind) = 0;
    virtual std::unique_ptr<Query> newQuery(Session& session) = 0;
    virtual std::unique_ptr<PrintJob> newPrintJob(Session& session) = 0;
    // Lets go of the kernel; closing the sessions first is the caller's part.
    virtual void release() = 0;
    // True when a saved document is part of the caller's open transaction on the
    // application connection (rolled back with it); false when the ERP commits it on its own.
    virtual bool savesInCallerTransaction() const = 0;
};

// Creates a kernel; throws Error when the ERP cannot be reached.
using KernelFactory = std::function<std::unique_ptr<Kernel>()>;

// Length of a document number the ERP allocates (and the most it keeps).
inline constexpr int kDocumentNumberLength = 15;

}  // namespace erp
