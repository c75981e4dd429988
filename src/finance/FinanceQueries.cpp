#include "finance/FinanceQueries.h"

#include "platform/db/Connection.h"
#include "platform/web/WebAddress.h"

namespace finance {

namespace {

db::Params cari(const QString& cariKodu) { return {{QStringLiteral("CARIKOD"), cariKodu}}; }

double requireNumber(const db::ProcedureCommand& command, const char* name) {
    const QVariant value = command.output(QString::fromLatin1(name));
    bool ok = false;
    const double number = value.isNull() ? 0 : value.toDouble(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("%1 yordamının %2 değeri sayı değil").arg(command.name(), QString::fromLatin1(name)));
    return number;
}

// The link columns and the fields they use are taken by position, as the server returns them.
constexpr int kEBelgeColumn = 8;
constexpr int kKargoColumn = 9;
constexpr int kUuidColumn = 10;
constexpr int kTipColumn = 11;
constexpr int kKargoHtmlColumn = 12;

}  // namespace

// The command travels back with the rows because its outputs hold the totals. The caller can show
// the rows first and call statementTotals afterwards, so a bad total does not cost it the list.
CariHareketSonucu cariHareket(db::Connection& connection, const QString& cariKodu) {
    CariHareketSonucu result;
    result.command.addInput(QStringLiteral("@CARIKOD"), db::ParamType::String, cariKodu)
        .addOutput(QStringLiteral("@TBORC"), db::ParamType::Float)
        .addOutput(QStringLiteral("@TALACAK"), db::ParamType::Float);
    result.rows = connection.callProcedure(result.command, kStatementTimeout);
    return result;
}

StatementTotals statementTotals(const db::ProcedureCommand& command) {
    return {requireNumber(command, "@TBORC"), requireNumber(command, "@TALACAK")};
}

CariHareketDokumu cariHareketDokumu(db::Connection& connection, const QString& cariKodu) {
    db::ProcedureCommand command(QStringLiteral("ap_CariHareketDokumu"));
    command.addInput(QStringLiteral("@CARIKOD"), db::ParamType::String, cariKodu)
        .addOutput(QStringLiteral("@TBORC"), db::ParamType::Float)
        .addOutput(QStringLiteral("@TALACAK"), db::ParamType::Float)
        .addOutput(QStringLiteral("@CARIISIM"), db::ParamType::String, 100)
        .addOutput(QStringLiteral("@CARIADRES"), db::ParamType::String, 100)
        .addOutput(QStringLiteral("@CARIL"), db::ParamType::String, 30)
        .addOutput(QStringLiteral("@CARIILCE"), db::ParamType::String, 30)
        .addOutput(QStringLiteral("@CARITEL"), db::ParamType::String, 30);
    CariHareketDokumu result;
    result.rows = connection.callProcedure(command, kStatementTimeout);
    result.borc = command.output(QStringLiteral("@TBORC")).toDouble();
    result.alacak = command.output(QStringLiteral("@TALACAK")).toDouble();
    result.isim = command.output(QStringLiteral("@CARIISIM")).toString();
    result.adres = command.output(QStringLiteral("@CARIADRES")).toString();
    result.il = command.output(QStringLiteral("@CARIL")).toString();
    result.ilce = command.output(QStringLiteral("@CARIILCE")).toString();
    result.tel = command.output(QStringLiteral("@CARITEL")).toString();
    return result;
}

db::DataSet oncekiSeneCariHareket(db::Connection& connection, const QString& cariKodu) {
    return connection.query(QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"), cari(cariKodu));
}

StatementTotals oncekiSeneCariToplam(db::Connection& connection, const QString& cariKodu) {
    const db::DataSet row = connection.query(QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"), cari(cariKodu));
    // A customer without a row gets 0 and 0. Otherwise the first two columns are taken by
    // position, debit before credit.
    if (row.isEmpty()) return {};
    return {row.real(0, 0), row.real(0, 1)};
}

db::DataSet cekSenet(db::Connection& connection, const QString& cariKodu) {
    return connection.query(QStringLiteral("EXEC ap_CekSenet :CARIKOD"), cari(cariKodu));
}

db::DataSet babs(db::Connection& connection, const QVariant& cariKodu) {
    // The cari() helper takes a QString; the parameter is built here so that a null variant can be
    // passed on.
    return connection.query(QStringLiteral("EXEC ap_BABS :CARIKOD"), {{QStringLiteral("CARIKOD"), cariKodu}});
}

db::DataSet puan(db::Connection& connection, const QString& cariKodu) {
    return connection.query(QStringLiteral("EXEC ap_Puan :CARIKOD"), cari(cariKodu));
}

std::optional<QString> hesapSifresi(db::Connection& connection, const QString& kullaniciKodu, int terminalNo) {
    const db::DataSet row = connection.query(
        QStringLiteral("SELECT sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 "
                       "from\n tb_carisabit WHERE tb_carisabit.cari_kod=:cari_kod"),
        {{QStringLiteral("cari_kod"), kullaniciKodu}});
    if (row.isEmpty()) return std::nullopt;
    // The column name is put together from the terminal number: terminal 3 reads sifre3. Only 1 to
    // 12 name a column that the SELECT returns.
    return row.text(0, QStringLiteral("sifre") + QString::number(terminalNo));
}

Balance balanceOf(double borc, double alacak) {
    // Debit 1500 and credit 400 give 1100 as "Borç Bakiye"; 400 and 1500 give -1100, returned as
    // 1100 with "Alacak Bakiye". The caption carries the sign, and equal totals take the second
    // caption.
    const double bakiye = borc - alacak;
    if (bakiye > 0) return {bakiye, QStringLiteral("Borç Bakiye")};
    return {-bakiye, QStringLiteral("Alacak Bakiye")};
}

// The two link columns answer for themselves: column 9 without "Getir" gives None and never falls
// through to the invoice test. Columns 0 to 7 open the invoice when the row's HAREKET_TURU is B or
// C, and columns from 10 on do nothing.
StatementAction statementAction(const db::DataSet& rows, int row, int column) {
    if (row < 0 || row >= rows.rowCount() || column < 0) return StatementAction::None;
    if (column == kEBelgeColumn)
        return rows.text(row, column) == QLatin1String("Getir") ? StatementAction::EBelge : StatementAction::None;
    if (column == kKargoColumn)
        return rows.text(row, column) == QLatin1String("Getir") ? StatementAction::Kargo : StatementAction::None;
    if (column < kEBelgeColumn) {
        const QString tur = rows.text(row, QStringLiteral("HAREKET_TURU"));
        if (tur == QLatin1String("B") || tur == QLatin1String("C")) return StatementAction::Invoice;
    }
    return StatementAction::None;
}

QUrl eBelgeAddress(const QString& baseUrl, const QString& musteriId, const QString& uuid, const QString& tip) {
    // Every reserved character of a value is encoded, so a value never changes the address.
    return web::webAddress(baseUrl, QStringLiteral("home/index"),
                           {{QStringLiteral("MusteriId"), musteriId},
                            {QStringLiteral("uuid"), uuid},
                            {QStringLiteral("Tip"), tip}});
}

QUrl kargoAddress(const QString& kargoHtml) { return web::webAddress(kargoHtml); }

}  // namespace finance
