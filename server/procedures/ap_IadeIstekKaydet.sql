-- Registers a return request for the web return form and returns its number; 0 (and no
-- request) for a customer without the return right (IADEYETKI 'H') or one that is not known.
CREATE PROCEDURE ap_IadeIstekKaydet
  @CARIKOD NVARCHAR(35), @ROLE NVARCHAR(10), @KULLID NVARCHAR(35), @KULLISIM NVARCHAR(100), @PLASIYERMI BIT,
  @IADENO INT OUTPUT
AS
INSERT INTO tb_iadeistek (CARI_KODU, ROLE, KULL_ID, KULL_ISIM, PLASIYERMI)
SELECT @CARIKOD, IFNULL(@ROLE, ''), IFNULL(@KULLID, ''), IFNULL(@KULLISIM, ''), IFNULL(@PLASIYERMI, 0)
FROM tb_carisabit WHERE cari_kod = @CARIKOD AND IFNULL(IADEYETKI, '') <> 'H';
SELECT CASE WHEN changes() > 0 THEN last_insert_rowid() ELSE 0 END AS "@IADENO";
