-- The overdue debt of a customer: what is due more than @VADE days ago and still open,
-- counted as the customer panel counts it (two years back at most).
CREATE PROCEDURE ap_VadeKontrolSistemi
  @CARIKOD NVARCHAR(35), @VADE INT
AS
SELECT IFNULL((SELECT af_YaslandirmaToplami(CARI_KOD, BAKIYE, IFNULL(@VADE, 0), 720)
               FROM VW_CARIBAKIYE WHERE CARI_KOD = @CARIKOD), 0.0) AS S1;
