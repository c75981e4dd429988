-- Price terms, purchase history, the basket and the search log: what the stock search
-- reads per customer besides the catalogue.

-- Price terms of a customer (TB_CARISABIT.KOSUL_KODU): a line discount on every stock
-- and extra discounts on some brands.
CREATE TABLE TB_KOSUL (
    KOSUL_KODU      NVARCHAR(12) COLLATE NOCASE NOT NULL PRIMARY KEY,
    ACIKLAMA        NVARCHAR(50) COLLATE NOCASE,
    ISK4            FLOAT NOT NULL DEFAULT 0,         -- %, every stock
    CEP_KISIT       INT NOT NULL DEFAULT 0            -- most pocket discount a representative gives, %
);

CREATE TABLE TB_KOSULMARKA (
    KOSUL_KODU      NVARCHAR(12) COLLATE NOCASE NOT NULL REFERENCES TB_KOSUL (KOSUL_KODU),
    MARKA           NVARCHAR(30) COLLATE NOCASE NOT NULL REFERENCES TB_MARKA (MARKA),
    ISK6            FLOAT NOT NULL DEFAULT 0,         -- %, on top of ISK4
    PRIMARY KEY (KOSUL_KODU, MARKA)
);

-- Quantities a customer bought of a stock per year, summed from the ERP's invoices.
CREATE TABLE TB_CARIALIM (
    CARI_KOD        NVARCHAR(35) COLLATE NOCASE NOT NULL,
    STOK_KODU       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    YIL             INT NOT NULL,
    MIKTAR          FLOAT NOT NULL DEFAULT 0,
    PRIMARY KEY (CARI_KOD, STOK_KODU, YIL)
);

-- The server basket: one row per line of a customer.
CREATE TABLE tb_sepet (
    inckeyno        INTEGER PRIMARY KEY,
    cari_kodu       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    stok_kodu       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    miktar          FLOAT NOT NULL DEFAULT 0,
    plasiyermi      NVARCHAR(1) COLLATE BINARY NOT NULL DEFAULT 'H',
    plasiyer_kodu   NVARCHAR(12) COLLATE NOCASE,
    terminal_no     INT,
    cep_isk         FLOAT NOT NULL DEFAULT 0,
    kayit_id        NVARCHAR(35) COLLATE NOCASE,
    sp_not          NVARCHAR(100) COLLATE NOCASE,
    OZELFIYAT       FLOAT NOT NULL DEFAULT 0,
    sp_onay         INT NOT NULL DEFAULT 1,           -- a new line goes into the next order
    kayit_zamani    DATETIME DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);
CREATE INDEX IX_SEPET_CARI ON tb_sepet (cari_kodu, stok_kodu);

-- One row per search a user made, with the criteria summary and the row count.
CREATE TABLE TB_ARAMA (
    ARAMA_ID        INTEGER PRIMARY KEY,
    KULLID          NVARCHAR(35) COLLATE NOCASE NOT NULL,
    TERMINALNO      INT,
    KISIT1          NVARCHAR(1000) COLLATE NOCASE,
    SONUC           INT,
    AKTIFSURE       FLOAT,
    ZAMANI          DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);
CREATE INDEX IX_ARAMA_KULLID ON TB_ARAMA (KULLID, ZAMANI);
