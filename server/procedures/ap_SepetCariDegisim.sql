-- A representative moves the marked lines of a customer's basket to another customer:
-- all marked lines with @TumSepet, else only the marked lines he wrote himself. Each line
-- moves as it is (quantity, pocket discount, special price, note, mark, workstation) and
-- carries the mover as its writer, since he put it into this basket. A stock the new
-- customer already has keeps his line beside the moved one, untouched.
CREATE PROCEDURE ap_SepetCariDegisim
  @EskiCariKod NVARCHAR(35), @YeniCariKod NVARCHAR(35), @PLASIYERKODU NVARCHAR(12), @TumSepet BIT
AS
UPDATE tb_sepet
SET cari_kodu = @YeniCariKod, kayit_id = @PLASIYERKODU, plasiyermi = 'E', plasiyer_kodu = @PLASIYERKODU
WHERE cari_kodu = @EskiCariKod AND sp_onay <> 0 AND @YeniCariKod <> @EskiCariKod
  AND (IFNULL(@TumSepet, 0) <> 0 OR kayit_id = @PLASIYERKODU);
