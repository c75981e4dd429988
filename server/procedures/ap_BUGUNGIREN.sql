-- Stocks that came in (incoming movements) from the start day through the whole end day.
CREATE PROCEDURE ap_BUGUNGIREN
  @CARIKOD NVARCHAR(35), @ILK DATETIME, @SON DATETIME
AS
SELECT v.IMG AS IMG, v.STOK_KODU AS stok_kodu, v.STOK_ADI AS stok_adi, v.URETICI_KODU AS uretici_kodu,
       g.miktar AS STHAR_GCMIK, v.muadil AS muadil, v.muadil_kod AS muadil_kod, v.stok_durum AS stok_durum,
       v.MARKA AS marka, v.arac_marka AS arac_marka, v.LISTE_FIAT AS LISTE_FIAT
FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS miktar
      FROM TBLSTHAR h
      WHERE h.STHAR_GCKOD = 'G'
        AND h.STHAR_TARIH >= date(@ILK) AND h.STHAR_TARIH < date(@SON, '+1 day')
      GROUP BY h.STOK_KODU) g
JOIN vw_liste v ON v.STOK_KODU = g.STOK_KODU
ORDER BY v.STOK_KODU
LIMIT 2000;
