-- A customer's orders sent from the basket: waiting ones (@ONAY 'H') or those transferred
-- into the ERP ('E'), newest first.
CREATE PROCEDURE ap_Siparis
  @CARIKOD NVARCHAR(35), @ONAY NVARCHAR(1)
AS
SELECT s.siparis_no AS siparis_no,
       s.tarih AS tarih,
       s.genel_toplam AS genel_toplam,
       s.siparis_not AS siparis_not,
       s.entegre_no AS entegre_no,
       s.onaylayan AS onaylayan,
       s.aktaran AS AKTARAN,
       s.onay_tarih AS onay_tarih,
       s.siparis_yanit AS siparis_yanit,
       s.SEVKFIRMA AS SEVKFIRMA
FROM tb_siparis s
WHERE s.cari_kodu = @CARIKOD AND s.onaylanmis = @ONAY
ORDER BY s.siparis_no DESC;
