-- The stocks a customer follows, with their stock state now.
CREATE PROCEDURE ap_TakipListesi
  @CARIKOD NVARCHAR(35)
AS
SELECT t.INCKEYNO AS INCKEYNO,
       t.STOK_KODU AS STOK_KODU,
       IFNULL(v.STOK_ADI, '') AS STOK_ADI,
       IFNULL(v.MARKA, '') AS MARKA,
       IFNULL(v.URETICI_KODU, '') AS URETICI_KODU,
       t.MIKTAR AS MIKTAR,
       IFNULL(v.stok_durum, '5YOK') AS STOK_DURUM,
       t.KAYIT_ZAMANI AS KAYIT_ZAMANI
FROM tb_stoktakiplistesi t
LEFT JOIN vw_liste v ON v.STOK_KODU = t.STOK_KODU
WHERE t.CARI_KODU = @CARIKOD
ORDER BY t.KAYIT_ZAMANI, t.INCKEYNO;
