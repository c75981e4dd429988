-- The basket lines with their customer's prices, as the basket page and its totals read
-- them. The net price is the search's arithmetic for the line's customer; on it the line's
-- own terms apply: a special price (OZELFIYAT above 0) agreed for the line replaces the net
-- price outright, otherwise the pocket discount (cep_isk) comes off the net price. So the
-- pocket discount never stacks on a special price. A line whose stock went passive keeps
-- its row (without prices) so that it can still be seen and deleted.
CREATE VIEW vw_sepet AS
SELECT
    n.*,
    ROUND(n.ISKFIAT * n.miktar, 2) - n.NETTOPLAM       AS SATIRISK,
    ROUND(n.LISTE_FIAT * n.miktar, 2)                  AS BRUTTUTAR
FROM (
    SELECT
        m.*,
        ROUND(m.NETMALIYET * (1 + m.KDV_ORANI / 100.0), 2)              AS KDVNETMALIYET,
        ROUND(m.NETMALIYET * m.miktar, 2)                               AS NETTOPLAM,
        ROUND(ROUND(m.NETMALIYET * m.miktar, 2) * (1 + m.KDV_ORANI / 100.0), 2)
                                                                        AS KDVLINETTOPLAM
    FROM (
        SELECT
            f.*,
            CASE WHEN f.OZELFIYAT > 0 THEN f.OZELFIYAT
                 ELSE ROUND(f.cari_net * (1 - f.cep_isk / 100.0), 2) END AS NETMALIYET
        FROM (
            SELECT
                b.inckeyno, b.cari_kodu, b.stok_kodu, b.miktar, b.plasiyermi, b.plasiyer_kodu,
                b.terminal_no, b.cep_isk, b.kayit_id, b.sp_not, b.OZELFIYAT, b.sp_onay, b.kayit_zamani,
                v.STOK_ADI, v.IMG, v.URETICI_KODU, v.ORJINAL_KOD, v.MARKA, v.muadil, v.muadil_kod,
                v.stok_durum, v.stok_durum1, v.stok_durum2,
                CASE WHEN v.STOK_BAKIYE3 > v.ASGARI_STOK THEN '1VAR'
                     WHEN v.STOK_BAKIYE3 > 0 THEN '2KRT'
                     ELSE s.TEDARIK_DURUM END                           AS stok_durum3,
                v.TSTOKDURUM, v.STOK_BAKIYE, v.STOK_BAKIYE1, v.STOK_BAKIYE2, v.STOK_BAKIYE3,
                v.olcu_br1, v.raf_kodu, v.KULL1S, v.KAMPANYA,
                IFNULL(v.KDV_ORANI, 0.0)                                AS KDV_ORANI,
                IFNULL(v.LISTE_FIAT, 0.0)                               AS LISTE_FIAT,
                IFNULL(v.ISKFIAT, 0.0)                                  AS ISKFIAT,
                IFNULL(v.oran1, 0.0) AS ORAN1, IFNULL(v.oran2, 0.0) AS ORAN2, IFNULL(v.oran3, 0.0) AS ORAN3,
                CASE WHEN v.KAMPANYA = 1 THEN 0.0 ELSE IFNULL(k.ISK4, 0.0) END   AS ORAN4,
                IFNULL(v.ORAN5, 0.0)                                    AS ORAN5,
                CASE WHEN v.KAMPANYA = 1 THEN 0.0 ELSE IFNULL(km.ISK6, 0.0) END  AS ORAN6,
                0.0                                                     AS ORAN7,
                CASE WHEN v.STOK_KODU IS NULL THEN 0.0
                     WHEN v.KAMPANYA = 1 THEN v.netmaliyet
                     ELSE ROUND(v.LISTE_FIAT * (1 - v.oran1 / 100.0) * (1 - v.oran2 / 100.0)
                                * (1 - v.oran3 / 100.0) * (1 - IFNULL(k.ISK4, 0.0) / 100.0)
                                * (1 - v.ORAN5 / 100.0) * (1 - IFNULL(km.ISK6, 0.0) / 100.0), 2) END
                                                                        AS cari_net
            FROM tb_sepet b
            LEFT JOIN vw_liste v ON v.STOK_KODU = b.stok_kodu
            LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = b.stok_kodu
            LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = b.cari_kodu
            LEFT JOIN TB_KOSUL k ON k.KOSUL_KODU = c.KOSUL_KODU
            LEFT JOIN TB_KOSULMARKA km ON km.KOSUL_KODU = c.KOSUL_KODU AND km.MARKA = v.MARKA
        ) f
    ) m
) n;
