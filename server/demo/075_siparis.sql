-- Shipping methods, a customer who pays before ordering, and an earlier order of 120.001
-- (already in the ERP) so that the shipping dialog can tell its last method.
INSERT INTO tb_sevktipi (SEVK_TIPI, SEVK_ACIKLAMA, SIRA, PLASIYER_OZEL) VALUES
    ('KARGO', 'Anlaşmalı kargo firması ile adrese teslim; 2.500,00 TL altı siparişlerde kargo ücreti alınır.', 1, 0),
    ('AMBAR', 'Şehirlerarası ambar ile gönderilir, ücreti alıcıya aittir.', 2, 0),
    ('KENDİSİ ALACAK', 'Müşteri siparişini depodan kendisi teslim alacaktır.', 3, 0),
    ('SERVİS ARACI', 'Firmanın kendi dağıtım aracı ile, güzergah gününde teslim edilir.', 4, 1);

UPDATE TB_CARISABIT SET ODEME_ONCE = 1 WHERE CARI_KOD = '120.006';

INSERT INTO tb_siparis (cari_kodu, tarih, plasiyermi, plasiyer_kodu, terminal_no, kosul_kodu, gonderen,
                        kayit_carikodu, siparis_not, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, muhasebe_onay,
                        onaylanmis, onaylayan, onay_tarih, aktaran, entegre, entegre_no)
VALUES ('120.001', datetime('now', 'localtime', '-12 days'), 'H', '', 2, 'K1', '120.001', '120.001',
        'Acil, öğleden önce gönderilsin.', '1', 10, 'BVAR', 'KARGO', 'E', 'E', 'D01',
        datetime('now', 'localtime', '-12 days', '+2 hours'), 'D01', 'E', 'B2B000000000101');
INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, isk2, isk3, netfiyat,
                             kdv_orani, kayit_id)
SELECT (SELECT MAX(siparis_no) FROM tb_siparis), '120.001', v.STOK_KODU, 2 * v.br1_payda, v.LISTE_FIAT,
       v.oran1, v.oran2, v.oran3, v.netmaliyet, v.KDV_ORANI, '120.001'
FROM vw_liste v
WHERE v.STOK_KODU IN (SELECT STOK_KODU FROM TBLSIPATRA WHERE FISNO = 'B2B000000000101' ORDER BY STOK_KODU LIMIT 2);
UPDATE tb_siparis
SET brut_toplam = (SELECT ROUND(SUM(d.brutfiyat * d.miktar), 2) FROM tb_siparisdetay d WHERE d.siparis_no = tb_siparis.siparis_no),
    kdv = (SELECT ROUND(SUM(d.netfiyat * d.miktar * d.kdv_orani / 100.0), 2) FROM tb_siparisdetay d
           WHERE d.siparis_no = tb_siparis.siparis_no),
    genel_toplam = (SELECT ROUND(SUM(d.netfiyat * d.miktar * (1 + d.kdv_orani / 100.0)), 2) FROM tb_siparisdetay d
                    WHERE d.siparis_no = tb_siparis.siparis_no)
WHERE cari_kodu = '120.001';
UPDATE tb_siparis SET iskonto = ROUND(brut_toplam - (genel_toplam - kdv), 2) WHERE cari_kodu = '120.001';
