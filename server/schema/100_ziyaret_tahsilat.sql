-- A representative's visits to customers, one row per customer and day; the client reads
-- the day's row by customer and day, writes a new one or changes its exit time and notes.
CREATE TABLE TB_ZIYARET (
    ziyaret_id  INTEGER PRIMARY KEY,
    cari_kod    NVARCHAR(35) COLLATE NOCASE NOT NULL,
    tarih       DATETIME NOT NULL,
    giristarih  DATETIME,
    cikistarih  DATETIME,
    notlar      NVARCHAR(1000) COLLATE NOCASE
);
CREATE INDEX IX_ZIYARET_CARI_TARIH ON TB_ZIYARET (cari_kod, tarih);

-- Collections taken on a visit; TL_TARIH is the day the entry was made.
CREATE TABLE TB_TAHSILATLISTESI (
    TL_INCKEYNO       INTEGER PRIMARY KEY,
    TL_CARIKOD        NVARCHAR(35) COLLATE NOCASE NOT NULL,
    TL_TARIH          DATETIME NOT NULL,
    TL_TAHSILATSEKLI  NVARCHAR(30) COLLATE NOCASE,
    TL_VADE           DATETIME,
    TL_MIKTAR         FLOAT NOT NULL DEFAULT 0,
    TL_NOT            NVARCHAR(200) COLLATE NOCASE,
    TL_KAYDEDEN       NVARCHAR(12) COLLATE NOCASE
);
CREATE INDEX IX_TAHSILATLISTESI_CARI_TARIH ON TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH);
