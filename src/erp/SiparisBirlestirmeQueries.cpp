#include "erp/SiparisBirlestirmeQueries.h"

#include "platform/db/Connection.h"
#include "platform/db/SqlQuote.h"

namespace erp {

namespace {

// The open-lines statement of the ERP database, up to the last condition.
const QString kSatirlar = QStringLiteral(
    "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,"
    "STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE "
    "(STHAR_GCMIK-FIRMA_DOVTUT) END AS "
    "KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) "
    "AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM "
    "TBLSIPAMAS,Velmar_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND (STHAR_HTUR = 'H') AND "
    "(ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ");
const QString kCari1 = QStringLiteral("(TBLSIPAMAS.CARI_KODU = :CKOD1) AND ");
const QString kAcik = QStringLiteral(
    "((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = Velmar_VW_STOKSABIT.STOK_KODU) "
    "AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> "
    "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> "
    "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND "
    "(TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( "
    "ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND ");
const QString kSirala = QStringLiteral(" ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC");

}  // namespace

db::DataSet birlestirmeCariSatirlari(db::Connection& erpDb, const QString& cariKodu, const QString& subeKodu) {
    return erpDb.query(kSatirlar + kCari1 + kAcik + QStringLiteral("(STHAR_CARIKOD= :CKOD2)") + kSirala,
                       {{QStringLiteral("SUBE_KODU"), subeKodu},
                        {QStringLiteral("CKOD1"), cariKodu},
                        {QStringLiteral("CKOD2"), cariKodu}});
}

db::DataSet birlestirmeSiparisSatirlari(db::Connection& erpDb, const QString& fisNo, const QString& subeKodu) {
    return erpDb.query(kSatirlar + kAcik + QStringLiteral("(TBLSIPATRA.FISNO=:FISNO)") + kSirala,
                       {{QStringLiteral("SUBE_KODU"), subeKodu}, {QStringLiteral("FISNO"), fisNo}});
}

db::DataSet birlestirmeTalepSatirlari(db::Connection& connection, const QString& cariKodu, const QString& subeKodu) {
    // Form 1 over the application's stock list, restricted to the open shipping requests.
    QString sql = QStringLiteral("SELECT TB_SIPARISBAKIYEISLEM.INC_KEY_NO,") + kSatirlar.mid(7) + kCari1 + kAcik +
                  QStringLiteral("(STHAR_CARIKOD= :CKOD2)") + kSirala;
    sql.replace(QStringLiteral("STOK_ADI,FIRMA_DOVTUT"), QStringLiteral("VW_LISTE.STOK_ADI,FIRMA_DOVTUT"));
    sql.replace(QStringLiteral("TBLSIPAMAS,Velmar_VW_STOKSABIT,TBLSIPATRA WHERE"),
                QStringLiteral("TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM WHERE"));
    sql.replace(
        QStringLiteral("(TBLSIPATRA.STOK_KODU = Velmar_VW_STOKSABIT.STOK_KODU) AND "),
        QStringLiteral("(TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (TBLSIPAMAS.CARI_KODU = "
                       "TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU = "
                       "TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = TB_SIPARISBAKIYEISLEM.SIPARIS_NO) "
                       "AND (DURUM = 'A') AND (ISLEM = 'SEVK') AND "));
    return connection.query(sql, {{QStringLiteral("SUBE_KODU"), subeKodu},
                                  {QStringLiteral("CKOD1"), cariKodu},
                                  {QStringLiteral("CKOD2"), cariKodu}});
}

db::DataSet birlestirmeCari(db::Connection& connection, const QString& cariKodu) {
    return connection.query(
        QStringLiteral("SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS "
                       "ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"),
        {{QStringLiteral("CARI_KOD"), cariKodu}});
}

QString siparisCarisi(db::Connection& connection, const QString& belgeNo) {
    const db::DataSet rows = connection.query(
        QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"),
        {{QStringLiteral("BELGENO"), LikeBracketEscaped(belgeNo)}});
    return rows.isEmpty() ? QString() : rows.text(0, 0);
}

db::DataSet siparisEkleri(db::Connection& connection, const QString& fatirsNo, const QString& cariKodu) {
    return connection.query(
        QStringLiteral(
            "SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,ACIK14 "
            "FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'"),
        {{QStringLiteral("FATIRSNO"), fatirsNo}, {QStringLiteral("CKOD"), cariKodu}});
}

void siparisTempSil(db::Connection& connection, qlonglong siparisNo, const QString& stokKodu) {
    connection.execute(
        QStringLiteral("delete from tb_siparis_temp where siparis_no=:siparis_no and stok_kodu=:stok_kodu"),
        {{QStringLiteral("siparis_no"), siparisNo}, {QStringLiteral("stok_kodu"), stokKodu}});
}

db::DataSet ozelIrsaliyeUst(db::Connection& erpDb, const QString& fatirsNo, const QString& cariKodu) {
    return erpDb.query(
        QStringLiteral(
            "SELECT     dbo.TBLFATUIRS.FATIRS_NO, dbo.TBLFATUIRS.CARI_KODU, dbo.TBLFATUIRS.TARIH, dbo.TBLFATUIRS.KDV, "
            "dbo.TBLCASABIT.CARI_ISIM, ISNULL(dbo.TBLCASABIT.CARI_ILCE, '') + ' / ' + ISNULL(dbo.TBLCASABIT.CARI_IL, "
            "'') "
            "AS CARI_ILILCE, dbo.TBLCASABIT.CARI_ADRES, dbo.TBLCASABIT.CARI_TEL, dbo.TBLCASABIT.PLASIYER_KODU, "
            "dbo.TBLFATUEK.ACIK4, dbo.TBLFATUEK.ACIK8, dbo.TBLFATUEK.ACIK9, dbo.TBLFATUEK.ACIK10 "
            "FROM dbo.TBLFATUIRS LEFT OUTER JOIN dbo.TBLFATUEK ON dbo.TBLFATUIRS.FTIRSIP = dbo.TBLFATUEK.FKOD AND "
            "dbo.TBLFATUIRS.CARI_KODU = dbo.TBLFATUEK.CKOD AND dbo.TBLFATUIRS.FATIRS_NO = dbo.TBLFATUEK.FATIRSNO "
            "LEFT OUTER JOIN dbo.TBLCASABIT ON dbo.TBLFATUIRS.CARI_KODU = dbo.TBLCASABIT.CARI_KOD "
            "WHERE     (dbo.TBLFATUIRS.FTIRSIP = '3') AND FATIRS_NO=:FATIRS_NO AND CARI_KODU=:CARI_KODU"),
        {{QStringLiteral("FATIRS_NO"), fatirsNo}, {QStringLiteral("CARI_KODU"), cariKodu}});
}

db::DataSet ozelIrsaliyeSatirlari(db::Connection& erpDb, const QString& fatirsNo, const QString& cariKodu) {
    return erpDb.query(
        QStringLiteral(
            "SELECT     dbo.TBLSTSABIT.STOK_KODU AS STOK_KODU, dbo.TBLSTSABIT.URETICI_KODU, dbo.TBLSTSABIT.STOK_ADI, "
            "dbo.TBLSTSABIT.GRUP_KODU AS MARKA, dbo.TBLSTHAR.STHAR_GCMIK, dbo.TBLSTSABITEK.KULL1S AS RAF_KODU, "
            "dbo.TBLSTHAR.EKALAN AS SATIRNOT, DEPO1+STHAR_GCMIK  AS BAKIYE "
            "FROM dbo.TBLSTSABIT INNER JOIN dbo.TBLSTHAR ON dbo.TBLSTSABIT.STOK_KODU = dbo.TBLSTHAR.STOK_KODU "
            "LEFT OUTER JOIN dbo.TBLSTSABITEK ON dbo.TBLSTSABIT.STOK_KODU = dbo.TBLSTSABITEK.STOK_KODU "
            "LEFT OUTER JOIN dbo.Velmar_VW_STOKBAKIYE ON dbo.TBLSTSABIT.STOK_KODU = dbo.Velmar_VW_STOKBAKIYE.STOK_KODU "
            "WHERE (dbo.TBLSTHAR.STHAR_HTUR = 'H') AND (STHAR_GCKOD='C') AND  FISNO=:FISNO AND "
            "STHAR_CARIKOD=:STHAR_CARIKOD ORDER BY KULL1S,STOK_KODU "),
        {{QStringLiteral("FISNO"), fatirsNo}, {QStringLiteral("STHAR_CARIKOD"), cariKodu}});
}

OzelIrsaliyeDegiskenleri ozelIrsaliyeDegiskenleri(db::Connection& erpDb, const QString& fatirsNo,
                                                  const QString& cariKodu) {
    OzelIrsaliyeDegiskenleri out;
    const db::DataSet siparisler = erpDb.query(
        QStringLiteral("SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  AND  FISNO=:FISNO AND "
                       "STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM ORDER BY STHAR_SIPNUM "),
        {{QStringLiteral("FISNO"), fatirsNo}, {QStringLiteral("STHAR_CARIKOD"), cariKodu}});
    QString son;
    for (int r = 0; r < siparisler.rowCount(); ++r) {
        const QString no = siparisler.text(r, 0);
        if (no.isEmpty()) continue;
        out.siparisNumaralari += QLatin1Char(' ') + no;
        son = no;
    }
    if (!son.isEmpty()) {
        const db::DataSet tarih =
            erpDb.query(QStringLiteral("SELECT TARIH FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :ENTEGRENO"),
                        {{QStringLiteral("ENTEGRENO"), LikeBracketEscaped(son)}});
        if (!tarih.isEmpty()) out.siparisTarihi = tarih.dateTime(0, 0);
    }
    return out;
}

}  // namespace erp
