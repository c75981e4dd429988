-- Account movements of the demo year: every active customer has an invoice each month,
-- most months a payment, a return invoice in March, July and November, e-documents on
-- two invoices in three and a cargo tracking address on every other month's invoice (the
-- demo page server's tracking page).
-- 120.022 has no movements at all; 120.001 has a previous year too; 120.021 has
-- :STOK_ADET / 20 small invoices more, so a large catalogue gives a long statement.
UPDATE TBLCAHAR SET HAREKET_TURU = CASE WHEN BORC > 0 THEN 'B' ELSE 'D' END,
                    PLASIYER_KODU = (SELECT c.PLASIYER_KODU FROM TB_CARISABIT c WHERE c.CARI_KOD = TBLCAHAR.CARI_KOD);
DELETE FROM TBLCAHAR WHERE CARI_KOD = '120.022';

CREATE TEMP TABLE demo_ay (AY INT PRIMARY KEY);
WITH RECURSIVE ay(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM ay WHERE m < 12)
INSERT INTO demo_ay SELECT m FROM ay;

CREATE TEMP TABLE demo_cari AS
SELECT CARI_KOD, CAST(substr(CARI_KOD, 5) AS INT) AS N, PLASIYER_KODU
FROM TB_CARISABIT WHERE AKTIF = 1 AND CARI_KOD <> '120.022';

-- Invoices.
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU,
                      PLASIYER_KODU, EBELGE_UUID, EBELGE_TIP, KARGOHTML)
SELECT c.CARI_KOD,
       printf('2026-%02d-%02d 00:00:00.000', a.AY, 3 + (c.N * 7 + a.AY * 3) % 16),
       date(printf('2026-%02d-%02d', a.AY, 3 + (c.N * 7 + a.AY * 3) % 16), '+60 days') || ' 00:00:00.000',
       printf('F26%03d%02d', c.N, a.AY), 'Satış faturası',
       2000 + (c.N * 131 + a.AY * 977) % 9000 + (a.AY * 37 % 100) / 100.0, 0, 'B', c.PLASIYER_KODU,
       CASE WHEN (c.N + a.AY) % 3 <> 0
            THEN printf('%08X-26%02d-4%03d-8000-%012d', c.N * 1000 + a.AY, a.AY, c.N, c.N * 100 + a.AY) END,
       CASE WHEN (c.N + a.AY) % 3 <> 0 THEN CASE WHEN c.N % 2 = 1 THEN 'EFATURA' ELSE 'EARSIV' END END,
       CASE WHEN a.AY % 2 = 0
            THEN printf('http://127.0.0.1:8765/kargotakip?gonderi=%d%02d%03d', 26, a.AY, c.N) END
FROM demo_cari c CROSS JOIN demo_ay a;

-- Payments, around the middle of most months.
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU, PLASIYER_KODU)
SELECT c.CARI_KOD,
       printf('2026-%02d-%02d 00:00:00.000', a.AY, 11 + (c.N * 7 + a.AY * 3) % 12),
       NULL, printf('T26%03d%02d', c.N, a.AY),
       CASE WHEN a.AY % 4 = 1 THEN 'Havale tahsilatı' ELSE 'Nakit tahsilat' END,
       0, 1000 + (c.N * 89 + a.AY * 613) % 7000, 'D', c.PLASIYER_KODU
FROM demo_cari c CROSS JOIN demo_ay a
WHERE (c.N + a.AY) % 4 <> 0;

-- Return invoices.
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU,
                      PLASIYER_KODU, EBELGE_UUID, EBELGE_TIP)
SELECT c.CARI_KOD,
       printf('2026-%02d-%02d 00:00:00.000', a.AY, 20 + c.N % 8),
       NULL, printf('I26%03d%02d', c.N, a.AY), 'İade faturası',
       0, 250 + (c.N * 53 + a.AY * 211) % 1500, 'C', c.PLASIYER_KODU,
       printf('%08X-26%02d-4%03d-9000-%012d', c.N * 1000 + a.AY, a.AY, c.N, c.N * 100 + a.AY), 'EFATURA'
FROM demo_cari c CROSS JOIN demo_ay a
WHERE a.AY IN (3, 7, 11);

-- The long statement for benchmarks.
WITH RECURSIVE seq(n) AS (SELECT 0 WHERE :STOK_ADET >= 20
                          UNION ALL SELECT n + 1 FROM seq WHERE n + 1 < :STOK_ADET / 20)
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU, PLASIYER_KODU)
SELECT '120.021', datetime('2026-01-01', printf('+%d minutes', n * 523999 / (:STOK_ADET / 20))),
       NULL, printf('P26%06d', n), 'Perakende satış faturası', 100 + (n * 7919) % 4900, 0, 'B', 'P03'
FROM seq;

-- The previous year of 120.001.
INSERT INTO TBLCAHAR_PRIOR_YEAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK)
SELECT '120.001', printf('2025-%02d-%02d 00:00:00.000', a.AY, 4 + a.AY % 9),
       date(printf('2025-%02d-%02d', a.AY, 4 + a.AY % 9), '+60 days') || ' 00:00:00.000',
       printf('F25001%02d', a.AY), 'Satış faturası', 3000 + (a.AY * 1451) % 8000, 0
FROM demo_ay a;
INSERT INTO TBLCAHAR_PRIOR_YEAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK)
SELECT '120.001', printf('2025-%02d-%02d 00:00:00.000', a.AY, 18 + a.AY % 9), NULL,
       printf('T25001%02d', a.AY), 'Tahsilat', 0, 2500 + (a.AY * 1193) % 7000
FROM demo_ay a;

-- Pending cheques and notes of every other customer, and one already cashed. They fall due
-- five weeks and more after the database is made, so none is due on the day of a login
-- (that warning has demo rows of its own).
INSERT INTO TBLCEKSENET (CARI_KOD, EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI,
                         CIRO_TARIH, CIRO_ISIM, SERINO, DURUM)
SELECT c.CARI_KOD, CASE WHEN k.K = 2 THEN 'Senet' ELSE 'Çek' END,
       printf('%s%03d%d', CASE WHEN k.K = 2 THEN 'S' ELSE 'C' END, c.N, k.K),
       strftime('%Y-%m-%d 00:00:00.000', 'now', 'localtime', printf('+%d days', 30 * k.K + 5 + c.N % 20)),
       s.CARI_ISIM, 5000 + (c.N * 761 + k.K * 2311) % 25000,
       CASE WHEN k.K = 2 THEN s.IL ELSE CASE k.K WHEN 1 THEN 'Poyraz Bankası ' ELSE 'Lodos Bankası ' END || s.ILCE END,
       CASE WHEN k.K = 3 THEN printf('2026-12-%02d 00:00:00.000', 1 + c.N % 20) END,
       CASE WHEN k.K = 3 THEN 'MARMARA RULMAN SAN. A.Ş.' END,
       printf('%s-%06d', CASE WHEN k.K = 2 THEN 'SN' ELSE 'A' END, c.N * 1000 + k.K),
       CASE WHEN k.K = 4 THEN 'T' ELSE 'B' END
FROM demo_cari c
JOIN TB_CARISABIT s ON s.CARI_KOD = c.CARI_KOD
CROSS JOIN (SELECT 1 AS K UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) k
WHERE c.N % 2 = 1;

DROP TABLE demo_cari;
DROP TABLE demo_ay;
