-- The ERP's order documents: headers (TBLSIPAMAS) and lines (TBLSIPATRA). FTIRSIP '6' is a
-- customer (sales) order, '7' a purchase order to a supplier. A line is open while
-- STHAR_HTUR is 'H' and less than ordered has been delivered (FIRMA_DOVTUT).
--
-- Statements join these tables with vw_liste by unqualified column names, so neither may
-- have STOK_ADI, STOK_BAKIYE or MARKA.
CREATE TABLE TBLSIPAMAS (
    FATIRS_NO       NVARCHAR(15) COLLATE NOCASE NOT NULL,
    FTIRSIP         NVARCHAR(1) COLLATE NOCASE NOT NULL,
    CARI_KODU       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    TARIH           DATETIME NOT NULL,
    TIPI            INT NOT NULL DEFAULT 2,
    KOD2            NVARCHAR(8) COLLATE NOCASE,
    ACIKLAMA        NVARCHAR(100) COLLATE NOCASE,
    UPDATE_KODU     NVARCHAR(1) COLLATE NOCASE,
    SUBE_KODU       INT NOT NULL DEFAULT 0,
    PRIMARY KEY (FATIRS_NO, FTIRSIP)
);
CREATE INDEX IX_SIPAMAS_CARI ON TBLSIPAMAS (CARI_KODU);

CREATE TABLE TBLSIPATRA (
    INCKEYNO        INTEGER PRIMARY KEY,
    FISNO           NVARCHAR(15) COLLATE NOCASE NOT NULL,
    STHAR_FTIRSIP   NVARCHAR(1) COLLATE NOCASE NOT NULL,
    STOK_KODU       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    STHAR_GCMIK     FLOAT NOT NULL DEFAULT 0,       -- ordered
    STHAR_GCMIK2    FLOAT NOT NULL DEFAULT 0,       -- ordered in the second unit
    FIRMA_DOVTUT    FLOAT NOT NULL DEFAULT 0,       -- delivered so far
    STHAR_MALFISK   FLOAT NOT NULL DEFAULT 0,       -- free goods ordered
    FIRMA_DOVMAL    FLOAT NOT NULL DEFAULT 0,       -- free goods delivered
    KKMALF          FLOAT NOT NULL DEFAULT 0,
    STHAR_TARIH     DATETIME NOT NULL,
    STHAR_NF        FLOAT NOT NULL DEFAULT 0,       -- net price
    STHAR_BF        FLOAT NOT NULL DEFAULT 0,       -- gross price
    STHAR_HTUR      NVARCHAR(1) COLLATE BINARY NOT NULL DEFAULT 'H',  -- H open, K closed
    STHAR_GCKOD     NVARCHAR(1) COLLATE BINARY NOT NULL,              -- C customer, G supplier
    STHAR_ACIKLAMA  NVARCHAR(35) COLLATE NOCASE,    -- the customer (or supplier) code
    STHAR_CARIKOD   NVARCHAR(35) COLLATE NOCASE,
    SUBE_KODU       INT NOT NULL DEFAULT 0,
    DEPO_KODU       INT NOT NULL DEFAULT 0,
    L_YEDEK9        INT NOT NULL DEFAULT 0,         -- -1: quantities in the second unit
    C_YEDEK6        NVARCHAR(1) COLLATE NOCASE,     -- 'P': a proforma line
    STRA_SIPKONT    INT NOT NULL DEFAULT 0,         -- line number in the order
    YEDEK17         DATETIME
);
CREATE INDEX IX_SIPATRA_STOK ON TBLSIPATRA (STOK_KODU, STHAR_GCKOD);
CREATE INDEX IX_SIPATRA_FIS ON TBLSIPATRA (FISNO, STHAR_FTIRSIP);
