-- Orders sent from the basket, the payment requests of customers who pay before they
-- order, and the shipping methods an order can name.
--
-- The order header is joined with TB_CARISABIT by unqualified names, so it must not have
-- the customer's columns (cari_isim, CARICARPAN, vade); its lines are joined with
-- TB_STOKSABIT the same way, so they must not have alis_fiat1.

-- Customers who pay through the web POS before an order of theirs is written.
ALTER TABLE TB_CARISABIT ADD COLUMN ODEME_ONCE BIT NOT NULL DEFAULT 0;

-- onaylanmis: H waiting, E transferred to the ERP, S deleted, X failed.
CREATE TABLE tb_siparis (
    siparis_no      INTEGER PRIMARY KEY,
    cari_kodu       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    tarih           DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')),
    plasiyermi      NVARCHAR(1) COLLATE BINARY NOT NULL DEFAULT 'H',
    plasiyer_kodu   NVARCHAR(12) COLLATE NOCASE,
    terminal_no     INT,
    kosul_kodu      NVARCHAR(12) COLLATE NOCASE,
    gonderen        NVARCHAR(35) COLLATE NOCASE,   -- representative code, or the customer's own
    kayit_carikodu  NVARCHAR(35) COLLATE NOCASE,   -- the customer whose basket it came from
    siparis_not     NVARCHAR(280) COLLATE NOCASE,
    brut_toplam     FLOAT NOT NULL DEFAULT 0,
    iskonto         FLOAT NOT NULL DEFAULT 0,      -- every discount down to the net total
    genel_isk1t     FLOAT NOT NULL DEFAULT 0,
    genel_isk2t     FLOAT NOT NULL DEFAULT 0,
    genel_isk3t     FLOAT NOT NULL DEFAULT 0,
    genel_isk1o     FLOAT NOT NULL DEFAULT 0,
    genel_isk2o     FLOAT NOT NULL DEFAULT 0,
    genel_isk3o     FLOAT NOT NULL DEFAULT 0,
    kdv             FLOAT NOT NULL DEFAULT 0,
    genel_toplam    FLOAT NOT NULL DEFAULT 0,
    ISNAKLIYE       BIT NOT NULL DEFAULT 0,        -- below the free-freight threshold
    NAKLIYE_TUTAR   FLOAT NOT NULL DEFAULT 0,
    SUBE_KODU       NVARCHAR(4) COLLATE NOCASE NOT NULL DEFAULT '',
    DEPO_KODU       INT NOT NULL DEFAULT 0,
    SEVKTIPI        NVARCHAR(10) COLLATE NOCASE NOT NULL DEFAULT '',   -- BVAR / BYOK: balance tracking
    SEVKFIRMA       NVARCHAR(50) COLLATE NOCASE NOT NULL DEFAULT '',   -- shipping method
    muhasebe_onay   NVARCHAR(1) COLLATE BINARY NOT NULL DEFAULT 'H',
    onaylanmis      NVARCHAR(1) COLLATE BINARY NOT NULL DEFAULT 'H',
    onaylayan       NVARCHAR(35) COLLATE NOCASE,
    onay_tarih      DATETIME,
    aktaran         NVARCHAR(35) COLLATE NOCASE,
    entegre         NVARCHAR(1) COLLATE BINARY NOT NULL DEFAULT 'H',
    entegre_no      NVARCHAR(15) COLLATE NOCASE,
    siparis_yanit   NVARCHAR(500) COLLATE NOCASE,
    kilitli         NVARCHAR(1) COLLATE BINARY NOT NULL DEFAULT 'H',
    kilit_sifre     NVARCHAR(100) COLLATE BINARY,
    kilit_aciklama  NVARCHAR(150) COLLATE NOCASE,
    kilit_kullanici NVARCHAR(35) COLLATE NOCASE,
    HATAACK         NVARCHAR(500) COLLATE NOCASE
);
CREATE INDEX IX_SIPARIS_CARI ON tb_siparis (cari_kodu, onaylanmis);

-- The lines at the prices the basket showed when the order was sent.
CREATE TABLE tb_siparisdetay (
    inckeyno        INTEGER PRIMARY KEY,
    siparis_no      INT NOT NULL REFERENCES tb_siparis (siparis_no),
    cari_kodu       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    stok_kodu       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    miktar          FLOAT NOT NULL DEFAULT 0,
    brutfiyat       FLOAT NOT NULL DEFAULT 0,      -- list price
    isk1            FLOAT NOT NULL DEFAULT 0,
    isk2            FLOAT NOT NULL DEFAULT 0,
    isk3            FLOAT NOT NULL DEFAULT 0,
    isk4            FLOAT NOT NULL DEFAULT 0,
    isk5            FLOAT NOT NULL DEFAULT 0,
    isk6            FLOAT NOT NULL DEFAULT 0,
    cep_isk         FLOAT NOT NULL DEFAULT 0,
    OZELFIYAT       FLOAT NOT NULL DEFAULT 0,
    netfiyat        FLOAT NOT NULL DEFAULT 0,
    kdv_orani       FLOAT NOT NULL DEFAULT 0,
    sp_not          NVARCHAR(100) COLLATE NOCASE,
    kayit_id        NVARCHAR(35) COLLATE NOCASE    -- who put the line into the basket
);
CREATE INDEX IX_SIPARISDETAY_NO ON tb_siparisdetay (siparis_no);

-- A payment the web POS is to take; SIPARIS_NOT "DIREK POS" when it is no order's.
CREATE TABLE tb_odemeistek (
    ODEME_NO        INTEGER PRIMARY KEY,
    CARI_KODU       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    PLASIYERMI      NVARCHAR(1) COLLATE BINARY,
    PLASIYER_KODU   NVARCHAR(12) COLLATE NOCASE,
    TERMINAL_NO     INT,
    TUMU            BIT NOT NULL DEFAULT 0,
    SIPARIS_NOT     NVARCHAR(280) COLLATE NOCASE,
    SEVKTIPI        NVARCHAR(10) COLLATE NOCASE,
    SEVKFIRMA       NVARCHAR(50) COLLATE NOCASE,
    GONDEREN_ID     NVARCHAR(35) COLLATE NOCASE,
    NAKLIYE         FLOAT NOT NULL DEFAULT 0,
    SUBE_KODU       NVARCHAR(4) COLLATE NOCASE,
    DEPO_KODU       NVARCHAR(10) COLLATE NOCASE,
    TUTAR           FLOAT NOT NULL DEFAULT 0,
    DURUM           NVARCHAR(1) COLLATE BINARY NOT NULL DEFAULT 'B',  -- B waiting for the payment
    KAYIT_ZAMANI    DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);

-- Shipping methods; PLASIYER_OZEL ones are offered to representatives only.
CREATE TABLE tb_sevktipi (
    SEVK_TIPI       NVARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
    SEVK_ACIKLAMA   NVARCHAR(200) COLLATE NOCASE NOT NULL DEFAULT '',
    SIRA            INT NOT NULL DEFAULT 0,
    PLASIYER_OZEL   BIT NOT NULL DEFAULT 0
);

-- Inserting into this view fails with its message: how the order procedure refuses a
-- basket without marked lines, undoing what it has done so far.
CREATE VIEW vw_siparis_isaretsiz AS SELECT 0 AS adet;
CREATE TRIGGER TR_SIPARIS_ISARETSIZ INSTEAD OF INSERT ON vw_siparis_isaretsiz
BEGIN
    SELECT RAISE(ABORT, 'Sepette siparişe işaretlenmiş ürün bulunmamaktadır.');
END;
