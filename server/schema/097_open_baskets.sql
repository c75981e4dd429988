-- Customers with open basket lines, for the open-basket lookups. A line is valued at the
-- list price in TL (as vw_liste gives it) times its quantity, or at its special price
-- (OZELFIYAT) when one was agreed. The price is read from the stock row itself: joined to
-- vw_liste, the whole catalogue would be built for a few lines.
-- The lookups name the columns unqualified, so each name appears once per view.

-- The lines with their customer's card; line_plasiyer_kodu is who wrote the line.
CREATE VIEW vw_open_basket_lines AS
SELECT b.cari_kodu, b.plasiyermi, b.plasiyer_kodu AS line_plasiyer_kodu, b.kayit_zamani,
       b.miktar * CASE WHEN b.OZELFIYAT > 0 THEN b.OZELFIYAT
                       WHEN s.AKTIF = 1 THEN ROUND(s.SATIS_FIAT1 * IFNULL(d.DOVIZ_DEGER, 1), 2)
                       ELSE 0.0 END AS line_total,
       c.CARI_ISIM, c.ILCE, c.IL, c.TEL1, c.PLASIYER_KODU, c.KOSUL_KODU, c.AYNICARI, c.CARI_DURUMU
FROM tb_sepet b
JOIN TB_CARISABIT c ON c.CARI_KOD = b.cari_kodu AND c.AKTIF = 1
LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = b.stok_kodu
LEFT JOIN TB_DOVIZ d ON d.DOVIZ_ID = s.DOVIZ_TIPI;

-- One row per customer and representative who wrote lines in that customer's basket.
CREATE VIEW vw_pls_aciksepet AS
SELECT cari_kodu, CARI_ISIM AS cari_isim, ILCE AS ilce, IL AS il, line_plasiyer_kodu AS plasiyer_kodu,
       MAX(kayit_zamani) AS KAYITTARIH, COUNT(*) AS KALEMADET, ROUND(SUM(line_total), 2) AS TUTAR
FROM vw_open_basket_lines
WHERE plasiyermi = 'E' AND IFNULL(line_plasiyer_kodu, '') <> ''
GROUP BY cari_kodu, line_plasiyer_kodu;

-- One row per customer with open lines, whoever wrote them, with the customer's own
-- representative. The representatives' restriction (tb_plasiyer.PLS_KISIT) is pasted
-- both here and into VW_CARIBAKIYE, so the card columns it may name are the same.
CREATE VIEW vw_musteri_aciksepet AS
SELECT cari_kodu, CARI_ISIM AS cari_isim, ILCE AS ilce, IL AS il, TEL1, PLASIYER_KODU, KOSUL_KODU, AYNICARI,
       CARI_DURUMU, MAX(kayit_zamani) AS KAYITTARIH, COUNT(*) AS KALEMADET, ROUND(SUM(line_total), 2) AS TUTAR
FROM vw_open_basket_lines
GROUP BY cari_kodu;
