-- A representative moves the marked lines of a customer's basket to another customer:
-- all marked lines with @TumSepet, else only the marked lines he wrote himself. A stock the
-- new customer already has in his basket is added to that line's quantity, so a stock stays
-- once per customer; the lines then carry the mover as their writer.
CREATE PROCEDURE ap_SepetCariDegisim
  @EskiCariKod NVARCHAR(35), @YeniCariKod NVARCHAR(35), @PLASIYERKODU NVARCHAR(12), @TumSepet BIT
AS
UPDATE tb_sepet
SET miktar = miktar + (SELECT SUM(e.miktar) FROM tb_sepet e
                        WHERE e.cari_kodu = @EskiCariKod AND e.sp_onay <> 0 AND e.stok_kodu = tb_sepet.stok_kodu
                          AND (IFNULL(@TumSepet, 0) <> 0 OR e.kayit_id = @PLASIYERKODU))
WHERE cari_kodu = @YeniCariKod AND @YeniCariKod <> @EskiCariKod
  AND stok_kodu IN (SELECT e.stok_kodu FROM tb_sepet e
                     WHERE e.cari_kodu = @EskiCariKod AND e.sp_onay <> 0
                       AND (IFNULL(@TumSepet, 0) <> 0 OR e.kayit_id = @PLASIYERKODU));
DELETE FROM tb_sepet
WHERE cari_kodu = @EskiCariKod AND sp_onay <> 0 AND @YeniCariKod <> @EskiCariKod
  AND (IFNULL(@TumSepet, 0) <> 0 OR kayit_id = @PLASIYERKODU)
  AND stok_kodu IN (SELECT n.stok_kodu FROM tb_sepet n WHERE n.cari_kodu = @YeniCariKod);
UPDATE tb_sepet
SET cari_kodu = @YeniCariKod, kayit_id = @PLASIYERKODU, plasiyermi = 'E', plasiyer_kodu = @PLASIYERKODU
WHERE cari_kodu = @EskiCariKod AND sp_onay <> 0 AND @YeniCariKod <> @EskiCariKod
  AND (IFNULL(@TumSepet, 0) <> 0 OR kayit_id = @PLASIYERKODU);
