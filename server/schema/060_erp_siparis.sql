-- The ERP's order documents: headers (TBLSIPAMAS) and lines (TBLSIPATRA). FTIRSIP '6' is a
-- customer (sales) order, '7' a purchase order to a supplier. A line is open while
-- STHAR_HTUR is 'H' and less than ordered has been delivered (FIRMA_DOVTUT).
--
-- Statements join these tables with vw_liste by unqualified column names, so neither may
-- have STOK_ADI, STOK_BAKIYE, MARKA or ACIKLAMA (the header's ACIKLAMA is always read
-- qualified), and the lines are read as TBLSIPATRA.* beside TIPI, KOD2, ACIKLAMA, FATIRS_NO
-- and CARI_KODU of the header, so the lines have none of those.
--
-- The ERP kernel of the program (platform/erp) writes sales orders here: the header with its
-- dates, representative (PLA_KODU) and totals, the lines with their discounts and VAT rate.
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
    SIPARIS_TEST    DATETIME,                       -- delivery date
    FIILI_TARIH     DATETIME,
    ODEMETARIHI     DATETIME,
    ENTEGRE_TRH     DATETIME,
    KDV_DAHILMI     BIT NOT NULL DEFAULT 0,
    PLA_KODU        NVARCHAR(12) COLLATE NOCASE,
    NAKLIYE_TUTARI  FLOAT NOT NULL DEFAULT 0,
    C_YEDEK1        NVARCHAR(1) COLLATE NOCASE,     -- the installation's own flag
    PROJE_KODU      NVARCHAR(20) COLLATE NOCASE,
    BRUTTUTAR       FLOAT NOT NULL DEFAULT 0,
    SAT_ISKT        FLOAT NOT NULL DEFAULT 0,
    KDV             FLOAT NOT NULL DEFAULT 0,
    GENELTOPLAM     FLOAT NOT NULL DEFAULT 0,
    KAYITYAPANKUL   NVARCHAR(35) COLLATE NOCASE,    -- the ERP user who saved it
    KAYITTARIHI     DATETIME,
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
    YEDEK17         DATETIME,
    STHAR_SATISK    FLOAT NOT NULL DEFAULT 0,       -- discount 1 as the ERP keeps it: percent / 100000
    STHAR_SATISK2   FLOAT NOT NULL DEFAULT 0,       -- discounts 2 to 6, percent
    STRA_SATISK3    FLOAT NOT NULL DEFAULT 0,
    STRA_SATISK4    FLOAT NOT NULL DEFAULT 0,
    STRA_SATISK5    FLOAT NOT NULL DEFAULT 0,
    STRA_SATISK6    FLOAT NOT NULL DEFAULT 0,
    STHAR_KDV       FLOAT NOT NULL DEFAULT 0,       -- VAT rate
    STRA_LISTEFIAT  FLOAT NOT NULL DEFAULT 0,       -- the stock's list price when the line was made
    STRA_LISTEFIAT2 FLOAT NOT NULL DEFAULT 0,
    STRA_SATISFIAT  FLOAT NOT NULL DEFAULT 0,       -- the customer's price
    STHAR_ODEGUN    INT NOT NULL DEFAULT 0,         -- payment days (condition pricing)
    VADE_TARIHI     DATETIME,                       -- due date (condition pricing)
    KOSULKODU       NVARCHAR(12) COLLATE NOCASE,    -- the customer's condition code (condition pricing)
    EKALAN1         NVARCHAR(100) COLLATE NOCASE,   -- line text
    PROJE_KODU      NVARCHAR(20) COLLATE NOCASE
);
CREATE INDEX IX_SIPATRA_STOK ON TBLSIPATRA (STOK_KODU, STHAR_GCKOD);
CREATE INDEX IX_SIPATRA_FIS ON TBLSIPATRA (FISNO, STHAR_FTIRSIP);
