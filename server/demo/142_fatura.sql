-- The documents behind the statement: every sales invoice (F26..., FT...) and return
-- invoice (I26..., FTIRSIP '2') of TBLCAHAR has its header in TBLFATUIRS under the same
-- number, customer and date, its extras in TBLFATUEK and one to three lines in TBLSTHAR.
-- The statement's amount is GENELTOPLAM (20 % VAT included); the lines' net amounts add up to
-- GENELTOPLAM - KDV and their gross amounts to BRUTTUTAR, the difference being the line
-- discounts (SAT_ISKT). 120.021's retail invoices (P26...) have no document.
CREATE TEMP TABLE demo_stok AS
SELECT v.STOK_KODU, v.LISTE_FIAT, ROW_NUMBER() OVER (ORDER BY v.STOK_KODU) AS k
FROM (SELECT STOK_KODU, LISTE_FIAT FROM vw_liste WHERE LISTE_FIAT > 0 ORDER BY STOK_KODU LIMIT 40 OFFSET 20) v;

CREATE TEMP TABLE demo_belge AS
SELECT h.BELGE_NO, h.CARI_KOD, h.TARIH, h.VADE_TARIHI, h.ACIKLAMA, c.KOSUL_KODU, c.PLASIYER_KODU,
       CASE WHEN h.BORC > 0 THEN '1' ELSE '2' END AS FTIRSIP,
       ROUND(h.BORC + h.ALACAK, 2) AS TOPLAM, ROUND((h.BORC + h.ALACAK) / 6.0, 2) AS KDV,
       ROW_NUMBER() OVER (ORDER BY h.BELGE_NO, h.CARI_KOD) AS n
FROM TBLCAHAR h
JOIN TB_CARISABIT c ON c.CARI_KOD = h.CARI_KOD
WHERE h.BELGE_NO LIKE 'F26%' OR h.BELGE_NO LIKE 'I26%' OR h.BELGE_NO LIKE 'FT%';

-- The lines: line i of n lines weighs i + 1; all but the last have 1 to 4 pieces, the last
-- one piece at what is left of the net amount. Every other line has a 10 % first discount
-- (kept as 0.0001). Every January invoice sells the first demo stock first.
CREATE TEMP TABLE demo_satir AS
WITH RECURSIVE sira(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM sira WHERE i < 3),
     satir AS (
         SELECT b.*, s.i, 1 + b.n % 3 AS adet_satir,
                CASE WHEN s.i = 1 + b.n % 3 THEN 1 ELSE 1 + (b.n + s.i) % 4 END AS miktar,
                (1 + b.n % 3) * (1 + b.n % 3 + 3) / 2 AS agirlik,
                CASE WHEN s.i = 1 AND b.BELGE_NO LIKE 'F26___01' THEN 1
                     ELSE 1 + (b.n * 5 + s.i * 7) % (SELECT COUNT(*) FROM demo_stok) END AS k
         FROM demo_belge b JOIN sira s ON s.i <= 1 + b.n % 3
         WHERE EXISTS (SELECT 1 FROM demo_stok))
SELECT t.*, ROUND((t.TOPLAM - t.KDV) * (t.i + 1) / t.agirlik / t.miktar, 2) AS birim
FROM satir t;
UPDATE demo_satir
SET birim = ROUND((TOPLAM - KDV) - (SELECT IFNULL(SUM(o.miktar * o.birim), 0) FROM demo_satir o
                                    WHERE o.n = demo_satir.n AND o.i < demo_satir.i), 2)
WHERE i = adet_satir;

INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, STHAR_NF, STHAR_BF,
                      STHAR_ACIKLAMA, SUBE_KODU, DEPO_KODU, STHAR_BGTIP, SIRA, STHAR_CARIKOD, STHAR_SATISK,
                      STHAR_ODEGUN, VADE_TARIHI, STHAR_KDV, STHAR_DOVTIP, PLASIYER_KODU, IRSALIYE_NO, IRSALIYE_TARIH,
                      S_YEDEK2)
SELECT s.STOK_KODU, t.BELGE_NO, t.FTIRSIP, t.TARIH, t.miktar, CASE t.FTIRSIP WHEN '1' THEN 'C' ELSE 'G' END,
       t.birim, CASE WHEN (t.n + t.i) % 2 = 0 THEN ROUND(t.birim / 0.9, 2) ELSE t.birim END,
       t.CARI_KOD, 0, 10, 'F', t.i, t.CARI_KOD, CASE WHEN (t.n + t.i) % 2 = 0 THEN 0.0001 ELSE 0 END,
       CASE t.FTIRSIP WHEN '1' THEN 60 ELSE 0 END, t.VADE_TARIHI, 20, 'TL', t.PLASIYER_KODU,
       CASE t.FTIRSIP WHEN '1' THEN 'IRS' || substr(t.BELGE_NO, 2) END,
       CASE t.FTIRSIP WHEN '1' THEN t.TARIH END, t.KOSUL_KODU
FROM demo_satir t JOIN demo_stok s ON s.k = t.k
ORDER BY t.n, t.i;

INSERT INTO TBLFATUIRS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, KOD1, KOD2, ACIKLAMA, SUBE_KODU, KDV_DAHILMI,
                        KOSULKODU, PLA_KODU, ODEMEGUNU, ODEMETARIHI, FATKALEM_ADEDI, BRUTTUTAR, SAT_ISKT, KDV,
                        GENELTOPLAM, KAYITYAPANKUL, KAYITTARIHI)
SELECT b.BELGE_NO, b.FTIRSIP, b.CARI_KOD, b.TARIH, 2, 'B2B', '', b.ACIKLAMA, 0, 'H', b.KOSUL_KODU, b.PLASIYER_KODU,
       CASE b.FTIRSIP WHEN '1' THEN 60 ELSE 0 END, b.VADE_TARIHI,
       (SELECT COUNT(*) FROM TBLSTHAR h WHERE h.FISNO = b.BELGE_NO AND h.STHAR_FTIRSIP = b.FTIRSIP
                                           AND h.STHAR_ACIKLAMA = b.CARI_KOD),
       (SELECT IFNULL(SUM(h.STHAR_GCMIK * h.STHAR_BF), 0) FROM TBLSTHAR h
        WHERE h.FISNO = b.BELGE_NO AND h.STHAR_FTIRSIP = b.FTIRSIP AND h.STHAR_ACIKLAMA = b.CARI_KOD),
       (SELECT IFNULL(SUM(h.STHAR_GCMIK * (h.STHAR_BF - h.STHAR_NF)), 0) FROM TBLSTHAR h
        WHERE h.FISNO = b.BELGE_NO AND h.STHAR_FTIRSIP = b.FTIRSIP AND h.STHAR_ACIKLAMA = b.CARI_KOD),
       b.KDV, b.TOPLAM, 'TEMELSET', b.TARIH
FROM demo_belge b;

INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2, ACIK3, ACIK4)
SELECT 0, b.FTIRSIP, b.BELGE_NO, b.CARI_KOD, CAST(1 + b.n % 4 AS TEXT),
       CASE WHEN b.n % 2 = 0 THEN 'ANLAŞMALI KARGO' ELSE 'AMBAR' END,
       CASE WHEN b.n % 3 = 0 THEN 'E' ELSE 'H' END,
       CASE b.FTIRSIP WHEN '1' THEN CASE WHEN b.n % 2 = 0 THEN 'KARGO' ELSE 'ELDEN TESLİM' END ELSE 'İADE' END
FROM demo_belge b;

-- Dispatch notes (FTIRSIP '3') not invoiced yet, of every other customer of P01 and P02 in
-- December; 120.011's note has a number of 13 characters.
CREATE TEMP TABLE demo_irs AS
SELECT CASE WHEN c.CARI_KOD = '120.011' THEN 'IRS2612000011' ELSE printf('IRS26%03d12', CAST(substr(c.CARI_KOD, 5) AS INT)) END
           AS FATIRS_NO,
       c.CARI_KOD, c.PLASIYER_KODU, c.KOSUL_KODU,
       printf('2026-12-%02d 00:00:00.000', 14 + CAST(substr(c.CARI_KOD, 5) AS INT) % 14) AS TARIH,
       CAST(substr(c.CARI_KOD, 5) AS INT) AS n
FROM TB_CARISABIT c
WHERE c.AKTIF = 1 AND c.PLASIYER_KODU IN ('P01', 'P02') AND CAST(substr(c.CARI_KOD, 5) AS INT) % 2 = 1
  AND c.CARI_KOD LIKE '120.%';
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, STHAR_NF, STHAR_BF,
                      STHAR_ACIKLAMA, SUBE_KODU, DEPO_KODU, STHAR_BGTIP, SIRA, STHAR_CARIKOD, STHAR_KDV, STHAR_DOVTIP,
                      PLASIYER_KODU)
SELECT s.STOK_KODU, d.FATIRS_NO, '3', d.TARIH, 1 + (d.n + x.i) % 3, 'C', s.LISTE_FIAT, s.LISTE_FIAT, d.CARI_KOD, 0,
       10, 'I', x.i, d.CARI_KOD, 20, 'TL', d.PLASIYER_KODU
FROM demo_irs d
JOIN (SELECT 1 AS i UNION ALL SELECT 2) x
JOIN demo_stok s ON s.k = 1 + (d.n * 3 + x.i * 11) % (SELECT COUNT(*) FROM demo_stok);
INSERT INTO TBLFATUIRS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, KOD1, ACIKLAMA, SUBE_KODU, KOSULKODU, PLA_KODU,
                        FATKALEM_ADEDI, BRUTTUTAR, KDV, GENELTOPLAM, KAYITYAPANKUL, KAYITTARIHI)
SELECT d.FATIRS_NO, '3', d.CARI_KOD, d.TARIH, 2, 'B2B', printf('S%d', 100 + d.n), 0, d.KOSUL_KODU, d.PLASIYER_KODU,
       (SELECT COUNT(*) FROM TBLSTHAR h WHERE h.FISNO = d.FATIRS_NO AND h.STHAR_FTIRSIP = '3'),
       (SELECT IFNULL(SUM(h.STHAR_GCMIK * h.STHAR_BF), 0) FROM TBLSTHAR h
        WHERE h.FISNO = d.FATIRS_NO AND h.STHAR_FTIRSIP = '3'),
       (SELECT ROUND(IFNULL(SUM(h.STHAR_GCMIK * h.STHAR_NF), 0) * 0.2, 2) FROM TBLSTHAR h
        WHERE h.FISNO = d.FATIRS_NO AND h.STHAR_FTIRSIP = '3'),
       (SELECT ROUND(IFNULL(SUM(h.STHAR_GCMIK * h.STHAR_NF), 0) * 0.2, 2) + IFNULL(SUM(h.STHAR_GCMIK * h.STHAR_NF), 0)
        FROM TBLSTHAR h WHERE h.FISNO = d.FATIRS_NO AND h.STHAR_FTIRSIP = '3'),
       'TEMELSET', d.TARIH
FROM demo_irs d;
INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2, ACIK4)
SELECT 0, '3', d.FATIRS_NO, d.CARI_KOD, '1', 'ANLAŞMALI KARGO', CASE WHEN d.n % 4 = 1 THEN 'KARGO' ELSE 'AMBAR' END
FROM demo_irs d;

-- Receipts of the demo stocks from the supplier 320.001 at the start of each quarter.
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, STHAR_NF, STHAR_BF,
                      STHAR_ACIKLAMA, SUBE_KODU, DEPO_KODU, STHAR_BGTIP, SIRA, STHAR_KDV, STHAR_DOVTIP)
SELECT s.STOK_KODU, printf('A26%02d%04d', q.AY, s.k), '2', printf('2026-%02d-02 00:00:00.000', q.AY), 40 + s.k % 5 * 10,
       'G', ROUND(s.LISTE_FIAT * 0.6, 2), ROUND(s.LISTE_FIAT * 0.6, 2), '320.001', 0, 10, 'F', 1, 20, 'TL'
FROM demo_stok s
CROSS JOIN (SELECT 1 AS AY UNION ALL SELECT 4 UNION ALL SELECT 7 UNION ALL SELECT 10) q;

-- The first demo stock had another code until the end of 2025: its movements of that year
-- (sales to both accounts of 120.001's group and a receipt) are under the previous code.
UPDATE TB_STOKSABIT SET ONCEKI_KOD = 'ESK-' || STOK_KODU WHERE STOK_KODU = (SELECT STOK_KODU FROM demo_stok WHERE k = 1);
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, STHAR_NF, STHAR_BF,
                      STHAR_ACIKLAMA, SUBE_KODU, DEPO_KODU, STHAR_BGTIP, SIRA, STHAR_CARIKOD, STHAR_KDV, STHAR_DOVTIP,
                      PLASIYER_KODU)
SELECT 'ESK-' || s.STOK_KODU, x.FISNO, x.FTIRSIP, x.TARIH, x.MIKTAR, x.GCKOD, ROUND(s.LISTE_FIAT * x.ORAN, 2),
       ROUND(s.LISTE_FIAT * x.ORAN, 2), x.CARI, 0, 10, 'F', 1, CASE WHEN x.GCKOD = 'C' THEN x.CARI END, 20, 'TL',
       CASE WHEN x.GCKOD = 'C' THEN 'P01' END
FROM demo_stok s
CROSS JOIN (SELECT 'A2500031' AS FISNO, '2' AS FTIRSIP, '2025-03-03 00:00:00.000' AS TARIH, 30 AS MIKTAR, 'G' AS GCKOD,
                   0.55 AS ORAN, '320.001' AS CARI
            UNION ALL SELECT 'F2500103', '1', '2025-03-12 00:00:00.000', 4, 'C', 0.85, '120.001'
            UNION ALL SELECT 'F2500106', '1', '2025-06-05 00:00:00.000', 2, 'C', 0.85, '120.001'
            UNION ALL SELECT 'F2500206', '1', '2025-06-19 00:00:00.000', 3, 'C', 0.9, '120.002'
            UNION ALL SELECT 'F2500111', '1', '2025-11-07 00:00:00.000', 6, 'C', 0.8, '120.001') x
WHERE s.k = 1;
-- And this year's, so the movement windows open on a year with movements of it.
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, STHAR_NF, STHAR_BF,
                      STHAR_ACIKLAMA, SUBE_KODU, DEPO_KODU, STHAR_BGTIP, SIRA, STHAR_CARIKOD, STHAR_KDV, STHAR_DOVTIP,
                      PLASIYER_KODU, STHAR_SATISK)
SELECT s.STOK_KODU, x.FISNO || substr(strftime('%Y', 'now', 'localtime'), 3), x.FTIRSIP,
       date('now', 'localtime', 'start of year') || ' 00:00:00.000', x.MIKTAR, x.GCKOD,
       ROUND(s.LISTE_FIAT * x.ORAN, 2), ROUND(s.LISTE_FIAT * CASE WHEN x.GCKOD = 'C' THEN 1 ELSE x.ORAN END, 2), x.CARI,
       0, 10, 'F', 1, CASE WHEN x.GCKOD = 'C' THEN x.CARI END, 20, 'TL', CASE WHEN x.GCKOD = 'C' THEN 'P01' END,
       CASE WHEN x.GCKOD = 'C' THEN 0.0001 ELSE 0 END
FROM demo_stok s
CROSS JOIN (SELECT 'A' AS FISNO, '2' AS FTIRSIP, 20 AS MIKTAR, 'G' AS GCKOD, 0.6 AS ORAN, '320.001' AS CARI
            UNION ALL SELECT 'F001', '1', 2, 'C', 0.9, '120.001'
            UNION ALL SELECT 'F002', '1', 1, 'C', 0.9, '120.002') x
WHERE s.k = 1;

DROP TABLE demo_irs;
DROP TABLE demo_satir;
DROP TABLE demo_belge;
DROP TABLE demo_stok;

-- One year entry for each year that has stock movements.
INSERT INTO TB_STOKTABLO (SIRKET, YIL)
SELECT DISTINCT 'TESVIRA' || strftime('%Y', STHAR_TARIH), strftime('%Y', STHAR_TARIH)
FROM TBLSTHAR WHERE STHAR_TARIH IS NOT NULL;
