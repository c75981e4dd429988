-- The e-document of an invoice as the viewer knows it: its kind (TIP) and its UUID, from the
-- account movement of that document.
CREATE PROCEDURE ap_eBelgeBilgi
  @BELGENO NVARCHAR(15)
AS
SELECT EBELGE_TIP AS TIP, EBELGE_UUID AS UUID
FROM TBLCAHAR
WHERE BELGE_NO = @BELGENO AND IFNULL(EBELGE_UUID, '') <> ''
ORDER BY INCKEYNO;
