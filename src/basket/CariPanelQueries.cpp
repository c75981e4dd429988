#include "basket/CariPanelQueries.h"

#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/util/TextCodes.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlQuote.h"

#include <QStringList>

namespace basket {

CariPanelSorgusu cariPanelSorgusu(CariPanelModu mode, const QString& aranan, const core::TProgramUser& user,
                                  const core::TProperties& settings) {
    QStringList lines = {QStringLiteral("SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,"
                                        "BAKIYE,:VADE,720) as GECIKME from VW_CARIBAKIYE WHERE 1=1")};
    db::Params params{{QStringLiteral("VADE"), settings.Vade_GecmisGun}};
    switch (mode) {
    case CariPanelModu::Tumu: break;
    case CariPanelModu::Sepet: lines << QStringLiteral("AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)"); break;
    case CariPanelModu::Ara:
        // Code and name as one text, folded on both sides as the lookups fold them; what is
        // typed is contained as it stands, its '%', '_' and '[' being letters, not wildcards.
        lines << QStringLiteral("AND dbo.af_EngChange(CARI_KOD+CARI_ISIM,'') LIKE dbo.af_EngChange(:ARA,'')");
        params.set(QStringLiteral("ARA"),
                   QStringLiteral("%") + LikeLiteral(TurkceDonustur(aranan)) + QStringLiteral("%"));
        break;
    case CariPanelModu::Online:
        lines << QStringLiteral("AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections")
              << QStringLiteral("inner join master.sys.sysprocesses on (spid = session_id)")
              << QStringLiteral("INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) "
                                "= TB_CARISABIT.CARI_KOD)")
              << QStringLiteral("AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name "
                                "LIKE '%.t%')");
        params.set(QStringLiteral("DBFILTER"), settings.KDatabase);
        break;
    }
    if (!user.PlasiyerCariKisit.isEmpty()) lines << user.PlasiyerCariKisit.first();
    lines << QStringLiteral("ORDER BY CARI_KOD");
    return {lines.join(QLatin1Char('\n')), params};
}

db::DataSet cariPaneli(db::Connection& connection, CariPanelModu mode, const QString& aranan,
                       const core::TProgramUser& user, const core::TProperties& settings) {
    const CariPanelSorgusu q = cariPanelSorgusu(mode, aranan, user, settings);
    return connection.query(q.sql, q.params);
}

}  // namespace basket
