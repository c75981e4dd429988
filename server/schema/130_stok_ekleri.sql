-- OEM (vehicle-maker) numbers a stock replaces, one number or note per row.
CREATE TABLE tb_stok_oem (
    oem_id      INTEGER PRIMARY KEY,
    stok_kodu   NVARCHAR(35) COLLATE NOCASE NOT NULL,
    sira        INT NOT NULL DEFAULT 0,
    bilgi       NVARCHAR(200) COLLATE NOCASE NOT NULL
);
CREATE INDEX IX_STOK_OEM ON tb_stok_oem (stok_kodu, sira);

-- Supplier catalogues on the web.
CREATE TABLE tb_katalog (
    katalog_id    INTEGER PRIMARY KEY,
    sira          INT NOT NULL DEFAULT 0,
    katalogisim   NVARCHAR(100) COLLATE NOCASE NOT NULL,
    katalogadres  NVARCHAR(500) COLLATE NOCASE NOT NULL
);

-- Earlier list prices: one row per change, with the price before it.
CREATE TABLE tb_fiyat_gecmis (
    gecmis_id        INTEGER PRIMARY KEY,
    stok_kodu        NVARCHAR(35) COLLATE NOCASE NOT NULL,
    degisim_tarihi   DATETIME NOT NULL,
    FIAT1            FLOAT NOT NULL
);
CREATE INDEX IX_FIYAT_GECMIS ON tb_fiyat_gecmis (degisim_tarihi, stok_kodu);
CREATE INDEX IX_STHAR_GCKOD_TARIH ON TBLSTHAR (STHAR_GCKOD, STHAR_TARIH);
