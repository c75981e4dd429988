#include "platform/db/sqlserver/OdbcApi.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Halves the indicator because it counts bytes: 10 gives the 5 units of "Şişli". The slot must
// hold a real length, not a marker such as SQL_NULL_DATA.
QString textIn(const OdbcBinding::Slot& s) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.buffer.data()),
                              qsizetype(s.indicator / 2));
}

// Plays the driver's part after the last result: writes an output the way ODBC does.
void driverWritesText(OdbcBinding::Slot& s, const QString& text) {
    // One unit stays free for the terminator, which the memset supplies. With 12 characters
    // declared and a 26-byte buffer, a text of 16 is cut to 12 while the indicator still says 32.
    const size_t room = s.buffer.size() / 2 - 1;
    const size_t n = std::min(size_t(text.size()), room);
    std::memset(s.buffer.data(), 0, s.buffer.size());
    std::memcpy(s.buffer.data(), text.utf16(), n * 2);
    s.indicator = SQLLEN(text.size() * 2);  // the full length, even when cut
}

// T has to be the exact C type of the slot, since its bytes are copied unconverted; hence the
// explicit SQLDOUBLE at the call. The size check comes first so that a failing test does not write
// past the buffer.
template <typename T>
void driverWrites(OdbcBinding::Slot& s, const T& value) {
    ASSERT_GE(s.buffer.size(), sizeof(T));
    std::memcpy(s.buffer.data(), &value, sizeof(T));
    s.indicator = SQLLEN(sizeof(T));
}

}  // namespace

// Slots are numbered in the order the values are added, so the checks below depend on the order of
// these calls.
TEST(OdbcBinding, BindsStatementValuesAsUnicodeTextIntBitDoubleAndTimestamp) {
    OdbcBinding b;
    b.addInput(QString("Şişli"));
    b.addInput(QString(""));
    b.addInput(QVariant());
    // More than the 4000 characters an nvarchar(n) column can declare, so the long text type is
    // expected.
    b.addInput(QString(5000, QChar('x')));
    b.addInput(true);
    b.addInput(42);
    // Unlike the plain QVariant above, which is bound as text, this null has a type, and the slot
    // must keep it.
    b.addInput(QVariant(QMetaType::fromType<int>()));
    b.addInput(2.75);
    b.addInput(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123)));
    ASSERT_EQ(b.size(), 9);

    EXPECT_EQ(b.slot(0).cType, SQL_C_WCHAR);
    EXPECT_EQ(b.slot(0).sqlType, SQL_WVARCHAR);
    // The column size counts characters and the indicator bytes, so five letters give 5 and 10.
    EXPECT_EQ(b.slot(0).columnSize, 5u);
    EXPECT_EQ(b.slot(0).indicator, 10);
    EXPECT_EQ(textIn(b.slot(0)), "Şişli");

    // An empty text is a value of length 0, not NULL; a size of 0 upsets some drivers.
    EXPECT_EQ(b.slot(1).indicator, 0);
    EXPECT_EQ(b.slot(1).columnSize, 1u);
    EXPECT_EQ(b.slot(2).cType, SQL_C_WCHAR);
    EXPECT_EQ(b.slot(2).indicator, SQL_NULL_DATA);

    EXPECT_EQ(b.slot(3).sqlType, SQL_WLONGVARCHAR);
    EXPECT_EQ(b.slot(3).indicator, 10000);

    EXPECT_EQ(b.slot(4).cType, SQL_C_BIT);
    EXPECT_EQ(b.slot(4).sqlType, SQL_BIT);
    EXPECT_EQ(b.slot(4).buffer.at(0), 1);

    EXPECT_EQ(b.slot(5).cType, SQL_C_SLONG);
    EXPECT_EQ(b.slot(5).sqlType, SQL_INTEGER);
    SQLINTEGER i = 0;
    // Copied out because the buffer is plain bytes with no promise of alignment for the type.
    std::memcpy(&i, b.slot(5).buffer.data(), sizeof i);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(b.slot(6).cType, SQL_C_SLONG);
    EXPECT_EQ(b.slot(6).indicator, SQL_NULL_DATA);

    EXPECT_EQ(b.slot(7).cType, SQL_C_DOUBLE);
    SQLDOUBLE d = 0;
    std::memcpy(&d, b.slot(7).buffer.data(), sizeof d);
    EXPECT_EQ(d, 2.75);

    const auto& t = b.slot(8);
    EXPECT_EQ(t.cType, SQL_C_TYPE_TIMESTAMP);
    EXPECT_EQ(t.sqlType, SQL_TYPE_TIMESTAMP);
    // The length of "2024-03-05 14:07:09.123", with three digits after the point.
    EXPECT_EQ(t.columnSize, 23u);
    EXPECT_EQ(t.digits, 3);
    SQL_TIMESTAMP_STRUCT ts{};
    std::memcpy(&ts, t.buffer.data(), sizeof ts);
    EXPECT_EQ(ts.year, 2024);
    EXPECT_EQ(ts.month, 3);
    EXPECT_EQ(ts.day, 5);
    EXPECT_EQ(ts.hour, 14);
    EXPECT_EQ(ts.minute, 7);
    EXPECT_EQ(ts.second, 9);
    // ODBC counts the fraction in nanoseconds, so 123 ms are 123000000.
    EXPECT_EQ(ts.fraction, 123000000u);
    for (qsizetype k = 0; k < b.size(); ++k) EXPECT_EQ(b.slot(k).io, SQL_PARAM_INPUT) << k;
}

TEST(OdbcBinding, DeclaresProcedureParametersWithTheirDirection) {
    ProcedureCommand c("ap_Sepet");
    c.addInput("CARIKOD", ParamType::String, "120.001")
        .addInput("TUMU", ParamType::Boolean, true)
        .addInput("TERMINALNO", ParamType::Integer, "12")
        .addOutput("BRUTTUTAR", ParamType::Float, 0, 0.0)
        .addOutput("ODEMENO", ParamType::Integer)
        .addOutput("CARIISIM", ParamType::String, 100);
    OdbcBinding b;
    // Slots follow the order of declaration, so index 3 is BRUTTUTAR.
    for (const auto& p : c.params()) b.addProcedureParam(p);
    ASSERT_EQ(b.size(), 6);
    EXPECT_EQ(b.slot(0).io, SQL_PARAM_INPUT);
    EXPECT_EQ(textIn(b.slot(0)), "120.001");
    EXPECT_EQ(b.slot(1).cType, SQL_C_BIT);
    // Text given for an integer parameter is sent as the integer.
    EXPECT_EQ(b.slot(2).cType, SQL_C_SLONG);
    SQLINTEGER terminal = 0;
    std::memcpy(&terminal, b.slot(2).buffer.data(), sizeof terminal);
    EXPECT_EQ(terminal, 12);
    // An output created with a value passes it in; one without is output only.
    EXPECT_EQ(b.slot(3).io, SQL_PARAM_INPUT_OUTPUT);
    EXPECT_EQ(b.slot(3).cType, SQL_C_DOUBLE);
    // The 0.0 is a value like any other, so the indicator holds its length and not the NULL
    // marker.
    EXPECT_EQ(b.slot(3).indicator, SQLLEN(sizeof(SQLDOUBLE)));
    EXPECT_EQ(b.slot(4).io, SQL_PARAM_OUTPUT);
    EXPECT_EQ(b.slot(4).indicator, SQL_NULL_DATA);
    EXPECT_EQ(b.slot(5).io, SQL_PARAM_OUTPUT);
    EXPECT_EQ(b.slot(5).columnSize, 100u);
    // Room for the 100 declared characters and a terminator, two bytes each.
    EXPECT_EQ(b.slot(5).buffer.size(), size_t(101 * 2));
}

TEST(OdbcBinding, ANullTextGoesInEmptyAndOnlyANullVariantAsNull) {
    OdbcBinding statement;
    statement.addInput(QString());
    statement.addInput(QVariant(QMetaType::fromType<QString>()));
    EXPECT_EQ(statement.slot(0).indicator, 0);
    EXPECT_EQ(statement.slot(1).indicator, SQL_NULL_DATA);

    ProcedureCommand c("ap_SiparisKaydetDepo");
    c.addInput("CARIKOD", ParamType::String, "120.001")
        .addInput("PLASIYERKODU", ParamType::String, QString())
        .addInput("ACIKLAMA", ParamType::String, QVariant())
        .addInput("NOTU", ParamType::String, QVariant(QMetaType::fromType<QString>()))
        .addInput("TERMINALNO", ParamType::Integer, QVariant())
        .addOutput("SIPARISNO", ParamType::String, 20, QString());
    OdbcBinding b;
    for (const auto& p : c.params()) b.addProcedureParam(p);
    ASSERT_EQ(b.size(), 6);
    EXPECT_EQ(b.slot(1).cType, SQL_C_WCHAR);
    EXPECT_EQ(b.slot(1).indicator, 0);
    EXPECT_EQ(b.slot(2).indicator, SQL_NULL_DATA);
    EXPECT_EQ(b.slot(3).indicator, SQL_NULL_DATA);
    EXPECT_EQ(b.slot(4).indicator, SQL_NULL_DATA);
    // An output without a value of its own is still output only.
    EXPECT_EQ(b.slot(5).io, SQL_PARAM_OUTPUT);
    EXPECT_EQ(b.slot(5).indicator, SQL_NULL_DATA);
}

// Gives every output a different ending: NULL, a plain value, a text cut short, or a length the
// driver could not tell.
TEST(OdbcBinding, ReadsOutputsAsTheDriverLeftThem) {
    ProcedureCommand c("ap_GetYaslandirma");
    c.addOutput("GECIKMEGUN", ParamType::Integer)
        .addOutput("ODEMEVADE", ParamType::DateTime)
        .addOutput("TBORC", ParamType::Float, 0, 0.0)
        .addOutput("CARIKOSULKOD", ParamType::String, 12)
        .addOutput("CARIIL", ParamType::String, 5, QString("uzun başlangıç"))
        .addOutput("CARIADRES", ParamType::String, 100)
        .addOutput("ONAY", ParamType::Boolean)
        .addOutput("CARITEL", ParamType::String, 30);
    OdbcBinding b;
    for (const auto& p : c.params()) b.addProcedureParam(p);

    b.slot(0).indicator = SQL_NULL_DATA;
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = 2024;
    ts.month = 12;
    ts.day = 31;
    ts.hour = 8;
    ts.fraction = 250000000u;
    driverWrites(b.slot(1), ts);
    driverWrites(b.slot(2), SQLDOUBLE(1234.5));
    driverWritesText(b.slot(3), "ABCDEFGHIJKLMNOP");  // longer than declared: cut by the buffer
    driverWritesText(b.slot(4), "İstanbul");          // buffer sized by the input: cut by us
    driverWritesText(b.slot(5), "Atatürk Cad. No:5");
    // Has to follow the helper, which sets the true length itself.
    b.slot(5).indicator = SQL_NO_TOTAL;               // length unknown: read to the terminator
    driverWrites(b.slot(6), static_cast<unsigned char>(1));
    b.slot(7).indicator = SQL_NULL_DATA;

    const QVariant gecikme = b.value(0);
    // A NULL output still carries the declared type, so callers can tell which kind of value is
    // missing.
    EXPECT_EQ(gecikme.metaType(), QMetaType::fromType<int>());
    EXPECT_TRUE(gecikme.isNull());
    EXPECT_EQ(b.value(1).toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(8, 0, 0, 250)));
    EXPECT_EQ(b.value(2).toDouble(), 1234.5);
    // The indicator claims 16 characters but the buffer holds 12, so value() must not read as far
    // as the indicator says.
    EXPECT_EQ(b.value(3).toString(), "ABCDEFGHIJKL");
    // The 14-character input made the buffer large enough for all of "İstanbul", so the declared
    // size of 5 has to be applied on reading.
    EXPECT_EQ(b.value(4).toString(), "İstan");
    EXPECT_EQ(b.value(5).toString(), "Atatürk Cad. No:5");
    EXPECT_EQ(b.value(6), QVariant(true));
    EXPECT_EQ(b.value(7).metaType(), QMetaType::fromType<QString>());
    EXPECT_TRUE(isNullValue(b.value(7)));
}
