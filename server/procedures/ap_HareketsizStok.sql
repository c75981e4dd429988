-- Stocks on hand whose last movement is older than the given number of days.
CREATE PROCEDURE ap_HareketsizStok
  @CARIKOD NVARCHAR(35), @DAY INT
AS
SELECT v.IMG AS IMG, v.STOK_KODU AS stok_kodu, v.STOK_ADI AS stok_adi, v.URETICI_KODU AS URETICI_KODU,
       v.STOK_BAKIYE AS stok_bakiye, v.MARKA AS marka, v.arac_marka AS arac_marka, v.LISTE_FIAT AS LISTE_FIAT
FROM (SELECT h.STOK_KODU, MAX(h.STHAR_TARIH) AS son
      FROM TBLSTHAR h
      GROUP BY h.STOK_KODU
      HAVING MAX(h.STHAR_TARIH) < date('now', 'localtime', '-' || CAST(@DAY AS INT) || ' days')) m
JOIN vw_liste v ON v.STOK_KODU = m.STOK_KODU
WHERE v.STOK_BAKIYE > 0
ORDER BY m.son, v.STOK_KODU
LIMIT 2000;
