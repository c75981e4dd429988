-- The orders waiting for the office: those not yet transferred and those whose transfer
-- failed, oldest first, with the customer's place and the branch they ship from. With
-- @KILIT 'H' the locked orders stay out. KILIT_SEBEP is why a locked order is locked.
CREATE PROCEDURE ap_BekleyenSiparis
  @KILIT NVARCHAR(1)
AS
SELECT CASE WHEN s.kilitli <> 'H' THEN IFNULL(s.kilit_aciklama, '') ELSE '' END AS KILIT_SEBEP,
       s.siparis_no, IFNULL(b.SUBE_ADI, s.SUBE_KODU) AS SUBEADI, s.tarih, s.SEVKTIPI, s.SEVKFIRMA, s.kilitli,
       s.cari_kodu, s.kosul_kodu, s.plasiyer_kodu, s.muhasebe_onay, c.CARI_ISIM AS cari_isim, c.ILCE, c.IL,
       s.genel_toplam, s.siparis_not, s.onaylanmis AS ONAYLANMIS, s.kilit_sifre,
       IFNULL(s.kilit_aciklama, '') AS KILIT_ACIKLAMA, IFNULL(s.HATAACK, '') AS HATAACK
FROM tb_siparis s
JOIN TB_CARISABIT c ON c.CARI_KOD = s.cari_kodu
LEFT JOIN TB_SUBELER b ON b.SUBE_KODU = s.SUBE_KODU AND b.DEPO_KODU = s.DEPO_KODU
WHERE s.onaylanmis IN ('H', 'X')
  AND (IFNULL(@KILIT, '') <> 'H' OR s.kilitli = 'H')
ORDER BY s.siparis_no;
