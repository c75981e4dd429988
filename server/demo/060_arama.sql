-- Demo price terms, purchase history and basket lines, so that the search shows
-- per-customer discounts and every purchase/basket marker.

INSERT INTO TB_KOSUL (KOSUL_KODU, ACIKLAMA, ISK4, CEP_KISIT) VALUES
    ('K1', 'BAYİ A GRUBU', 5, 10),
    ('K2', 'BAYİ B GRUBU', 3, 5),
    ('K3', 'BAYİ C GRUBU', 0, 0);

INSERT INTO TB_KOSULMARKA (KOSUL_KODU, MARKA, ISK6) VALUES
    ('K1', 'BORVEK', 4), ('K1', 'DEMTAŞ', 3), ('K1', 'FRENKO', 2),
    ('K2', 'BORVEK', 2), ('K2', 'ERGOFİL', 5),
    ('K3', 'FRENKO', 2);

-- 120.001 bought some stocks this year, some last year and some in both; 120.002 a few
-- this year. Years follow the creation date, so "this year" stays true for a new file.
INSERT INTO TB_CARIALIM (CARI_KOD, STOK_KODU, YIL, MIKTAR)
SELECT '120.001', STOK_KODU, CAST(strftime('%Y', 'now', 'localtime') AS INT), 1 + rowid % 9
FROM TB_STOKSABIT WHERE rowid % 11 IN (1, 4)
UNION ALL
SELECT '120.001', STOK_KODU, CAST(strftime('%Y', 'now', 'localtime') AS INT) - 1, 2 + rowid % 5
FROM TB_STOKSABIT WHERE rowid % 11 IN (4, 7)
UNION ALL
SELECT '120.002', STOK_KODU, CAST(strftime('%Y', 'now', 'localtime') AS INT), 1 + rowid % 3
FROM TB_STOKSABIT WHERE rowid % 23 = 5;

-- Four lines in 120.001's basket: stocks bought this year, in both years, last year and
-- never.
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,
                      cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay)
SELECT '120.001', STOK_KODU, 1 + rowid % 11, 'H', '', 2, 0, '120.001', '', 0, 1
FROM TB_STOKSABIT
WHERE rowid IN (SELECT MIN(rowid) FROM TB_STOKSABIT WHERE rowid % 11 IN (1, 2, 4, 7) GROUP BY rowid % 11)
ORDER BY rowid;
