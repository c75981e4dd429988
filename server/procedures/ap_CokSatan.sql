-- The customer's most bought stocks over the last year, most first.
CREATE PROCEDURE ap_CokSatan
  @CARIKOD NVARCHAR(35)
AS
SELECT v.IMG AS IMG, v.STOK_KODU AS stok_kodu, v.STOK_ADI AS stok_adi, v.URETICI_KODU AS URETICI_KODU,
       v.stok_durum AS stok_durum, v.MARKA AS marka, v.arac_marka AS arac_marka, v.LISTE_FIAT AS LISTE_FIAT
FROM (SELECT h.STOK_KODU, SUM(h.STHAR_GCMIK) AS miktar
      FROM TBLSTHAR h
      WHERE h.STHAR_GCKOD = 'C' AND h.STHAR_ACIKLAMA = @CARIKOD
        AND h.STHAR_TARIH >= date('now', 'localtime', '-365 days')
      GROUP BY h.STOK_KODU
      ORDER BY miktar DESC, h.STOK_KODU
      LIMIT 100) s
JOIN vw_liste v ON v.STOK_KODU = s.STOK_KODU
ORDER BY s.miktar DESC, v.STOK_KODU;
