-- Customers with their balance, for the customer lookup and the customer panel. The
-- balance is a money amount: summed movements are rounded to the cent, as the server's
-- money columns give them.
CREATE VIEW VW_CARIBAKIYE AS
SELECT C.CARI_KOD, C.CARI_ISIM, C.TEL1, C.IL, C.ILCE, C.PLASIYER_KODU, C.KOSUL_KODU,
       C.AYNICARI, C.CARI_DURUMU,
       IFNULL(H.BAKIYE, 0) AS BAKIYE,
       IFNULL(H.BAKIYE, 0) AS BAKIYE_R
FROM TB_CARISABIT C
LEFT JOIN (SELECT CARI_KOD, ROUND(SUM(BORC) - SUM(ALACAK), 2) AS BAKIYE FROM TBLCAHAR GROUP BY CARI_KOD) H
       ON H.CARI_KOD = C.CARI_KOD
WHERE C.AKTIF = 1;
