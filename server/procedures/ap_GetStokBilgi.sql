-- The stock's note for the result grid's note hint; no row when it has none.
CREATE PROCEDURE ap_GetStokBilgi
  @STOKKODU NVARCHAR(35)
AS
SELECT s.STOK_NOTU AS STOKNOT_BILGI
FROM TB_STOKSABIT s
WHERE s.STOK_KODU = @STOKKODU AND IFNULL(s.STOK_NOTU, '') <> '';
