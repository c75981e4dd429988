-- Banner pictures above the search page: KONUM "L" (left) or "R" (right). A row is shown
-- from BASLAMA_ZAMANI until the end of the day of BITIS_ZAMANI.
-- ISLINK "A": a double-click searches ARAMATEXT / MARKA; "W": it opens LINK.
CREATE TABLE TB_BANNER (
    INCKEYNO        INTEGER PRIMARY KEY,
    KONUM           NVARCHAR(1) COLLATE NOCASE NOT NULL,
    BASLAMA_ZAMANI  DATETIME NOT NULL,
    BITIS_ZAMANI    DATETIME NOT NULL,
    RESIM           BLOB,
    ARAMATEXT       NVARCHAR(100) COLLATE NOCASE,
    MARKA           NVARCHAR(30) COLLATE NOCASE,
    LINK            NVARCHAR(300) COLLATE BINARY,
    ISLINK          NVARCHAR(1) COLLATE BINARY
);
CREATE INDEX IX_BANNER_KONUM ON TB_BANNER (KONUM, INCKEYNO);

-- The picture strip at the bottom of the main window; the same fields without a side.
CREATE TABLE TB_FOOTER (
    INCKEYNO        INTEGER PRIMARY KEY,
    BASLAMA_ZAMANI  DATETIME NOT NULL,
    BITIS_ZAMANI    DATETIME NOT NULL,
    RESIM           BLOB,
    ARAMATEXT       NVARCHAR(100) COLLATE NOCASE,
    MARKA           NVARCHAR(30) COLLATE NOCASE,
    LINK            NVARCHAR(300) COLLATE BINARY,
    ISLINK          NVARCHAR(1) COLLATE BINARY
);

-- Announcements: TIP "M" a text, "R" a picture (PNG); YERI "A" at login, "P" while the
-- program runs. HEDEF_TIPI "H" everybody, "C" customers, "P" representatives; a HEDEF_KODU
-- narrows it to one customer or representative. A periodic one is shown again
-- TEKRAR_DAKIKA minutes after it was last shown (0: once).
CREATE TABLE TB_REKLAM (
    INCKEYNO        INTEGER PRIMARY KEY,
    TIP             NVARCHAR(1) COLLATE BINARY NOT NULL,
    YERI            NVARCHAR(1) COLLATE BINARY NOT NULL,
    ACIKLAMA        NVARCHAR(1000) COLLATE NOCASE,
    RESIM           BLOB,
    HEDEF_TIPI      NVARCHAR(1) COLLATE BINARY NOT NULL DEFAULT 'H',
    HEDEF_KODU      NVARCHAR(35) COLLATE NOCASE NOT NULL DEFAULT '',
    BASLAMA_ZAMANI  DATETIME NOT NULL,
    BITIS_ZAMANI    DATETIME NOT NULL,
    TEKRAR_DAKIKA   INT NOT NULL DEFAULT 0
);

-- When an announcement was last shown on a terminal to a customer (customer code) or a
-- representative (representative code).
CREATE TABLE tb_reklamdetay (
    INCKEYNO        INTEGER PRIMARY KEY,
    reklam_id       INT NOT NULL,
    terminal_no     INT NOT NULL,
    musteri_id      NVARCHAR(35) COLLATE NOCASE NOT NULL,
    GOSTERIM_ZAMANI DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);
CREATE INDEX IX_REKLAMDETAY ON tb_reklamdetay (reklam_id, terminal_no, musteri_id);

-- Requests and suggestions sent from the program.
CREATE TABLE TB_ISTEKSIKAYET (
    INCKEYNO        INTEGER PRIMARY KEY,
    CARI_KOD        NVARCHAR(35) COLLATE NOCASE,
    KAYITID         NVARCHAR(35) COLLATE NOCASE,
    MESSAGE         NVARCHAR(4000) COLLATE NOCASE,
    KAYIT_ZAMANI    DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime'))
);

-- Ticker texts, shown SURE seconds each, in SIRA order; the same targets as TB_REKLAM.
CREATE TABLE TB_YURUYENYAZI (
    INCKEYNO        INTEGER PRIMARY KEY,
    SIRA            INT NOT NULL DEFAULT 0,
    YAZI            NVARCHAR(500) COLLATE NOCASE NOT NULL,
    SURE            INT NOT NULL DEFAULT 20,
    HEDEF_TIPI      NVARCHAR(1) COLLATE BINARY NOT NULL DEFAULT 'H',
    HEDEF_KODU      NVARCHAR(35) COLLATE NOCASE NOT NULL DEFAULT '',
    AKTIF           BIT NOT NULL DEFAULT 1
);

-- Notices for the representatives' notification tab.
CREATE TABLE TB_PLASIYERBILDIRIM (
    INCKEYNO        INTEGER PRIMARY KEY,
    TARIH           DATETIME NOT NULL,
    BASLIK          NVARCHAR(100) COLLATE NOCASE NOT NULL,
    ACIKLAMA        NVARCHAR(1000) COLLATE NOCASE
);
