-- The supplier's stock note of a stock. Representatives also see the supplier and the
-- quantities on the way from it; no row when the supplier has nothing to say.
CREATE PROCEDURE ap_TedarikciStokAciklama
  @STOKKODU NVARCHAR(35), @PLASIYERMI BIT
AS
SELECT CASE WHEN IFNULL(@PLASIYERMI, 0) <> 0
            THEN s.TEDARIKCI_NOTU || char(13) || 'Tedarikçi: ' || s.MARKA
                 || IFNULL((SELECT char(13) || 'Yoldaki sipariş: ' || CAST(SUM(t.STHAR_GCMIK - t.FIRMA_DOVTUT) AS INT) || ' adet'
                              FROM TBLSIPATRA t
                             WHERE t.STOK_KODU = s.STOK_KODU AND t.STHAR_GCKOD = 'G' AND t.STHAR_HTUR = 'H'
                               AND t.STHAR_GCMIK > t.FIRMA_DOVTUT
                            HAVING COUNT(*) > 0), '')
            ELSE s.TEDARIKCI_NOTU END AS ACIKLAMA
FROM TB_STOKSABIT s
WHERE s.STOK_KODU = @STOKKODU AND IFNULL(s.TEDARIKCI_NOTU, '') <> '';
