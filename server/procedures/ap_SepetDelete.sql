-- Empties the basket scope the page shows: the user's own lines at his workstation, or
-- with @TUMU every line of the customer.
CREATE PROCEDURE ap_SepetDelete
  @CARIKOD NVARCHAR(35), @PLASIYERMI NVARCHAR(1), @PLASIYERKODU NVARCHAR(12), @TERMINALNO INT, @TUMU BIT
AS
DELETE FROM tb_sepet
WHERE cari_kodu = @CARIKOD
  AND (IFNULL(@TUMU, 0) <> 0
       OR (plasiyermi = @PLASIYERMI AND IFNULL(plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')
           AND terminal_no = @TERMINALNO));
