-- Periodic announcements shown before on this terminal to this user whose repeat interval
-- has passed since they were last shown.
CREATE PROCEDURE ap_GetMessage2
  @PLAKODU NVARCHAR(35), @CARIKOD NVARCHAR(35), @TERMINALNO INT
AS
SELECT r.TIP, r.ACIKLAMA, r.INCKEYNO, r.RESIM
FROM TB_REKLAM r
JOIN tb_reklamdetay d ON d.reklam_id = r.INCKEYNO AND d.terminal_no = @TERMINALNO
 AND d.musteri_id = CASE WHEN @PLAKODU <> '' THEN @PLAKODU ELSE @CARIKOD END
WHERE r.YERI = 'P' AND r.TEKRAR_DAKIKA > 0
  AND r.BASLAMA_ZAMANI <= GETDATE() AND r.BITIS_ZAMANI >= GETDATE()
  AND d.GOSTERIM_ZAMANI <= strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime', '-' || r.TEKRAR_DAKIKA || ' minutes')
ORDER BY d.GOSTERIM_ZAMANI, r.INCKEYNO;
