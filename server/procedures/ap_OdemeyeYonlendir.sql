-- Whether an order of this customer waits for a card payment first, and the amount: the
-- customers marked ODEME_ONCE pay before their own orders; a representative's order goes
-- on account. No row for an unknown customer (no payment).
CREATE PROCEDURE ap_OdemeyeYonlendir
  @CARIKOD NVARCHAR(35), @TUTAR FLOAT, @NAKLIYE BIT, @PLASIYERMI BIT
AS
SELECT CASE WHEN c.ODEME_ONCE <> 0 AND IFNULL(@PLASIYERMI, 0) = 0 THEN 1 ELSE 0 END AS ODEME_GEREKLI,
       CASE WHEN c.ODEME_ONCE <> 0 AND IFNULL(@PLASIYERMI, 0) = 0 THEN IFNULL(@TUTAR, 0.0) ELSE 0.0 END AS TUTAR
FROM TB_CARISABIT c
WHERE c.CARI_KOD = @CARIKOD;
