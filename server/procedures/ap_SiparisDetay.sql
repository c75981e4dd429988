-- The lines of every order ap_Siparis lists for the same customer and state, at the prices
-- they were sent with. A stock that has left the catalogue keeps its line.
CREATE PROCEDURE ap_SiparisDetay
  @CARIKOD NVARCHAR(35), @ONAY NVARCHAR(1)
AS
SELECT d.siparis_no AS siparis_no,
       d.inckeyno AS inckeyno,
       d.stok_kodu AS stok_kodu,
       IFNULL(p.STOK_ADI, '') AS stok_adi,
       IFNULL(p.URETICI_KODU, '') AS uretici_kodu,
       d.miktar AS miktar,
       d.netfiyat AS net_fiat,
       ROUND(d.netfiyat * d.miktar, 2) AS nettutar,
       ROUND(ROUND(d.netfiyat * d.miktar, 2) * (1 + d.kdv_orani / 100.0), 2) AS kdvnettutar,
       d.kayit_id AS KAYIT_ID,
       s.gonderen AS GONDEREN_ID
FROM tb_siparisdetay d
JOIN tb_siparis s ON s.siparis_no = d.siparis_no
LEFT JOIN TB_STOKSABIT p ON p.STOK_KODU = d.stok_kodu
WHERE s.cari_kodu = @CARIKOD AND s.onaylanmis = @ONAY
ORDER BY d.siparis_no DESC, d.inckeyno;
