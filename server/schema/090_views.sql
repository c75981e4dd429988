-- Views the client reads directly and the stock procedures select from.

-- One row per stock with everything that does not depend on the customer: status codes,
-- markers, TL prices and the brand's general discounts. The search procedures add the
-- customer's own columns (purchase/basket marker, customer discounts) on top.
--
-- Order and ERP statements join this view by unqualified column names, so it must not
-- expose inckeyno, miktar, onay, cari_kodu, DURUM, ISLEM, KKMALF or any
-- STHAR_*/STRA_*/FIRMA_* column.
CREATE VIEW vw_liste AS
SELECT
    p.STOK_KODU                                         AS STOK_KODU,
    p.STOK_ADI                                          AS STOK_ADI,
    p.URETICI_KODU                                      AS URETICI_KODU,
    p.ORJINAL_KOD                                       AS ORJINAL_KOD,
    p.ONCEKI_KOD                                        AS ONCEKI_KOD,
    p.MARKA                                             AS MARKA,
    p.MARKA                                             AS GRUP_KODU,
    p.KOD_1                                             AS KOD_1,
    p.KOD_2                                             AS KOD_2,
    p.KOD_3                                             AS KOD_3,
    p.KOD_4                                             AS KOD_4,
    p.KOD_5                                             AS KOD_5,
    p.MUADILID                                          AS MUADIL_GRUP,
    p.MUADILID                                          AS muadil_kod,
    CASE WHEN p.MUADILID = 0 THEN '0'
         ELSE IFNULL((SELECT CASE WHEN MAX(e.STOK_BAKIYE) > 0 THEN '1' ELSE '2' END
                        FROM TB_STOKSABIT e
                       WHERE e.MUADILID = p.MUADILID AND e.STOK_KODU <> p.STOK_KODU
                      HAVING COUNT(*) > 0), '0')
    END COLLATE NOCASE                                  AS muadil,
    CASE WHEN EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay t
                       WHERE t.stok_kodu = p.STOK_KODU) THEN 1 ELSE 0 END
                                                        AS tamamlayici,
    CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK r WHERE r.KOD = p.STOK_KODU) THEN 1 ELSE 0 END
                                                        AS IMG,
    (SELECT r.BILGI FROM TBLEVRAK r WHERE r.KOD = p.STOK_KODU ORDER BY r.SIRA LIMIT 1)
                                                        AS STOK_IMG,
    CASE WHEN IFNULL(p.STOK_NOTU, '') <> '' THEN 1 ELSE 0 END
                                                        AS STOKNOT,
    p.ARAC_MARKA                                        AS arac_marka,
    p.ARAC_MODEL                                        AS arac_model,
    p.ACIKLAMA                                          AS ACIKLAMA,
    p.ACIKLAMA1                                         AS ACIKLAMA1,
    p.ACIKLAMA2                                         AS ACIKLAMA2,
    p.KMP_ACIKLAMA                                      AS KMP_ACIKLAMA,
    p.OLCU_BR1                                          AS olcu_br1,
    p.BR1_PAYDA                                         AS br1_payda,
    p.BR2_PAYDA                                         AS br2_payda,
    CASE WHEN p.STOK_BAKIYE > p.ASGARI_STOK THEN '1VAR'
         WHEN p.STOK_BAKIYE > 0 THEN '2KRT'
         ELSE p.TEDARIK_DURUM END COLLATE NOCASE        AS stok_durum,
    CASE WHEN p.STOK_BAKIYE1 > p.ASGARI_STOK THEN '1VAR'
         WHEN p.STOK_BAKIYE1 > 0 THEN '2KRT'
         ELSE p.TEDARIK_DURUM END COLLATE NOCASE        AS stok_durum1,
    CASE WHEN p.STOK_BAKIYE2 > p.ASGARI_STOK THEN '1VAR'
         WHEN p.STOK_BAKIYE2 > 0 THEN '2KRT'
         ELSE p.TEDARIK_DURUM END COLLATE NOCASE        AS stok_durum2,
    CASE WHEN p.FABRIKA_STOK = 1 THEN 1 ELSE 0 END      AS TSTOKDURUM,  -- read as a number
    p.GIRIS_MIK                                         AS GIRISMIK,
    p.CIKIS_MIK                                         AS CIKISMIK,
    p.STOK_BAKIYE                                       AS STOK_BAKIYE,
    p.STOK_BAKIYE1                                      AS STOK_BAKIYE1,
    p.STOK_BAKIYE2                                      AS STOK_BAKIYE2,
    p.STOK_BAKIYE3                                      AS STOK_BAKIYE3,
    p.ASGARI_STOK                                       AS ASGARI_STOK,
    p.AZAMI_STOK                                        AS AZAMI_STOK,
    p.KAMPANYA                                          AS KAMPANYA,
    p.YENI_URUN                                         AS YENI_URUN,
    p.DOVIZ_TIPI                                        AS DOVIZ_TIPI,
    p.DOV_FIAT                                          AS DOV_FIAT,
    p.DOVIZ_ACIKLAMA                                    AS DOVIZ_ACIKLAMA,
    p.LISTE_FIAT                                        AS LISTE_FIAT,
    ROUND(p.LISTE_FIAT * (1 + p.KDV_ORANI / 100.0), 2)  AS LISTE_FIATKDV,
    p.LISTE_FIAT                                        AS SATIS1,
    p.KDV_ORANI                                         AS KDV_ORANI,
    p.STOKPUAN                                          AS STOKPUAN,
    p.STOKPUANDEGER                                     AS STOKPUANDEGER,
    p.O1                                                AS oran1,
    p.O2                                                AS oran2,
    p.O3                                                AS oran3,
    0.0                                                 AS oran4,
    p.O5                                                AS ORAN5,
    0.0                                                 AS ORAN6,
    0.0                                                 AS ORAN7,
    p.NET                                               AS netmaliyet,
    ROUND(p.NET * (1 + p.KDV_ORANI / 100.0), 2)         AS KDVNETMALIYET,
    ROUND(p.NET * (1 + p.KDV_ORANI / 100.0), 2)         AS sizin_fiat,
    p.ISKLI                                             AS ISKFIAT,
    p.RAF_KODU                                          AS raf_kodu,
    p.RAF_KODU                                          AS KULL1S,
    p.RENK1                                             AS RENK1,
    p.RENK2                                             AS RENK2,
    p.KAYIT_TARIHI                                      AS KAYIT_TARIHI
FROM (
    SELECT q.*,
           CASE WHEN q.KAMPANYA = 1 AND q.KMP_FIAT > 0 THEN q.KMP_FIAT
                ELSE ROUND(q.LISTE_FIAT * (1 - q.O1 / 100.0) * (1 - q.O2 / 100.0)
                                        * (1 - q.O3 / 100.0) * (1 - q.O5 / 100.0), 2)
           END AS NET,
           ROUND(q.LISTE_FIAT * (1 - q.O1 / 100.0) * (1 - q.O2 / 100.0)
                              * (1 - q.O3 / 100.0), 2) AS ISKLI
    FROM (
        SELECT s.*,
               ROUND(s.SATIS_FIAT1 * IFNULL(d.DOVIZ_DEGER, 1), 2)            AS LISTE_FIAT,
               CASE WHEN s.DOVIZ_TIPI > 0 THEN s.SATIS_FIAT1 ELSE 0.0 END    AS DOV_FIAT,
               IFNULL(d.DOVIZ_ADI, 'TL')                                     AS DOVIZ_ACIKLAMA,
               IFNULL(m.ISK1, 0.0)                                           AS O1,
               IFNULL(m.ISK2, 0.0)                                           AS O2,
               IFNULL(m.ISK3, 0.0)                                           AS O3,
               CASE WHEN s.KAMPANYA = 2 THEN s.KMP_ORAN ELSE 0.0 END         AS O5
        FROM TB_STOKSABIT s
        LEFT JOIN TB_MARKA m ON m.MARKA = s.MARKA
        LEFT JOIN TB_DOVIZ d ON d.DOVIZ_ID = s.DOVIZ_TIPI
        WHERE s.AKTIF = 1
    ) q
) p;

-- Supplier brands for the brand lookup.
CREATE VIEW VW_MARKA AS
SELECT MARKA, KOD, MENSEI FROM TB_MARKA WHERE AKTIF = 1;

-- The complementary groups each stock belongs to.
CREATE VIEW vw_tamamlayici_grupstok AS
SELECT d.stok_kodu, d.tamamlayici_id, u.aciklama
FROM tb_tamamlayici_urundetay d
JOIN tb_tamamlayici_urun u ON u.tamamlayici_id = d.tamamlayici_id;

-- Customer card as the client loads it; passwords and column switches stay in the table.
CREATE VIEW VW_CARI AS
SELECT CARI_KOD, CARI_ISIM, ADRES1, ADRES2, IL, ILCE, TEL1, TEL2, EMAIL,
       VERGI_DAIRESI, VERGI_NO, CARI_DURUMU, AYNICARI, IS_KARGOLIMIT, KOSUL_KODU,
       PLASIYER_KODU, CARICARPAN, VADE, RISK_LIMITI, IADEYETKI
FROM TB_CARISABIT
WHERE AKTIF = 1;
