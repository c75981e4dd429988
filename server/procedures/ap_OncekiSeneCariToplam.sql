-- The previous year's total debit and total credit of the customer, in this order.
CREATE PROCEDURE ap_OncekiSeneCariToplam
  @CARIKOD NVARCHAR(35)
AS
SELECT IFNULL(SUM(BORC), 0.0) AS TOPLAM_BORC, IFNULL(SUM(ALACAK), 0.0) AS TOPLAM_ALACAK
FROM TBLCAHAR_PRIOR_YEAR WHERE CARI_KOD = @CARIKOD;
