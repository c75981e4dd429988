-- One year entry for each year that has stock movements.
INSERT INTO TB_STOKTABLO (SIRKET, YIL)
SELECT DISTINCT 'TESVIRA' || strftime('%Y', STHAR_TARIH), strftime('%Y', STHAR_TARIH)
FROM TBLSTHAR WHERE STHAR_TARIH IS NOT NULL;
