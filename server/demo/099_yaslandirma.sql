-- Aging cases: most demo customers owe invoices that are long overdue; 120.001 has paid all
-- of them and owes only this month's invoice, which is not yet due (so it is not warned);
-- 120.022 has no debt at all. The new invoice is dated from today, so it stays not overdue.
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU, PLASIYER_KODU)
SELECT '120.001', date('now', 'localtime', '-2 days') || ' 00:00:00.000', NULL, 'T26001YS', 'Havale tahsilatı',
       0, ROUND(SUM(BORC) - SUM(ALACAK), 2), 'D', 'P01'
FROM TBLCAHAR WHERE CARI_KOD = '120.001' HAVING SUM(BORC) - SUM(ALACAK) > 0;
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU, PLASIYER_KODU)
VALUES ('120.001', date('now', 'localtime', '-1 days') || ' 00:00:00.000',
        date('now', 'localtime', '+45 days') || ' 00:00:00.000', 'F26001YS', 'Satış faturası', 4575.4, 0, 'B', 'P01');
