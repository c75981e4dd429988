#include "finance/FaturaQueries.h"

#include "core/session/TProgramUser.h"
#include "core/util/TutarYazi.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCommand.h"
#include "platform/report/Report.h"
#include "platform/web/WebAddress.h"

#include <QMetaType>

namespace finance {

namespace {

const QString kBaslikSql = QStringLiteral(
    "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,"
    "dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,\n"
    "TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM "
    "TBLFATUIRS,TB_CARISABIT \n"
    "WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU\n"
    "AND FATIRS_NO=:NO AND CARI_KODU=:KOD\n"
    "AND TARIH =:TARIH");

const QString kSatirSql = QStringLiteral(
    "SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,STHAR_NF,STHAR_SATISK,STHAR_SATISK2,\n"
    "    STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,\n"
    "STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR,\n"
    "STHAR_GCMIK*STHAR_NF AS NETTUTAR\n"
    "        FROM VW_LISTE,TBLSTHAR WITH (NOLOCK) \n"
    "WHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP\n"
    "AND TBLSTHAR.STHAR_GCKOD = :GCKOD\n"
    "AND TBLSTHAR.STHAR_BGTIP = :BGTIP\n"
    "AND TBLSTHAR.FISNO = :FATIRS_NO\n"
    "AND TBLSTHAR.SUBE_KODU = :SUBEKODU\n"
    "AND TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD\n"
    "AND VW_LISTE.STOK_KODU = TBLSTHAR.STOK_KODU\n"
    "ORDER BY TBLSTHAR.SIRA ");

const QString kEkBilgiSql = QStringLiteral(
    "SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK\n"
    "WHERE\n"
    "  SUBE_KODU=:SUBE_KODU AND\n"
    "  FKOD=:FKOD AND\n"
    "  FATIRSNO=:FATIRSNO AND\n"
    "  CKOD=:CKOD");

// The rows with one more column computed from another.
db::DataSet withIsk1(const db::DataSet& rows) {
    QStringList columns = rows.columns();
    columns << QStringLiteral("ISK1");
    QList<QMetaType> types;
    for (int c = 0; c < rows.columnCount(); ++c) types << rows.columnType(c);
    types << QMetaType::fromType<double>();
    db::DataSet result(columns, types);
    result.reserveRows(rows.rowCount());
    const int satisk = rows.columnIndex(QStringLiteral("STHAR_SATISK"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        QList<QVariant> row;
        for (int c = 0; c < rows.columnCount(); ++c) row << rows.value(r, c);
        row << QVariant(satisk >= 0 ? isk1(rows.real(r, satisk)) : 0.0);
        result.appendRow(row);
    }
    return result;
}

// A document that was not found prints as an empty form with totals of 0.
db::DataSet bosBaslik() {
    const QStringList texts = {QStringLiteral("CARI_KOD"), QStringLiteral("CARI_ISIM"), QStringLiteral("ADRES1"),
                               QStringLiteral("IL"),       QStringLiteral("ILCE"),      QStringLiteral("FATIRS_NO")};
    const QStringList amounts = {QStringLiteral("BRUTTUTAR"), QStringLiteral("SAT_ISKT"),   QStringLiteral("GEN_ISK1O"),
                                 QStringLiteral("GEN_ISK1T"), QStringLiteral("GEN_ISK2O"),  QStringLiteral("GEN_ISK2T"),
                                 QStringLiteral("GEN_ISK3O"), QStringLiteral("GEN_ISK3T"),  QStringLiteral("ARATOPLAM"),
                                 QStringLiteral("KDV"),       QStringLiteral("GENELTOPLAM")};
    db::DataSet rows(texts + amounts + QStringList{QStringLiteral("TARIH")});
    QList<QVariant> row;
    for (qsizetype i = 0; i < texts.size(); ++i) row << QVariant(QString(""));
    for (qsizetype i = 0; i < amounts.size(); ++i) row << QVariant(0.0);
    row << QVariant();
    rows.appendRow(row);
    return rows;
}

}  // namespace

SatirFiltresi satirFiltresi(const QString& ftirsip) {
    if (ftirsip == QLatin1String("1")) return {QStringLiteral("C"), QStringLiteral("F")};
    if (ftirsip == QLatin1String("2")) return {QStringLiteral("G"), QStringLiteral("F")};
    if (ftirsip == QLatin1String("3")) return {QStringLiteral("C"), QStringLiteral("I")};
    if (ftirsip == QLatin1String("4")) return {QStringLiteral("G"), QStringLiteral("I")};
    return {QString(""), QString("")};
}

double isk1(double stharSatisk) { return stharSatisk * 100000; }

db::DataSet faturaBaslik(db::Connection& connection, const QString& faturaNo, const QString& cariKodu,
                         const QDateTime& tarih) {
    return connection.query(
        kBaslikSql,
        {{QStringLiteral("NO"), faturaNo}, {QStringLiteral("KOD"), cariKodu}, {QStringLiteral("TARIH"), tarih}});
}

db::DataSet faturaSatirlari(db::Connection& connection, const db::DataSet& baslik, const QString& faturaNo,
                            const QString& cariKodu) {
    const QString ftirsip = baslik.text(0, QStringLiteral("FTIRSIP"));
    const SatirFiltresi filtre = satirFiltresi(ftirsip);
    return withIsk1(
        connection.query(kSatirSql, {{QStringLiteral("FTIRSIP"), ftirsip},
                                     {QStringLiteral("GCKOD"), filtre.gcKod},
                                     {QStringLiteral("BGTIP"), filtre.bgTip},
                                     {QStringLiteral("FATIRS_NO"), faturaNo},
                                     {QStringLiteral("SUBEKODU"), baslik.integer(0, QStringLiteral("SUBE_KODU"))},
                                     {QStringLiteral("CARIKOD"), cariKodu}}));
}

db::DataSet faturaEkBilgi(db::Connection& connection, const db::DataSet& baslik, const QString& faturaNo,
                          const QString& cariKodu) {
    return connection.query(kEkBilgiSql, {{QStringLiteral("SUBE_KODU"), baslik.integer(0, QStringLiteral("SUBE_KODU"))},
                                          {QStringLiteral("FKOD"), baslik.text(0, QStringLiteral("FTIRSIP"))},
                                          {QStringLiteral("FATIRSNO"), faturaNo},
                                          {QStringLiteral("CKOD"), cariKodu}});
}

std::optional<EBelge> eBelgeBilgi(db::Connection& connection, const QString& belgeNo) {
    const db::DataSet rows =
        connection.query(QStringLiteral("EXEC ap_eBelgeBilgi :BELGENO"), {{QStringLiteral("BELGENO"), belgeNo}});
    if (rows.isEmpty()) return std::nullopt;
    return EBelge{rows.text(0, QStringLiteral("TIP")), rows.text(0, QStringLiteral("UUID"))};
}

QString kargoTakipNo(const QString& belgeNo) { return belgeNo.right(6); }

QUrl kargoTakipAddress(const QString& baseUrl, const QString& takipNo, const QString& musteriNo) {
    return web::webAddress(baseUrl, QStringLiteral("iactive/mngkargo_gonderitakip.asp"),
                           {{QStringLiteral("txtSiparisNo"), takipNo}, {QStringLiteral("musterino"), musteriNo}});
}

QUrl iadeAddress(const QString& iadeUrl, int iadeNo) {
    return web::webAddress(iadeUrl, QString(), {{QStringLiteral("iadegirisid"), QString::number(iadeNo)}});
}

IadeIstegi iadeIstegi(const core::TProgramUser& user) {
    const bool plasiyer = user.isPlasiyer();
    return {user.CariKodu, user.IadeYetki, plasiyer ? user.PlasiyerKodu : QString::number(user.TerninalNo),
            plasiyer ? QString("") : user.Cariisim, plasiyer};
}

int iadeIstekKaydet(db::Connection& connection, const IadeIstegi& istek) {
    using db::ParamType;
    db::ProcedureCommand command(QStringLiteral("ap_IadeIstekKaydet"));
    command.addInput(QStringLiteral("@CARIKOD"), ParamType::String, istek.cariKodu)
        .addInput(QStringLiteral("@ROLE"), ParamType::String, istek.role)
        .addInput(QStringLiteral("@KULLID"), ParamType::String, istek.kullId)
        .addInput(QStringLiteral("@KULLISIM"), ParamType::String, istek.kullIsim)
        .addInput(QStringLiteral("@PLASIYERMI"), ParamType::Boolean, istek.plasiyermi)
        .addOutput(QStringLiteral("@IADENO"), ParamType::Integer, 0, 0);
    connection.callProcedure(command);
    return command.output(QStringLiteral("@IADENO")).toInt();
}

QVariantHash faturaVariables(double genelToplam) {
    return {{QStringLiteral("YaziIle"), QStringLiteral("YALNIZ : ") + TutarYazi(0, genelToplam)}};
}

report::Report faturaReport(const db::DataSet& baslik, const db::DataSet& satirlar) {
    report::Report r = report::Report::fromResource(QStringLiteral(":/reports/FaturaReport.rpt"));
    r.setDataSet(QStringLiteral("frxFatura"), baslik.isEmpty() ? bosBaslik() : baslik);
    // No lines read: none printed.
    r.setDataSet(
        QStringLiteral("frxFaturaDetay"),
        satirlar.columnCount() > 0
            ? satirlar
            : db::DataSet({QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"), QStringLiteral("STHAR_GCMIK"),
                           QStringLiteral("ISK1"), QStringLiteral("STHAR_SATISK2"), QStringLiteral("STRA_SATISK3"),
                           QStringLiteral("STRA_SATISK4"), QStringLiteral("STHAR_BF"), QStringLiteral("BRUT_TUTAR")}));
    const QVariantHash variables =
        faturaVariables(baslik.isEmpty() ? 0.0 : baslik.real(0, QStringLiteral("GENELTOPLAM")));
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) r.setVariable(it.key(), it.value());
    return r;
}

void exportFaturaPdf(const db::DataSet& baslik, const db::DataSet& satirlar, const QString& path) {
    faturaReport(baslik, satirlar).exportPdf(path);
}

}  // namespace finance
