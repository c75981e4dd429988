#include "finance/StokHareketQueries.h"

#include "core/session/TProgramUser.h"
#include "platform/db/Connection.h"

namespace finance {

QList<StokYili> stokYillari(db::Connection& connection) {
    const db::DataSet rows = connection.query(QStringLiteral("SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC"));
    QList<StokYili> years;
    for (int r = 0; r < rows.rowCount(); ++r)
        years.append({rows.text(r, QStringLiteral("SIRKET")), rows.text(r, QStringLiteral("YIL"))});
    return years;
}

QString oncekiKod(db::Connection& connection, const QString& stokKodu) {
    const db::DataSet rows =
        connection.query(QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU"),
                         {{QStringLiteral("STKODU"), stokKodu}});
    return rows.isEmpty() ? QString() : rows.text(0, 0).trimmed();
}

QStringList cariListesi(db::Connection& connection, const core::TProgramUser& user) {
    QStringList lines{QStringLiteral("SELECT CARI_KOD FROM VW_CARI WHERE AYNICARI <> '' AND AYNICARI =:AYNICARI")};
    // The restriction is the server's own condition text for this representative.
    if (user.isPlasiyer()) lines << user.PlasiyerCariKisit;
    const db::DataSet rows =
        connection.query(lines.join(QLatin1Char('\n')), {{QStringLiteral("AYNICARI"), user.AyniCari}});
    QStringList codes;
    for (int r = 0; r < rows.rowCount(); ++r) codes << rows.text(r, 0);
    if (codes.isEmpty()) codes << user.CariKodu;
    return codes;
}

QString sorguKodu(bool gercekKod, const QString& stokKodu, const QString& oncekiKodu) {
    return gercekKod ? stokKodu : oncekiKodu;
}

QVariant hareketPlasiyeri(const core::TProgramUser& user) {
    return user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(user.CariPlasiyerKodu);
}

db::DataSet cariStokHareket(db::Connection& connection, const QString& stokKodu, const QString& cariKod,
                            const QString& yil, const QVariant& plasiyerKodu) {
    return connection.query(QStringLiteral("EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU"),
                            {{QStringLiteral("STOKKODU"), stokKodu},
                             {QStringLiteral("CARIKOD"), cariKod},
                             {QStringLiteral("YIL"), yil},
                             {QStringLiteral("PLASIYERKODU"), plasiyerKodu}});
}

db::DataSet tumStokHareket(db::Connection& connection, const QString& stokKodu, const QString& yil,
                           const QVariant& plasiyerKodu) {
    return connection.query(QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU"),
                            {{QStringLiteral("STOKKODU"), stokKodu},
                             {QStringLiteral("SUBEKODU"), 0},
                             {QStringLiteral("YIL"), yil},
                             {QStringLiteral("PLASIYERKODU"), plasiyerKodu}});
}

QList<ui::GridColumn> cariStokHareketKolonlari(const QString& edition) {
    const QString g = QStringLiteral("grdStokHareket");
    const QString amount = QStringLiteral(",0.00;-,0.00");
    QList<ui::GridColumn> columns{ui::fieldColumn(g, "STHAR_TARIH", "Tarih", 90),
                                  ui::fieldColumn(g, "FISNO", "Belge No", 110),
                                  ui::fieldColumn(g, "STHAR_HTUR", "Tip", 40),
                                  ui::fieldColumn(g, "STHAR_NF", "Fiyat", 90, amount),
                                  ui::fieldColumn(g, "KDVLI", "Kdv'li Fiyat", 90, amount),
                                  ui::fieldColumn(g, "STHAR_DOVTIP", "Döviz Tipi", 70),
                                  ui::fieldColumn(g, "STHAR_DOVFIAT", "Döviz Fiyat", 90, amount),
                                  ui::fieldColumn(g, "SUBE_KODU", "Şube Kodu", 70),
                                  ui::fieldColumn(g, "CLC_GIRIS_MIK", "Giriş Miktarı", 90),
                                  ui::fieldColumn(g, "CLC_CIKIS_MIK", "Çıkış Miktarı", 90)};
    if (edition == QLatin1String("Brennor"))
        for (ui::GridColumn& c : columns)
            if (c.field == QLatin1String("KDVLI") || c.field == QLatin1String("STHAR_DOVTIP") ||
                c.field == QLatin1String("STHAR_DOVFIAT"))
                c.visible = false;
    return columns;
}

QList<ui::GridColumn> tumStokHareketKolonlari() {
    const QString g = QStringLiteral("grdTumStokHareket");
    const QString amount = QStringLiteral(",0.00;-,0.00");
    ui::GridColumn gcKod = ui::fieldColumn(g, "STHAR_GCKOD", "STHAR_GCKOD");
    gcKod.visible = false;
    return {ui::fieldColumn(g, "STHAR_TARIH", "Tarih", 90),
            ui::fieldColumn(g, "FISNO", "Fiş No", 110),
            ui::fieldColumn(g, "STHAR_HTUR", "Tipi", 40),
            ui::fieldColumn(g, "STHAR_NF", "Fiyat", 90, QStringLiteral(",0.0000;-,0.0000")),
            ui::fieldColumn(g, "KDVLI", "Kdv'li Fiyat", 90, amount),
            ui::fieldColumn(g, "STHAR_DOVTIP", "Doviz Tipi", 70),
            ui::fieldColumn(g, "STHAR_DOVFIAT", "Döviz Fiyat", 90, amount),
            ui::fieldColumn(g, "DEPO_KODU", "Depo Kodu", 70),
            ui::fieldColumn(g, "CLC_GIRIS_MIK", "Giriş Miktarı", 90),
            ui::fieldColumn(g, "CLC_CIKIS_MIK", "Çıkış Miktarı", 90),
            ui::fieldColumn(g, "ACIKLAMA", "Açıklama", 200),
            gcKod};
}

ui::CellStyle stokHareketRengi(const QVariant& gcKod) {
    if (gcKod.toString() == QLatin1String("G")) return {QColor(255, 191, 191), {}};
    return {QColor(193, 255, 193), {}};
}

}  // namespace finance
