-- Waiting orders for the office's "Sipariş Onay" list: plain ones of dealers and of a
-- representative, one already approved by accounting, one locked, one whose transfer
-- failed ("X"), one shipped from a branch with condition pricing (Ankara, TBLSFATUPRM),
-- one with general discounts, freight, a long note and a variant stock ("_K").
-- Also the ERP user of the office login.

UPDATE tb_plasiyer SET NETSIS_ADI = 'NETSIS' WHERE plasiyer_giris_kodu IN ('D01', 'P01');

INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (1, 'H'), (2, 'E'), (3, 'H');

-- n: which demo order; stocks are taken from the catalogue by n so each order has its own.
CREATE TEMP TABLE demo_onay (n INT, cari TEXT, plasiyermi TEXT, plasiyer TEXT, saat INT, sube TEXT, depo INT,
                             sevktipi TEXT, sevkfirma TEXT, muhasebe TEXT, durum TEXT, kilitli TEXT,
                             sebep TEXT, hata TEXT, isk1 FLOAT, isk2 FLOAT, nakliye INT, notu TEXT, kalem INT);
INSERT INTO demo_onay VALUES
    (1, '120.002', 'H', '', 50, '1', 10, 'BVAR', 'KARGO', 'H', 'H', 'H', NULL, NULL, 0, 0, 0,
     'Faturayla birlikte gönderiniz.', 5),
    (2, '120.003', 'E', 'P01', 30, '1', 10, 'BYOK', 'SERVİS ARACI', 'E', 'H', 'H', NULL, NULL, 0, 0, 0,
     'Ziyarette alındı.', 4),
    (3, '120.011', 'H', '', 26, '3', 30, 'BVAR', 'AMBAR', 'H', 'H', 'E', 'Risk limiti aşıldı, muhasebe onayı bekliyor',
     NULL, 0, 0, 0, '', 3),
    (4, '120.005', 'H', '', 20, '1', 10, 'BVAR', 'KARGO', 'E', 'X', 'H', NULL,
     'Stok kartında KDV oranı tanımlı değil; sipariş aktarılamadı.', 0, 0, 0, '', 2),
    (5, '120.007', 'H', '', 6, '2', 20, 'BVAR', 'AMBAR', 'E', 'H', 'H', NULL, NULL, 0, 0, 0,
     'Ankara deposundan çıkacak.', 4),
    (6, '120.008', 'E', 'P01', 2, '1', 10, 'BVAR', 'KARGO', 'E', 'H', 'H', NULL, NULL, 5, 2, 1,
     'Müşteri teslimatın hafta içi mesai saatlerinde yapılmasını istiyor; depo girişi arka sokaktan, ' ||
     'rampa numarası 3. Koliler üzerine sipariş numarası yazılsın, irsaliye iki nüsha olsun. Eksik ' ||
     'kalemler bakiye olarak takip edilsin ve ayrı sevk edilsin.', 6);

INSERT INTO tb_siparis (cari_kodu, tarih, plasiyermi, plasiyer_kodu, terminal_no, kosul_kodu, gonderen,
                        kayit_carikodu, siparis_not, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, muhasebe_onay,
                        onaylanmis, kilitli, kilit_aciklama, kilit_kullanici, HATAACK, genel_isk1o, genel_isk2o,
                        ISNAKLIYE, NAKLIYE_TUTAR)
SELECT o.cari, datetime('now', 'localtime', '-' || o.saat || ' hours'), o.plasiyermi, o.plasiyer,
       CASE WHEN o.plasiyermi = 'E' THEN 1 ELSE 2 END, c.KOSUL_KODU,
       CASE WHEN o.plasiyermi = 'E' THEN o.plasiyer ELSE o.cari END, o.cari, o.notu, o.sube, o.depo, o.sevktipi,
       o.sevkfirma, o.muhasebe, o.durum, o.kilitli, o.sebep, CASE WHEN o.kilitli = 'E' THEN 'D01' END, o.hata,
       o.isk1, o.isk2, o.nakliye, CASE WHEN o.nakliye = 1 THEN 150 ELSE 0 END
FROM demo_onay o JOIN TB_CARISABIT c ON c.CARI_KOD = o.cari
ORDER BY o.n;

-- Lines at the customer's prices; the second line of every order carries a campaign
-- discount (isk4, drawn red in the detail).
INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, stok_kodu, miktar, brutfiyat, isk1, isk2, isk3, isk4, netfiyat,
                             kdv_orani, sp_not, kayit_id)
SELECT s.siparis_no, s.cari_kodu, v.STOK_KODU, v.br1_payda * (1 + (v.r + o.n) % 4), v.LISTE_FIAT,
       v.oran1, v.oran2, v.oran3, CASE WHEN v.k = 2 THEN 3 ELSE 0 END,
       ROUND(v.LISTE_FIAT * (1 - v.oran1 / 100.0) * (1 - v.oran2 / 100.0) * (1 - v.oran3 / 100.0)
             * (1 - CASE WHEN v.k = 2 THEN 3 ELSE 0 END / 100.0), 4),
       v.KDV_ORANI, CASE WHEN v.k = 1 THEN 'Acil' ELSE '' END, s.gonderen
FROM demo_onay o
JOIN tb_siparis s ON s.cari_kodu = o.cari AND s.onaylanmis IN ('H', 'X')
JOIN (SELECT l.STOK_KODU, l.br1_payda, l.LISTE_FIAT, l.oran1, l.oran2, l.oran3, l.KDV_ORANI, t.rowid AS r,
             ROW_NUMBER() OVER (PARTITION BY m.n ORDER BY t.rowid) AS k, m.n
      FROM demo_onay m
      JOIN TB_STOKSABIT t ON t.rowid % 17 = m.n AND t.STOK_BAKIYE > 0
      JOIN vw_liste l ON l.STOK_KODU = t.STOK_KODU
      WHERE l.LISTE_FIAT > 0) v ON v.n = o.n AND v.k <= o.kalem;

-- The variant: the last line of order 6 is the variant "_K1" of its stock.
UPDATE tb_siparisdetay SET stok_kodu = stok_kodu || '_K1'
WHERE inckeyno = (SELECT MAX(d.inckeyno) FROM tb_siparisdetay d JOIN tb_siparis s ON s.siparis_no = d.siparis_no
                  WHERE s.cari_kodu = '120.008' AND s.onaylanmis = 'H');

-- Totals as the order procedure writes them, with the general discounts on the net.
UPDATE tb_siparis
SET brut_toplam = (SELECT ROUND(SUM(d.brutfiyat * d.miktar), 2) FROM tb_siparisdetay d WHERE d.siparis_no = tb_siparis.siparis_no),
    kdv = (SELECT ROUND(SUM(d.netfiyat * d.miktar * d.kdv_orani / 100.0), 2) FROM tb_siparisdetay d
           WHERE d.siparis_no = tb_siparis.siparis_no) * (1 - genel_isk1o / 100.0) * (1 - genel_isk2o / 100.0),
    genel_isk1t = (SELECT SUM(d.netfiyat * d.miktar) FROM tb_siparisdetay d WHERE d.siparis_no = tb_siparis.siparis_no)
                  * genel_isk1o / 100.0
WHERE onaylanmis IN ('H', 'X') AND cari_kodu IN (SELECT cari FROM demo_onay);
UPDATE tb_siparis
SET genel_isk2t = ((SELECT SUM(d.netfiyat * d.miktar) FROM tb_siparisdetay d WHERE d.siparis_no = tb_siparis.siparis_no)
                   - genel_isk1t) * genel_isk2o / 100.0
WHERE onaylanmis IN ('H', 'X') AND cari_kodu IN (SELECT cari FROM demo_onay);
UPDATE tb_siparis
SET iskonto = ROUND(brut_toplam - (SELECT SUM(d.netfiyat * d.miktar) FROM tb_siparisdetay d
                                   WHERE d.siparis_no = tb_siparis.siparis_no) + genel_isk1t + genel_isk2t, 2),
    genel_isk1t = ROUND(genel_isk1t, 2), genel_isk2t = ROUND(genel_isk2t, 2), kdv = ROUND(kdv, 2)
WHERE onaylanmis IN ('H', 'X') AND cari_kodu IN (SELECT cari FROM demo_onay);
UPDATE tb_siparis SET genel_toplam = ROUND(brut_toplam - iskonto + kdv, 2)
WHERE onaylanmis IN ('H', 'X') AND cari_kodu IN (SELECT cari FROM demo_onay);

DROP TABLE demo_onay;
