-- One stock with the customer's prices, as the add-to-basket dialog needs them: list and
-- net prices (the search's own arithmetic), the three warehouse states, units, the
-- pocket-discount cap of the customer's terms (none on net-price campaigns) and the
-- warning asked before ordering. No row for a passive or unknown stock.
CREATE PROCEDURE ap_StokBilgiGetir
  @STOK_KODU NVARCHAR(35), @CARIKOD NVARCHAR(35)
AS
WITH
    cari AS (SELECT c.CARI_KOD, c.KOSUL_KODU FROM TB_CARISABIT c WHERE c.CARI_KOD = @CARIKOD),
    fiyat AS (
        SELECT v.*,
               CASE WHEN v.KAMPANYA = 1 THEN 0.0 ELSE IFNULL(k.ISK4, 0.0) END AS o4,
               CASE WHEN v.KAMPANYA = 1 THEN 0.0 ELSE IFNULL(km.ISK6, 0.0) END AS o6,
               CASE WHEN v.KAMPANYA = 1 THEN 0 ELSE IFNULL(k.CEP_KISIT, 0) END AS kisit,
               cari.CARI_KOD AS cari
        FROM vw_liste v
        LEFT JOIN cari ON 1 = 1
        LEFT JOIN TB_KOSUL k ON k.KOSUL_KODU = cari.KOSUL_KODU
        LEFT JOIN TB_KOSULMARKA km ON km.KOSUL_KODU = cari.KOSUL_KODU AND km.MARKA = v.MARKA
        WHERE v.STOK_KODU = @STOK_KODU),
    net AS (
        SELECT f.*,
               CASE WHEN f.KAMPANYA = 1 THEN f.netmaliyet
                    ELSE ROUND(f.LISTE_FIAT * (1 - f.oran1 / 100.0) * (1 - f.oran2 / 100.0)
                               * (1 - f.oran3 / 100.0) * (1 - f.o4 / 100.0) * (1 - f.ORAN5 / 100.0)
                               * (1 - f.o6 / 100.0), 2) END AS cari_net
        FROM fiyat f)
SELECT
    n.STOK_KODU AS STOK_KODU,
    n.STOK_ADI AS STOK_ADI,
    n.LISTE_FIAT AS LISTE_FIAT,
    n.cari_net AS NETMALIYET,
    ROUND(n.cari_net * (1 + n.KDV_ORANI / 100.0), 2) AS KDVNETMALIYET,
    n.stok_durum AS STOK_DURUM,
    n.stok_durum1 AS STOK_DURUM1,
    n.stok_durum2 AS STOK_DURUM2,
    n.TSTOKDURUM AS TSTOKDURUM,
    n.br1_payda AS BR1_PAYDA,
    n.kisit AS KISIT,
    n.olcu_br1 AS OLCU_BR1,
    n.br2_payda AS BR2_PAYDA,
    n.IMG AS IMG,
    IFNULL(s.UYARI, '') AS UYARI,
    n.STOKPUAN AS STOKPUAN,
    n.STOKPUANDEGER AS STOKPUANDEGER
FROM net n
JOIN TB_STOKSABIT s ON s.STOK_KODU = n.STOK_KODU;
