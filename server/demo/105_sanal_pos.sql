-- Card payments of the demo dealers, dated from today so the period reports find them:
-- 120.001 paid three times (one number stored in full by an older POS version), 120.006,
-- who pays before his orders, twice, 120.003 and 120.013 (representative P02) once each.
-- Everything but today's last payment has been announced to the office already.
INSERT INTO TB_BANKAMAKBUZ (CARI_KOD, ISLEMTARIHI, BANKAADI, TAKSITSAYISI, KARTUZERINDEKIISIM, KARTNO, ONAYKODU,
                            ISLEMNO, TUTAR, KOMISYONLUTUTAR, IPADRES, IS3D, ODEME_NO, BILDIRILDI) VALUES
    ('120.001', datetime(date('now', 'localtime', '-40 days'), '+10 hours', '+12 minutes'), 'POYRAZ BANKASI', 1,
     'AHMET YILDIRIM', '4546711234567890', '104522', 'SP2600001841', 12500, 12500, '85.105.44.12', 1, NULL, 1),
    ('120.001', datetime(date('now', 'localtime', '-12 days'), '+15 hours', '+40 minutes'), 'LODOS BANKASI', 3,
     'AHMET YILDIRIM', '454671******7890', '228190', 'SP2600002377', 8400, 8736, '85.105.44.12', 1, NULL, 1),
    ('120.001', datetime(date('now', 'localtime', '-1 days'), '+9 hours', '+5 minutes'), 'KARAYEL BANK', 6,
     'AYŞE YILDIRIM', '540061******1234', '330417', 'SP2600002602', 21750.5, 23273.04, '85.105.44.12', 1, NULL, 1),
    ('120.003', datetime(date('now', 'localtime', '-3 days'), '+11 hours', '+30 minutes'), 'MELTEM BANK', 1,
     'ÖZGÜR ŞAHİN', '492130******5521', '771203', 'SP2600002544', 5000, 5000, '176.33.201.7', 0, NULL, 1),
    ('120.013', datetime(date('now', 'localtime'), '+8 hours', '+45 minutes'), 'İMBAT BANK', 2,
     'CEM DEMİR', '552879******0042', '905118', 'SP2600002631', 3200, 3296, '88.247.10.95', 1, NULL, 1),
    ('120.006', datetime(date('now', 'localtime', '-20 days'), '+14 hours'), 'KEŞİŞLEME BANK', 1,
     'ERTUĞRUL KAYA', '979204******3318', '118734', 'SP2600002011', 9650, 9650, '78.186.5.140', 1, NULL, 1),
    ('120.006', datetime(date('now', 'localtime'), '+9 hours', '+20 minutes'), 'SAMYELİ BANK', 1,
     'ERTUĞRUL KAYA', '979204******3318', '120455', 'SP2600002640', 4380.75, 4380.75, '78.186.5.140', 1, NULL, 0);

INSERT INTO TB_BANKAHESAPLARI (SIRA, banka_adi, subesi, hesap_no, iban_no, aciklama) VALUES
    (1, 'POYRAZ BANKASI', 'İkitelli OSB Şubesi (1543)', '78451236-5001', 'TR33 0091 0015 4378 4512 3650 01',
     'TL hesabı, havale ve EFT'),
    (2, 'LODOS BANKASI', 'Bayrampaşa Sanayi Şubesi (1120)', '1120-0457812', 'TR64 0092 4000 0011 1200 4578 12',
     'TL hesabı'),
    (3, 'KARAYEL BANK', 'Perpa Ticari Şubesi (0388)', '6298471', 'TR12 0093 2000 3880 0006 2984 71',
     'TL hesabı, çek tahsilatı'),
    (4, 'MELTEM BANK', 'Merter Şubesi (0741)', '70214583', 'TR27 0094 7010 0000 0070 2145 83',
     'EUR hesabı, yalnızca ithalat ödemeleri');

-- The second payment system is known but switched off; setting ISAKTIF offers it.
INSERT INTO tb_snlps_DigerOdemeSistemleri (SISTEM_ADI, URL, ISAKTIF) VALUES
    ('KARVELO', 'https://karvelo.tesvira.example/', 0);
