-- Card payments the office has not been told about yet, oldest first: customer code, name
-- and amount. Each payment is returned once; the call marks what it returns as told.
CREATE PROCEDURE ap_PosMessage
AS
CREATE TEMP TABLE IF NOT EXISTS tmp_posmessage (MAKBUZ_ID INTEGER PRIMARY KEY);
DELETE FROM tmp_posmessage;
INSERT INTO tmp_posmessage (MAKBUZ_ID) SELECT MAKBUZ_ID FROM TB_BANKAMAKBUZ WHERE BILDIRILDI = 0;
UPDATE TB_BANKAMAKBUZ SET BILDIRILDI = 1 WHERE MAKBUZ_ID IN (SELECT MAKBUZ_ID FROM tmp_posmessage);
SELECT m.CARI_KOD AS CARI_KOD, c.CARI_ISIM AS CARI_ISIM, m.TUTAR AS TUTAR
FROM tmp_posmessage t
JOIN TB_BANKAMAKBUZ m ON m.MAKBUZ_ID = t.MAKBUZ_ID
JOIN TB_CARISABIT c ON c.CARI_KOD = m.CARI_KOD
ORDER BY m.ISLEMTARIHI, m.MAKBUZ_ID;
