-- A customer's open order balances in the ERP between two dates: per open order line what
-- was ordered, what has been delivered and what remains. A balance already cancelled into
-- the basket (an open IPTAL decision for the order and stock) is not offered again.
CREATE PROCEDURE ap_MSiparisBak
  @CARKODS NVARCHAR(35), @ILKTARIH DATETIME, @SONTARIH DATETIME
AS
SELECT t.FISNO AS FISNO,
       t.STHAR_TARIH AS sthar_tarih,
       t.STOK_KODU AS stok_kodu,
       v.STOK_ADI AS stok_adi,
       v.URETICI_KODU AS URETICI_KODU,
       v.MARKA AS MARKA,
       v.muadil AS muadil,
       v.muadil_kod AS muadil_kod,
       v.stok_durum AS STOK_DURUM,
       v.STOK_BAKIYE AS STOK_BAKIYE,
       t.STHAR_GCMIK AS STHAR_GCMIK,
       t.FIRMA_DOVTUT AS TESLIMMIK,
       t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,
       ROUND(t.STHAR_NF * (t.STHAR_GCMIK - t.FIRMA_DOVTUT), 2) AS NETTUTAR,
       t.STRA_SIPKONT AS STRA_SIPKONT
FROM TBLSIPATRA t
JOIN TBLSIPAMAS m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP
JOIN vw_liste v ON v.STOK_KODU = t.STOK_KODU
WHERE t.STHAR_ACIKLAMA = @CARKODS
  AND t.STHAR_FTIRSIP = '6'
  AND t.STHAR_GCKOD = 'C'
  AND t.STHAR_HTUR = 'H'
  AND IFNULL(t.C_YEDEK6, '') <> 'P'
  AND t.STHAR_GCMIK > t.FIRMA_DOVTUT
  AND date(t.STHAR_TARIH) BETWEEN date(@ILKTARIH) AND date(@SONTARIH)
  AND NOT EXISTS (SELECT 1 FROM tb_siparisbakiyeislem b
                   WHERE b.cari_kod = t.STHAR_ACIKLAMA AND b.siparis_no = t.FISNO
                     AND b.stok_kodu = t.STOK_KODU AND b.islem = 'IPTAL' AND b.durum = 'A')
ORDER BY t.STHAR_TARIH, t.FISNO, t.STRA_SIPKONT;
