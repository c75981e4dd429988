-- One page of at most 10 footer pictures shown now, by key, after the first @IPOS.
CREATE PROCEDURE ap_GetFooterTr
  @IPOS INT
AS
SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK
FROM TB_FOOTER
WHERE BASLAMA_ZAMANI <= GETDATE() AND BITIS_ZAMANI >= date('now', 'localtime')
ORDER BY INCKEYNO
LIMIT 10 OFFSET @IPOS;
