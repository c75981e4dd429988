-- The OEM numbers of a stock, in their order.
CREATE PROCEDURE ap_GetStokOEM
  @STOKKODU NVARCHAR(35)
AS
SELECT o.bilgi AS BILGI
FROM tb_stok_oem o
WHERE o.stok_kodu = @STOKKODU
ORDER BY o.sira, o.oem_id;
