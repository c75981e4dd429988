-- Product return requests: one row each time a user opens the return page; the web return
-- form continues the request by its number (iadegirisid).
CREATE TABLE tb_iadeistek (
    IADE_NO         INTEGER PRIMARY KEY,
    CARI_KODU       NVARCHAR(35) COLLATE NOCASE NOT NULL,
    ROLE            NVARCHAR(10) COLLATE NOCASE,
    KULL_ID         NVARCHAR(35) COLLATE NOCASE,
    KULL_ISIM       NVARCHAR(100) COLLATE NOCASE,
    PLASIYERMI      BIT NOT NULL DEFAULT 0,
    KAYIT_TARIHI    DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP
);
