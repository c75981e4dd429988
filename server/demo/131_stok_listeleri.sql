-- The ready stock lists: arrivals today, 10 and 11 days ago (one of today's with
-- equivalents), 120.001's best sellers, stocks unmoved for 15 and 40 days, price changes 5
-- and 20 days ago. Stocks are picked by their place in the catalogue, after the three with
-- pictures; the critical stocks are the catalogue's own (balance at or under the minimum).
CREATE TEMP TABLE demo_liste_stok AS
SELECT STOK_KODU, ROW_NUMBER() OVER (ORDER BY rowid) - 1 AS i
FROM (SELECT rowid, STOK_KODU FROM TB_STOKSABIT
      WHERE STOK_BAKIYE > 0 AND MUADILID = 0 ORDER BY rowid LIMIT 40);

INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, STHAR_NF, STHAR_BF,
                      STHAR_ACIKLAMA)
SELECT s.STOK_KODU, 'GIR' || printf('%012d', 900 + g.i), '2', date('now', 'localtime', g.gun), g.miktar, 'G', 0, 0,
       'TEDARIKCI'
FROM (SELECT 3 AS i, '-0 days' AS gun, 24 AS miktar
      UNION ALL SELECT 4, '-0 days', 12
      UNION ALL SELECT 5, '-10 days', 30
      UNION ALL SELECT 6, '-11 days', 18) g
JOIN demo_liste_stok s ON s.i = g.i;

-- Today's arrival with equivalents.
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, STHAR_NF, STHAR_BF,
                      STHAR_ACIKLAMA)
SELECT e.STOK_KODU, 'GIR000000000910', '2', date('now', 'localtime'), 6, 'G', 0, 0, 'TEDARIKCI'
FROM (SELECT s.STOK_KODU FROM TB_STOKSABIT s
      WHERE s.MUADILID > 0 AND s.STOK_BAKIYE > 0
        AND EXISTS (SELECT 1 FROM TB_STOKSABIT o WHERE o.MUADILID = s.MUADILID AND o.STOK_KODU <> s.STOK_KODU)
      ORDER BY s.rowid LIMIT 1) e;

-- 120.001's best sellers: eight stocks sold over the last days, more of the first.
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, STHAR_NF, STHAR_BF,
                      STHAR_ACIKLAMA)
SELECT s.STOK_KODU, 'FAT' || printf('%012d', 950 + s.i), '1', date('now', 'localtime', '-' || (s.i - 5) || ' days'),
       (20 - s.i) * 3, 'C', 0, 0, '120.001'
FROM demo_liste_stok s
WHERE s.i BETWEEN 7 AND 14;

-- Unmoved: the last movement 15 days ago (unmoved for 10 days, not for 30) and 40 days ago.
INSERT INTO TBLSTHAR (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD, STHAR_NF, STHAR_BF,
                      STHAR_ACIKLAMA)
SELECT s.STOK_KODU, 'FAT' || printf('%012d', 970 + s.i), '1',
       date('now', 'localtime', CASE s.i WHEN 15 THEN '-15 days' ELSE '-40 days' END), 2, 'C', 0, 0, '120.002'
FROM demo_liste_stok s
WHERE s.i IN (15, 16);

-- Price changes 5 and 20 days ago, with the price before them.
INSERT INTO tb_fiyat_gecmis (stok_kodu, degisim_tarihi, FIAT1)
SELECT s.STOK_KODU, date('now', 'localtime', CASE s.i WHEN 17 THEN '-5 days' ELSE '-20 days' END),
       ROUND(t.SATIS_FIAT1 * 0.9, 2)
FROM demo_liste_stok s
JOIN TB_STOKSABIT t ON t.STOK_KODU = s.STOK_KODU
WHERE s.i IN (17, 18);

DROP TABLE demo_liste_stok;
