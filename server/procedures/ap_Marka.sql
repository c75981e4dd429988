CREATE PROCEDURE ap_Marka
AS
-- Supplier brands that have stocks on sale, for the supplier list.
SELECT m.MARKA
FROM TB_MARKA m
WHERE m.AKTIF = 1
  AND EXISTS (SELECT 1 FROM TB_STOKSABIT s WHERE s.MARKA = m.MARKA AND s.AKTIF = 1)
ORDER BY m.MARKA;
