-- Visits and collections between two days, one row per customer and day on which either was
-- recorded, with the day's collected amount. With a representative code, only the customers
-- assigned to it.
CREATE PROCEDURE ap_ZiyaretListesi
  @PLSKODU NVARCHAR(12), @BAS DATETIME, @BIT DATETIME
AS
WITH gunler AS (
    SELECT cari_kod AS CARI_KOD, date(tarih) AS GUN FROM TB_ZIYARET
    UNION
    SELECT TL_CARIKOD, date(TL_TARIH) FROM TB_TAHSILATLISTESI
)
SELECT c.PLASIYER_KODU AS PLASIYER_KODU,
       g.GUN || ' 00:00:00.000' AS TARIH,
       c.CARI_KOD AS CARI_KOD,
       c.CARI_ISIM AS CARI_ISIM,
       c.IL AS IL,
       c.ILCE AS ILCE,
       (SELECT IFNULL(SUM(t.TL_MIKTAR), 0) FROM TB_TAHSILATLISTESI t
        WHERE t.TL_CARIKOD = g.CARI_KOD AND date(t.TL_TARIH) = g.GUN) AS TAHSILAT
FROM gunler g
JOIN TB_CARISABIT c ON c.CARI_KOD = g.CARI_KOD
WHERE g.GUN BETWEEN date(@BAS) AND date(@BIT)
  AND (@PLSKODU IS NULL OR c.PLASIYER_KODU = @PLSKODU)
ORDER BY g.GUN, c.CARI_KOD;
