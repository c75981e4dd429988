-- The monthly BA/BS declaration figures: per customer and month the invoices the
-- distributor issued (BS) and the return invoices it received (BA), net of 20 % VAT,
-- where the month's total reaches the declaration threshold of 5,000. A NULL customer
-- code lists every customer.
CREATE PROCEDURE ap_BABS
  @CARIKOD NVARCHAR(35)
AS
SELECT c.CARI_KOD AS CARI_KODU, c.CARI_ISIM AS CARI_ISIM, c.VERGI_DAIRESI AS vergi_dairesi,
       c.VERGI_NO AS vergi_no, b.AY AS AY, b.BELGE_ADEDI AS BELGE_ADEDI, b.TIP AS TIP,
       b.NETTOPLAM AS NETTOPLAM
FROM (SELECT h.CARI_KOD AS CARI_KOD, CAST(strftime('%m', h.TARIH) AS INT) AS AY,
             CASE h.HAREKET_TURU WHEN 'B' THEN 'BS' ELSE 'BA' END AS TIP,
             COUNT(*) AS BELGE_ADEDI,
             ROUND(SUM(h.BORC + h.ALACAK) / 1.2, 2) AS NETTOPLAM
      FROM TBLCAHAR h
      WHERE h.HAREKET_TURU IN ('B', 'C') AND (@CARIKOD IS NULL OR h.CARI_KOD = @CARIKOD)
      GROUP BY h.CARI_KOD, AY, TIP
      HAVING SUM(h.BORC + h.ALACAK) / 1.2 >= 5000) b
JOIN TB_CARISABIT c ON c.CARI_KOD = b.CARI_KOD
ORDER BY c.CARI_KOD, b.AY, b.TIP;
