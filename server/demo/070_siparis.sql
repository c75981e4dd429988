-- Demo orders in the ERP: open customer orders of 120.001 and 120.002 (some lines partly
-- delivered, one closed), and purchase orders to suppliers for stocks on their way, so
-- the pending-quantity question and the representative's order hints show. Dates follow
-- the creation date. Also the warnings some stocks ask before they go into a basket.

UPDATE TB_STOKSABIT
SET UYARI = CASE rowid / 61 % 3
                WHEN 0 THEN 'Bu ürün sipariş üzerine getirilmektedir, iade alınmaz. Devam etmek istiyor musunuz?'
                WHEN 1 THEN 'Ürünün ambalajı değişmiştir; eski kodla sipariş verdiyseniz kontrol ediniz. Devam edilsin mi?'
                ELSE 'Bu ürün yalnızca takım halinde satılmaktadır. Devam etmek istiyor musunuz?' END
WHERE rowid % 61 = 17;

INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, KOD2, ACIKLAMA, SUBE_KODU) VALUES
    ('B2B000000000101', '6', '120.001', date('now', 'localtime', '-24 days'), 2, '', 'B2B SİPARİŞ', 0),
    ('B2B000000000102', '6', '120.001', date('now', 'localtime', '-9 days'), 2, '', 'B2B SİPARİŞ', 0),
    ('B2B000000000103', '6', '120.002', date('now', 'localtime', '-5 days'), 2, '', 'B2B SİPARİŞ', 0),
    ('TSP000000000201', '7', '320.001', date('now', 'localtime', '-15 days'), 2, '', 'TEDARİKÇİ SİPARİŞİ', 0),
    ('TSP000000000202', '7', '320.002', date('now', 'localtime', '-6 days'), 2, '', 'TEDARİKÇİ SİPARİŞİ', 0);

-- Customer lines: every third is partly delivered, the ninth of 120.001's first order is closed.
INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_GCMIK, FIRMA_DOVTUT, STHAR_TARIH,
                        STHAR_NF, STHAR_BF, STHAR_HTUR, STHAR_GCKOD, STHAR_ACIKLAMA, STHAR_CARIKOD,
                        SUBE_KODU, DEPO_KODU, STRA_SIPKONT)
SELECT m.FATIRS_NO, '6', x.STOK_KODU,
       x.br1_payda * (2 + x.r % 4),
       CASE WHEN x.sira % 3 = 0 THEN x.br1_payda ELSE 0 END,
       m.TARIH, x.netmaliyet, x.LISTE_FIAT,
       CASE WHEN x.sira = 9 THEN 'K' ELSE 'H' END,
       'C', m.CARI_KODU, m.CARI_KODU, 0, 0, x.sira
FROM (SELECT v.STOK_KODU, v.br1_payda, v.netmaliyet, v.LISTE_FIAT, s.rowid AS r,
             ROW_NUMBER() OVER (ORDER BY s.rowid) AS sira
      FROM TB_STOKSABIT s JOIN vw_liste v ON v.STOK_KODU = s.STOK_KODU
      WHERE s.rowid % 13 = 3
      ORDER BY s.rowid LIMIT 14) x
JOIN TBLSIPAMAS m ON m.FTIRSIP = '6'
                 AND m.FATIRS_NO = CASE WHEN x.sira <= 9 THEN 'B2B000000000101'
                                        WHEN x.sira <= 12 THEN 'B2B000000000102'
                                        ELSE 'B2B000000000103' END;

-- Purchase lines for stocks that are being supplied, half of them already partly received.
INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_GCMIK, FIRMA_DOVTUT, STHAR_TARIH,
                        STHAR_NF, STHAR_BF, STHAR_HTUR, STHAR_GCKOD, STHAR_ACIKLAMA, STHAR_CARIKOD,
                        SUBE_KODU, DEPO_KODU, STRA_SIPKONT)
SELECT CASE WHEN x.sira % 2 = 1 THEN 'TSP000000000201' ELSE 'TSP000000000202' END, '7', x.STOK_KODU,
       10 * (1 + x.r % 5), CASE WHEN x.sira % 4 = 0 THEN 5 ELSE 0 END,
       CASE WHEN x.sira % 2 = 1 THEN date('now', 'localtime', '-15 days') ELSE date('now', 'localtime', '-6 days') END,
       x.ALIS_FIAT1, x.ALIS_FIAT1, 'H', 'G',
       CASE WHEN x.sira % 2 = 1 THEN '320.001' ELSE '320.002' END,
       CASE WHEN x.sira % 2 = 1 THEN '320.001' ELSE '320.002' END, 0, 0, x.sira
FROM (SELECT s.STOK_KODU, s.ALIS_FIAT1, s.rowid AS r, ROW_NUMBER() OVER (ORDER BY s.rowid) AS sira
      FROM TB_STOKSABIT s
      WHERE s.STOK_BAKIYE <= 0 AND s.TEDARIK_DURUM = '3YOL'
      ORDER BY s.rowid LIMIT 40) x;

-- Some of the customer-ordered stocks are also on order from their supplier.
INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_GCMIK, FIRMA_DOVTUT, STHAR_TARIH,
                        STHAR_NF, STHAR_BF, STHAR_HTUR, STHAR_GCKOD, STHAR_ACIKLAMA, STHAR_CARIKOD,
                        SUBE_KODU, DEPO_KODU, STRA_SIPKONT)
SELECT 'TSP000000000202', '7', t.STOK_KODU, 50, 0, date('now', 'localtime', '-6 days'),
       s.ALIS_FIAT1, s.ALIS_FIAT1, 'H', 'G', '320.002', '320.002', 0, 0, 100 + t.STRA_SIPKONT
FROM TBLSIPATRA t JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU
WHERE t.STHAR_GCKOD = 'C' AND t.STRA_SIPKONT % 2 = 1 AND t.FISNO = 'B2B000000000101';
