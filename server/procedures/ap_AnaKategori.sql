CREATE PROCEDURE ap_AnaKategori
AS
-- Read by position: value, description.
SELECT ANA_KOD, ACIKLAMA
FROM TB_ANAGRUP
ORDER BY SIRA, ANA_KOD;
