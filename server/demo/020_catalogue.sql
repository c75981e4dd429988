-- Demo product groups and the stock catalogue, :STOK_ADET stock rows.
--
-- Everything is derived from the row number n with integer arithmetic, so the same size
-- always gives the same rows. Stocks come in slots of three consecutive rows: the same
-- part for the same position and vehicle from three different brands, and two slots in
-- three form an equivalence group.

-- Generator parameters of each sub-group: position or variant list (SECENEK),
-- unit, minimum order, box quantity, base TL price and whether the part fits a vehicle.
CREATE TEMP TABLE demo_parca (
    IDX INT PRIMARY KEY, ALT_KOD TEXT, ANA_KOD TEXT, ACIKLAMA TEXT, SECENEK INT,
    BIRIM TEXT, MIN_SIP INT, KOLI INT, FIYAT FLOAT, ARACLI INT);

INSERT INTO demo_parca VALUES
    ( 0, 'FRN01', 'FRN', 'FREN BALATASI',           1, 'TAKIM', 1,  10,  850, 1),
    ( 1, 'FRN02', 'FRN', 'FREN DİSKİ',              1, 'ADET',  2,   2, 1400, 1),
    ( 2, 'FRN03', 'FRN', 'FREN KAMPANASI',          0, 'ADET',  2,   2, 1100, 1),
    ( 3, 'FRN04', 'FRN', 'FREN PABUCU',             0, 'TAKIM', 1,  10,  650, 1),
    ( 4, 'FRN05', 'FRN', 'FREN MERKEZİ',            0, 'ADET',  1,   5, 1900, 1),
    ( 5, 'FRN06', 'FRN', 'FREN HORTUMU',            3, 'ADET',  1,  20,  240, 1),
    ( 6, 'FRN07', 'FRN', 'FREN HİDROLİĞİ',         12, 'ADET',  1,  24,  180, 0),
    ( 7, 'FLT01', 'FLT', 'YAĞ FİLTRESİ',            0, 'ADET',  1,  20,  210, 1),
    ( 8, 'FLT02', 'FLT', 'HAVA FİLTRESİ',           0, 'ADET',  1,  20,  320, 1),
    ( 9, 'FLT03', 'FLT', 'YAKIT FİLTRESİ',          0, 'ADET',  1,  20,  380, 1),
    (10, 'FLT04', 'FLT', 'POLEN FİLTRESİ',          0, 'ADET',  1,  25,  260, 1),
    (11, 'DBR01', 'DBR', 'DEBRİYAJ SETİ',           0, 'TAKIM', 1,   4, 4800, 1),
    (12, 'DBR02', 'DBR', 'DEBRİYAJ BASKISI',        0, 'ADET',  1,   4, 2600, 1),
    (13, 'DBR03', 'DBR', 'DEBRİYAJ DİSKİ',          0, 'ADET',  1,   6, 1700, 1),
    (14, 'DBR04', 'DBR', 'DEBRİYAJ RULMANI',        0, 'ADET',  1,  10,  650, 1),
    (15, 'DBR05', 'DBR', 'DEBRİYAJ MERKEZİ',        0, 'ADET',  1,  10,  900, 1),
    (16, 'MTR01', 'MTR', 'TRİGER SETİ',             0, 'TAKIM', 1,   6, 2900, 1),
    (17, 'MTR02', 'MTR', 'TRİGER KAYIŞI',           0, 'ADET',  1,  20,  650, 1),
    (18, 'MTR03', 'MTR', 'DEVİRDAİM POMPASI',       0, 'ADET',  1,   8, 1500, 1),
    (19, 'MTR04', 'MTR', 'MOTOR CONTA TAKIMI',      0, 'TAKIM', 1,  10, 1800, 1),
    (20, 'MTR05', 'MTR', 'SİLİNDİR KAPAK CONTASI',  0, 'ADET',  1,  20,  700, 1),
    (21, 'MTR06', 'MTR', 'MOTOR TAKOZU',            2, 'ADET',  1,  10,  750, 1),
    (22, 'MTR07', 'MTR', 'YAĞ POMPASI',             0, 'ADET',  1,   6, 2100, 1),
    (23, 'ASK01', 'ASK', 'AMORTİSÖR',               1, 'ADET',  2,   2, 1900, 1),
    (24, 'ASK02', 'ASK', 'ROTİL',                   2, 'ADET',  1,  10,  420, 1),
    (25, 'ASK03', 'ASK', 'ROT BAŞI',                2, 'ADET',  1,  10,  380, 1),
    (26, 'ASK04', 'ASK', 'SALINCAK',                3, 'ADET',  1,   4, 1300, 1),
    (27, 'ASK05', 'ASK', 'Z ROT',                   1, 'ADET',  1,  10,  350, 1),
    (28, 'ASK06', 'ASK', 'AKS KÖRÜĞÜ',              0, 'TAKIM', 1,  10,  300, 1),
    (29, 'ASK07', 'ASK', 'HELEZON YAY',             1, 'ADET',  2,   2,  950, 1),
    (30, 'ELK01', 'ELK', 'MARŞ MOTORU',             0, 'ADET',  1,   2, 5200, 1),
    (31, 'ELK02', 'ELK', 'ALTERNATÖR',              0, 'ADET',  1,   2, 6400, 1),
    (32, 'ELK03', 'ELK', 'BUJİ',                    0, 'ADET',  4,  40,  160, 1),
    (33, 'ELK04', 'ELK', 'ATEŞLEME BOBİNİ',         0, 'ADET',  1,  12, 1100, 1),
    (34, 'ELK05', 'ELK', 'OKSİJEN SENSÖRÜ',         0, 'ADET',  1,  10, 1600, 1),
    (35, 'ELK06', 'ELK', 'AKÜ',                    13, 'ADET',  1,   1, 3400, 0),
    (36, 'ELK07', 'ELK', 'FAR AMPULÜ',             15, 'ADET', 10, 100,   95, 0),
    (37, 'SGT01', 'SGT', 'RADYATÖR',                0, 'ADET',  1,   2, 2700, 1),
    (38, 'SGT02', 'SGT', 'TERMOSTAT',               0, 'ADET',  1,  20,  480, 1),
    (39, 'SGT03', 'SGT', 'FAN MOTORU',              0, 'ADET',  1,   4, 2300, 1),
    (40, 'SGT04', 'SGT', 'KLİMA KOMPRESÖRÜ',        0, 'ADET',  1,   1, 9800, 1),
    (41, 'SGT05', 'SGT', 'RADYATÖR HORTUMU',        4, 'ADET',  1,  20,  310, 1),
    (42, 'SGT06', 'SGT', 'ANTİFRİZ',               11, 'ADET',  1,  12,  260, 0),
    (43, 'EGZ01', 'EGZ', 'EGZOZ SUSTURUCU',         1, 'ADET',  1,   2, 1800, 1),
    (44, 'EGZ02', 'EGZ', 'KATALİTİK KONVERTÖR',     0, 'ADET',  1,   1, 7500, 1),
    (45, 'EGZ03', 'EGZ', 'EGZOZ MANİFOLD CONTASI',  0, 'ADET',  1,  25,  190, 1),
    (46, 'RLM01', 'RLM', 'TEKER RULMANI',           1, 'ADET',  1,  10,  780, 1),
    (47, 'RLM02', 'RLM', 'KANALLI KAYIŞ',           0, 'ADET',  1,  25,  230, 1),
    (48, 'RLM03', 'RLM', 'GERGİ RULMANI',           0, 'ADET',  1,  10,  520, 1),
    (49, 'KRS01', 'KRS', 'FAR',                     2, 'ADET',  1,   1, 4200, 1),
    (50, 'KRS02', 'KRS', 'STOP LAMBASI',            2, 'ADET',  1,   2, 1600, 1),
    (51, 'KRS03', 'KRS', 'DİKİZ AYNASI',            2, 'ADET',  1,   2, 1400, 1),
    (52, 'KRS04', 'KRS', 'SİLECEK SÜPÜRGESİ',       0, 'TAKIM', 1,  20,  280, 1),
    (53, 'KRS05', 'KRS', 'ÖN TAMPON',               0, 'ADET',  1,   1, 3200, 1),
    (54, 'YAG01', 'YAG', 'MOTOR YAĞI',             10, 'ADET',  1,   6,  950, 0),
    (55, 'YAG02', 'YAG', 'ŞANZIMAN YAĞI',          14, 'ADET',  1,  12,  420, 0),
    (56, 'YAG03', 'YAG', 'GRES YAĞI',              16, 'ADET',  1,  24,  150, 0);

-- Positions (lists 0 to 4) and package variants (10 and up), with a price factor.
CREATE TEMP TABLE demo_secenek (SECENEK INT, SIRA INT, METIN TEXT, FAKTOR FLOAT,
                                PRIMARY KEY (SECENEK, SIRA));
INSERT INTO demo_secenek VALUES
    ( 0, 0, '', 1.0),
    ( 1, 0, 'ÖN', 1.0), (1, 1, 'ARKA', 0.85),
    ( 2, 0, 'SAĞ', 1.0), (2, 1, 'SOL', 1.0),
    ( 3, 0, 'ÖN SAĞ', 1.0), (3, 1, 'ÖN SOL', 1.0), (3, 2, 'ARKA SAĞ', 0.9), (3, 3, 'ARKA SOL', 0.9),
    ( 4, 0, 'ÜST', 1.0), (4, 1, 'ALT', 0.9),
    (10, 0, '5W-30 4 LT', 1.0), (10, 1, '10W-40 4 LT', 0.8), (10, 2, '5W-40 1 LT', 0.3),
    (10, 3, '0W-20 4 LT', 1.2),
    (11, 0, '-37 °C 3 LT', 1.0), (11, 1, 'ORGANİK 16 KG', 4.5), (11, 2, 'KONSANTRE 1 LT', 0.6),
    (12, 0, 'DOT 4 0,5 LT', 1.0), (12, 1, 'DOT 4 1 LT', 1.8), (12, 2, 'DOT 5.1 0,5 LT', 1.4),
    (13, 0, '60 AH 540 A', 1.0), (13, 1, '72 AH 680 A', 1.25), (13, 2, '90 AH 720 A', 1.6),
    (13, 3, '45 AH 330 A', 0.8),
    (14, 0, '75W-90 1 LT', 1.0), (14, 1, '80W-90 1 LT', 0.85), (14, 2, 'ATF DEXRON III 1 LT', 1.1),
    (15, 0, 'H4 12V 60/55W', 1.0), (15, 1, 'H7 12V 55W', 1.1), (15, 2, 'H1 12V 55W', 0.9),
    (15, 3, 'W5W 12V 5W', 0.3),
    (16, 0, '400 GR', 1.0), (16, 1, '1 KG', 2.0), (16, 2, '15 KG', 18.0);

INSERT INTO TB_ANAGRUP (ANA_KOD, ACIKLAMA, SIRA) VALUES
    ('FRN', 'FREN SİSTEMİ', 0),
    ('FLT', 'FİLTRELER', 1),
    ('DBR', 'DEBRİYAJ', 2),
    ('MTR', 'MOTOR PARÇALARI', 3),
    ('ASK', 'ASKI VE DİREKSİYON', 4),
    ('ELK', 'ELEKTRİK VE ATEŞLEME', 5),
    ('SGT', 'SOĞUTMA VE KLİMA', 6),
    ('EGZ', 'EGZOZ SİSTEMİ', 7),
    ('RLM', 'RULMAN VE KAYIŞ', 8),
    ('KRS', 'KAPORTA VE AYDINLATMA', 9),
    ('YAG', 'YAĞLAR VE KİMYASALLAR', 10);

INSERT INTO TB_ALTGRUP (ALT_KOD, ANA_KOD, ACIKLAMA, SIRA)
SELECT ALT_KOD, ANA_KOD, ACIKLAMA, IDX FROM demo_parca;

INSERT INTO TB_ALTGRUP2 (ALT_KOD2, ACIKLAMA, SIRA) VALUES
    ('ORJ', 'ORİJİNAL', 0),
    ('OES', 'OES (ORİJİNAL EŞDEĞER)', 1),
    ('ESD', 'EŞDEĞER', 2),
    ('YRL', 'YERLİ ÜRETİM', 3);

-- h1..h6 are independent 16-bit hashes of the row, hp1/hp2 of its slot.
INSERT INTO TB_STOKSABIT (
    STOK_KODU, STOK_ADI, URETICI_KODU, ORJINAL_KOD, ONCEKI_KOD, MARKA,
    KOD_1, KOD_2, KOD_3, KOD_4, ARAC_MARKA, ARAC_MODEL, ACIKLAMA, ACIKLAMA1,
    OLCU_BR1, BR1_PAYDA, BR2_PAYDA, KDV_ORANI, DOVIZ_TIPI, SATIS_FIAT1, ALIS_FIAT1,
    RAF_KODU, STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2, STOK_BAKIYE3, GIRIS_MIK, CIKIS_MIK,
    ASGARI_STOK, AZAMI_STOK, TEDARIK_DURUM, FABRIKA_STOK, TEDARIKCI_NOTU, STOK_NOTU,
    KAMPANYA, KMP_ACIKLAMA, KMP_FIAT, KMP_ORAN, YENI_URUN, MUADILID, STOKPUAN,
    STOKPUANDEGER, RENK1, RENK2, KAYIT_TARIHI)
WITH RECURSIVE
    seq(n) AS (SELECT 0 WHERE :STOK_ADET > 0
               UNION ALL SELECT n + 1 FROM seq WHERE n + 1 < :STOK_ADET),
    sayi AS (SELECT (SELECT COUNT(*) FROM demo_parca) AS nparca,
                    (SELECT COUNT(*) FROM TB_ARACMODEL) AS nmodel,
                    (SELECT COUNT(*) FROM TB_MARKA) AS nmarka),
    satir AS (
        SELECT n, n / 3 AS p, n % 3 AS k,
               (n * 2654435761 + 1013904223) % 4294967296 / 65536 AS h1,
               (n * 2246822519 + 1664525) % 4294967296 / 65536 AS h2,
               (n * 3266489917 + 374761393) % 4294967296 / 65536 AS h3,
               (n * 668265263 + 2654435761) % 4294967296 / 65536 AS h4,
               (n * 374761393 + 3266489917) % 4294967296 / 65536 AS h5,
               (n * 1103515245 + 12345) % 4294967296 / 65536 AS h6,
               ((n / 3 + 1) * 2654435761 + 7) % 4294967296 / 65536 AS hp1,
               ((n / 3 + 1) * 2246822519 + 11) % 4294967296 / 65536 AS hp2,
               100000 + (n + 1) * 611953 % 900000 + n / 900000 * 1000000 AS num
        FROM seq),
    yer AS (
        SELECT s.*,
               s.p % c.nparca AS pi,
               (s.p / c.nparca * (c.nparca + 1) + s.p % c.nparca) % c.nmodel + 1 AS model_id,
               (s.p * 7 + s.k * 9) % c.nmarka AS mi,
               s.p / c.nparca AS tur
        FROM satir s, sayi c),
    durum AS (
        -- Status spread: 55 % in stock, 12 % critical, the rest empty with a supply state.
        SELECT y.*, 2 + y.h3 % 5 AS asgari,
               CASE WHEN y.h2 % 100 < 55 THEN 0 WHEN y.h2 % 100 < 67 THEN 1 ELSE 2 END AS sinif,
               CASE WHEN y.h2 % 100 < 75 THEN '3YOL' WHEN y.h2 % 100 < 81 THEN '3ARA'
                    WHEN y.h2 % 100 < 86 THEN '3MAL' WHEN y.h2 % 100 < 93 THEN '4SU'
                    ELSE '5YOK' END AS tedarik
        FROM yer y),
    hazir AS (
        SELECT d.*, dp.ALT_KOD, dp.ANA_KOD, dp.ACIKLAMA AS parca, dp.BIRIM, dp.MIN_SIP, dp.KOLI,
               dp.ARACLI, ag.SIRA AS ana_sira, m.MARKA, m.KOD AS mkod, m.SIRA AS msira,
               m.MENSEI, m.KALITE, m.DOVIZ_TIPI, IFNULL(dv.DOVIZ_DEGER, 1) AS kur,
               am.ARAC_MARKA, am.ARAC_MODEL, am.YIL_BAS, am.YIL_BIT, ak.SIRA AS ak_sira,
               sc.METIN AS secenek,
               ROUND(dp.FIYAT * sc.FAKTOR * (70 + d.h6 % 60) / 100.0
                     * CASE m.KALITE WHEN 'ORJ' THEN 1.4 WHEN 'OES' THEN 1.2
                                     WHEN 'ESD' THEN 1.0 ELSE 0.85 END, 2) AS tl_fiat,
               CASE d.sinif WHEN 0 THEN 2 + d.h3 % 5 + 1 + d.h4 % 120
                            WHEN 1 THEN 1 + d.h4 % (2 + d.h3 % 5)
                            ELSE 0 END AS bakiye
        FROM durum d
        JOIN demo_parca dp ON dp.IDX = d.pi
        JOIN TB_ANAGRUP ag ON ag.ANA_KOD = dp.ANA_KOD
        JOIN TB_MARKA m ON m.SIRA = d.mi
        LEFT JOIN TB_DOVIZ dv ON dv.DOVIZ_ID = m.DOVIZ_TIPI
        JOIN TB_ARACMODEL am ON am.MODEL_ID = d.model_id
        JOIN TB_ARACMARKA ak ON ak.ARAC_MARKA = am.ARAC_MARKA
        JOIN demo_secenek sc ON sc.SECENEK = dp.SECENEK
             AND sc.SIRA = d.tur % (SELECT COUNT(*) FROM demo_secenek x WHERE x.SECENEK = dp.SECENEK)),
    kodlu AS (
        SELECT h.*,
               CASE h.msira % 3
                    WHEN 0 THEN h.mkod || '-' || h.num
                    WHEN 1 THEN h.mkod || h.num
                    ELSE h.mkod || ' ' || substr(h.num, 1, 3) || '.' || substr(h.num, 4) END
                                                                              AS kod,
               CASE h.msira % 4
                    WHEN 0 THEN printf('%d %03d %03d %03d', h.h1 % 10, h.h1 / 10 % 1000,
                                       h.h5 % 1000, h.h5 / 1000 % 1000)
                    WHEN 1 THEN printf('%05d.%02d', (h.h1 * 2 + h.h5 % 2) % 100000, h.h5 % 100)
                    WHEN 2 THEN substr('ABCDEFGHKLMNPRSTVZ', 1 + h.h5 % 18, 1)
                                || substr('ABCDEFGHKLMNPRSTVZ', 1 + h.h5 / 18 % 18, 1)
                                || printf('%05d', h.h1 % 100000)
                    ELSE printf('%04d-%04d', h.h1 % 10000, h.h5 % 10000) END   AS uretici,
               CASE WHEN h.ARACLI = 0 THEN NULL
                    WHEN h.ak_sira % 3 = 0 THEN printf('%04d %03d %03d', 7700 + h.hp1 % 100,
                                                       h.hp1 / 100 % 1000, h.hp2 % 1000)
                    WHEN h.ak_sira % 3 = 1 THEN printf('%d%02d%06d', 1 + h.hp2 % 9,
                                                       h.hp1 % 100, h.hp2 * 13 + h.hp1 % 13)
                    ELSE printf('%02d.%03d.%05d', h.hp1 % 100, h.hp2 % 1000, h.hp1 * 7 % 100000)
               END                                                            AS orjinal
        FROM hazir h)
SELECT
    kod,
    CASE WHEN ARACLI = 0 THEN parca || ' ' || secenek
         ELSE parca || CASE WHEN secenek <> '' THEN ' ' || secenek ELSE '' END
              || ' ' || ARAC_MARKA || ' ' || ARAC_MODEL END,
    uretici,
    orjinal,
    CASE WHEN n % 19 = 6 THEN kod || '/E' END,
    MARKA,
    ANA_KOD, ALT_KOD, KALITE,
    CASE WHEN MENSEI = 'Türkiye' THEN 'YERLİ' ELSE 'İTHAL' END,
    CASE WHEN ARACLI = 1 THEN ARAC_MARKA ELSE '' END,
    CASE WHEN ARACLI = 1 THEN ARAC_MODEL ELSE '' END,
    'Menşei: ' || MENSEI,
    CASE WHEN ARACLI = 1 THEN YIL_BAS || '-' || YIL_BIT END,
    BIRIM, MIN_SIP, KOLI, 20,
    DOVIZ_TIPI,
    CASE WHEN DOVIZ_TIPI > 0 THEN ROUND(tl_fiat / kur, 2) ELSE tl_fiat END,
    ROUND(tl_fiat * 0.55, 2),
    substr('ABCDEFGHKLM', 1 + ana_sira, 1) || '-' || printf('%02d', 1 + h4 % 30)
        || '-' || printf('%02d', 1 + h4 / 30 % 8),
    bakiye,
    CASE WHEN h5 % 3 = 0 THEN 0 ELSE h5 / 3 % 40 END,
    CASE WHEN h6 % 4 = 0 THEN 0 ELSE h6 / 4 % 25 END,
    CASE WHEN h1 % 7 = 0 THEN h1 / 7 % 10 ELSE 0 END,
    bakiye + h5 / 7 % 300,
    h5 / 7 % 300,
    asgari,
    asgari * 10 + 50,
    tedarik,
    CASE WHEN bakiye = 0 AND tedarik IN ('3YOL', '4SU') AND h1 % 2 = 0 THEN 1
         WHEN h1 % 11 = 0 THEN 1 ELSE 0 END,
    CASE WHEN (bakiye = 0 AND tedarik IN ('3YOL', '4SU') AND h1 % 2 = 0) OR h1 % 11 = 0
         THEN 'Tedarikçi deposunda ' || (5 + h3 % 50) || ' adet mevcut, 2-3 iş günü içinde sevk edilir.'
    END,
    CASE WHEN n % 43 = 2 THEN
         CASE n / 43 % 4
              WHEN 0 THEN 'Montajda yeni bağlantı cıvatası kullanılmalıdır.'
              WHEN 1 THEN 'Ürün çift olarak değiştirilmelidir.'
              WHEN 2 THEN 'Şasi numarasına göre uygunluğunu kontrol ediniz.'
              ELSE 'Ambalaj değişikliği: ürün yeni kutu ile gönderilmektedir.' END
    END,
    CASE WHEN n % 41 = 7 THEN 1 WHEN n % 29 = 3 THEN 2 ELSE 0 END,
    CASE WHEN n % 41 = 7 THEN 'NET FİYAT KAMPANYASI'
         WHEN n % 29 = 3 THEN '%' || (10 + n % 3 * 5) || ' KAMPANYA İNDİRİMİ' END,
    CASE WHEN n % 41 = 7 THEN ROUND(tl_fiat * 0.75, 2) ELSE 0 END,
    CASE WHEN n % 41 <> 7 AND n % 29 = 3 THEN 10 + n % 3 * 5 ELSE 0 END,
    CASE WHEN n % 31 = 5 THEN 1 ELSE 0 END,
    CASE WHEN p % 3 <> 0 THEN p + 1 ELSE 0 END,
    CASE WHEN msira % 5 = 0 THEN ROUND(tl_fiat / 100.0) ELSE 0 END,
    CASE WHEN msira % 5 = 0 THEN ROUND(tl_fiat / 100.0) * 0.5 ELSE 0 END,
    CASE WHEN n % 97 = 11 THEN 1 ELSE 0 END,
    CASE WHEN n % 89 = 13 THEN 1 ELSE 0 END,
    date('2022-01-03', '+' || (n * 13 % 1000) || ' days') || ' 09:00:00.000'
FROM kodlu
ORDER BY kod;

-- ERP memo text for some stocks (product-information panel).
INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI)
SELECT s.STOK_KODU,
       'Ürün: ' || s.STOK_ADI || char(13) || char(10)
       || 'Tedarikçi: ' || s.MARKA || ' (' || m.MENSEI || ')' || char(13) || char(10)
       || 'Ambalaj: ' || s.BR2_PAYDA || ' ' || s.OLCU_BR1 || char(13) || char(10)
       || 'Garanti: 2 yıl'
FROM TB_STOKSABIT s JOIN TB_MARKA m ON m.MARKA = s.MARKA
WHERE s.rowid % 17 = 4;

-- Complementary groups per vehicle model: brake service and timing-belt service sets,
-- at most eight members each.
INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama)
SELECT am.MODEL_ID * 2 - 1, 'FREN BAKIM SETİ - ' || am.ARAC_MARKA || ' ' || am.ARAC_MODEL
FROM TB_ARACMODEL am
WHERE EXISTS (SELECT 1 FROM TB_STOKSABIT s WHERE s.ARAC_MARKA = am.ARAC_MARKA
                 AND s.ARAC_MODEL = am.ARAC_MODEL AND s.KOD_1 = 'FRN')
UNION ALL
SELECT am.MODEL_ID * 2, 'TRİGER DEĞİŞİM SETİ - ' || am.ARAC_MARKA || ' ' || am.ARAC_MODEL
FROM TB_ARACMODEL am
WHERE EXISTS (SELECT 1 FROM TB_STOKSABIT s WHERE s.ARAC_MARKA = am.ARAC_MARKA
                 AND s.ARAC_MODEL = am.ARAC_MODEL
                 AND s.KOD_2 IN ('MTR01', 'MTR02', 'MTR03', 'RLM03'));

INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu)
SELECT grup, STOK_KODU FROM (
    SELECT CASE WHEN s.KOD_1 = 'FRN' THEN am.MODEL_ID * 2 - 1 ELSE am.MODEL_ID * 2 END AS grup,
           s.STOK_KODU,
           ROW_NUMBER() OVER (PARTITION BY am.MODEL_ID, s.KOD_1 = 'FRN'
                              ORDER BY s.KOD_2, s.STOK_KODU) AS sira
    FROM TB_STOKSABIT s
    JOIN TB_ARACMODEL am ON am.ARAC_MARKA = s.ARAC_MARKA AND am.ARAC_MODEL = s.ARAC_MODEL
    WHERE s.KOD_1 = 'FRN' OR s.KOD_2 IN ('MTR01', 'MTR02', 'MTR03', 'RLM03'))
WHERE sira <= 8;

DROP TABLE demo_parca;
DROP TABLE demo_secenek;
