-- The lines of an order as the order detail shows them, numbered in the order they were
-- written, with the order's general discounts, warehouse and the stock's card values. A
-- stock code with a "_K" part is a variant of the stock before it.
CREATE PROCEDURE ap_SiparisDetayKalem
  @siparis_no INT
AS
SELECT d.inckeyno, ROW_NUMBER() OVER (ORDER BY d.inckeyno) AS SIRA, d.stok_kodu, p.STOK_ADI AS stok_adi, d.sp_not,
       p.MARKA AS marka, p.URETICI_KODU, p.RAF_KODU, d.brutfiyat, d.miktar,
       s.genel_isk1o AS genel_isk1, s.genel_isk2o AS genel_isk2, s.genel_isk3o AS genel_isk3,
       d.isk1, d.isk2, d.isk3, d.isk4, d.isk5, d.isk6, d.netfiyat, d.netfiyat * d.miktar AS nettoplam,
       IFNULL(p.STOK_BAKIYE, 0) AS stok_bakiye, IFNULL(p.BR1_PAYDA, 1) AS br1_payda, s.DEPO_KODU,
       d.kdv_orani AS KDV_ORANI
FROM tb_siparisdetay d
JOIN tb_siparis s ON s.siparis_no = d.siparis_no
LEFT JOIN TB_STOKSABIT p ON p.STOK_KODU = CASE WHEN instr(d.stok_kodu, '_K') > 0
                                               THEN substr(d.stok_kodu, 1, instr(d.stok_kodu, '_K') - 1)
                                               ELSE d.stok_kodu END
WHERE d.siparis_no = @siparis_no
ORDER BY d.inckeyno;
