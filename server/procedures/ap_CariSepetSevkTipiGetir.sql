-- The shipping methods an order of this customer can name, after a first row that only
-- asks for a choice. SEVK_DETAY tells the method and date of the customer's last order.
-- Representatives (@TIP) are also offered their own methods.
CREATE PROCEDURE ap_CariSepetSevkTipiGetir
  @CARIKOD NVARCHAR(35), @TIP BIT
AS
WITH son AS (
    SELECT o.SEVKFIRMA || ' (' || strftime('%d.%m.%Y', o.tarih) || ')' AS detay
    FROM tb_siparis o
    WHERE o.cari_kodu = @CARIKOD AND o.SEVKFIRMA <> '' AND o.onaylanmis <> 'S'
    ORDER BY o.tarih DESC, o.siparis_no DESC
    LIMIT 1)
SELECT SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY
FROM (
    SELECT 'SEVK ŞEKLİ SEÇİNİZ' AS SEVK_TIPI, 'Siparişin nasıl gönderileceğini seçiniz.' AS SEVK_ACIKLAMA,
           IFNULL((SELECT detay FROM son), '') AS SEVK_DETAY, -1 AS SIRA
    UNION ALL
    SELECT t.SEVK_TIPI, t.SEVK_ACIKLAMA, IFNULL((SELECT detay FROM son), ''), t.SIRA
    FROM tb_sevktipi t
    WHERE t.PLASIYER_OZEL = 0 OR IFNULL(@TIP, 0) <> 0)
ORDER BY SIRA, SEVK_TIPI;
