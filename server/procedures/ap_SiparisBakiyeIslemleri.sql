-- The open decisions on order balances, oldest first, for the sales-support list, with
-- the decision as the list names it.
CREATE PROCEDURE ap_SiparisBakiyeIslemleri
AS
SELECT b.inc_key_no AS inc_key_no,
       b.cari_kod AS cari_kod,
       IFNULL(c.CARI_ISIM, '') AS cari_isim,
       b.islem_tarih AS islem_tarih,
       b.stok_kodu AS stok_kodu,
       IFNULL(p.STOK_ADI, '') AS stok_adi,
       b.siparis_no AS siparis_no,
       b.kalan_miktar AS kalan_miktar,
       b.islem AS islem,
       CASE b.islem WHEN 'IPTAL' THEN 'İptal Et' WHEN 'SEVK' THEN 'Sevk Et' ELSE b.islem END AS islem_adi,
       b.ACIKLAMA AS ACIKLAMA,
       b.durum AS durum,
       b.kapatan_kullanici AS kapatan_kullanici,
       b.kapatma_tarihi AS kapatma_tarihi
FROM tb_siparisbakiyeislem b
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = b.cari_kod
LEFT JOIN TB_STOKSABIT p ON p.STOK_KODU = b.stok_kodu
WHERE b.durum = 'A'
ORDER BY b.islem_tarih, b.inc_key_no;
