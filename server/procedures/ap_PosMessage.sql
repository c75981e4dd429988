-- The oldest card payment the office has not been told about yet: customer code, name and
-- amount. The client announces one payment a tick, so each call marks and returns one
-- payment only; the rest wait for the ticks that follow. One statement takes the write lock
-- before it picks, so two office workstations never announce the same payment.
CREATE PROCEDURE ap_PosMessage
AS
UPDATE TB_BANKAMAKBUZ SET BILDIRILDI = 1
WHERE MAKBUZ_ID = (SELECT MAKBUZ_ID FROM TB_BANKAMAKBUZ WHERE BILDIRILDI = 0
                   ORDER BY ISLEMTARIHI, MAKBUZ_ID LIMIT 1)
RETURNING CARI_KOD AS CARI_KOD,
          (SELECT c.CARI_ISIM FROM TB_CARISABIT c WHERE c.CARI_KOD = TB_BANKAMAKBUZ.CARI_KOD) AS CARI_ISIM,
          TUTAR AS TUTAR;
