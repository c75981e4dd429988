-- Customers (dealers), sales representatives and the representatives' contact cards.
--
-- The kl_* columns are the per-user column switches of the stock result grid
-- (0 hidden, 1 shown, 2 hidden and locked); customers keep them on their own row,
-- representatives on theirs. Passwords rest only as upper-case hex MD5 digests,
-- one per terminal (sifre1 .. sifre12) for customers.
--
-- Order headers are joined with this table by unqualified names, so it must not grow
-- columns the order header owns (cari_kodu, SUBE_KODU, DEPO_KODU, tarih, kdv, ...).
-- CARICARPAN and vade are the customer's and live here.

CREATE TABLE TB_CARISABIT (
    CARI_KOD        NVARCHAR(35) COLLATE NOCASE NOT NULL PRIMARY KEY,
    CARI_ISIM       NVARCHAR(100) COLLATE NOCASE NOT NULL,
    ADRES1          NVARCHAR(100) COLLATE NOCASE,
    ADRES2          NVARCHAR(100) COLLATE NOCASE,
    IL              NVARCHAR(30) COLLATE NOCASE,
    ILCE            NVARCHAR(30) COLLATE NOCASE,
    TEL1            NVARCHAR(30) COLLATE NOCASE,
    TEL2            NVARCHAR(30) COLLATE NOCASE,
    EMAIL           NVARCHAR(100) COLLATE NOCASE,
    VERGI_DAIRESI   NVARCHAR(50) COLLATE NOCASE,
    VERGI_NO        NVARCHAR(20) COLLATE NOCASE,
    CARI_DURUMU     NVARCHAR(1) COLLATE NOCASE NOT NULL DEFAULT 'A',  -- B: no invoicing, C: locked
    AYNICARI        NVARCHAR(35) COLLATE NOCASE NOT NULL DEFAULT '',  -- accounts that belong together
    IS_KARGOLIMIT   BIT NOT NULL DEFAULT 0,
    KOSUL_KODU      NVARCHAR(12) COLLATE NOCASE,
    PLASIYER_KODU   NVARCHAR(12) COLLATE NOCASE,
    CARICARPAN      FLOAT NOT NULL DEFAULT 1,
    VADE            INT NOT NULL DEFAULT 0,           -- payment term, days
    RISK_LIMITI     FLOAT NOT NULL DEFAULT 0,
    IADEYETKI       NVARCHAR(10) COLLATE NOCASE,
    kl_baslik                 NVARCHAR(30) COLLATE NOCASE,
    kl_carpan                 FLOAT DEFAULT 1,
    kl_iskcarpan              FLOAT DEFAULT 1,
    kl_resim                  INT DEFAULT 0,
    kl_stok_kodu              INT DEFAULT 0,
    kl_stok_adi               INT DEFAULT 0,
    kl_marka                  INT DEFAULT 0,
    kl_arac                   INT DEFAULT 0,
    kl_TedarikciDurum         INT DEFAULT 0,
    kl_birim                  INT DEFAULT 0,
    kl_min_siparisadet        INT DEFAULT 0,
    kl_stok_durumu            INT DEFAULT 0,
    kl_bakiye                 INT DEFAULT 0,
    kl_liste_fiyati           INT DEFAULT 0,
    kl_ureticikodu            INT DEFAULT 0,
    kl_stoknot                INT DEFAULT 0,
    kl_isk1                   INT DEFAULT 0,
    kl_isk2                   INT DEFAULT 0,
    kl_isk3                   INT DEFAULT 0,
    kl_isk4                   INT DEFAULT 0,
    kl_isk5                   INT DEFAULT 0,
    kl_isk6                   INT DEFAULT 0,
    kl_isk7                   INT DEFAULT 0,
    kl_net_maliyet            INT DEFAULT 0,
    kl_kdv_dahil_net_maliyet  INT DEFAULT 0,
    kl_sizin_fiyatiniz        INT DEFAULT 0,
    kl_isk_fiat               INT DEFAULT 0,
    kl_muadil                 INT DEFAULT 0,
    kl_tamamlayici            INT DEFAULT 0,
    kl_kampanya_fiyati        INT DEFAULT 0,
    kl_rafkodu                INT DEFAULT 0,
    kl_kampanya               INT DEFAULT 0,
    kl_dovizfiat              INT DEFAULT 0,
    kl_doviztipi              INT DEFAULT 0,
    KL_KOLIADEDI              INT DEFAULT 0,
    sifre1          NVARCHAR(32) COLLATE NOCASE,
    sifre2          NVARCHAR(32) COLLATE NOCASE,
    sifre3          NVARCHAR(32) COLLATE NOCASE,
    sifre4          NVARCHAR(32) COLLATE NOCASE,
    sifre5          NVARCHAR(32) COLLATE NOCASE,
    sifre6          NVARCHAR(32) COLLATE NOCASE,
    sifre7          NVARCHAR(32) COLLATE NOCASE,
    sifre8          NVARCHAR(32) COLLATE NOCASE,
    sifre9          NVARCHAR(32) COLLATE NOCASE,
    sifre10         NVARCHAR(32) COLLATE NOCASE,
    sifre11         NVARCHAR(32) COLLATE NOCASE,
    sifre12         NVARCHAR(32) COLLATE NOCASE,
    AKTIF           BIT NOT NULL DEFAULT 1
);
CREATE INDEX IX_CARISABIT_PLASIYER ON TB_CARISABIT (PLASIYER_KODU);
CREATE INDEX IX_CARISABIT_AYNICARI ON TB_CARISABIT (AYNICARI);

-- Users who log in with their own code: field representatives (KULLANICI_TIPI 1) and
-- office / sales-support staff (2). PLASIYER_KODU is the code customers are assigned to;
-- PLS_KISIT is the condition the login hands the client to restrict the customers the
-- user may pick.
CREATE TABLE tb_plasiyer (
    plasiyer_giris_kodu  NVARCHAR(12) COLLATE NOCASE NOT NULL PRIMARY KEY,
    PLASIYER_KODU        NVARCHAR(12) COLLATE NOCASE NOT NULL DEFAULT '',
    PLASIYER_ADI         NVARCHAR(50) COLLATE NOCASE,
    sifre                NVARCHAR(32) COLLATE NOCASE,
    KULLANICI_TIPI       INT NOT NULL DEFAULT 1,
    NETSIS_ADI           NVARCHAR(30) COLLATE NOCASE,
    NETSIS_SIFRE         NVARCHAR(100) COLLATE NOCASE,  -- in the program's 6-bit text encoding
    PLS_KISIT            NVARCHAR(500) COLLATE NOCASE NOT NULL DEFAULT '',
    ISK_ISACTIVE         BIT NOT NULL DEFAULT 0,
    ISKKISIT_ISACTIVE    BIT NOT NULL DEFAULT 0,
    SIPARIS_MESSAGE      BIT NOT NULL DEFAULT 0,
    POS_MESSAGE          BIT NOT NULL DEFAULT 0,
    ISOZELFIYAT          BIT NOT NULL DEFAULT 0,
    IADEYETKI            NVARCHAR(10) COLLATE NOCASE,
    kl_baslik                 NVARCHAR(30) COLLATE NOCASE,
    kl_carpan                 FLOAT DEFAULT 1,
    kl_iskcarpan              FLOAT DEFAULT 1,
    kl_resim                  INT DEFAULT 0,
    kl_stok_kodu              INT DEFAULT 0,
    kl_stok_adi               INT DEFAULT 0,
    kl_marka                  INT DEFAULT 0,
    kl_arac                   INT DEFAULT 0,
    kl_TedarikciDurum         INT DEFAULT 0,
    kl_birim                  INT DEFAULT 0,
    kl_min_siparisadet        INT DEFAULT 0,
    kl_stok_durumu            INT DEFAULT 0,
    kl_bakiye                 INT DEFAULT 0,
    kl_liste_fiyati           INT DEFAULT 0,
    kl_ureticikodu            INT DEFAULT 0,
    kl_stoknot                INT DEFAULT 0,
    kl_isk1                   INT DEFAULT 0,
    kl_isk2                   INT DEFAULT 0,
    kl_isk3                   INT DEFAULT 0,
    kl_isk4                   INT DEFAULT 0,
    kl_isk5                   INT DEFAULT 0,
    kl_isk6                   INT DEFAULT 0,
    kl_isk7                   INT DEFAULT 0,
    kl_net_maliyet            INT DEFAULT 0,
    kl_kdv_dahil_net_maliyet  INT DEFAULT 0,
    kl_sizin_fiyatiniz        INT DEFAULT 0,
    kl_isk_fiat               INT DEFAULT 0,
    kl_muadil                 INT DEFAULT 0,
    kl_tamamlayici            INT DEFAULT 0,
    kl_kampanya_fiyati        INT DEFAULT 0,
    kl_rafkodu                INT DEFAULT 0,
    kl_kampanya               INT DEFAULT 0,
    kl_dovizfiat              INT DEFAULT 0,
    kl_doviztipi              INT DEFAULT 0,
    KL_KOLIADEDI              INT DEFAULT 0,
    AKTIF                BIT NOT NULL DEFAULT 1
);
CREATE INDEX IX_PLASIYER_KODU ON tb_plasiyer (PLASIYER_KODU);

-- Contact card of a representative, shown to the customers assigned to KOD.
CREATE TABLE TB_PLSKAYIT (
    KOD             NVARCHAR(12) COLLATE NOCASE NOT NULL PRIMARY KEY,
    ACIKLAMA        NVARCHAR(50) COLLATE NOCASE,
    CEPTEL          NVARCHAR(30) COLLATE NOCASE,
    EMAIL           NVARCHAR(100) COLLATE NOCASE
);
