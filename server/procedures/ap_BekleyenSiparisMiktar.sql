-- What the customer still waits for of a stock: the undelivered rest of his open order
-- lines in the ERP. No row when nothing is pending.
CREATE PROCEDURE ap_BekleyenSiparisMiktar
  @STOKKODU NVARCHAR(35), @CARIKODU NVARCHAR(35)
AS
SELECT SUM(t.STHAR_GCMIK - t.FIRMA_DOVTUT) AS BEKLEYEN
FROM TBLSIPATRA t
WHERE t.STOK_KODU = @STOKKODU
  AND t.STHAR_ACIKLAMA = @CARIKODU
  AND t.STHAR_GCKOD = 'C'
  AND t.STHAR_HTUR = 'H'
  AND IFNULL(t.C_YEDEK6, '') <> 'P'
  AND t.STHAR_GCMIK > t.FIRMA_DOVTUT
GROUP BY t.STOK_KODU
HAVING SUM(t.STHAR_GCMIK - t.FIRMA_DOVTUT) > 0;
