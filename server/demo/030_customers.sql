-- Demo dealers, representatives and their contact cards. Every demo password is "demo"
-- (stored as its MD5 digest). 120.001 and 120.002 are two accounts of one dealer
-- (same AYNICARI); field representative P01 and office user D01 are the demo logins.

INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, ADRES1, IL, ILCE, TEL1, EMAIL, VERGI_DAIRESI,
                          VERGI_NO, CARI_DURUMU, AYNICARI, IS_KARGOLIMIT, KOSUL_KODU,
                          PLASIYER_KODU, VADE, RISK_LIMITI) VALUES
    ('120.001', 'YILDIRIM OTO YEDEK PARÇA TİC. LTD. ŞTİ.', 'Sanayi Sitesi 4. Blok No: 12',
     'İSTANBUL', 'BAYRAMPAŞA', '0212 567 12 34', 'siparis@yildirimoto.example', 'BAYRAMPAŞA',
     '9470152836', 'A', 'G001', 1, 'K1', 'P01', 60, 750000),
    ('120.002', 'YILDIRIM OTO YEDEK PARÇA TİC. LTD. ŞTİ. - KARTAL ŞUBE', 'Yakacık Cad. No: 48',
     'İSTANBUL', 'KARTAL', '0216 451 20 40', 'kartal@yildirimoto.example', 'KARTAL',
     '9470152836', 'A', 'G001', 1, 'K1', 'P01', 60, 250000),
    ('120.003', 'ÖZGÜR OTOMOTİV SAN. VE TİC. A.Ş.', 'Ostim OSB 1202. Cad. No: 7',
     'ANKARA', 'YENİMAHALLE', '0312 385 44 10', 'info@ozgurotomotiv.example', 'OSTİM',
     '6630418275', 'A', '', 0, 'K2', 'P01', 45, 500000),
    ('120.004', 'KARDEŞLER OTO PARÇA', 'Küçük Sanayi Sitesi 17. Sok. No: 3',
     'KONYA', 'SELÇUKLU', '0332 248 90 12', 'kardeslerotoparca@example.com', 'SELÇUK',
     '5120874463', 'A', '', 0, 'K3', 'P01', 30, 150000),
    ('120.005', 'DOĞAN RULMAN VE OTO YEDEK PARÇA', 'Oto Sanayi Sitesi A Blok No: 21',
     'BURSA', 'OSMANGAZİ', '0224 261 33 70', 'dogan.rulman@example.com', 'ULUDAĞ',
     '3081127654', 'A', '', 1, 'K2', 'P01', 60, 300000),
    ('120.006', 'ERTUĞRUL FREN BALATA TİCARET', '1. Sanayi Sitesi 1212 Sok. No: 9',
     'İZMİR', 'BORNOVA', '0232 462 18 05', 'ertugrulfren@example.com', 'BORNOVA',
     '3579012468', 'A', '', 0, 'K3', 'P01', 30, 120000),
    ('120.007', 'AKDENİZ OTO ELEKTRİK VE YEDEK PARÇA', 'Sanayi Mah. 654. Sok. No: 14',
     'ANTALYA', 'KEPEZ', '0242 345 67 01', 'akdenizoto@example.com', 'KEPEZ',
     '0817263549', 'A', '', 1, 'K1', 'P01', 90, 400000),
    ('120.008', 'ŞAHİNLER OTOMOTİV LTD. ŞTİ.', 'Organize Sanayi 3. Cad. No: 30',
     'GAZİANTEP', 'ŞEHİTKAMİL', '0342 337 11 90', 'sahinler@example.com', 'ŞEHİTKAMİL',
     '8026451937', 'A', '', 0, 'K2', 'P01', 45, 200000),
    ('120.009', 'GÜNEŞ AMORTİSÖR VE ASKI SİSTEMLERİ', 'Yeni Sanayi Sitesi 5. Blok No: 2',
     'KAYSERİ', 'MELİKGAZİ', '0352 320 48 75', 'gunesamortisor@example.com', 'ERCİYES',
     '4719360285', 'B', '', 0, 'K3', 'P01', 30, 80000),
    ('120.010', 'ÇELİK OTO YEDEK PARÇA PAZARLAMA', 'Adana Sanayi Sitesi 42. Sok. No: 6',
     'ADANA', 'SEYHAN', '0322 428 77 16', 'celikoto@example.com', 'SEYHAN',
     '2268194057', 'A', 'G002', 0, 'K2', 'P01', 60, 220000),
    ('120.011', 'ÇELİK OTO YEDEK PARÇA PAZARLAMA - MERSİN', 'Sanayi Sitesi 6. Cad. No: 11',
     'MERSİN', 'AKDENİZ', '0324 233 40 55', 'mersin@celikoto.example', 'LİMAN',
     '2268194057', 'A', 'G002', 0, 'K2', 'P01', 60, 90000),
    ('120.012', 'KARADENİZ OTOMOTİV TİC.', 'Sanayi Mah. Atatürk Bulvarı No: 88',
     'SAMSUN', 'İLKADIM', '0362 238 19 64', 'karadenizotomotiv@example.com', '19 MAYIS',
     '6184027395', 'A', '', 1, 'K1', 'P01', 45, 180000),
    ('120.013', 'ESKİŞEHİR DEBRİYAJ MERKEZİ', 'Sanayi Sitesi 28. Blok No: 5',
     'ESKİŞEHİR', 'ODUNPAZARI', '0222 228 55 31', 'debriyajmerkezi@example.com', 'ANADOLU',
     '3392817460', 'A', '', 0, 'K3', 'P02', 30, 100000),
    ('120.014', 'UĞUR OTO YEDEK PARÇA', 'Değirmendere Sanayi Sitesi No: 41',
     'TRABZON', 'ORTAHİSAR', '0462 325 90 02', 'ugurotoparca@example.com', 'KARADENİZ',
     '8853016274', 'A', '', 0, 'K2', 'P02', 60, 140000),
    ('120.015', 'DİCLE OTOMOTİV SAN. TİC. LTD. ŞTİ.', 'Sanayi Sitesi 2. Kısım No: 19',
     'DİYARBAKIR', 'BAĞLAR', '0412 237 66 48', 'dicleotomotiv@example.com', 'GÖKALP',
     '2975103846', 'A', '', 1, 'K1', 'P02', 90, 260000),
    ('120.016', 'PALANDÖKEN OTO PARÇA', 'Yeni Sanayi Sitesi C Blok No: 7',
     'ERZURUM', 'YAKUTİYE', '0442 242 31 17', 'palandokenoto@example.com', 'AZİZİYE',
     '7261938405', 'A', '', 0, 'K3', 'P02', 30, 60000),
    ('120.017', 'EGE FİLTRE VE YAĞ SANAYİ', 'Küçük Sanayi Sitesi 1450. Sok. No: 22',
     'DENİZLİ', 'MERKEZEFENDİ', '0258 371 84 26', 'egefiltre@example.com', 'PAMUKKALE',
     '1640392857', 'A', '', 0, 'K2', 'P02', 45, 120000),
    ('120.018', 'SAKARYA OTO YEDEK PARÇA', 'Sanayi Mah. Kocaeli Cad. No: 63',
     'SAKARYA', 'ADAPAZARI', '0264 277 05 98', 'sakaryaoto@example.com', 'SAKARYA',
     '5504178236', 'C', '', 0, 'K3', 'P02', 30, 50000),
    ('120.019', 'BATTAL OTOMOTİV LTD. ŞTİ.', 'Organize Sanayi 2. Cad. No: 15',
     'MALATYA', 'BATTALGAZİ', '0422 238 62 14', 'battalotomotiv@example.com', 'BEYDAĞI',
     '9136258470', 'A', '', 1, 'K1', 'P02', 60, 210000),
    ('120.020', 'MERAM OTO ELEKTRİK', 'Büsan Sanayi Sitesi Fetih Cad. No: 30',
     'KONYA', 'KARATAY', '0332 345 28 81', 'meramotoelektrik@example.com', 'MERAM',
     '4027319568', 'A', '', 0, 'K2', 'P02', 45, 90000),
    ('120.021', 'BOĞAZİÇİ OTOMOTİV PAZARLAMA A.Ş.', 'Maslak Sanayi Sitesi 3. Blok No: 18',
     'İSTANBUL', 'SARIYER', '0212 285 43 67', 'bogazici@example.com', 'MASLAK',
     '1859026374', 'A', '', 1, 'K1', 'P03', 90, 900000),
    ('120.022', 'NİLÜFER OTO YEDEK PARÇA', 'Beşevler Küçük Sanayi No: 52',
     'BURSA', 'NİLÜFER', '0224 443 19 06', 'niluferoto@example.com', 'NİLÜFER',
     '6394017285', 'A', '', 0, 'K3', 'P03', 30, 70000),
    ('120.023', 'BAŞKENT FREN VE DEBRİYAJ', 'Siteler Sanayi 1. Cad. No: 27',
     'ANKARA', 'ALTINDAĞ', '0312 348 72 19', 'baskentfren@example.com', 'HİTİT',
     '7418205396', 'A', '', 0, 'K2', 'P03', 45, 160000),
    ('120.024', 'KÖRFEZ OTOMOTİV TİC. LTD. ŞTİ.', 'Gebze Organize Sanayi 800. Sok. No: 4',
     'KOCAELİ', 'GEBZE', '0262 751 26 83', 'korfezotomotiv@example.com', 'GEBZE',
     '3905817264', 'A', '', 1, 'K1', 'P03', 60, 330000);

-- Column switches of a dealer: prices and stock states shown, balances and shelf codes
-- locked away.
UPDATE TB_CARISABIT SET
    kl_baslik = 'SATIŞ FİYATINIZ', kl_carpan = 1.35, kl_iskcarpan = 1,
    kl_resim = 1, kl_stok_kodu = 1, kl_stok_adi = 1, kl_marka = 1, kl_arac = 1,
    kl_TedarikciDurum = 1, kl_birim = 1, kl_min_siparisadet = 1, kl_stok_durumu = 1,
    kl_bakiye = 2, kl_liste_fiyati = 1, kl_ureticikodu = 1, kl_stoknot = 1,
    kl_isk1 = 1, kl_isk2 = 1, kl_isk3 = 0, kl_isk4 = 0, kl_isk5 = 1, kl_isk6 = 0, kl_isk7 = 2,
    kl_net_maliyet = 1, kl_kdv_dahil_net_maliyet = 1, kl_sizin_fiyatiniz = 0, kl_isk_fiat = 0,
    kl_muadil = 1, kl_tamamlayici = 1, kl_kampanya_fiyati = 0, kl_rafkodu = 2,
    kl_kampanya = 1, kl_dovizfiat = 0, kl_doviztipi = 0, KL_KOLIADEDI = 1,
    sifre1 = 'FE01CE2A7FBAC8FAFAED7C982A04E229', sifre2 = 'FE01CE2A7FBAC8FAFAED7C982A04E229',
    sifre3 = 'FE01CE2A7FBAC8FAFAED7C982A04E229', sifre4 = 'FE01CE2A7FBAC8FAFAED7C982A04E229',
    sifre5 = 'FE01CE2A7FBAC8FAFAED7C982A04E229', sifre6 = 'FE01CE2A7FBAC8FAFAED7C982A04E229',
    sifre7 = 'FE01CE2A7FBAC8FAFAED7C982A04E229', sifre8 = 'FE01CE2A7FBAC8FAFAED7C982A04E229',
    sifre9 = 'FE01CE2A7FBAC8FAFAED7C982A04E229', sifre10 = 'FE01CE2A7FBAC8FAFAED7C982A04E229',
    sifre11 = 'FE01CE2A7FBAC8FAFAED7C982A04E229', sifre12 = 'FE01CE2A7FBAC8FAFAED7C982A04E229';

INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, PLASIYER_ADI, sifre,
                         KULLANICI_TIPI, PLS_KISIT, ISK_ISACTIVE, ISKKISIT_ISACTIVE,
                         SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT, IADEYETKI) VALUES
    ('P01', 'P01', 'MURAT AYDEMİR', 'FE01CE2A7FBAC8FAFAED7C982A04E229', 1,
     ' AND PLASIYER_KODU=''P01''', 1, 1, 0, 0, 0, 'PLS'),
    ('P02', 'P02', 'SELİN KORKMAZ', 'FE01CE2A7FBAC8FAFAED7C982A04E229', 1,
     ' AND PLASIYER_KODU=''P02''', 1, 1, 0, 0, 0, 'PLS'),
    ('P03', 'P03', 'HAKAN ÖZTÜRK', 'FE01CE2A7FBAC8FAFAED7C982A04E229', 1,
     ' AND PLASIYER_KODU=''P03''', 1, 0, 0, 0, 0, 'PLS'),
    ('D01', '', 'SATIŞ DESTEK OFİSİ', 'FE01CE2A7FBAC8FAFAED7C982A04E229', 2,
     '', 1, 0, 1, 1, 1, 'TUM');

-- Representatives see what dealers see plus balances, shelf codes and currency prices.
UPDATE tb_plasiyer SET
    kl_baslik = 'SATIŞ FİYATI', kl_carpan = 1, kl_iskcarpan = 1,
    kl_resim = 1, kl_stok_kodu = 1, kl_stok_adi = 1, kl_marka = 1, kl_arac = 1,
    kl_TedarikciDurum = 1, kl_birim = 1, kl_min_siparisadet = 1, kl_stok_durumu = 1,
    kl_bakiye = 1, kl_liste_fiyati = 1, kl_ureticikodu = 1, kl_stoknot = 1,
    kl_isk1 = 1, kl_isk2 = 1, kl_isk3 = 1, kl_isk4 = 1, kl_isk5 = 1, kl_isk6 = 0, kl_isk7 = 0,
    kl_net_maliyet = 1, kl_kdv_dahil_net_maliyet = 1, kl_sizin_fiyatiniz = 0, kl_isk_fiat = 1,
    kl_muadil = 1, kl_tamamlayici = 1, kl_kampanya_fiyati = 0, kl_rafkodu = 1,
    kl_kampanya = 1, kl_dovizfiat = 1, kl_doviztipi = 1, KL_KOLIADEDI = 1;

-- The second account of the dealer group sells on with its own price column and sees no
-- discounts, pictures or vehicles; its balances are locked away.
UPDATE TB_CARISABIT SET
    kl_baslik = 'PERAKENDE FİYAT', kl_carpan = 1.25,
    kl_resim = 0, kl_arac = 0, kl_TedarikciDurum = 0, kl_min_siparisadet = 0,
    kl_isk1 = 0, kl_isk2 = 0, kl_isk5 = 0, kl_kdv_dahil_net_maliyet = 0,
    kl_sizin_fiyatiniz = 1, kl_tamamlayici = 0, kl_dovizfiat = 1, kl_doviztipi = 1
WHERE CARI_KOD = '120.002';

-- A dealer whose flags are all off sees only the purchase/basket column.
UPDATE TB_CARISABIT SET
    kl_resim = 0, kl_stok_kodu = 0, kl_stok_adi = 0, kl_marka = 0, kl_arac = 0,
    kl_TedarikciDurum = 0, kl_birim = 0, kl_min_siparisadet = 0, kl_stok_durumu = 0,
    kl_bakiye = 0, kl_liste_fiyati = 0, kl_ureticikodu = 0, kl_stoknot = 0,
    kl_isk1 = 0, kl_isk2 = 0, kl_isk3 = 0, kl_isk4 = 0, kl_isk5 = 0, kl_isk6 = 0, kl_isk7 = 0,
    kl_net_maliyet = 0, kl_kdv_dahil_net_maliyet = 0, kl_sizin_fiyatiniz = 0, kl_isk_fiat = 0,
    kl_muadil = 0, kl_tamamlayici = 0, kl_kampanya_fiyati = 0, kl_rafkodu = 0,
    kl_kampanya = 0, kl_dovizfiat = 0, kl_doviztipi = 0, KL_KOLIADEDI = 0
WHERE CARI_KOD = '120.004';

-- P01 may not switch on the customer's selling price; P03 has never had flags set, so
-- every flag reads as 0 and the price column has no caption.
UPDATE tb_plasiyer SET kl_sizin_fiyatiniz = 2, kl_kampanya_fiyati = 2 WHERE plasiyer_giris_kodu = 'P01';
UPDATE tb_plasiyer SET
    kl_baslik = NULL, kl_carpan = NULL, kl_iskcarpan = NULL,
    kl_resim = NULL, kl_stok_kodu = NULL, kl_stok_adi = NULL, kl_marka = NULL, kl_arac = NULL,
    kl_TedarikciDurum = NULL, kl_birim = NULL, kl_min_siparisadet = NULL, kl_stok_durumu = NULL,
    kl_bakiye = NULL, kl_liste_fiyati = NULL, kl_ureticikodu = NULL, kl_stoknot = NULL,
    kl_isk1 = NULL, kl_isk2 = NULL, kl_isk3 = NULL, kl_isk4 = NULL, kl_isk5 = NULL, kl_isk6 = NULL,
    kl_isk7 = NULL, kl_net_maliyet = NULL, kl_kdv_dahil_net_maliyet = NULL, kl_sizin_fiyatiniz = NULL,
    kl_isk_fiat = NULL, kl_muadil = NULL, kl_tamamlayici = NULL, kl_kampanya_fiyati = NULL,
    kl_rafkodu = NULL, kl_kampanya = NULL, kl_dovizfiat = NULL, kl_doviztipi = NULL, KL_KOLIADEDI = NULL
WHERE plasiyer_giris_kodu = 'P03';

INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL) VALUES
    ('P01', 'MURAT AYDEMİR', '0532 418 27 60', 'murat.aydemir@example.com'),
    ('P02', 'SELİN KORKMAZ', '0533 902 14 38', 'selin.korkmaz@example.com'),
    ('P03', 'HAKAN ÖZTÜRK', '0535 276 81 09', 'hakan.ozturk@example.com');
