-- Visits of the last week for the demo customers of P01 and of P02 (120.013), most with
-- collections (cash today, a cheque due in a month, a transfer); 120.004 was visited today
-- without collecting anything, and 120.003 paid by transfer two days ago without a visit.
INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) VALUES
    ('120.001', date('now', 'localtime') || ' 00:00:00.000',
     date('now', 'localtime') || ' 09:30:00.000', date('now', 'localtime') || ' 10:15:00.000',
     'Yeni kampanya anlatıldı.'),
    ('120.004', date('now', 'localtime') || ' 00:00:00.000',
     date('now', 'localtime') || ' 11:00:00.000', date('now', 'localtime') || ' 11:20:00.000',
     'Sipariş yok, ay sonu tekrar uğranacak.'),
    ('120.002', date('now', 'localtime', '-1 days') || ' 00:00:00.000',
     date('now', 'localtime', '-1 days') || ' 14:00:00.000', date('now', 'localtime', '-1 days') || ' 14:40:00.000',
     NULL),
    ('120.013', date('now', 'localtime', '-3 days') || ' 00:00:00.000',
     date('now', 'localtime', '-3 days') || ' 10:00:00.000', date('now', 'localtime', '-3 days') || ' 10:30:00.000',
     'Çek teslim alındı.');

INSERT INTO TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_TAHSILATSEKLI, TL_VADE, TL_MIKTAR, TL_NOT, TL_KAYDEDEN)
VALUES
    ('120.001', date('now', 'localtime') || ' 00:00:00.000', 'Nakit',
     date('now', 'localtime') || ' 00:00:00.000', 2500, NULL, 'P01'),
    ('120.001', date('now', 'localtime') || ' 00:00:00.000', 'Çek',
     date('now', 'localtime', '+30 days') || ' 00:00:00.000', 7500, 'İmbat Bank çeki', 'P01'),
    ('120.002', date('now', 'localtime', '-1 days') || ' 00:00:00.000', 'Havale',
     date('now', 'localtime', '-1 days') || ' 00:00:00.000', 1200.5, NULL, 'P01'),
    ('120.003', date('now', 'localtime', '-2 days') || ' 00:00:00.000', 'Havale',
     date('now', 'localtime', '-2 days') || ' 00:00:00.000', 3000, NULL, 'P01'),
    ('120.013', date('now', 'localtime', '-3 days') || ' 00:00:00.000', 'Çek',
     date('now', 'localtime', '+45 days') || ' 00:00:00.000', 5000, NULL, 'P02');
