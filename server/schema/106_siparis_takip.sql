-- The stocks a customer follows until they arrive, and the decisions taken on open order
-- balances: a balance cancelled into the basket (IPTAL) or to be shipped (SEVK). A decision
-- is open (durum 'A') until the office closes it (durum 'K', with who and when).

CREATE TABLE tb_stoktakiplistesi (
    INCKEYNO        INTEGER PRIMARY KEY,
    CARI_KODU       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    STOK_KODU       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    MIKTAR          FLOAT NOT NULL DEFAULT 0,
    onay            INT NOT NULL DEFAULT 0,           -- 1: move into the basket on arrival
    KAYIT_ZAMANI    DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);
-- A customer follows a stock once.
CREATE UNIQUE INDEX IX_STOKTAKIP_CARI_STOK ON tb_stoktakiplistesi (CARI_KODU, STOK_KODU);

CREATE TABLE tb_siparisbakiyeislem (
    inc_key_no          INTEGER PRIMARY KEY,
    cari_kod            NVARCHAR(35) COLLATE NOCASE NOT NULL,
    islem_tarih         DATETIME NOT NULL,
    stok_kodu           NVARCHAR(35) COLLATE NOCASE NOT NULL,
    siparis_no          NVARCHAR(15) COLLATE NOCASE NOT NULL,   -- the ERP order (FISNO)
    kalan_miktar        FLOAT NOT NULL DEFAULT 0,
    islem               NVARCHAR(10) COLLATE NOCASE NOT NULL,   -- IPTAL or SEVK
    durum               NVARCHAR(1) COLLATE BINARY NOT NULL DEFAULT 'A',
    ACIKLAMA            NVARCHAR(200) COLLATE NOCASE,
    KAYITID             NVARCHAR(35) COLLATE NOCASE,
    TERMINALNO          INT,
    kapatan_kullanici   NVARCHAR(35) COLLATE NOCASE,
    kapatma_tarihi      DATETIME
);
CREATE INDEX IX_SIPARISBAKIYEISLEM_CARI ON tb_siparisbakiyeislem (cari_kod, siparis_no, stok_kodu, durum);
