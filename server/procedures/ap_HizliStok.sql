-- The equivalents editor's stock search: quick text in code, name or maker code, brand,
-- equivalence group. At most 500 rows, so empty criteria give a page, not the catalogue.
CREATE PROCEDURE ap_HizliStok
  @METIN NVARCHAR(100), @MARKA NVARCHAR(50), @MUADILID NVARCHAR(20)
AS
SELECT v.IMG AS IMG, v.STOK_KODU AS STOK_KODU, v.STOK_ADI AS STOK_ADI, v.URETICI_KODU AS URETICI_KODU,
       v.STOK_BAKIYE AS STOK_BAKIYE, v.SATIS1 AS SATIS1, v.muadil_kod AS MUADIL_KOD, v.MARKA AS MARKA,
       v.GRUP_KODU AS GRUP_KODU, v.KOD_1 AS KOD_1, v.KOD_2 AS KOD_2, v.KOD_3 AS KOD_3, v.KOD_4 AS KOD_4,
       v.KOD_5 AS KOD_5, v.KULL1S AS KULL1S, '' AS KULL2S, '' AS KULL3S, '' AS KULL4S, '' AS KULL5S,
       '' AS KULL6S, '' AS KULL7S, '' AS KULL8S
FROM vw_liste v
WHERE (IFNULL(@METIN, '') = ''
       OR v.STOK_KODU LIKE '%' || @METIN || '%' OR v.STOK_ADI LIKE '%' || @METIN || '%'
       OR v.URETICI_KODU LIKE '%' || @METIN || '%')
  AND (IFNULL(@MARKA, '') = '' OR v.MARKA = @MARKA)
  AND (IFNULL(@MUADILID, '') = '' OR v.muadil_kod = CAST(@MUADILID AS INT))
ORDER BY v.STOK_KODU
LIMIT 500;
