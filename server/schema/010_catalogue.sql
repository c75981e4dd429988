-- Stock catalogue: currencies, supplier brands, vehicles, product groups, the stock table
-- and the stock-side documents. Every text column compares case-insensitively, as the
-- production server's collation does.

CREATE TABLE TB_DOVIZ (
    DOVIZ_ID      INT NOT NULL PRIMARY KEY,          -- 0 TL, 1 US dollar, 2 euro
    DOVIZ_ADI     NVARCHAR(10) COLLATE NOCASE NOT NULL,
    DOVIZ_DEGER   FLOAT NOT NULL DEFAULT 1           -- TL per unit
);

-- Supplier brands ("Tedarikçi"). KOD is the ASCII prefix of the brand's stock codes.
CREATE TABLE TB_MARKA (
    MARKA         NVARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
    KOD           NVARCHAR(5) COLLATE NOCASE NOT NULL UNIQUE,
    SIRA          INT NOT NULL DEFAULT 0,
    ACIKLAMA      NVARCHAR(100) COLLATE NOCASE,
    MENSEI        NVARCHAR(30) COLLATE NOCASE,        -- country of origin
    KALITE        NVARCHAR(8) COLLATE NOCASE,         -- TB_ALTGRUP2.ALT_KOD2 of its products
    DOVIZ_TIPI    INT NOT NULL DEFAULT 0,             -- currency of its list prices
    ISK1          FLOAT NOT NULL DEFAULT 0,           -- general discounts on the brand, %
    ISK2          FLOAT NOT NULL DEFAULT 0,
    ISK3          FLOAT NOT NULL DEFAULT 0,
    AKTIF         BIT NOT NULL DEFAULT 1
);

CREATE TABLE TB_ARACMARKA (
    ARAC_MARKA    NVARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
    SIRA          INT NOT NULL DEFAULT 0
);

CREATE TABLE TB_ARACMODEL (
    MODEL_ID      INTEGER PRIMARY KEY,
    ARAC_MARKA    NVARCHAR(30) COLLATE NOCASE NOT NULL REFERENCES TB_ARACMARKA (ARAC_MARKA),
    ARAC_MODEL    NVARCHAR(50) COLLATE NOCASE NOT NULL,
    YIL_BAS       INT,
    YIL_BIT       INT,
    UNIQUE (ARAC_MARKA, ARAC_MODEL)
);

-- Main product groups; sub-group codes begin with their main group's code, so the
-- "main group + %" pattern the client sends selects them.
CREATE TABLE TB_ANAGRUP (
    ANA_KOD       NVARCHAR(8) COLLATE NOCASE NOT NULL PRIMARY KEY,
    ACIKLAMA      NVARCHAR(50) COLLATE NOCASE NOT NULL,
    SIRA          INT NOT NULL DEFAULT 0
);

CREATE TABLE TB_ALTGRUP (
    ALT_KOD       NVARCHAR(12) COLLATE NOCASE NOT NULL PRIMARY KEY,
    ANA_KOD       NVARCHAR(8) COLLATE NOCASE NOT NULL REFERENCES TB_ANAGRUP (ANA_KOD),
    ACIKLAMA      NVARCHAR(50) COLLATE NOCASE NOT NULL,
    SIRA          INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_ALTGRUP_ANA ON TB_ALTGRUP (ANA_KOD);

-- Second sub-group list, independent of the main group (quality class of the product).
CREATE TABLE TB_ALTGRUP2 (
    ALT_KOD2      NVARCHAR(8) COLLATE NOCASE NOT NULL PRIMARY KEY,
    ACIKLAMA      NVARCHAR(50) COLLATE NOCASE NOT NULL,
    SIRA          INT NOT NULL DEFAULT 0
);

-- The application's stock table. Balances are kept per warehouse (0 main, 1..3 depots);
-- the status code shown to users is derived from them in vw_liste, with TEDARIK_DURUM
-- saying what an empty warehouse means for this stock.
CREATE TABLE TB_STOKSABIT (
    STOK_KODU       NVARCHAR(35) COLLATE NOCASE NOT NULL PRIMARY KEY,
    STOK_ADI        NVARCHAR(100) COLLATE NOCASE NOT NULL,
    URETICI_KODU    NVARCHAR(35) COLLATE NOCASE,      -- producer's part number
    ORJINAL_KOD     NVARCHAR(35) COLLATE NOCASE,      -- vehicle maker's (OE) number
    ONCEKI_KOD      NVARCHAR(35) COLLATE NOCASE,      -- code the stock had before
    MARKA           NVARCHAR(30) COLLATE NOCASE REFERENCES TB_MARKA (MARKA),
    KOD_1           NVARCHAR(8) COLLATE NOCASE,       -- TB_ANAGRUP.ANA_KOD
    KOD_2           NVARCHAR(12) COLLATE NOCASE,      -- TB_ALTGRUP.ALT_KOD
    KOD_3           NVARCHAR(8) COLLATE NOCASE,       -- TB_ALTGRUP2.ALT_KOD2
    KOD_4           NVARCHAR(20) COLLATE NOCASE,
    KOD_5           NVARCHAR(20) COLLATE NOCASE,
    ARAC_MARKA      NVARCHAR(30) COLLATE NOCASE,      -- empty for parts that fit any vehicle
    ARAC_MODEL      NVARCHAR(50) COLLATE NOCASE,
    ACIKLAMA        NVARCHAR(100) COLLATE NOCASE,
    ACIKLAMA1       NVARCHAR(100) COLLATE NOCASE,
    ACIKLAMA2       NVARCHAR(100) COLLATE NOCASE,
    OLCU_BR1        NVARCHAR(10) COLLATE NOCASE NOT NULL DEFAULT 'ADET',
    BR1_PAYDA       INT NOT NULL DEFAULT 1,           -- minimum order quantity
    BR2_PAYDA       INT NOT NULL DEFAULT 1,           -- box quantity
    KDV_ORANI       FLOAT NOT NULL DEFAULT 20,
    DOVIZ_TIPI      INT NOT NULL DEFAULT 0,           -- TB_DOVIZ.DOVIZ_ID of SATIS_FIAT1
    SATIS_FIAT1     FLOAT NOT NULL DEFAULT 0,         -- list price in DOVIZ_TIPI
    ALIS_FIAT1      FLOAT NOT NULL DEFAULT 0,         -- purchase price, TL
    RAF_KODU        NVARCHAR(20) COLLATE NOCASE,
    STOK_BAKIYE     FLOAT NOT NULL DEFAULT 0,
    STOK_BAKIYE1    FLOAT NOT NULL DEFAULT 0,
    STOK_BAKIYE2    FLOAT NOT NULL DEFAULT 0,
    STOK_BAKIYE3    FLOAT NOT NULL DEFAULT 0,
    GIRIS_MIK       FLOAT NOT NULL DEFAULT 0,         -- main warehouse, this year
    CIKIS_MIK       FLOAT NOT NULL DEFAULT 0,
    ASGARI_STOK     FLOAT NOT NULL DEFAULT 0,         -- at or below: critical
    AZAMI_STOK      FLOAT NOT NULL DEFAULT 0,
    TEDARIK_DURUM   NVARCHAR(4) COLLATE NOCASE NOT NULL DEFAULT '5YOK',  -- 3YOL 3ARA 3MAL 4SU 5YOK
    FABRIKA_STOK    BIT NOT NULL DEFAULT 0,           -- the supplier has it in stock
    TEDARIKCI_NOTU  NVARCHAR(200) COLLATE NOCASE,
    STOK_NOTU       NVARCHAR(500) COLLATE NOCASE,
    UYARI           NVARCHAR(300) COLLATE NOCASE,     -- asked before the stock goes into a basket
    KAMPANYA        INT NOT NULL DEFAULT 0,           -- 0 none, 1 net price, 2 percentage
    KMP_ACIKLAMA    NVARCHAR(100) COLLATE NOCASE,
    KMP_FIAT        FLOAT NOT NULL DEFAULT 0,         -- net campaign price, TL
    KMP_ORAN        FLOAT NOT NULL DEFAULT 0,         -- campaign discount, %
    YENI_URUN       BIT NOT NULL DEFAULT 0,
    MUADILID        INT NOT NULL DEFAULT 0,           -- equivalence group, 0 = none
    STOKPUAN        FLOAT NOT NULL DEFAULT 0,
    STOKPUANDEGER   FLOAT NOT NULL DEFAULT 0,
    RENK1           INT NOT NULL DEFAULT 0,
    RENK2           INT NOT NULL DEFAULT 0,
    KAYIT_TARIHI    DATETIME,
    AKTIF           BIT NOT NULL DEFAULT 1
);
CREATE INDEX IX_STOKSABIT_MARKA ON TB_STOKSABIT (MARKA);
CREATE INDEX IX_STOKSABIT_KOD1 ON TB_STOKSABIT (KOD_1);
CREATE INDEX IX_STOKSABIT_KOD2 ON TB_STOKSABIT (KOD_2);
CREATE INDEX IX_STOKSABIT_ARAC ON TB_STOKSABIT (ARAC_MARKA, ARAC_MODEL);
CREATE INDEX IX_STOKSABIT_URETICI ON TB_STOKSABIT (URETICI_KODU);
CREATE INDEX IX_STOKSABIT_MUADIL ON TB_STOKSABIT (MUADILID);

-- Quick-search forms of each stock (rowid = TB_STOKSABIT's), kept by the triggers below:
-- ARAMA_KOD the codes folded (Turkish letters to ASCII, upper case) without separators, each
-- between '|'; ARAMA_METIN the name and the codes folded, between blanks. The trigram index
-- finds substrings of three letters or more without reading the catalogue.
CREATE VIRTUAL TABLE TB_STOKARAMA USING fts5(ARAMA_KOD, ARAMA_METIN, tokenize = 'trigram');

-- The same forms (ARAMA_KOD || ARAMA_METIN) by their characters and pairs of neighbouring
-- characters (tokenizer "pairs", registered by the server): the quick texts too short for
-- the trigram index ("Q7", "3 LT") are looked up here instead of in every stock's forms.
-- Rows only (no text kept, no positions); a row goes out with the 'delete' command and the
-- text it went in with, read from TB_STOKARAMA before that changes.
CREATE VIRTUAL TABLE TB_STOKPAIRS USING fts5(ARAMA, tokenize = 'pairs', content = '', detail = none,
                                             columnsize = 0);

CREATE TRIGGER TR_STOKSABIT_ARAMA_EKLE AFTER INSERT ON TB_STOKSABIT
BEGIN
    INSERT INTO TB_STOKARAMA (rowid, ARAMA_KOD, ARAMA_METIN)
    VALUES (NEW.rowid,
            '|' || replace(replace(replace(replace(af_EngChange(NEW.STOK_KODU, ''), '-', ''), '.', ''), ' ', ''), '/', '')
            || '|' || replace(replace(replace(replace(af_EngChange(NEW.URETICI_KODU, ''), '-', ''), '.', ''), ' ', ''), '/', '')
            || '|' || replace(replace(replace(replace(af_EngChange(NEW.ORJINAL_KOD, ''), '-', ''), '.', ''), ' ', ''), '/', '')
            || '|',
            ' ' || af_EngChange(NEW.STOK_ADI, '') || ' ' || af_EngChange(NEW.STOK_KODU, '')
            || ' ' || af_EngChange(NEW.URETICI_KODU, '') || ' ' || af_EngChange(NEW.ORJINAL_KOD, '') || ' ');
    INSERT INTO TB_STOKPAIRS (rowid, ARAMA)
    SELECT rowid, ARAMA_KOD || ARAMA_METIN FROM TB_STOKARAMA WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER TR_STOKSABIT_ARAMA_DEGISTIR
AFTER UPDATE OF STOK_KODU, STOK_ADI, URETICI_KODU, ORJINAL_KOD ON TB_STOKSABIT
BEGIN
    INSERT INTO TB_STOKPAIRS (TB_STOKPAIRS, rowid, ARAMA)
    SELECT 'delete', rowid, ARAMA_KOD || ARAMA_METIN FROM TB_STOKARAMA WHERE rowid = OLD.rowid;
    DELETE FROM TB_STOKARAMA WHERE rowid = OLD.rowid;
    INSERT INTO TB_STOKARAMA (rowid, ARAMA_KOD, ARAMA_METIN)
    VALUES (NEW.rowid,
            '|' || replace(replace(replace(replace(af_EngChange(NEW.STOK_KODU, ''), '-', ''), '.', ''), ' ', ''), '/', '')
            || '|' || replace(replace(replace(replace(af_EngChange(NEW.URETICI_KODU, ''), '-', ''), '.', ''), ' ', ''), '/', '')
            || '|' || replace(replace(replace(replace(af_EngChange(NEW.ORJINAL_KOD, ''), '-', ''), '.', ''), ' ', ''), '/', '')
            || '|',
            ' ' || af_EngChange(NEW.STOK_ADI, '') || ' ' || af_EngChange(NEW.STOK_KODU, '')
            || ' ' || af_EngChange(NEW.URETICI_KODU, '') || ' ' || af_EngChange(NEW.ORJINAL_KOD, '') || ' ');
    INSERT INTO TB_STOKPAIRS (rowid, ARAMA)
    SELECT rowid, ARAMA_KOD || ARAMA_METIN FROM TB_STOKARAMA WHERE rowid = NEW.rowid;
END;

CREATE TRIGGER TR_STOKSABIT_ARAMA_SIL AFTER DELETE ON TB_STOKSABIT
BEGIN
    INSERT INTO TB_STOKPAIRS (TB_STOKPAIRS, rowid, ARAMA)
    SELECT 'delete', rowid, ARAMA_KOD || ARAMA_METIN FROM TB_STOKARAMA WHERE rowid = OLD.rowid;
    DELETE FROM TB_STOKARAMA WHERE rowid = OLD.rowid;
END;

-- ERP documents; stock pictures are the rows whose KOD is a stock code.
CREATE TABLE TBLEVRAK (
    EVRAK_ID      INTEGER PRIMARY KEY,
    KOD           NVARCHAR(35) COLLATE NOCASE NOT NULL,
    SIRA          INT NOT NULL DEFAULT 0,
    DOSYAADI      NVARCHAR(100) COLLATE NOCASE,
    BILGI         IMAGE
);
CREATE INDEX IX_EVRAK_KOD ON TBLEVRAK (KOD, SIRA);

-- ERP stock memo shown in the product-information panel.
CREATE TABLE TBLSTOKBIL (
    STOK_KODU     NVARCHAR(35) COLLATE NOCASE NOT NULL PRIMARY KEY,
    BILGI         NVARCHAR(4000) COLLATE NOCASE
);

-- Complementary product groups and their members (a stock may be in several groups).
CREATE TABLE tb_tamamlayici_urun (
    tamamlayici_id  INTEGER PRIMARY KEY,
    aciklama        NVARCHAR(100) COLLATE NOCASE NOT NULL
);

CREATE TABLE tb_tamamlayici_urundetay (
    detay_id        INTEGER PRIMARY KEY,
    tamamlayici_id  INT NOT NULL REFERENCES tb_tamamlayici_urun (tamamlayici_id) ON DELETE CASCADE,
    stok_kodu       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    UNIQUE (tamamlayici_id, stok_kodu)
);
CREATE INDEX IX_TAMAMLAYICIDETAY_STOK ON tb_tamamlayici_urundetay (stok_kodu);
