-- The open documents of a customer, oldest due first: the credits settle the debts in due
-- order (first in, first out), as af_YaslandirmaToplami counts them, so both figures agree.
-- GUN is the days past due (negative while not yet due), ADAT the amount times the days;
-- GECIKMEGUN is the amount-weighted days past due (never below 0) and ODEMEVADE the
-- weighted due date of the open debt, the day on which paying it all costs no adat.
CREATE PROCEDURE ap_GetYaslandirma
  @CARIKOD NVARCHAR(35), @GECIKMEGUN INT OUTPUT, @ODEMEVADE DATETIME OUTPUT, @CARIISIM NVARCHAR(100) OUTPUT,
  @CARIADRES NVARCHAR(100) OUTPUT, @CARIL NVARCHAR(30) OUTPUT, @CARIILCE NVARCHAR(30) OUTPUT,
  @CARITEL NVARCHAR(30) OUTPUT, @CARIKOSULKOD NVARCHAR(12) OUTPUT
AS
CREATE TEMP TABLE IF NOT EXISTS yaslandirma_acik (
    SIRA INTEGER PRIMARY KEY, TARIH DATETIME, FISNO NVARCHAR(15), ACIKLAMA NVARCHAR(80), VADE DATETIME,
    TUTAR FLOAT, GUN INT);
DELETE FROM yaslandirma_acik;
INSERT INTO yaslandirma_acik (TARIH, FISNO, ACIKLAMA, VADE, TUTAR, GUN)
SELECT b.TARIH, b.BELGE_NO, substr(IFNULL(b.ACIKLAMA, ''), 1, 80), b.VADE,
       ROUND(MIN(b.BORC, b.KUMULATIF - a.ALACAK), 2),
       CAST(julianday(date('now', 'localtime')) - julianday(date(b.VADE)) AS INTEGER)
FROM (SELECT TARIH, BELGE_NO, ACIKLAMA, IFNULL(VADE_TARIHI, TARIH) AS VADE, BORC, INCKEYNO,
             SUM(BORC) OVER (ORDER BY IFNULL(VADE_TARIHI, TARIH), INCKEYNO ROWS UNBOUNDED PRECEDING) AS KUMULATIF
      FROM TBLCAHAR WHERE CARI_KOD = @CARIKOD AND BORC > 0) b,
     (SELECT IFNULL(SUM(ALACAK), 0.0) AS ALACAK FROM TBLCAHAR WHERE CARI_KOD = @CARIKOD) a
WHERE b.KUMULATIF - a.ALACAK >= 0.005
ORDER BY b.VADE, b.INCKEYNO;
SELECT
    IFNULL((SELECT MAX(0, CAST(ROUND(SUM(TUTAR * GUN) / SUM(TUTAR)) AS INTEGER)) FROM yaslandirma_acik), 0)
        AS "@GECIKMEGUN",
    (SELECT date('now', 'localtime', printf('%+d days', -CAST(ROUND(SUM(TUTAR * GUN) / SUM(TUTAR)) AS INTEGER)))
            || ' 00:00:00.000'
     FROM yaslandirma_acik HAVING COUNT(*) > 0) AS "@ODEMEVADE",
    IFNULL(c.CARI_ISIM, '') AS "@CARIISIM",
    TRIM(IFNULL(c.ADRES1, '') || ' ' || IFNULL(c.ADRES2, '')) AS "@CARIADRES",
    IFNULL(c.IL, '') AS "@CARIL",
    IFNULL(c.ILCE, '') AS "@CARIILCE",
    IFNULL(c.TEL1, '') AS "@CARITEL",
    IFNULL(c.KOSUL_KODU, '') AS "@CARIKOSULKOD"
FROM (SELECT @CARIKOD AS KOD) k
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = k.KOD;
SELECT TARIH, FISNO, ACIKLAMA, VADE, TUTAR, ROUND(TUTAR * GUN, 2) AS ADAT, GUN,
       ROUND(SUM(TUTAR) OVER (ORDER BY SIRA ROWS UNBOUNDED PRECEDING), 2) AS TOPLAM
FROM yaslandirma_acik
ORDER BY SIRA;
