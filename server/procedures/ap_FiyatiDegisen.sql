-- Stocks whose list price changed within the given number of days, with the price before
-- the latest change.
CREATE PROCEDURE ap_FiyatiDegisen
  @CARIKOD NVARCHAR(35), @DAY INT
AS
SELECT v.IMG AS IMG, v.STOK_KODU AS stok_kodu, v.STOK_ADI AS stok_adi, v.URETICI_KODU AS URETICI_KODU,
       v.stok_durum AS stok_durum, v.MARKA AS marka, v.arac_marka AS arac_marka,
       f.FIAT1 AS FIAT1, v.LISTE_FIAT AS LISTE_FIAT
FROM (SELECT g.stok_kodu, g.FIAT1, g.degisim_tarihi,
             ROW_NUMBER() OVER (PARTITION BY g.stok_kodu ORDER BY g.degisim_tarihi DESC, g.gecmis_id DESC) AS sira
      FROM tb_fiyat_gecmis g
      WHERE g.degisim_tarihi >= date('now', 'localtime', '-' || CAST(@DAY AS INT) || ' days')) f
JOIN vw_liste v ON v.STOK_KODU = f.stok_kodu
WHERE f.sira = 1
ORDER BY f.degisim_tarihi DESC, v.STOK_KODU
LIMIT 2000;
