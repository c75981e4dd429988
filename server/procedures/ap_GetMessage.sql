-- Announcements for a customer (@CARIKOD, @PLAKODU empty) or a representative (@PLAKODU):
-- @YERI "A" the login ones shown now; "P" the periodic ones not yet shown on this terminal
-- to this user.
CREATE PROCEDURE ap_GetMessage
  @PLAKODU NVARCHAR(35), @CARIKOD NVARCHAR(35), @TERMINALNO INT, @YERI NVARCHAR(1)
AS
SELECT r.TIP, r.ACIKLAMA, r.INCKEYNO, r.RESIM
FROM TB_REKLAM r
WHERE r.YERI = @YERI
  AND r.BASLAMA_ZAMANI <= GETDATE() AND r.BITIS_ZAMANI >= GETDATE()
  AND (r.HEDEF_TIPI = 'H' OR (r.HEDEF_TIPI = 'P' AND @PLAKODU <> '') OR (r.HEDEF_TIPI = 'C' AND @PLAKODU = ''))
  AND (r.HEDEF_KODU = '' OR r.HEDEF_KODU = CASE WHEN @PLAKODU <> '' THEN @PLAKODU ELSE @CARIKOD END)
  AND (@YERI = 'A' OR NOT EXISTS (
        SELECT 1 FROM tb_reklamdetay d
        WHERE d.reklam_id = r.INCKEYNO AND d.terminal_no = @TERMINALNO
          AND d.musteri_id = CASE WHEN @PLAKODU <> '' THEN @PLAKODU ELSE @CARIKOD END))
ORDER BY r.INCKEYNO;
