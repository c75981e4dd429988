-- Login cases the demo can show: 120.003 at terminal 2 still has the installation's
-- initial password ("ilk2026") and must change it; 120.090 has no price terms (code 2);
-- 120.091 is closed (code 6); representative P09 has no assignment code (code 2); 120.004 has no terminal 9 (no terminal settings).
UPDATE TB_CARISABIT SET sifre2 = '14CB6FC7B6B56FFCF20793D3016AE28F' WHERE CARI_KOD = '120.003';
UPDATE TB_CARISABIT SET sifre9 = NULL WHERE CARI_KOD = '120.004';

INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, ILCE, TEL1, CARI_DURUMU, AYNICARI, KOSUL_KODU,
                          PLASIYER_KODU, sifre1, sifre2, AKTIF)
VALUES ('120.090', 'TANIMSIZ KOŞUL OTO PARÇA', 'KONYA', 'SELÇUKLU', '0332 555 10 90', 'A', '', NULL,
        'P01', 'FE01CE2A7FBAC8FAFAED7C982A04E229', 'FE01CE2A7FBAC8FAFAED7C982A04E229', 1),
       ('120.091', 'KAPANMIŞ HESAP OTOMOTİV', 'BURSA', 'OSMANGAZİ', '0224 555 10 91', 'A', '', 'K1',
        'P02', 'FE01CE2A7FBAC8FAFAED7C982A04E229', 'FE01CE2A7FBAC8FAFAED7C982A04E229', 0);

-- The second account of the group may not see stock quantities nor use the card payment.
INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINAL_NO, POS_KULLANIM, MIKTAR_GOSTERME)
VALUES ('120.002', 2, 0, 1);

-- Account movements: an opening invoice and two payments per active customer, so the
-- balances differ from customer to customer.
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK)
SELECT CARI_KOD, '2026-10-01 00:00:00.000', '2026-11-15 00:00:00.000',
       'FT' || substr(CARI_KOD, 5), 'Satış faturası',
       15000 + (CAST(substr(CARI_KOD, 5) AS INT) * 3727) % 60000, 0
FROM TB_CARISABIT WHERE AKTIF = 1;
INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK)
SELECT CARI_KOD, '2026-11-10 00:00:00.000', NULL, 'TH' || substr(CARI_KOD, 5), 'Tahsilat',
       0, 5000 + (CAST(substr(CARI_KOD, 5) AS INT) * 1931) % 20000
FROM TB_CARISABIT WHERE AKTIF = 1;

INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, PLASIYER_ADI, sifre, KULLANICI_TIPI)
VALUES ('P09', '', 'TANIMSIZ PLASİYER', 'FE01CE2A7FBAC8FAFAED7C982A04E229', 1);
