-- Order tracking: the office's answer on 120.001's order already in the ERP (075; the
-- waiting orders are in 100), 120.001's follow-up list with stocks that have arrived (in
-- stock, critical) and some still on their way, and open balance decisions of 120.002 for
-- the sales-support list: the rest of one line cancelled and another line to be shipped.

UPDATE tb_siparis SET siparis_yanit = 'Eksik kalemler tedarik edildiğinde gönderilecektir.'
WHERE cari_kodu = '120.001' AND onaylanmis = 'E';

-- Followed stocks of 120.001: two in stock, one critical, two still on their way.
INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, KAYIT_ZAMANI)
SELECT '120.001', STOK_KODU, 2, datetime('now', 'localtime', '-' || (3 + rn) || ' days')
FROM (SELECT STOK_KODU, ROW_NUMBER() OVER (ORDER BY STOK_KODU) AS rn FROM vw_liste
      WHERE stok_durum = '1VAR' ORDER BY STOK_KODU LIMIT 2 OFFSET 40);
INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, KAYIT_ZAMANI)
SELECT '120.001', STOK_KODU, 1, datetime('now', 'localtime', '-2 days')
FROM vw_liste WHERE stok_durum = '2KRT' ORDER BY STOK_KODU LIMIT 1;
INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, KAYIT_ZAMANI)
SELECT '120.001', STOK_KODU, 4, datetime('now', 'localtime', '-1 days')
FROM vw_liste WHERE stok_durum IN ('3YOL', '5YOK') ORDER BY STOK_KODU LIMIT 2;
-- And one of 120.002, for the representatives' list of every follow-up.
INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, KAYIT_ZAMANI)
SELECT '120.002', STOK_KODU, 5, datetime('now', 'localtime', '-6 days')
FROM vw_liste WHERE stok_durum = '3YOL' ORDER BY STOK_KODU LIMIT 1;

-- Orders the office keyed into the ERP for the installation's branch 1, for order closing:
-- 120.002's SIP000000000301 (its requests below) and 120.004's SIP000000000302, three lines
-- each, the first of each partly delivered with its delivery among the stock movements.
INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, KOD2, ACIKLAMA, SUBE_KODU) VALUES
    ('SIP000000000301', '6', '120.002', date('now', 'localtime', '-20 days'), 2, '', 'TELEFON SİPARİŞİ', 1),
    ('SIP000000000302', '6', '120.004', date('now', 'localtime', '-16 days'), 2, '', 'TELEFON SİPARİŞİ', 1);
INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_GCMIK, FIRMA_DOVTUT, STHAR_TARIH,
                        STHAR_NF, STHAR_BF, STHAR_HTUR, STHAR_GCKOD, STHAR_ACIKLAMA, STHAR_CARIKOD,
                        SUBE_KODU, DEPO_KODU, STRA_SIPKONT, STHAR_TESTAR)
SELECT m.FATIRS_NO, '6', x.STOK_KODU, x.br1_payda * (3 + x.sira), CASE WHEN x.sira = 1 THEN x.br1_payda ELSE 0 END,
       m.TARIH, x.netmaliyet, x.LISTE_FIAT, 'H', 'C', m.CARI_KODU, m.CARI_KODU, 1, 10, x.sira,
       date(m.TARIH, '+7 days')
FROM (SELECT p.*, ROW_NUMBER() OVER (ORDER BY p.STOK_KODU) AS n,
             (ROW_NUMBER() OVER (ORDER BY p.STOK_KODU) - 1) % 3 + 1 AS sira
      FROM (SELECT v.STOK_KODU, v.br1_payda, v.netmaliyet, v.LISTE_FIAT
            FROM vw_liste v WHERE v.LISTE_FIAT > 0 ORDER BY v.STOK_KODU LIMIT 6 OFFSET 60) p) x
JOIN TBLSIPAMAS m ON m.FTIRSIP = '6'
                 AND m.FATIRS_NO = CASE WHEN x.n <= 3 THEN 'SIP000000000301' ELSE 'SIP000000000302' END;
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, STHAR_NF, STHAR_BF,
                      STHAR_ACIKLAMA, STHAR_SIPNUM, STRA_SIPKONT, SUBE_KODU, DEPO_KODU)
SELECT t.STOK_KODU, 'IRS' || substr(t.FISNO, 4), '1', date(t.STHAR_TARIH, '+2 days'), t.FIRMA_DOVTUT, 'C',
       t.STHAR_NF, t.STHAR_BF, t.STHAR_ACIKLAMA, t.FISNO, t.STRA_SIPKONT, t.SUBE_KODU, t.DEPO_KODU
FROM TBLSIPATRA t
WHERE t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.FIRMA_DOVTUT > 0;

-- 120.002 cancels the rest of its first line of SIP000000000301 and asks for the second to
-- be shipped.
INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum,
                                   ACIKLAMA, KAYITID, TERMINALNO)
SELECT t.STHAR_ACIKLAMA, date('now', 'localtime', '-2 days'), t.STOK_KODU, t.FISNO,
       t.STHAR_GCMIK - t.FIRMA_DOVTUT,
       CASE WHEN t.STRA_SIPKONT = 1 THEN 'IPTAL' ELSE 'SEVK' END,
       'A',
       CASE WHEN t.STRA_SIPKONT = 1 THEN 'Müşteri kalan miktarı istemiyor.' ELSE 'Eldeki kadarı gönderilsin.' END,
       'P01', 1
FROM TBLSIPATRA t
WHERE t.FISNO = 'SIP000000000301' AND t.STRA_SIPKONT IN (1, 2)
ORDER BY t.STRA_SIPKONT;

-- The office and the field representative close order lines in the ERP under its user.
UPDATE tb_plasiyer SET NETSIS_ADI = 'NETSIS' WHERE plasiyer_giris_kodu IN ('D01', 'P01') AND IFNULL(NETSIS_ADI, '') = '';
