-- Deletes one basket line by its key.
CREATE PROCEDURE ap_SepetDeleteID
  @KEY INT
AS
DELETE FROM tb_sepet WHERE inckeyno = @KEY;
