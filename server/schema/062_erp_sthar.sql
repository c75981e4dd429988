-- The ERP's stock movements (TBLSTHAR). A delivery against a customer order carries the
-- order's number and line (STHAR_SIPNUM, STRA_SIPKONT); closing the order line marks its
-- movements with STHAR_SIP_TURU 'K'. Like the order lines, no STOK_ADI, STOK_BAKIYE or MARKA,
-- so that statements can join vw_liste by unqualified names.
CREATE TABLE TBLSTHAR (
    INCKEYNO        INTEGER PRIMARY KEY,
    STOK_KODU       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    FISNO           NVARCHAR(15) COLLATE NOCASE NOT NULL,   -- the dispatch note or invoice
    STHAR_FTIRSIP   NVARCHAR(1) COLLATE NOCASE NOT NULL,
    STHAR_TARIH     DATETIME NOT NULL,
    STHAR_GCMIK     FLOAT NOT NULL DEFAULT 0,
    STHAR_GCKOD     NVARCHAR(1) COLLATE BINARY NOT NULL,     -- C out to a customer, G in
    STHAR_NF        FLOAT NOT NULL DEFAULT 0,
    STHAR_BF        FLOAT NOT NULL DEFAULT 0,
    STHAR_ACIKLAMA  NVARCHAR(35) COLLATE NOCASE,             -- the customer (or supplier) code
    STHAR_SIPNUM    NVARCHAR(15) COLLATE NOCASE,             -- the order it delivers
    STRA_SIPKONT    INT NOT NULL DEFAULT 0,                  -- the order line it delivers
    STHAR_SIP_TURU  NVARCHAR(1) COLLATE NOCASE,              -- K: the order line is closed
    SUBE_KODU       INT NOT NULL DEFAULT 0,
    DEPO_KODU       INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_STHAR_SIPNUM ON TBLSTHAR (STHAR_SIPNUM, STOK_KODU, STRA_SIPKONT);
CREATE INDEX IX_STHAR_STOK ON TBLSTHAR (STOK_KODU, STHAR_TARIH);

-- The customers' orders in the ERP, for the order lookup.
CREATE VIEW VW_MUSTERI_SIPARIS AS
SELECT m.FATIRS_NO AS FATIRS_NO, m.CARI_KODU AS CARI_KOD, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, m.TARIH AS TARIH,
       m.SUBE_KODU AS SUBE_KODU
FROM TBLSIPAMAS m
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = m.CARI_KODU
WHERE m.FTIRSIP = '6';

-- The delivery date an order line was promised for.
ALTER TABLE TBLSIPATRA ADD COLUMN STHAR_TESTAR DATETIME;
