-- The supplier catalogues: the title the list shows and the address the browser opens.
CREATE PROCEDURE ap_KatalogListesi
AS
SELECT k.katalogisim, k.katalogadres
FROM tb_katalog k
ORDER BY k.sira, k.katalog_id;
