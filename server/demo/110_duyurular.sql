-- Banners, footer, ticker, announcements and notifications of the demo. Dates are relative
-- to the day the database is made.

-- Left banners: seven shown (one ends today), one starting later today, one ended yesterday;
-- every kind of double-click among them.
INSERT INTO TB_BANNER (INCKEYNO, KONUM, BASLAMA_ZAMANI, BITIS_ZAMANI, RESIM, ARAMATEXT, MARKA, LINK, ISLINK) VALUES
    (101, 'L', date('now', 'localtime', '-30 days'), date('now', 'localtime', '+60 days'), demo_picture('banner1.jpg'), 'BALATA', '', '', 'A'),
    (102, 'L', date('now', 'localtime', '-30 days'), date('now', 'localtime', '+60 days'), demo_picture('banner2.jpg'), '', 'BORVEK', '', 'A'),
    (103, 'L', date('now', 'localtime', '-30 days'), date('now', 'localtime', '+60 days'), demo_picture('banner3.jpg'), '', '', '', 'A'),
    (104, 'L', date('now', 'localtime', '-30 days'), date('now', 'localtime', '+60 days'), demo_picture('banner4.jpg'), '', '', 'http://127.0.0.1:8765/katalog', 'W'),
    (105, 'L', date('now', 'localtime', '-30 days'), date('now', 'localtime', '+60 days'), demo_picture('banner5.jpg'), '', '', 'file:///tmp/tesvira-kampanya.pdf', 'W'),
    (106, 'L', date('now', 'localtime', '-30 days'), date('now', 'localtime', '+60 days'), demo_picture('banner6.jpg'), 'FİLTRE', '', 'javascript:alert(1)', 'W'),
    (107, 'L', date('now', 'localtime', '-30 days'), date('now', 'localtime'), demo_picture('banner7.jpg'), 'AMORTİSÖR', '', '', 'N'),
    (108, 'L', strftime('%Y-%m-%d 23:59:59.000', 'now', 'localtime'), date('now', 'localtime', '+60 days'), demo_picture('banner8.jpg'), 'RULMAN', '', '', 'A'),
    (109, 'L', date('now', 'localtime', '-30 days'), date('now', 'localtime', '-1 days'), demo_picture('banner9.jpg'), 'TRİGER', '', '', 'A');
INSERT INTO TB_BANNER (INCKEYNO, KONUM, BASLAMA_ZAMANI, BITIS_ZAMANI, RESIM, ARAMATEXT, MARKA, LINK, ISLINK) VALUES
    (201, 'R', date('now', 'localtime', '-30 days'), date('now', 'localtime', '+60 days'), demo_picture('banner10.jpg'), 'SİLECEK', '', '', 'A'),
    (202, 'R', date('now', 'localtime', '-30 days'), date('now', 'localtime', '+60 days'), demo_picture('banner8.jpg'), '', '', '', 'W'),
    (203, 'R', date('now', 'localtime', '-30 days'), date('now', 'localtime', '+60 days'), demo_picture('banner6.jpg'), 'DEBRİYAJ', 'CENVARO', '', 'A');

-- A footer of twelve pictures.
INSERT INTO TB_FOOTER (INCKEYNO, BASLAMA_ZAMANI, BITIS_ZAMANI, RESIM, ARAMATEXT, MARKA, LINK, ISLINK)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12)
SELECT 300 + i, date('now', 'localtime', '-10 days'), date('now', 'localtime', '+90 days'),
       demo_picture('footer' || i || '.jpg'),
       CASE WHEN i % 3 = 1 THEN 'FİLTRE' ELSE '' END, '',
       CASE WHEN i % 3 = 2 THEN 'http://127.0.0.1:8765/katalog' ELSE '' END,
       CASE i % 3 WHEN 1 THEN 'A' WHEN 2 THEN 'W' ELSE '' END
FROM n;

-- Ticker texts: everybody, the customer 120.001, every representative, the representative P01.
INSERT INTO TB_YURUYENYAZI (SIRA, YAZI, SURE, HEDEF_TIPI, HEDEF_KODU) VALUES
    (1, 'Siparişleriniz saat 15:00''e kadar aynı gün kargoda.', 20, 'H', ''),
    (2, 'Sayın 120.001: yeni fren kampanyamız başladı.', 15, 'C', '120.001'),
    (3, 'Plasiyerler: ay sonu tahsilat listelerini cuma gününe kadar gönderiniz.', 20, 'P', ''),
    (4, 'P01: bölge toplantısı pazartesi 10:00''da.', 15, 'P', 'P01'),
    (5, '<b>Etiketler yazı olarak görünür</b>', 10, 'H', '');

-- Announcements: a login text for 120.007, a login picture for P02, a periodic text for
-- everybody (again after 30 minutes), an unreadable picture and one that has ended.
INSERT INTO TB_REKLAM (INCKEYNO, TIP, YERI, ACIKLAMA, RESIM, HEDEF_TIPI, HEDEF_KODU, BASLAMA_ZAMANI, BITIS_ZAMANI, TEKRAR_DAKIKA) VALUES
    (1, 'M', 'A', 'Değerli bayimiz, yılbaşı kampanyamızda tüm fren ürünlerinde ek %5 iskonto uygulanmaktadır.', NULL, 'C', '120.007',
     date('now', 'localtime', '-5 days'), date('now', 'localtime', '+30 days'), 0),
    (2, 'R', 'A', '', demo_picture('giris_p02.png'), 'P', 'P02',
     date('now', 'localtime', '-5 days'), date('now', 'localtime', '+30 days'), 0),
    (3, 'M', 'P', 'Depo sayımı nedeniyle cumartesi günü sevkiyat yapılmayacaktır.', NULL, 'H', '',
     date('now', 'localtime', '-5 days'), date('now', 'localtime', '+30 days'), 30),
    (4, 'R', 'P', '', CAST('bozuk resim' AS BLOB), 'C', '120.007',
     date('now', 'localtime', '-5 days'), date('now', 'localtime', '+30 days'), 0),
    (5, 'M', 'P', 'Geçen ayın kampanyası sona erdi.', NULL, 'H', '',
     date('now', 'localtime', '-40 days'), date('now', 'localtime', '-10 days'), 0);

-- 120.007 has a cheque due today and one of today that is already cashed.
INSERT INTO TBLCEKSENET (CARI_KOD, EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI, SERINO, DURUM) VALUES
    ('120.007', 'Çek', 'C0079001', date('now', 'localtime'), 'AKDENİZ OTO ELEKTRİK VE YEDEK PARÇA', 18500, 'Poyraz Bankası Muratpaşa', 'A-007901', 'B'),
    ('120.007', 'Senet', 'S0079002', date('now', 'localtime'), 'AKDENİZ OTO ELEKTRİK VE YEDEK PARÇA', 7200, 'Antalya', 'SN-007902', 'T');

INSERT INTO TB_PLASIYERBILDIRIM (TARIH, BASLIK, ACIKLAMA) VALUES
    (date('now', 'localtime', '-1 days'), 'Yeni fiyat listesi', 'Ocak fiyat listesi sisteme yüklenmiştir.'),
    (date('now', 'localtime', '-3 days'), 'Tahsilat hedefleri', 'Bölge tahsilat hedefleri güncellendi.'),
    (date('now', 'localtime', '-7 days'), 'Kampanya', 'Fren grubu kampanyası ay sonuna kadar sürecektir.'),
    (date('now', 'localtime', '-12 days'), 'Sevkiyat', 'Cumartesi sevkiyatları saat 12:00''de kapanır.');
