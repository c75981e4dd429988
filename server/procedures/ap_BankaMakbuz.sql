-- The card payment receipts of a customer, oldest first. KARTNO leaves masked whatever the
-- POS stored (older rows hold the number in full): the first six and the last four digits
-- stay, every digit between them becomes '*', other characters stay where they are.
CREATE PROCEDURE ap_BankaMakbuz
  @KOD NVARCHAR(35)
AS
WITH RECURSIVE
kart(MAKBUZ_ID, kalan, gorulen, rakam, maskeli) AS (
    SELECT MAKBUZ_ID, KARTNO, 0,
           length(KARTNO) - length(replace(replace(replace(replace(replace(replace(replace(replace(replace(
               replace(KARTNO, '0', ''), '1', ''), '2', ''), '3', ''), '4', ''), '5', ''), '6', ''), '7', ''),
               '8', ''), '9', '')),
           ''
    FROM TB_BANKAMAKBUZ
    WHERE CARI_KOD = @KOD AND KARTNO IS NOT NULL
    UNION ALL
    SELECT MAKBUZ_ID, substr(kalan, 2),
           gorulen + (substr(kalan, 1, 1) GLOB '[0-9]'),
           rakam,
           maskeli || CASE WHEN substr(kalan, 1, 1) GLOB '[0-9]' AND gorulen + 1 > 6 AND gorulen + 1 <= rakam - 4
                           THEN '*' ELSE substr(kalan, 1, 1) END
    FROM kart
    WHERE kalan <> ''
)
SELECT m.ISLEMTARIHI AS ISLEMTARIHI, m.BANKAADI AS BANKAADI, m.TAKSITSAYISI AS TAKSITSAYISI,
       m.KARTUZERINDEKIISIM AS KARTUZERINDEKIISIM, m.ONAYKODU AS ONAYKODU, m.ISLEMNO AS ISLEMNO,
       m.KOMISYONLUTUTAR AS KOMISYONLUTUTAR, m.CARI_KOD AS CARI_KOD, c.CARI_ISIM AS CARI_ISIM,
       k.maskeli AS KARTNO, m.TUTAR AS TUTAR, m.IPADRES AS IPADRES
FROM TB_BANKAMAKBUZ m
JOIN TB_CARISABIT c ON c.CARI_KOD = m.CARI_KOD
LEFT JOIN kart k ON k.MAKBUZ_ID = m.MAKBUZ_ID AND k.kalan = ''
WHERE m.CARI_KOD = @KOD
ORDER BY m.ISLEMTARIHI, m.MAKBUZ_ID;
