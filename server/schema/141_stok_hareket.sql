-- The years the stock movements are kept for: SIRKET tells the movement procedures where
-- that year's movements are (sent as their YIL), YIL is the year shown.
CREATE TABLE TB_STOKTABLO (
    SIRKET          NVARCHAR(30) COLLATE NOCASE NOT NULL PRIMARY KEY,
    YIL             NVARCHAR(4) COLLATE NOCASE NOT NULL
);
