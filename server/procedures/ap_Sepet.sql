-- The basket of a customer as the basket page shows it: the user's own lines at his
-- workstation, or with @TUMU every line of the customer. The outputs total the marked
-- lines (sp_onay) only, the lines an order would take: gross at list price, every discount
-- down to the net total, the part of it given on the line (line discounts, pocket discount,
-- special price) and the VAT on the net total.
CREATE PROCEDURE ap_Sepet
  @CARIKOD NVARCHAR(35), @PLASIYERMI NVARCHAR(1), @PLASIYERKODU NVARCHAR(12), @TERMINALNO INT, @TUMU BIT,
  @BRUTTUTAR FLOAT OUTPUT, @SATIRISK FLOAT OUTPUT, @TOPLAMISK FLOAT OUTPUT, @KDV FLOAT OUTPUT
AS
SELECT
    s.sp_onay AS sp_onay,
    s.stok_kodu AS stok_kodu,
    s.STOK_ADI AS STOK_ADI,
    s.IMG AS IMG,
    s.sp_not AS sp_not,
    s.kayit_id AS sepet_kayit,
    s.URETICI_KODU AS uretici_kodu,
    s.ORJINAL_KOD AS ORJINAL_KOD,
    s.kayit_zamani AS kayit_zamani,
    s.MARKA AS marka,
    s.muadil AS muadil,
    s.muadil_kod AS muadil_kod,
    s.miktar AS miktar,
    s.stok_durum AS stok_durum,
    s.stok_durum1 AS stok_durum1,
    s.stok_durum2 AS stok_durum2,
    s.stok_durum3 AS stok_durum3,
    s.TSTOKDURUM AS TSTOKDURUM,
    s.STOK_BAKIYE AS STOK_BAKIYE,
    s.STOK_BAKIYE1 AS STOK_BAKIYE1,
    s.STOK_BAKIYE2 AS STOK_BAKIYE2,
    s.STOK_BAKIYE3 AS STOK_BAKIYE3,
    s.olcu_br1 AS olcu_br1,
    s.LISTE_FIAT AS Liste_fiat,
    s.ORAN1 AS ORAN1,
    s.ORAN2 AS ORAN2,
    s.ORAN3 AS ORAN3,
    s.ORAN4 AS ORAN4,
    s.ORAN5 AS ORAN5,
    s.ORAN6 AS ORAN6,
    s.ORAN7 AS ORAN7,
    s.cep_isk AS cep_isk,
    s.OZELFIYAT AS OZELFIYAT,
    s.NETMALIYET AS NETMALIYET,
    s.KDVNETMALIYET AS KDVNETMALIYET,
    s.NETTOPLAM AS NETTOPLAM,
    s.KDVLINETTOPLAM AS KDVLINETTOPLAM,
    s.raf_kodu AS raf_kodu,
    s.KULL1S AS KULL1S,
    s.KAMPANYA AS KAMPANYA,
    s.inckeyno AS INCKEYNO
FROM vw_sepet s
WHERE s.cari_kodu = @CARIKOD
  AND (IFNULL(@TUMU, 0) <> 0
       OR (s.plasiyermi = @PLASIYERMI AND IFNULL(s.plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')
           AND s.terminal_no = @TERMINALNO))
ORDER BY s.inckeyno;
SELECT
    IFNULL(SUM(s.BRUTTUTAR), 0.0) AS "@BRUTTUTAR",
    IFNULL(SUM(s.SATIRISK), 0.0) AS "@SATIRISK",
    IFNULL(SUM(s.BRUTTUTAR - s.NETTOPLAM), 0.0) AS "@TOPLAMISK",
    IFNULL(SUM(s.KDVLINETTOPLAM - s.NETTOPLAM), 0.0) AS "@KDV"
FROM vw_sepet s
WHERE s.cari_kodu = @CARIKOD AND s.sp_onay <> 0
  AND (IFNULL(@TUMU, 0) <> 0
       OR (s.plasiyermi = @PLASIYERMI AND IFNULL(s.plasiyer_kodu, '') = IFNULL(@PLASIYERKODU, '')
           AND s.terminal_no = @TERMINALNO));
