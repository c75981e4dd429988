-- What the document and movement windows read of a movement beside the dispatch note's
-- columns: its VAT rate, currency and currency price, the representative it was sold by,
-- the dispatch note an invoice line came from, the free-goods discount and the ERP's spare
-- text field. Defaults keep the movements the kernel writes valid; none is named like a
-- vw_liste column.
ALTER TABLE TBLSTHAR ADD COLUMN STHAR_KDV FLOAT NOT NULL DEFAULT 0;
ALTER TABLE TBLSTHAR ADD COLUMN STHAR_DOVTIP NVARCHAR(4) COLLATE NOCASE;
ALTER TABLE TBLSTHAR ADD COLUMN STHAR_DOVFIAT FLOAT NOT NULL DEFAULT 0;
ALTER TABLE TBLSTHAR ADD COLUMN PLASIYER_KODU NVARCHAR(12) COLLATE NOCASE;
ALTER TABLE TBLSTHAR ADD COLUMN IRSALIYE_NO NVARCHAR(15) COLLATE NOCASE;
ALTER TABLE TBLSTHAR ADD COLUMN IRSALIYE_TARIH DATETIME;
ALTER TABLE TBLSTHAR ADD COLUMN STHAR_MALFISK FLOAT NOT NULL DEFAULT 0;
ALTER TABLE TBLSTHAR ADD COLUMN S_YEDEK2 NVARCHAR(20) COLLATE NOCASE;
