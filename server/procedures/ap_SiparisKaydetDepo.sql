-- Turns the marked lines of a customer's basket into a waiting order: the user's own lines
-- at his workstation, or with @TUMU every line of the customer. Header and lines take the
-- prices the basket shows (vw_sepet); the ordered lines then leave the basket. A basket
-- without marked lines is refused. All of it or nothing: the procedure runs as one unit.
CREATE PROCEDURE ap_SiparisKaydetDepo
  @CARIKOD NVARCHAR(35), @PLASIYERMI NVARCHAR(1), @PLASIYERKODU NVARCHAR(12), @TERMINALNO INT, @TUMU BIT,
  @SIPARISNOT NVARCHAR(280), @SEVKTIPI NVARCHAR(10), @SEVKFIRMA NVARCHAR(50), @GONDERENID NVARCHAR(35),
  @NAKLIYE BIT, @SUBEKODU NVARCHAR(4), @DEPOKODU INT
AS
INSERT INTO vw_siparis_isaretsiz (adet)
SELECT 0
WHERE NOT EXISTS (
    SELECT 1 FROM tb_sepet b
    WHERE b.cari_kodu = @CARIKOD AND b.sp_onay <> 0
      AND (IFNULL(@TUMU, 0) <> 0
           OR (b.plasiyermi = @PLASIYERMI AND IFNULL(b.plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')
               AND b.terminal_no = @TERMINALNO)));
INSERT INTO tb_siparis (cari_kodu, plasiyermi, plasiyer_kodu, terminal_no, kosul_kodu, gonderen, kayit_carikodu,
                        siparis_not, brut_toplam, iskonto, kdv, genel_toplam, ISNAKLIYE, SUBE_KODU, DEPO_KODU,
                        SEVKTIPI, SEVKFIRMA, muhasebe_onay, onaylanmis)
SELECT @CARIKOD, @PLASIYERMI, IFNULL(@PLASIYERKODU, ''), @TERMINALNO,
       (SELECT c.KOSUL_KODU FROM TB_CARISABIT c WHERE c.CARI_KOD = @CARIKOD),
       @GONDERENID, @CARIKOD, IFNULL(@SIPARISNOT, ''),
       ROUND(SUM(s.BRUTTUTAR), 2), ROUND(SUM(s.BRUTTUTAR - s.NETTOPLAM), 2),
       ROUND(SUM(s.KDVLINETTOPLAM - s.NETTOPLAM), 2), ROUND(SUM(s.KDVLINETTOPLAM), 2),
       CASE WHEN IFNULL(@NAKLIYE, 0) <> 0 THEN 1 ELSE 0 END,
       IFNULL(@SUBEKODU, ''), IFNULL(@DEPOKODU, 0), IFNULL(@SEVKTIPI, ''), IFNULL(@SEVKFIRMA, ''), 'H', 'H'
FROM vw_sepet s
WHERE s.cari_kodu = @CARIKOD AND s.sp_onay <> 0
  AND (IFNULL(@TUMU, 0) <> 0
       OR (s.plasiyermi = @PLASIYERMI AND IFNULL(s.plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')
           AND s.terminal_no = @TERMINALNO));
INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, isk2, isk3, isk4, isk5,
                             isk6, cep_isk, OZELFIYAT, netfiyat, kdv_orani, sp_not, kayit_id)
SELECT (SELECT MAX(siparis_no) FROM tb_siparis), s.cari_kodu, s.stok_kodu, s.miktar, s.LISTE_FIAT,
       s.ORAN1, s.ORAN2, s.ORAN3, s.ORAN4, s.ORAN5, s.ORAN6, s.cep_isk, s.OZELFIYAT, s.NETMALIYET, s.KDV_ORANI,
       s.sp_not, s.kayit_id
FROM vw_sepet s
WHERE s.cari_kodu = @CARIKOD AND s.sp_onay <> 0
  AND (IFNULL(@TUMU, 0) <> 0
       OR (s.plasiyermi = @PLASIYERMI AND IFNULL(s.plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')
           AND s.terminal_no = @TERMINALNO))
ORDER BY s.inckeyno;
DELETE FROM tb_sepet
WHERE cari_kodu = @CARIKOD AND sp_onay <> 0
  AND (IFNULL(@TUMU, 0) <> 0
       OR (plasiyermi = @PLASIYERMI AND IFNULL(plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')
           AND terminal_no = @TERMINALNO));
