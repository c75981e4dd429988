-- Puts an earlier order into its customer's basket again: one new line per order line, as
-- the basket entry writes one, in the writer's name. The quantity is the one ordered; the
-- terms of the time (pocket discount, special price) are not carried over, the line gets
-- today's prices. Stocks that left the catalogue and empty lines are left out. Lines
-- already in the basket are not looked at: the same stock may then stand twice.
CREATE PROCEDURE ap_SiparisToSepet
  @SIPNO INT, @PLASIYERMI NVARCHAR(1), @PLASIYERKODU NVARCHAR(12), @TERMINALNO INT, @KAYITID NVARCHAR(35)
AS
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id,
                      sp_not, OZELFIYAT)
SELECT s.cari_kodu, d.stok_kodu, d.miktar, @PLASIYERMI, @PLASIYERKODU, @TERMINALNO, 0, @KAYITID,
       IFNULL(d.sp_not, ''), 0
FROM tb_siparisdetay d
JOIN tb_siparis s ON s.siparis_no = d.siparis_no
JOIN TB_STOKSABIT p ON p.STOK_KODU = d.stok_kodu AND p.AKTIF = 1
WHERE d.siparis_no = @SIPNO AND d.miktar > 0
ORDER BY d.inckeyno;
