CREATE PROCEDURE ap_AltKategori
  @KOD NVARCHAR(20)
AS
-- @KOD is the main-group value followed by '%'. Read by position: value, description.
SELECT ALT_KOD, ACIKLAMA
FROM TB_ALTGRUP
WHERE ANA_KOD LIKE @KOD
ORDER BY SIRA, ALT_KOD;
