#include "platform/erp/SqlKernel.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace erp {

Error::Error(QString text, bool busy) : m_text(std::move(text)), m_what(m_text.toUtf8()), m_busy(busy) {}

// One block per kernel, held through shared_ptr by the objects made from it, so release() is seen
// by all of them and the block outlives the kernel object if they do. The connection is a plain
// reference and must outlive them all.
struct SqlKernel::Shared {
    db::Connection& connection;
    SqlKernelOptions options;
    // A step not seen before starts at 0 through operator[], so the first call counts as 1.
    QHash<int, int> calls;  // step -> calls so far
    bool released = false;

    Shared(db::Connection& c, SqlKernelOptions o) : connection(c), options(std::move(o)) {}

    // Every step passes here first: the drill hook, then the injected failure.
    void step(Step s) {
        // The hook runs before the count goes up; a hook that throws leaves the step uncounted.
        const FaultPlan& plan = options.faults;
        if (plan.beforeStep) plan.beforeStep(s);
        const int n = ++calls[int(s)];
        // The test is for equality, so exactly one call fails: with occurrence 3 the first two
        // calls pass, the third throws and the fourth passes again.
        if (plan.step == s && n == plan.occurrence) throw Error(plan.text);
    }
    void requireKernel() const {
        if (released) throw Error(QStringLiteral("ERP çekirdeği serbest bırakılmış"));
    }
};

namespace {

using Shared = SqlKernel::Shared;

QString ftirsip(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::SalesOrder: return QStringLiteral("6");
    case DocumentKind::SalesDispatchNote: return QStringLiteral("3");
    }
    throw Error(QStringLiteral("%1 belge tipi bu ERP'de kullanılamıyor").arg(int(kind)));
}

// Runs a database call and hands its failure on as the ERP's.
template <typename F>
auto viaDatabase(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const db::DbError& e) {
        throw Error(e.message(), e.isBusy());
    }
}

// Closing only clears a flag. The database connection belongs to the application and stays open,
// and documents or queries made from the session start to fail at their next requireOpen().
class SqlSession : public Session {
public:
    SqlSession(std::shared_ptr<Shared> shared, SessionParams params)
        : m_shared(std::move(shared)), m_params(std::move(params)) {}
    void close() override { m_open = false; }

    const SessionParams& params() const { return m_params; }
    // The kernel is checked first, so after release() even a session nobody closed is refused,
    // with the kernel's message.
    void requireOpen() const {
        m_shared->requireKernel();
        if (!m_open) throw Error(QStringLiteral("ERP oturumu kapalı"));
    }

private:
    std::shared_ptr<Shared> m_shared;
    SessionParams m_params;
    bool m_open = true;
};

// Brings the interface reference back to this kernel's own type. A session of another
// implementation is refused, and so is a closed one, so nothing can be created on it.
SqlSession& sqlSession(Session& session) {
    auto* s = dynamic_cast<SqlSession*>(&session);
    if (!s) throw Error(QStringLiteral("Oturum başka bir ERP çekirdeğine ait"));
    s->requireOpen();
    return *s;
}

class SqlHeader : public Header {
public:
    explicit SqlHeader(Shared& shared) : m_shared(shared) {}

    void set(HeaderField field, const QVariant& value) override {
        m_shared.step(Step::Header);
        if (field == HeaderField::DocumentNumber && value.toString().size() > kDocumentNumberLength)
            throw Error(QStringLiteral("Belge numarası en fazla %1 karakter olabilir").arg(kDocumentNumberLength));
        m_values.insert(int(field), value);
    }
    QVariant value(HeaderField field) const override {
        m_shared.step(Step::Header);
        return raw(field);
    }
    // The kernel's own reads, no step.
    QVariant raw(HeaderField field) const { return m_values.value(int(field)); }
    QString text(HeaderField field) const { return raw(field).toString().trimmed(); }
    void setExtraDescription(int number, const QString& text) override {
        m_shared.step(Step::Header);
        checkNumber(number);
        m_extra[number - 1] = text;
    }
    QString extraDescription(int number) const override {
        m_shared.step(Step::Header);
        return rawExtra(number);
    }
    QString rawExtra(int number) const {
        checkNumber(number);
        return m_extra[number - 1];
    }
    QString documentNumber() override {
        m_shared.step(Step::DocumentNumber);
        return text(HeaderField::DocumentNumber);
    }
    // The save's own write of an allocated number, no setter step.
    void allocate(const QString& number) { m_values.insert(int(HeaderField::DocumentNumber), number); }

private:
    // Must come before each access to the array, whose operator[] does no range check.
    static void checkNumber(int number) {
        if (number < 1 || number > 16) throw Error(QStringLiteral("%1 numaralı ek açıklama yok").arg(number));
    }

    Shared& m_shared;
    QHash<int, QVariant> m_values;
    std::array<QString, 16> m_extra;
};

class SqlLine : public Line {
public:
    SqlLine(Shared& shared, QHash<int, QVariant> values) : m_shared(shared), m_values(std::move(values)) {}

    void set(LineField field, const QVariant& value) override {
        m_shared.step(Step::Line);
        if (field == LineField::StockCode) throw Error(QStringLiteral("Kalemin stok kodu değiştirilemez"));
        m_values.insert(int(field), value);
    }
    QVariant value(LineField field) const override {
        m_shared.step(Step::Line);
        return raw(field);
    }
    // The kernel's own reads, no step.
    QVariant raw(LineField field) const { return m_values.value(int(field)); }
    double real(LineField field) const { return raw(field).toDouble(); }

private:
    Shared& m_shared;
    QHash<int, QVariant> m_values;
};

QDateTime asDateTime(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    // A bare date becomes the start of that day in local time.
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().startOfDay();
    return v.toDateTime();
}

QVariant dateParam(const QVariant& v) {
    const QDateTime dt = asDateTime(v);
    // A missing or unreadable date becomes a null that still carries the date-time type, so the
    // binding need not fall back to text.
    return dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDateTime));
}

QVariant textParam(const QString& text) {
    // Empty text is stored as NULL. Nothing is trimmed here, so blanks stay text unless the caller
    // trimmed them.
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// The ERP keeps the first discount as rate / 100000 (10 % is 0.0001).
constexpr double kDiscount1Scale = 100000.0;

// The six discounts as the ERP's line tables keep them: the first as rate / 100000.
db::Params& withStoredDiscounts(db::Params& params, const SqlLine& l) {
    return params.set(QStringLiteral("ISK1"), l.real(LineField::Discount1) / kDiscount1Scale)
        .set(QStringLiteral("ISK2"), l.real(LineField::Discount2))
        .set(QStringLiteral("ISK3"), l.real(LineField::Discount3))
        .set(QStringLiteral("ISK4"), l.real(LineField::Discount4))
        .set(QStringLiteral("ISK5"), l.real(LineField::Discount5))
        .set(QStringLiteral("ISK6"), l.real(LineField::Discount6));
}

// Net price after the six line discounts; one written under KeepLinePrices stands.
double netPrice(const SqlLine& line, bool keepLinePrices) {
    if (keepLinePrices && line.raw(LineField::NetPrice).isValid() && !line.raw(LineField::NetPrice).isNull())
        return line.real(LineField::NetPrice);
    double net = line.real(LineField::GrossPrice);
    for (LineField d : {LineField::Discount1, LineField::Discount2, LineField::Discount3, LineField::Discount4,
                        LineField::Discount5, LineField::Discount6})
        net *= 1.0 - line.real(d) / 100.0;
    return net;
}

// The ERP's header table of a document kind.
QString headerTable(const QString& ftirsipCode) {
    return ftirsipCode == QLatin1String("6") ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS");
}

// The highest number of a series so far, plus one; series + digits, 15 characters.
QString nextNumberOf(db::Connection& c, const QString& ftirsipCode, const QString& series) {
    const int digits = kDocumentNumberLength - int(series.size());
    if (digits < 1) throw Error(QStringLiteral("Seri en fazla %1 karakter olabilir").arg(kDocumentNumberLength - 1));
    const db::DataSet rows = viaDatabase([&] {
        return c.query(QStringLiteral("SELECT FATIRS_NO FROM %1 WHERE FTIRSIP = :FTIRSIP"
                                      " AND FATIRS_NO >= :ALT AND FATIRS_NO <= :UST ORDER BY FATIRS_NO DESC")
                           .arg(headerTable(ftirsipCode)),
                       {{QStringLiteral("FTIRSIP"), ftirsipCode},
                        {QStringLiteral("ALT"), series + QString(digits, QLatin1Char('0'))},
                        {QStringLiteral("UST"), series + QString(digits, QLatin1Char('9'))}});
    });
    qlonglong last = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString number = rows.text(r, 0);
        if (number.size() != kDocumentNumberLength || !number.startsWith(series, Qt::CaseInsensitive)) continue;
        const QString digitsPart = number.mid(series.size());
        if (!std::all_of(digitsPart.begin(), digitsPart.end(), [](QChar ch) { return ch.isDigit(); })) continue;
        // Descending: the first number that reads is the highest.
        last = digitsPart.toLongLong();
        break;
    }
    const double limit = std::pow(10.0, digits) - 1;
    if (double(last) >= limit) throw Error(QStringLiteral("%1 serisinde boş numara kalmadı").arg(series));
    return series + QStringLiteral("%1").arg(last + 1, digits, 10, QLatin1Char('0'));
}

class SqlDocument : public Document {
public:
    // An unsupported kind throws while the members are being set up, so no such document ever
    // exists. The header takes the shared block from the member, as the argument has been moved
    // from.
    SqlDocument(std::shared_ptr<Shared> shared, SqlSession& session, DocumentKind kind)
        : m_shared(std::move(shared)), m_session(session), m_kind(kind), m_ftirsip(ftirsip(kind)), m_header(*m_shared) {
        m_options.insert(int(DocumentOption::AutoPricing), true);
        m_options.insert(int(DocumentOption::KeepLinePrices), false);
    }

    Header& header() override { return m_header; }
    void setOption(DocumentOption o, bool on) override {
        m_shared->step(Step::Option);
        m_session.requireOpen();
        m_options.insert(int(o), on);
    }
    bool option(DocumentOption o) const override {
        m_shared->step(Step::Option);
        return m_options.value(int(o));
    }

    QString nextNumber(const QString& series) override {
        m_shared->step(Step::Number);
        m_session.requireOpen();
        // A series of blanks becomes the empty one, which means plain 15-digit numbers.
        return nextNumberOf(m_shared->connection, m_ftirsip, series.trimmed());
    }

    void prepareConditions() override {
        m_shared->step(Step::Conditions);
        m_session.requireOpen();
        const QString customer = m_header.text(HeaderField::Customer);
        if (customer.isEmpty()) throw Error(QStringLiteral("Belgede cari kodu yok"));
        const db::DataSet row = viaDatabase([&] {
            return m_shared->connection.query(
                QStringLiteral("SELECT VADE, KOSUL_KODU FROM TB_CARISABIT WHERE CARI_KOD = :CARI_KOD"),
                {{QStringLiteral("CARI_KOD"), customer}});
        });
        if (row.isEmpty()) throw Error(QStringLiteral("%1 kodlu cari bulunamadı").arg(customer));
        m_paymentDays = int(row.integer(0, 0));
        m_conditionCode = row.text(0, 1).trimmed();
        m_prepared = true;
    }
    void applyConditions() override {
        m_shared->step(Step::Conditions);
        m_session.requireOpen();
        if (!m_prepared) throw Error(QStringLiteral("Koşul bilgileri hazırlanmadı"));
        m_conditions = true;
    }

    Line& newLine(const QString& stockCode) override {
        m_shared->step(Step::Line);
        m_session.requireOpen();
        if (m_saved) throw Error(QStringLiteral("Belge zaten kaydedilmiş"));
        const db::DataSet stock = viaDatabase([&] {
            return m_shared->connection.query(
                QStringLiteral("SELECT STOK_KODU, LISTE_FIAT, KDV_ORANI FROM vw_liste WHERE STOK_KODU = :STOK_KODU"),
                {{QStringLiteral("STOK_KODU"), stockCode}});
        });
        if (stock.isEmpty()) throw Error(QStringLiteral("%1 kodlu stok bulunamadı").arg(stockCode));
        QHash<int, QVariant> v;
        v.insert(int(LineField::StockCode), stock.text(0, 0));
        v.insert(int(LineField::Quantity), 0.0);
        v.insert(int(LineField::Warehouse), 0);
        v.insert(int(LineField::ListPrice), stock.real(0, 1));
        v.insert(int(LineField::ListPrice2), 0.0);
        v.insert(int(LineField::SalePrice), stock.real(0, 1));
        v.insert(int(LineField::GrossPrice), stock.real(0, 1));
        v.insert(int(LineField::VatRate), stock.real(0, 2));
        if (m_conditions) {
            QDate date = asDateTime(m_header.raw(HeaderField::Date)).date();
            if (!date.isValid()) date = QDate::currentDate();
            v.insert(int(LineField::PaymentDays), m_paymentDays);
            v.insert(int(LineField::DueDate), date.addDays(m_paymentDays));
        }
        m_lines.push_back(std::make_unique<SqlLine>(*m_shared, std::move(v)));
        return *m_lines.back();
    }
    int lineCount() const override {
        m_shared->step(Step::Line);
        return int(m_lines.size());
    }
    Line& line(int index) override {
        m_shared->step(Step::Line);
        return lineAt(index);
    }
    Line& conditionLine(int index) override {
        m_shared->step(Step::Line);
        if (!m_conditions) throw Error(QStringLiteral("Belgede koşul bilgisi yok"));
        return lineAt(index);
    }

    void save() override {
        m_shared->step(Step::Save);
        m_session.requireOpen();
        if (m_saved) throw Error(QStringLiteral("Belge zaten kaydedilmiş"));
        db::Connection& c = m_shared->connection;
        const QString customer = m_header.text(HeaderField::Customer);
        if (customer.isEmpty()) throw Error(QStringLiteral("Belgede cari kodu yok"));
        if (m_lines.empty()) throw Error(QStringLiteral("Belgede kalem yok"));
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i]->real(LineField::Quantity) <= 0)
                throw Error(QStringLiteral("%1. kalemin (%2) miktarı yok")
                                .arg(i + 1)
                                .arg(m_lines[i]->raw(LineField::StockCode).toString()));
        viaDatabase([&] {
            const db::DataSet card = c.query(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE CARI_KOD = :C"),
                                             {{QStringLiteral("C"), customer}});
            if (card.isEmpty()) throw Error(QStringLiteral("%1 kodlu cari bulunamadı").arg(customer));
            // A document without a number gets the next one of the numbers without a series.
            if (m_header.text(HeaderField::DocumentNumber).isEmpty())
                m_header.allocate(nextNumberOf(c, m_ftirsip, QString()));
            const QString number = m_header.text(HeaderField::DocumentNumber);
            const db::DataSet existing =
                c.query(QStringLiteral("SELECT FATIRS_NO FROM %1 WHERE FATIRS_NO = :N AND FTIRSIP = :F")
                            .arg(headerTable(m_ftirsip)),
                        {{QStringLiteral("N"), number}, {QStringLiteral("F"), m_ftirsip}});
            if (!existing.isEmpty()) throw Error(QStringLiteral("%1 numaralı belge zaten var").arg(number));
            db::Transaction tx(c);
            if (m_kind == DocumentKind::SalesDispatchNote)
                writeDispatchNote(c, number, customer);
            else
                write(c, number, customer);
            tx.commit();
        });
        m_saved = true;
    }

private:
    SqlLine& lineAt(int index) {
        if (index < 0 || index >= int(m_lines.size())) throw Error(QStringLiteral("%1 numaralı kalem yok").arg(index));
        return *m_lines[size_t(index)];
    }

    void write(db::Connection& c, const QString& number, const QString& customer) {
        const int branch = m_session.params().branch;
        const bool vatIncluded = m_header.raw(HeaderField::VatIncluded).toBool();
        double gross = 0, discount = 0, vat = 0, net = 0;
        for (const auto& l : m_lines) {
            const double q = l->real(LineField::Quantity);
            const double n = netPrice(*l, keepPrices()) * q;
            const double rate = l->real(LineField::VatRate);
            gross += l->real(LineField::GrossPrice) * q;
            discount += l->real(LineField::GrossPrice) * q - n;
            vat += vatIncluded ? n - n / (1 + rate / 100.0) : n * rate / 100.0;
            net += n;
        }
        const QVariant date = dateParam(m_header.raw(HeaderField::Date));
        const QDateTime now = QDateTime::currentDateTime();
        c.execute(QStringLiteral(
                      "INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, ACIKLAMA, SUBE_KODU,"
                      " SIPARIS_TEST, FIILI_TARIH, ODEMETARIHI, ENTEGRE_TRH, KDV_DAHILMI, PLA_KODU, NAKLIYE_TUTARI,"
                      " C_YEDEK1, PROJE_KODU, BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM, KAYITYAPANKUL, KAYITTARIHI)"
                      " VALUES (:FATIRS_NO, :FTIRSIP, :CARI_KODU, :TARIH, 2, :ACIKLAMA, :SUBE_KODU,"
                      " :SIPARIS_TEST, :FIILI_TARIH, :ODEMETARIHI, :ENTEGRE_TRH, :KDV_DAHILMI, :PLA_KODU,"
                      " :NAKLIYE_TUTARI, :C_YEDEK1, :PROJE_KODU, :BRUTTUTAR, :SAT_ISKT, :KDV, :GENELTOPLAM,"
                      " :KAYITYAPANKUL, :KAYITTARIHI)"),
                  {{QStringLiteral("FATIRS_NO"), number},
                   {QStringLiteral("FTIRSIP"), m_ftirsip},
                   {QStringLiteral("CARI_KODU"), customer},
                   {QStringLiteral("TARIH"), date.isNull() ? QVariant(now) : date},
                   {QStringLiteral("ACIKLAMA"), textParam(m_header.text(HeaderField::Description))},
                   {QStringLiteral("SUBE_KODU"), branch},
                   {QStringLiteral("SIPARIS_TEST"), dateParam(m_header.raw(HeaderField::DeliveryDate))},
                   {QStringLiteral("FIILI_TARIH"), dateParam(m_header.raw(HeaderField::ActualDate))},
                   {QStringLiteral("ODEMETARIHI"), dateParam(m_header.raw(HeaderField::PaymentDate))},
                   {QStringLiteral("ENTEGRE_TRH"), dateParam(m_header.raw(HeaderField::PostingDate))},
                   {QStringLiteral("KDV_DAHILMI"), vatIncluded},
                   {QStringLiteral("PLA_KODU"), textParam(m_header.text(HeaderField::Representative))},
                   {QStringLiteral("NAKLIYE_TUTARI"), m_header.raw(HeaderField::FreightAmount).toDouble()},
                   {QStringLiteral("C_YEDEK1"), textParam(m_header.text(HeaderField::SpecialFlag))},
                   {QStringLiteral("PROJE_KODU"), textParam(m_header.text(HeaderField::ProjectCode))},
                   {QStringLiteral("BRUTTUTAR"), gross},
                   {QStringLiteral("SAT_ISKT"), discount},
                   {QStringLiteral("KDV"), vat},
                   {QStringLiteral("GENELTOPLAM"), vatIncluded ? net : net + vat},
                   {QStringLiteral("KAYITYAPANKUL"), textParam(m_session.params().erpUser)},
                   {QStringLiteral("KAYITTARIHI"), now}});

        writeExtras(c, number, customer, branch);

        const QString lineInsert = QStringLiteral(
            "INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_GCMIK, STHAR_GCMIK2, STHAR_TARIH,"
            " STHAR_NF, STHAR_BF, STHAR_HTUR, STHAR_GCKOD, STHAR_ACIKLAMA, STHAR_CARIKOD, SUBE_KODU, DEPO_KODU,"
            " STRA_SIPKONT, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6,"
            " STHAR_KDV, STRA_LISTEFIAT, STRA_LISTEFIAT2, STRA_SATISFIAT, STHAR_ODEGUN, VADE_TARIHI, KOSULKODU,"
            " EKALAN1, PROJE_KODU)"
            " VALUES (:FISNO, :FTIRSIP, :STOK_KODU, :MIKTAR, :MIKTAR, :TARIH, :NF, :BF, 'H', 'C', :CARI, :CARI,"
            " :SUBE_KODU, :DEPO_KODU, :SIRA, :ISK1, :ISK2, :ISK3, :ISK4, :ISK5, :ISK6, :KDV, :LISTE, :LISTE2,"
            " :SATIS, :ODEGUN, :VADETAR, :KOSULKODU, :EKALAN, :PROJE)");
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const SqlLine& l = *m_lines[i];
            db::Params p{{QStringLiteral("FISNO"), number},
                         {QStringLiteral("FTIRSIP"), m_ftirsip},
                         {QStringLiteral("STOK_KODU"), l.raw(LineField::StockCode).toString()},
                         {QStringLiteral("MIKTAR"), l.real(LineField::Quantity)},
                         {QStringLiteral("TARIH"), date.isNull() ? QVariant(now) : date},
                         {QStringLiteral("NF"), netPrice(l, keepPrices())},
                         {QStringLiteral("BF"), l.real(LineField::GrossPrice)},
                         {QStringLiteral("CARI"), customer},
                         {QStringLiteral("SUBE_KODU"), branch},
                         {QStringLiteral("DEPO_KODU"), l.raw(LineField::Warehouse).toInt()},
                         {QStringLiteral("SIRA"), int(i) + 1},
                         {QStringLiteral("KDV"), l.real(LineField::VatRate)},
                         {QStringLiteral("LISTE"), l.real(LineField::ListPrice)},
                         {QStringLiteral("LISTE2"), l.real(LineField::ListPrice2)},
                         {QStringLiteral("SATIS"), l.real(LineField::SalePrice)},
                         {QStringLiteral("ODEGUN"), l.raw(LineField::PaymentDays).toInt()},
                         {QStringLiteral("VADETAR"), dateParam(l.raw(LineField::DueDate))},
                         {QStringLiteral("KOSULKODU"), textParam(m_conditions ? m_conditionCode : QString())},
                         {QStringLiteral("EKALAN"), textParam(l.raw(LineField::Text).toString())},
                         {QStringLiteral("PROJE"), textParam(l.raw(LineField::ProjectCode).toString())}};
            c.execute(lineInsert, withStoredDiscounts(p, l));
        }
    }

    void writeExtras(db::Connection& c, const QString& number, const QString& customer, int branch) {
        db::Params extra{{QStringLiteral("SUBE_KODU"), branch},
                         {QStringLiteral("FKOD"), m_ftirsip},
                         {QStringLiteral("FATIRSNO"), number},
                         {QStringLiteral("CKOD"), customer}};
        QString columns, values;
        for (int i = 1; i <= 16; ++i) {
            const QString name = QStringLiteral("ACIK%1").arg(i);
            columns += QStringLiteral(", ") + name;
            values += QStringLiteral(", :") + name;
            extra.set(name, textParam(m_header.rawExtra(i)));
        }
        c.execute(QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD%1)"
                                 " VALUES (:SUBE_KODU, :FKOD, :FATIRSNO, :CKOD%2)")
                      .arg(columns, values),
                  extra);
    }

    bool keepPrices() const { return m_options.value(int(DocumentOption::KeepLinePrices)); }

    // A sales dispatch note: header, extras, one stock movement per line; each line that
    // delivers an order line raises what that line has delivered, only while it is open and
    // its remaining covers the quantity, and takes the quantity off the stock.
    void writeDispatchNote(db::Connection& c, const QString& number, const QString& customer) {
        const int branch = m_session.params().branch;
        const bool vatIncluded = m_header.raw(HeaderField::VatIncluded).toBool();
        double gross = 0, discount = 0, vat = 0, net = 0;
        for (const auto& l : m_lines) {
            const double q = l->real(LineField::Quantity);
            const double n = netPrice(*l, keepPrices()) * q;
            const double rate = l->real(LineField::VatRate);
            gross += l->real(LineField::GrossPrice) * q;
            discount += l->real(LineField::GrossPrice) * q - n;
            vat += vatIncluded ? n - n / (1 + rate / 100.0) : n * rate / 100.0;
            net += n;
        }
        const QDateTime now = QDateTime::currentDateTime();
        QVariant date = dateParam(m_header.raw(HeaderField::Date));
        if (date.isNull()) date = now;
        c.execute(
            QStringLiteral("INSERT INTO TBLFATUIRS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, ACIKLAMA, SUBE_KODU,"
                           " KDV_DAHILMI, KOSULKODU, PLA_KODU, PROJE_KODU, FIILI_TARIH, ODEMEGUNU, ODEMETARIHI,"
                           " FATKALEM_ADEDI, BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM, KAYITYAPANKUL, KAYITTARIHI)"
                           " VALUES (:FATIRS_NO, :FTIRSIP, :CARI_KODU, :TARIH, 2, :ACIKLAMA, :SUBE_KODU, :KDV_DAHILMI,"
                           " :KOSULKODU, :PLA_KODU, :PROJE_KODU, :FIILI_TARIH, :ODEMEGUNU, :ODEMETARIHI, :ADET,"
                           " :BRUTTUTAR, :SAT_ISKT, :KDV, :GENELTOPLAM, :KAYITYAPANKUL, :KAYITTARIHI)"),
            {{QStringLiteral("FATIRS_NO"), number},
             {QStringLiteral("FTIRSIP"), m_ftirsip},
             {QStringLiteral("CARI_KODU"), customer},
             {QStringLiteral("TARIH"), date},
             {QStringLiteral("ACIKLAMA"), textParam(m_header.text(HeaderField::Description))},
             {QStringLiteral("SUBE_KODU"), branch},
             {QStringLiteral("KDV_DAHILMI"), vatIncluded ? QStringLiteral("E") : QStringLiteral("H")},
             {QStringLiteral("KOSULKODU"), textParam(m_conditions ? m_conditionCode : QString())},
             {QStringLiteral("PLA_KODU"), textParam(m_header.text(HeaderField::Representative))},
             {QStringLiteral("PROJE_KODU"), textParam(m_header.text(HeaderField::ProjectCode))},
             {QStringLiteral("FIILI_TARIH"), dateParam(m_header.raw(HeaderField::ActualDate))},
             {QStringLiteral("ODEMEGUNU"), m_conditions ? m_paymentDays : 0},
             {QStringLiteral("ODEMETARIHI"), dateParam(m_header.raw(HeaderField::PaymentDate))},
             {QStringLiteral("ADET"), int(m_lines.size())},
             {QStringLiteral("BRUTTUTAR"), gross},
             {QStringLiteral("SAT_ISKT"), discount},
             {QStringLiteral("KDV"), vat},
             {QStringLiteral("GENELTOPLAM"), vatIncluded ? net : net + vat},
             {QStringLiteral("KAYITYAPANKUL"), textParam(m_session.params().erpUser)},
             {QStringLiteral("KAYITTARIHI"), now}});
        writeExtras(c, number, customer, branch);

        const QString lineInsert = QStringLiteral(
            "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD,"
            " STHAR_BGTIP, STHAR_HTUR, STHAR_NF, STHAR_BF, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_SIPNUM,"
            " STRA_SIPKONT, SUBE_KODU, DEPO_KODU, SIRA, EKALAN, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3,"
            " STRA_SATISK4, STRA_SATISK5, STRA_SATISK6, STHAR_ODEGUN, VADE_TARIHI, PROJE_KODU)"
            " VALUES (:STOK_KODU, :FISNO, :FTIRSIP, :TARIH, :MIKTAR, 'C', 'I', 'H', :NF, :BF, :CARI, :CARI,"
            " :SIPNUM, :SIPKONT, :SUBE_KODU, :DEPO_KODU, :SIRA, :EKALAN, :ISK1, :ISK2, :ISK3, :ISK4, :ISK5, :ISK6,"
            " :ODEGUN, :VADETAR, :PROJE)");
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const SqlLine& l = *m_lines[i];
            const QString stock = l.raw(LineField::StockCode).toString();
            const double q = l.real(LineField::Quantity);
            const QString order = l.raw(LineField::OrderNumber).toString().trimmed();
            const int orderLine = l.raw(LineField::OrderLine).toInt();
            db::Params p{{QStringLiteral("STOK_KODU"), stock},
                         {QStringLiteral("FISNO"), number},
                         {QStringLiteral("FTIRSIP"), m_ftirsip},
                         {QStringLiteral("TARIH"), date},
                         {QStringLiteral("MIKTAR"), q},
                         {QStringLiteral("NF"), netPrice(l, keepPrices())},
                         {QStringLiteral("BF"), l.real(LineField::GrossPrice)},
                         {QStringLiteral("CARI"), customer},
                         {QStringLiteral("SIPNUM"), textParam(order)},
                         {QStringLiteral("SIPKONT"), orderLine},
                         {QStringLiteral("SUBE_KODU"), branch},
                         {QStringLiteral("DEPO_KODU"), l.raw(LineField::Warehouse).toInt()},
                         {QStringLiteral("SIRA"), int(i) + 1},
                         {QStringLiteral("EKALAN"), textParam(l.raw(LineField::Text).toString())},
                         {QStringLiteral("ODEGUN"), l.raw(LineField::PaymentDays).toInt()},
                         {QStringLiteral("VADETAR"), dateParam(l.raw(LineField::DueDate))},
                         {QStringLiteral("PROJE"), textParam(l.raw(LineField::ProjectCode).toString())}};
            c.execute(lineInsert, withStoredDiscounts(p, l));
            if (!order.isEmpty()) {
                // The remaining is read here, in the save: a list read earlier may be stale.
                const int raised = c.execute(
                    QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + :MIKTAR"
                                   " WHERE FISNO = :SIPNUM AND STHAR_FTIRSIP = '6' AND STRA_SIPKONT = :SIPKONT"
                                   " AND STOK_KODU = :STOK_KODU AND STHAR_ACIKLAMA = :CARI AND STHAR_GCKOD = 'C'"
                                   " AND STHAR_HTUR = 'H' AND STHAR_GCMIK - FIRMA_DOVTUT >= :MIKTAR - 0.000001"),
                    {{QStringLiteral("MIKTAR"), q},
                     {QStringLiteral("SIPNUM"), order},
                     {QStringLiteral("SIPKONT"), orderLine},
                     {QStringLiteral("STOK_KODU"), stock},
                     {QStringLiteral("CARI"), customer}});
                if (raised != 1)
                    throw Error(QStringLiteral("%1 numaralı siparişin %2. satırı (%3) açık değil ya da kalan "
                                               "miktarı %4 teslim için yetmiyor")
                                    .arg(order)
                                    .arg(orderLine)
                                    .arg(stock)
                                    .arg(q));
            }
            c.execute(QStringLiteral("UPDATE TB_STOKSABIT SET STOK_BAKIYE = STOK_BAKIYE - :MIKTAR"
                                     " WHERE STOK_KODU = :STOK_KODU"),
                      {{QStringLiteral("MIKTAR"), q}, {QStringLiteral("STOK_KODU"), stock}});
        }
    }

    std::shared_ptr<Shared> m_shared;
    SqlSession& m_session;
    DocumentKind m_kind;
    QString m_ftirsip;
    SqlHeader m_header;
    QHash<int, bool> m_options;
    std::vector<std::unique_ptr<SqlLine>> m_lines;
    int m_paymentDays = 0;
    QString m_conditionCode;
    // Preparing sets this flag and applying requires it; m_conditions then governs new lines and
    // conditionLine().
    bool m_prepared = false;
    bool m_conditions = false;
    bool m_saved = false;
};

// Runs the caller's SQL on the shared connection after the short table names have been completed.
class SqlQuery : public Query {
public:
    SqlQuery(std::shared_ptr<Shared> shared, SqlSession& session) : m_shared(std::move(shared)), m_session(session) {}

    db::DataSet open(const QString& sql) override {
        m_shared->step(Step::Query);
        m_session.requireOpen();
        return viaDatabase([&] { return m_shared->connection.query(withErpTableNames(sql)); });
    }
    void execute(const QString& sql) override {
        m_shared->step(Step::Execute);
        m_session.requireOpen();
        // The row count is dropped, as the interface returns nothing.
        viaDatabase([&] { return m_shared->connection.execute(withErpTableNames(sql)); });
    }

private:
    std::shared_ptr<Shared> m_shared;
    SqlSession& m_session;
};

class SqlPrintJob : public PrintJob {
public:
    SqlPrintJob(std::shared_ptr<Shared> shared, SqlSession& session)
        : m_shared(std::move(shared)), m_session(session) {}

    void print(DocumentKind kind, const QString& documentNumber, const QString& customer) override {
        m_shared->step(Step::Print);
        m_session.requireOpen();
        const QString code = ftirsip(kind);
        db::Connection& c = m_shared->connection;
        const db::Params key{{QStringLiteral("FATIRS_NO"), documentNumber},
                             {QStringLiteral("FTIRSIP"), code},
                             {QStringLiteral("CARI_KODU"), customer}};
        const bool order = kind == DocumentKind::SalesOrder;
        const db::DataSet header = viaDatabase([&] {
            return c.query(
                QStringLiteral("SELECT m.FATIRS_NO, m.CARI_KODU, m.TARIH, m.ACIKLAMA, m.PLA_KODU, m.BRUTTUTAR,"
                               " m.SAT_ISKT, m.BRUTTUTAR - m.SAT_ISKT AS ARATOPLAM, m.KDV, m.GENELTOPLAM,"
                               " k.CARI_ISIM, k.ADRES1, k.ILCE, k.IL"
                               " FROM %1 m LEFT JOIN TB_CARISABIT k ON k.CARI_KOD = m.CARI_KODU"
                               " WHERE m.FATIRS_NO = :FATIRS_NO AND m.FTIRSIP = :FTIRSIP AND m.CARI_KODU = :CARI_KODU")
                    .arg(headerTable(code)),
                key);
        });
        if (header.isEmpty())
            throw Error(QStringLiteral("%2 carisinin %1 numaralı belgesi bulunamadı").arg(documentNumber, customer));
        const db::DataSet lines = viaDatabase([&] { return documentPrintLines(c, kind, documentNumber, customer); });
        try {
            report::Report report = report::Report::fromResource(order ? QStringLiteral(":/erp/SatisSiparisi.rpt")
                                                                       : QStringLiteral(":/erp/SatisIrsaliyesi.rpt"));
            report.setDataSet(QStringLiteral("Ust"), header);
            report.setDataSet(QStringLiteral("Kalem"), lines);
            const QString title =
                (order ? QStringLiteral("Sipariş %1") : QStringLiteral("İrsaliye %1")).arg(documentNumber);
            if (m_shared->options.output)
                m_shared->options.output(report, title);
            else
                report.preview(nullptr, title);
        } catch (const report::ReportError& e) {
            throw Error(e.text());
        }
    }

private:
    std::shared_ptr<Shared> m_shared;
    SqlSession& m_session;
};

}  // namespace

db::DataSet documentPrintLines(db::Connection& c, DocumentKind kind, const QString& documentNumber,
                               const QString& customer) {
    const bool order = kind == DocumentKind::SalesOrder;
    const db::Params key{{QStringLiteral("FATIRS_NO"), documentNumber},
                         {QStringLiteral("FTIRSIP"), ftirsip(kind)},
                         {QStringLiteral("CARI_KODU"), customer}};
    // The first discount is printed as the percent it stands for.
    return c.query(
        order ? QStringLiteral(
                    "SELECT t.STRA_SIPKONT, t.STOK_KODU, s.STOK_ADI, t.STHAR_GCMIK, t.STHAR_BF,"
                    " t.STHAR_SATISK * 100000 AS STHAR_SATISK, t.STHAR_SATISK2, t.STRA_SATISK3, t.STHAR_NF,"
                    " t.STHAR_GCMIK * t.STHAR_NF AS TUTAR, t.EKALAN1 AS EKALAN"
                    " FROM TBLSIPATRA t LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU"
                    " WHERE t.FISNO = :FATIRS_NO AND t.STHAR_FTIRSIP = :FTIRSIP AND t.STHAR_ACIKLAMA = :CARI_KODU"
                    " ORDER BY t.STRA_SIPKONT")
              : QStringLiteral(
                    "SELECT t.SIRA, t.STOK_KODU, s.STOK_ADI, t.STHAR_SIPNUM, t.STRA_SIPKONT, t.STHAR_GCMIK,"
                    " t.STHAR_BF, t.STHAR_SATISK * 100000 AS STHAR_SATISK, t.STHAR_SATISK2, t.STHAR_NF,"
                    " t.STHAR_GCMIK * t.STHAR_NF AS TUTAR, t.EKALAN"
                    " FROM TBLSTHAR t LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU"
                    " WHERE t.FISNO = :FATIRS_NO AND t.STHAR_FTIRSIP = :FTIRSIP AND t.STHAR_ACIKLAMA = :CARI_KODU"
                    " ORDER BY t.SIRA"),
        key);
}

SqlKernel::SqlKernel(db::Connection& connection, SqlKernelOptions options)
    : m_shared(std::make_shared<Shared>(connection, std::move(options))) {}

SqlKernel::~SqlKernel() = default;

// Opens no connection of its own: the application's must be open already. The parameters are
// copied into the session, where the branch and the ERP user are later read for the saved rows.
std::unique_ptr<Session> SqlKernel::openSession(const SessionParams& params) {
    m_shared->step(Step::Session);
    m_shared->requireKernel();
    if (!m_shared->connection.isOpen()) throw Error(QStringLiteral("ERP veritabanı bağlantısı yok"));
    if (params.erpUser.trimmed().isEmpty()) throw Error(QStringLiteral("ERP kullanıcısı verilmemiş"));
    return std::make_unique<SqlSession>(m_shared, params);
}

// The step is counted before the session is checked, so a refused session still uses up an
// occurrence.
std::unique_ptr<Document> SqlKernel::newDocument(Session& session, DocumentKind kind) {
    m_shared->step(Step::Document);
    return std::make_unique<SqlDocument>(m_shared, sqlSession(session), kind);
}

std::unique_ptr<Query> SqlKernel::newQuery(Session& session) {
    m_shared->step(Step::Query);
    return std::make_unique<SqlQuery>(m_shared, sqlSession(session));
}

std::unique_ptr<PrintJob> SqlKernel::newPrintJob(Session& session) {
    m_shared->step(Step::Print);
    return std::make_unique<SqlPrintJob>(m_shared, sqlSession(session));
}

// Leaves the connection alone. Sessions from this kernel fail from now on at their next check.
void SqlKernel::release() { m_shared->released = true; }

KernelFactory sqlKernelFactory(std::function<db::Connection&()> connection, SqlKernelOptions options) {
    // Copies of the returned function share this counter, so kernels are counted across all
    // copies. The other steps are counted in each kernel's own block and start again with every
    // new kernel.
    auto created = std::make_shared<int>(0);
    return [connection = std::move(connection), options = std::move(options), created]() -> std::unique_ptr<Kernel> {
        if (options.faults.beforeStep) options.faults.beforeStep(Step::Kernel);
        // Counts only when the plan names the kernel step: with occurrence 2 the first kernel is
        // created and the second attempt throws.
        if (options.faults.step == Step::Kernel && ++*created == options.faults.occurrence)
            throw Error(options.faults.text);
        // The connection is asked for at each creation, not when the factory is made.
        return std::make_unique<SqlKernel>(connection(), options);
    };
}

// Puts TBL before the listed short names: "FROM SIPAMAS" becomes "FROM TBLSIPAMAS". A name that
// already has the prefix is not in the set, so a second pass changes nothing.
QString withErpTableNames(const QString& sql) {
    static const QSet<QString> shortNames{
        QStringLiteral("SIPAMAS"), QStringLiteral("SIPATRA"), QStringLiteral("STHAR"),
        QStringLiteral("FATUIRS"), QStringLiteral("FATUEK"),  QStringLiteral("SFATUPRM"),
        QStringLiteral("CAHAR"),   QStringLiteral("CASABIT"), QStringLiteral("STSABIT")};
    QList<db::SqlToken> tokens = db::tokenizeSql(sql);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        db::SqlToken& t = tokens[i];
        // Whole words are compared without regard to case, and the caller's spelling is kept:
        // "sipamas" becomes "TBLsipamas".
        if (t.kind != db::SqlToken::Word || !shortNames.contains(t.text.toUpper())) continue;
        // A name after "x." other than the owner dbo is a column, not a table.
        if (i >= 2 && tokens[i - 1].isSymbol(QLatin1StringView(".")) && !tokens[i - 2].isWord(QLatin1StringView("dbo")))
            continue;
        t.text = QStringLiteral("TBL") + t.text;
    }
    return db::joinTokens(tokens);
}

}  // namespace erp
