-- The customer's pending cheques and notes that fall due today.
CREATE PROCEDURE ap_CekSenet_BuGun
  @CARIKOD NVARCHAR(35)
AS
SELECT EVRAK_TIPI, EVRAKNO, VADETARIH, TUTAR
FROM TBLCEKSENET
WHERE CARI_KOD = @CARIKOD AND DURUM = 'B' AND date(VADETARIH) = date('now', 'localtime')
ORDER BY INCKEYNO;
