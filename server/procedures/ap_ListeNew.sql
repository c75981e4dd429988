-- Stock search of the catalogue view: the rows of ap_Liste with the first picture of
-- each stock (NULL without one).
-- Representatives (ISPLASIYER) see the same rows and prices as the customer they work for.
-- The matching stock keys are selected and sorted first; the priced columns are worked out
-- only for the rows of the window being fetched (@FETCH_AFTER: the last code handed out,
-- @FETCH_COUNT: how many), and the row count comes from the keys.
CREATE PROCEDURE ap_ListeNew
  @METIN NVARCHAR(100), @MARKA NVARCHAR(30), @CARIKOD NVARCHAR(35), @ANAGRUP NVARCHAR(40),
  @ALTGRUP1 NVARCHAR(40), @ALTGRUP2 NVARCHAR(40), @ARACMARKA NVARCHAR(30), @ARACMODEL NVARCHAR(50),
  @MUADIL NVARCHAR(20), @TAMAMLAYICI NVARCHAR(4000), @STOKDURUM NVARCHAR(4), @KMP BIT, @YENI BIT,
  @ISPLASIYER BIT
AS
-- The criteria as the key steps read them, worked out again before every window and count.
CREATE TEMP TABLE IF NOT EXISTS liste_kriter (
    id INTEGER PRIMARY KEY, metin TEXT, kod TEXT, ifade TEXT, ikili TEXT, durum TEXT, uye_var INT, yol TEXT, imza TEXT, yenile INT);
CREATE TEMP TABLE IF NOT EXISTS liste_kelime (kelime TEXT PRIMARY KEY);
CREATE TEMP TABLE IF NOT EXISTS liste_uye (kod TEXT PRIMARY KEY);
-- The sorted keys of the search being read, kept for its next windows and its count, and
-- the criteria they are for.
CREATE TEMP TABLE IF NOT EXISTS liste_anahtar (STOK_KODU TEXT COLLATE NOCASE PRIMARY KEY);
CREATE TEMP TABLE IF NOT EXISTS liste_imza (id INTEGER PRIMARY KEY, imza TEXT);
DELETE FROM temp.liste_kriter;
DELETE FROM temp.liste_kelime;
DELETE FROM temp.liste_uye;
INSERT INTO temp.liste_kriter (id, metin, kod, ifade, ikili, durum, uye_var)
WITH RECURSIVE
    -- The quick-search text with its control characters as blanks, walked byte by byte: the
    -- text functions and the full-text query end a text at its first NUL.
    typed(i, bytes, plain) AS (
        SELECT 0, CAST(IFNULL(@METIN, '') AS BLOB), ''
        UNION ALL
        SELECT i + 1, bytes,
               plain || CASE WHEN substr(bytes, i + 1, 1) < x'20' OR substr(bytes, i + 1, 1) = x'7F' THEN ' '
                             ELSE CAST(substr(bytes, i + 1, 1) AS TEXT) END
        FROM typed WHERE i < length(bytes)),
    -- The quick-search text folded like the stored search forms: as words for the name,
    -- without separators for the codes.
    arama AS (SELECT af_EngChange(trim((SELECT plain FROM typed ORDER BY i DESC LIMIT 1)), '') AS metin),
    parca(kalan, kelime) AS (
        SELECT (SELECT metin FROM arama) || ' ', ''
        UNION ALL
        SELECT ltrim(substr(kalan, instr(kalan, ' ') + 1)), substr(kalan, 1, instr(kalan, ' ') - 1)
        FROM parca WHERE kalan <> ''),
    kelime AS MATERIALIZED (SELECT DISTINCT kelime FROM parca WHERE kelime <> ''),
    kod AS (SELECT replace(replace(replace(replace(replace(metin, '-', ''), '.', ''), ' ', ''), '/', ''), '|', '')
                   AS kod FROM arama),
    -- The candidates come from the indexes: a code or word of three letters or more from the
    -- trigram index, shorter ones from the index of letters and letter pairs (TB_STOKPAIRS).
    -- The words are all looked up in one of them: the three-letter ones in the trigram index
    -- when there are any (the others are then checked on its candidates), else all in pairs.
    parcalar AS (
        SELECT k.kod,
               CASE WHEN length(k.kod) >= 3 THEN 'ARAMA_KOD : "' || replace(k.kod, '"', '""') || '"' END AS kod3,
               CASE WHEN length(k.kod) BETWEEN 1 AND 2 THEN '"' || replace(k.kod, '"', '""') || '"' END AS kod2,
               (SELECT 'ARAMA_METIN : (' || group_concat('"' || replace(kelime, '"', '""') || '"', ' AND ') || ')'
                FROM kelime WHERE length(kelime) >= 3) AS kelime3,
               CASE WHEN NOT EXISTS (SELECT 1 FROM kelime WHERE length(kelime) >= 3)
                    THEN (SELECT '(' || group_concat('"' || replace(kelime, '"', '""') || '"', ' AND ') || ')'
                          FROM kelime) END AS kelime2
        FROM kod k),
    sorgu AS (SELECT IFNULL(kod3 || IFNULL(' OR ' || kelime3, ''), IFNULL(kelime3, '')) AS ifade,
                     IFNULL(kod2 || IFNULL(' OR ' || kelime2, ''), IFNULL(kelime2, '')) AS ikili
              FROM parcalar)
SELECT 1, a.metin, k.kod, q.ifade, q.ikili,
       CASE upper(trim(IFNULL(@STOKDURUM, '')))
            WHEN 'S1' THEN '1VAR' WHEN 'S2' THEN '2KRT' WHEN 'S3' THEN '3YOL'
            WHEN 'S4' THEN '4SU' WHEN 'S5' THEN '5YOK' WHEN 'S6' THEN '3ARA'
            WHEN 'S7' THEN '3MAL' ELSE '' END,
       IFNULL(@TAMAMLAYICI, '') <> ''
FROM arama a CROSS JOIN kod k CROSS JOIN sorgu q;
INSERT INTO temp.liste_kelime (kelime)
WITH RECURSIVE
    parca(kalan, kelime) AS (
        SELECT (SELECT metin FROM temp.liste_kriter) || ' ', ''
        UNION ALL
        SELECT ltrim(substr(kalan, instr(kalan, ' ') + 1)), substr(kalan, 1, instr(kalan, ' ') - 1)
        FROM parca WHERE kalan <> '')
SELECT DISTINCT kelime FROM parca WHERE kelime <> '';
-- The complementary group arrives as SQL list text, " ('A','B')": its quoted codes,
-- their Turkish letters in the client's code-page look-alikes (compared folded).
INSERT OR IGNORE INTO temp.liste_uye (kod)
WITH RECURSIVE
    liste AS (SELECT replace(trim(IFNULL(@TAMAMLAYICI, '')), ''', ''', ''',''') AS metin),
    uye(kalan, kod) AS (
        SELECT substr(metin, instr(metin, '''') + 1,
                      length(rtrim(rtrim(metin), ')')) - instr(metin, '''') - 1) || ''',''', NULL
        FROM liste WHERE instr(metin, '''') > 0
        UNION ALL
        SELECT substr(kalan, instr(kalan, ''',''') + 3),
               replace(substr(kalan, 1, instr(kalan, ''',''') - 1), '''''', '''')
        FROM uye WHERE kalan <> '' AND instr(kalan, ''',''') > 0)
SELECT af_EngChange(kod, '') FROM uye WHERE kod IS NOT NULL;
-- The way to the keys of a window: a text with few candidates (under a hundredth of the
-- catalogue), or an indexed criterion, has its keys sorted ('S'); a text with many, or no
-- criterion that an index serves, walks the stocks in code order until the window is full ('W').
UPDATE temp.liste_kriter SET yol =
    CASE WHEN metin = '' THEN
              CASE WHEN IFNULL(@MUADIL, '') <> '' OR IFNULL(@ALTGRUP1, '') <> '' OR IFNULL(@MARKA, '') <> ''
                   THEN 'S' ELSE 'W' END
         WHEN (SELECT COUNT(*) FROM (
                   SELECT 1 FROM temp.liste_kriter q CROSS JOIN TB_STOKARAMA
                   WHERE q.ifade <> ''
                     AND TB_STOKARAMA MATCH CASE WHEN q.ifade <> '' THEN q.ifade ELSE '"' || char(1, 1, 1) || '"' END
                   LIMIT (SELECT MAX(rowid) FROM TB_STOKSABIT) / 100 + 1))
              + (SELECT COUNT(*) FROM (
                   SELECT 1 FROM temp.liste_kriter q CROSS JOIN TB_STOKPAIRS
                   WHERE q.ikili <> ''
                     AND TB_STOKPAIRS MATCH CASE WHEN q.ikili <> '' THEN q.ikili ELSE '"' || char(1) || '"' END
                   LIMIT (SELECT MAX(rowid) FROM TB_STOKSABIT) / 100 + 1))
              <= (SELECT MAX(rowid) FROM TB_STOKSABIT) / 100 THEN 'S'
         ELSE 'W' END;
-- A whole read sorts; so does a walk whose stretch (a two-hundredth of the catalogue from the
-- last stock handed out) would not fill the window: few stocks there match.
UPDATE temp.liste_kriter SET yol = 'S'
WHERE id = 1 AND yol = 'W' AND @FETCH_COUNT < 0;
UPDATE temp.liste_kriter AS q SET yol = 'S'
WHERE q.id = 1 AND q.yol = 'W' AND @FETCH_COUNT > 0
  AND (SELECT s.STOK_KODU FROM TB_STOKSABIT s
      WHERE s.STOK_KODU >= IFNULL(@FETCH_AFTER, '')
        AND (@FETCH_AFTER IS NULL OR s.STOK_KODU > @FETCH_AFTER)
      ORDER BY s.STOK_KODU
      LIMIT 1 OFFSET (SELECT MAX(rowid) FROM TB_STOKSABIT) / 200) IS NOT NULL
  AND (SELECT COUNT(*) FROM (
           SELECT 1 FROM TB_STOKSABIT s
           WHERE s.STOK_KODU >= IFNULL(@FETCH_AFTER, '')
             AND s.STOK_KODU <= (SELECT s.STOK_KODU FROM TB_STOKSABIT s
                    WHERE s.STOK_KODU >= IFNULL(@FETCH_AFTER, '')
                      AND (@FETCH_AFTER IS NULL OR s.STOK_KODU > @FETCH_AFTER)
                    ORDER BY s.STOK_KODU
                    LIMIT 1 OFFSET (SELECT MAX(rowid) FROM TB_STOKSABIT) / 200)
             AND (@FETCH_AFTER IS NULL OR s.STOK_KODU > @FETCH_AFTER)
             AND s.AKTIF = 1
             AND (IFNULL(@MARKA, '') = ''
                  OR s.MARKA IN (SELECT m.MARKA FROM TB_MARKA m WHERE af_EngChange(m.MARKA, '') = af_EngChange(trim(@MARKA), '')))
             AND (IFNULL(@ANAGRUP, '') = '' OR s.KOD_1 LIKE @ANAGRUP)
             AND (IFNULL(@ALTGRUP1, '') = '' OR s.KOD_2 = @ALTGRUP1)
             AND (IFNULL(@ALTGRUP2, '') = '' OR s.KOD_3 = @ALTGRUP2)
             AND (IFNULL(@ARACMARKA, '') = '' OR s.ARAC_MARKA = @ARACMARKA)
             AND (IFNULL(@ARACMODEL, '') = '' OR s.ARAC_MODEL = @ARACMODEL)
             AND (IFNULL(@MUADIL, '') = '' OR (s.MUADILID > 0 AND s.MUADILID = CAST(trim(@MUADIL) AS INT)))
             AND (q.uye_var = 0 OR af_EngChange(s.STOK_KODU, '') IN (SELECT u.kod FROM temp.liste_uye u))
             AND (IFNULL(@KMP, 0) = 0 OR s.KAMPANYA > 0)
             AND (IFNULL(@YENI, 0) = 0 OR s.YENI_URUN = 1)
             AND (q.durum = ''
                  OR (CASE WHEN s.STOK_BAKIYE > s.ASGARI_STOK THEN '1VAR'
                           WHEN s.STOK_BAKIYE > 0 THEN '2KRT'
                           ELSE s.TEDARIK_DURUM END) = q.durum COLLATE NOCASE)
             AND (q.metin = ''
                  OR EXISTS (SELECT 1 FROM TB_STOKARAMA f
                             WHERE f.rowid = s.rowid
                               AND ((q.kod <> ''
                                     AND instr(f.ARAMA_KOD, q.kod) > 0)
                                    OR NOT EXISTS (SELECT 1 FROM temp.liste_kelime k
                                                   WHERE instr(f.ARAMA_METIN, k.kelime) = 0))))
           LIMIT @FETCH_COUNT)) < @FETCH_COUNT;
-- The sorted keys are worked out for a new search (its first window) and for other criteria;
-- the count (@FETCH_COUNT 0) and the next windows of the same search read the kept ones. A new
-- search that walks forgets the kept keys of an earlier one.
UPDATE temp.liste_kriter SET
    imza = quote(@METIN) || quote(@MARKA) || quote(@CARIKOD) || quote(@ANAGRUP) || quote(@ALTGRUP1)
           || quote(@ALTGRUP2) || quote(@ARACMARKA) || quote(@ARACMODEL) || quote(@MUADIL)
           || quote(@TAMAMLAYICI) || quote(@STOKDURUM) || quote(@KMP) || quote(@YENI);
UPDATE temp.liste_kriter SET yenile =
    yol = 'S' AND ((@FETCH_AFTER IS NULL AND @FETCH_COUNT <> 0)
                   OR imza IS NOT (SELECT i.imza FROM temp.liste_imza i WHERE i.id = 1));
DELETE FROM temp.liste_anahtar WHERE (SELECT yenile FROM temp.liste_kriter);
DELETE FROM temp.liste_imza WHERE (SELECT yenile FROM temp.liste_kriter) OR (@FETCH_AFTER IS NULL AND @FETCH_COUNT <> 0);
INSERT OR IGNORE INTO temp.liste_anahtar (STOK_KODU)
WITH
    -- One-row tables first (CROSS JOIN keeps the order), so that a branch whose condition
    -- fails reads nothing. MATCH is given a text that finds nothing rather than an empty
    -- one, which it refuses.
    aday AS MATERIALIZED (
        SELECT TB_STOKARAMA.rowid AS id
        FROM temp.liste_kriter q CROSS JOIN TB_STOKARAMA
        WHERE q.ifade <> ''
          AND TB_STOKARAMA MATCH CASE WHEN q.ifade <> '' THEN q.ifade ELSE '"' || char(1, 1, 1) || '"' END
        UNION
        SELECT TB_STOKPAIRS.rowid
        FROM temp.liste_kriter q CROSS JOIN TB_STOKPAIRS
        WHERE q.ikili <> ''
          AND TB_STOKPAIRS MATCH CASE WHEN q.ikili <> '' THEN q.ikili ELSE '"' || char(1) || '"' END),
    -- A stock matches when the text without separators is part of one of its codes, or
    -- when each word is part of its name or codes.
    metinli AS (
        SELECT a.id FROM temp.liste_kriter q CROSS JOIN aday a CROSS JOIN TB_STOKARAMA f ON f.rowid = a.id
        WHERE (q.kod <> '' AND instr(f.ARAMA_KOD, q.kod) > 0)
           OR NOT EXISTS (SELECT 1 FROM temp.liste_kelime k WHERE instr(f.ARAMA_METIN, k.kelime) = 0)),
    -- Where the candidates come from: the quick text's matches, else the index of the most
    -- selective criterion, else the whole catalogue. One-row tables go first, as above.
    kaynak AS MATERIALIZED (
        SELECT t.id FROM metinli t
        UNION ALL
        SELECT s.rowid FROM temp.liste_kriter q CROSS JOIN TB_STOKSABIT s
        WHERE q.metin = '' AND IFNULL(@MUADIL, '') <> '' AND s.MUADILID = CAST(trim(@MUADIL) AS INT)
        UNION ALL
        SELECT s.rowid FROM temp.liste_kriter q CROSS JOIN TB_STOKSABIT s
        WHERE q.metin = '' AND IFNULL(@MUADIL, '') = '' AND IFNULL(@ALTGRUP1, '') <> '' AND s.KOD_2 = @ALTGRUP1
        UNION ALL
        SELECT s.rowid FROM temp.liste_kriter q CROSS JOIN TB_STOKSABIT s
        WHERE q.metin = '' AND IFNULL(@MUADIL, '') = '' AND IFNULL(@ALTGRUP1, '') = '' AND IFNULL(@MARKA, '') <> ''
          AND s.MARKA IN (SELECT m.MARKA FROM TB_MARKA m WHERE af_EngChange(m.MARKA, '') = af_EngChange(trim(@MARKA), ''))
        UNION ALL
        SELECT s.rowid FROM temp.liste_kriter q CROSS JOIN TB_STOKSABIT s
        WHERE q.metin = '' AND IFNULL(@MUADIL, '') = '' AND IFNULL(@ALTGRUP1, '') = '' AND IFNULL(@MARKA, '') = ''),
    -- The stocks every criterion selects, the stock state among them (worked out as the
    -- view does, from the warehouse balance).
    secilen AS MATERIALIZED (
        SELECT s.STOK_KODU
        FROM temp.liste_kriter q
        CROSS JOIN kaynak k
        CROSS JOIN TB_STOKSABIT s ON s.rowid = k.id
        WHERE s.AKTIF = 1
          AND (IFNULL(@MARKA, '') = ''
               OR s.MARKA IN (SELECT m.MARKA FROM TB_MARKA m WHERE af_EngChange(m.MARKA, '') = af_EngChange(trim(@MARKA), '')))
          AND (IFNULL(@ANAGRUP, '') = '' OR s.KOD_1 LIKE @ANAGRUP)
          AND (IFNULL(@ALTGRUP1, '') = '' OR s.KOD_2 = @ALTGRUP1)
          AND (IFNULL(@ALTGRUP2, '') = '' OR s.KOD_3 = @ALTGRUP2)
          AND (IFNULL(@ARACMARKA, '') = '' OR s.ARAC_MARKA = @ARACMARKA)
          AND (IFNULL(@ARACMODEL, '') = '' OR s.ARAC_MODEL = @ARACMODEL)
          AND (IFNULL(@MUADIL, '') = '' OR (s.MUADILID > 0 AND s.MUADILID = CAST(trim(@MUADIL) AS INT)))
          AND (q.uye_var = 0 OR af_EngChange(s.STOK_KODU, '') IN (SELECT u.kod FROM temp.liste_uye u))
          AND (IFNULL(@KMP, 0) = 0 OR s.KAMPANYA > 0)
          AND (IFNULL(@YENI, 0) = 0 OR s.YENI_URUN = 1)
          AND (q.durum = ''
               OR (CASE WHEN s.STOK_BAKIYE > s.ASGARI_STOK THEN '1VAR'
                        WHEN s.STOK_BAKIYE > 0 THEN '2KRT'
                        ELSE s.TEDARIK_DURUM END) = q.durum COLLATE NOCASE))
SELECT x.STOK_KODU FROM temp.liste_kriter q CROSS JOIN secilen x WHERE q.yenile;
INSERT INTO temp.liste_imza (id, imza) SELECT 1, imza FROM temp.liste_kriter WHERE yenile;
WITH
    -- One-row tables first (CROSS JOIN keeps the order), so that a branch whose condition
    -- fails reads nothing. MATCH is given a text that finds nothing rather than an empty
    -- one, which it refuses.
    aday AS MATERIALIZED (
        SELECT TB_STOKARAMA.rowid AS id
        FROM temp.liste_kriter q CROSS JOIN TB_STOKARAMA
        WHERE q.ifade <> ''
          AND TB_STOKARAMA MATCH CASE WHEN q.ifade <> '' THEN q.ifade ELSE '"' || char(1, 1, 1) || '"' END
        UNION
        SELECT TB_STOKPAIRS.rowid
        FROM temp.liste_kriter q CROSS JOIN TB_STOKPAIRS
        WHERE q.ikili <> ''
          AND TB_STOKPAIRS MATCH CASE WHEN q.ikili <> '' THEN q.ikili ELSE '"' || char(1) || '"' END),
    -- A stock matches when the text without separators is part of one of its codes, or
    -- when each word is part of its name or codes.
    metinli AS (
        SELECT a.id FROM temp.liste_kriter q CROSS JOIN aday a CROSS JOIN TB_STOKARAMA f ON f.rowid = a.id
        WHERE (q.kod <> '' AND instr(f.ARAMA_KOD, q.kod) > 0)
           OR NOT EXISTS (SELECT 1 FROM temp.liste_kelime k WHERE instr(f.ARAMA_METIN, k.kelime) = 0)),
    -- Where the candidates come from: the quick text's matches, else the index of the most
    -- selective criterion, else the whole catalogue. One-row tables go first, as above.
    kaynak AS MATERIALIZED (
        SELECT t.id FROM metinli t
        UNION ALL
        SELECT s.rowid FROM temp.liste_kriter q CROSS JOIN TB_STOKSABIT s
        WHERE q.metin = '' AND IFNULL(@MUADIL, '') <> '' AND s.MUADILID = CAST(trim(@MUADIL) AS INT)
        UNION ALL
        SELECT s.rowid FROM temp.liste_kriter q CROSS JOIN TB_STOKSABIT s
        WHERE q.metin = '' AND IFNULL(@MUADIL, '') = '' AND IFNULL(@ALTGRUP1, '') <> '' AND s.KOD_2 = @ALTGRUP1
        UNION ALL
        SELECT s.rowid FROM temp.liste_kriter q CROSS JOIN TB_STOKSABIT s
        WHERE q.metin = '' AND IFNULL(@MUADIL, '') = '' AND IFNULL(@ALTGRUP1, '') = '' AND IFNULL(@MARKA, '') <> ''
          AND s.MARKA IN (SELECT m.MARKA FROM TB_MARKA m WHERE af_EngChange(m.MARKA, '') = af_EngChange(trim(@MARKA), ''))
        UNION ALL
        SELECT s.rowid FROM temp.liste_kriter q CROSS JOIN TB_STOKSABIT s
        WHERE q.metin = '' AND IFNULL(@MUADIL, '') = '' AND IFNULL(@ALTGRUP1, '') = '' AND IFNULL(@MARKA, '') = ''),
    -- The stocks every criterion selects, the stock state among them (worked out as the
    -- view does, from the warehouse balance).
    secilen AS MATERIALIZED (
        SELECT s.STOK_KODU
        FROM temp.liste_kriter q
        CROSS JOIN kaynak k
        CROSS JOIN TB_STOKSABIT s ON s.rowid = k.id
        WHERE s.AKTIF = 1
          AND (IFNULL(@MARKA, '') = ''
               OR s.MARKA IN (SELECT m.MARKA FROM TB_MARKA m WHERE af_EngChange(m.MARKA, '') = af_EngChange(trim(@MARKA), '')))
          AND (IFNULL(@ANAGRUP, '') = '' OR s.KOD_1 LIKE @ANAGRUP)
          AND (IFNULL(@ALTGRUP1, '') = '' OR s.KOD_2 = @ALTGRUP1)
          AND (IFNULL(@ALTGRUP2, '') = '' OR s.KOD_3 = @ALTGRUP2)
          AND (IFNULL(@ARACMARKA, '') = '' OR s.ARAC_MARKA = @ARACMARKA)
          AND (IFNULL(@ARACMODEL, '') = '' OR s.ARAC_MODEL = @ARACMODEL)
          AND (IFNULL(@MUADIL, '') = '' OR (s.MUADILID > 0 AND s.MUADILID = CAST(trim(@MUADIL) AS INT)))
          AND (q.uye_var = 0 OR af_EngChange(s.STOK_KODU, '') IN (SELECT u.kod FROM temp.liste_uye u))
          AND (IFNULL(@KMP, 0) = 0 OR s.KAMPANYA > 0)
          AND (IFNULL(@YENI, 0) = 0 OR s.YENI_URUN = 1)
          AND (q.durum = ''
               OR (CASE WHEN s.STOK_BAKIYE > s.ASGARI_STOK THEN '1VAR'
                        WHEN s.STOK_BAKIYE > 0 THEN '2KRT'
                        ELSE s.TEDARIK_DURUM END) = q.durum COLLATE NOCASE))
-- The row count: the keys, not the priced rows (the kept ones when this search sorted them).
SELECT CASE WHEN (SELECT imza FROM temp.liste_kriter) IS (SELECT imza FROM temp.liste_imza WHERE id = 1)
            THEN (SELECT COUNT(*) FROM temp.liste_anahtar)
            ELSE (SELECT COUNT(*) FROM secilen) END AS "@@ROWCOUNT";
WITH
    -- A walk through the stocks in code order from the last one handed out covers a stretch of
    -- a two-hundredth of the catalogue at most: this is the stretch's last stock (NULL when
    -- fewer stocks are left).
    sinir AS MATERIALIZED (
        SELECT (SELECT s.STOK_KODU FROM TB_STOKSABIT s
                WHERE s.STOK_KODU >= IFNULL(@FETCH_AFTER, '')
                  AND (@FETCH_AFTER IS NULL OR s.STOK_KODU > @FETCH_AFTER)
                ORDER BY s.STOK_KODU
                LIMIT 1 OFFSET (SELECT MAX(rowid) FROM TB_STOKSABIT) / 200) AS son
        FROM temp.liste_kriter q WHERE q.id = 1 AND q.yol = 'W' AND @FETCH_COUNT >= 0),
    -- The stocks of the stretch that every criterion selects, up to a window of them.
    -- The criteria row is one row by its key, so the code order of the stocks is kept.
    gezilen AS MATERIALIZED (
        SELECT s.STOK_KODU FROM temp.liste_kriter q CROSS JOIN TB_STOKSABIT s
        WHERE q.id = 1 AND q.yol = 'W' AND @FETCH_COUNT >= 0
          AND s.STOK_KODU >= IFNULL(@FETCH_AFTER, '')
          AND s.STOK_KODU <= IFNULL((SELECT son FROM sinir), char(1114111))
          AND (@FETCH_AFTER IS NULL OR s.STOK_KODU > @FETCH_AFTER)
          AND s.AKTIF = 1
          AND (IFNULL(@MARKA, '') = ''
               OR s.MARKA IN (SELECT m.MARKA FROM TB_MARKA m WHERE af_EngChange(m.MARKA, '') = af_EngChange(trim(@MARKA), '')))
          AND (IFNULL(@ANAGRUP, '') = '' OR s.KOD_1 LIKE @ANAGRUP)
          AND (IFNULL(@ALTGRUP1, '') = '' OR s.KOD_2 = @ALTGRUP1)
          AND (IFNULL(@ALTGRUP2, '') = '' OR s.KOD_3 = @ALTGRUP2)
          AND (IFNULL(@ARACMARKA, '') = '' OR s.ARAC_MARKA = @ARACMARKA)
          AND (IFNULL(@ARACMODEL, '') = '' OR s.ARAC_MODEL = @ARACMODEL)
          AND (IFNULL(@MUADIL, '') = '' OR (s.MUADILID > 0 AND s.MUADILID = CAST(trim(@MUADIL) AS INT)))
          AND (q.uye_var = 0 OR af_EngChange(s.STOK_KODU, '') IN (SELECT u.kod FROM temp.liste_uye u))
          AND (IFNULL(@KMP, 0) = 0 OR s.KAMPANYA > 0)
          AND (IFNULL(@YENI, 0) = 0 OR s.YENI_URUN = 1)
          AND (q.durum = ''
               OR (CASE WHEN s.STOK_BAKIYE > s.ASGARI_STOK THEN '1VAR'
                        WHEN s.STOK_BAKIYE > 0 THEN '2KRT'
                        ELSE s.TEDARIK_DURUM END) = q.durum COLLATE NOCASE)
          AND (q.metin = ''
               OR EXISTS (SELECT 1 FROM TB_STOKARAMA f
                          WHERE f.rowid = s.rowid
                            AND ((q.kod <> ''
                                  AND instr(f.ARAMA_KOD, q.kod) > 0)
                                 OR NOT EXISTS (SELECT 1 FROM temp.liste_kelime k
                                                WHERE instr(f.ARAMA_METIN, k.kelime) = 0))))
        ORDER BY s.STOK_KODU
        LIMIT @FETCH_COUNT),
    -- The keys of the window, in code order: the kept sorted keys, or the walk's.
    pencere AS MATERIALIZED (
        SELECT g.STOK_KODU FROM gezilen g
        UNION ALL
        SELECT * FROM (
            SELECT a.STOK_KODU FROM temp.liste_kriter q CROSS JOIN temp.liste_anahtar a
            WHERE q.id = 1 AND q.yol = 'S'
              AND a.STOK_KODU >= IFNULL(@FETCH_AFTER, '')
              AND (@FETCH_AFTER IS NULL OR a.STOK_KODU > @FETCH_AFTER)
            ORDER BY a.STOK_KODU
            LIMIT @FETCH_COUNT)),
    yil AS (SELECT CAST(strftime('%Y', 'now', 'localtime') AS INT) AS bu),
    cari AS (SELECT c.CARI_KOD, c.KOSUL_KODU, IFNULL(c.kl_carpan, 1) AS carpan
             FROM TB_CARISABIT c WHERE c.CARI_KOD = @CARIKOD),
    fiyat AS (
        SELECT v.*,
               CASE WHEN v.KAMPANYA = 1 THEN 0.0 ELSE IFNULL(k.ISK4, 0.0) END AS o4,
               CASE WHEN v.KAMPANYA = 1 THEN 0.0 ELSE IFNULL(km.ISK6, 0.0) END AS o6,
               IFNULL(cari.carpan, 1) AS carpan,
               cari.CARI_KOD AS cari
        FROM pencere x
        CROSS JOIN vw_liste v ON v.STOK_KODU = x.STOK_KODU  -- the window's keys drive the view
        LEFT JOIN cari ON 1 = 1
        LEFT JOIN TB_KOSUL k ON k.KOSUL_KODU = cari.KOSUL_KODU
        LEFT JOIN TB_KOSULMARKA km ON km.KOSUL_KODU = cari.KOSUL_KODU AND km.MARKA = v.MARKA),
    net AS (
        SELECT f.*,
               CASE WHEN f.KAMPANYA = 1 THEN f.netmaliyet
                    ELSE ROUND(f.LISTE_FIAT * (1 - f.oran1 / 100.0) * (1 - f.oran2 / 100.0)
                               * (1 - f.oran3 / 100.0) * (1 - f.o4 / 100.0) * (1 - f.ORAN5 / 100.0)
                               * (1 - f.o6 / 100.0), 2) END AS cari_net
        FROM fiyat f)
SELECT
    n.STOK_KODU AS stok_kodu,
    n.STOK_ADI AS stok_adi,
    n.IMG AS IMG,
    n.STOK_IMG AS STOK_IMG,
    n.muadil AS muadil,
    n.muadil_kod AS muadil_kod,
    n.tamamlayici AS tamamlayici,
    n.STOKNOT AS STOKNOT,
    n.URETICI_KODU AS uretici_kodu,
    n.ORJINAL_KOD AS ORJINAL_KOD,
    n.MARKA AS Marka,
    n.ACIKLAMA AS ACIKLAMA,
    n.ACIKLAMA1 AS ACIKLAMA1,
    n.ACIKLAMA2 AS ACIKLAMA2,
    -- 1 bought this year, 2 bought last year, 3 in the basket now; "0" none of them.
    CASE WHEN n.cari IS NULL THEN '0'
         ELSE IFNULL(NULLIF(
                  CASE WHEN EXISTS (SELECT 1 FROM TB_CARIALIM a WHERE a.CARI_KOD = n.cari
                                       AND a.STOK_KODU = n.STOK_KODU AND a.YIL = (SELECT bu FROM yil)
                                       AND a.MIKTAR > 0) THEN '1' ELSE '' END
                  || CASE WHEN EXISTS (SELECT 1 FROM TB_CARIALIM a WHERE a.CARI_KOD = n.cari
                                          AND a.STOK_KODU = n.STOK_KODU AND a.YIL = (SELECT bu FROM yil) - 1
                                          AND a.MIKTAR > 0) THEN '2' ELSE '' END
                  || CASE WHEN EXISTS (SELECT 1 FROM tb_sepet b WHERE b.cari_kodu = n.cari
                                          AND b.stok_kodu = n.STOK_KODU) THEN '3' ELSE '' END,
                  ''), '0') END AS STOKICON,
    n.arac_marka AS arac_marka,
    n.arac_model AS arac_model,
    n.KMP_ACIKLAMA AS KMP_ACIKLAMA,
    n.olcu_br1 AS olcu_br1,
    n.br1_payda AS br1_payda,
    n.br2_payda AS br2_payda,
    n.stok_durum AS stok_durum,
    n.stok_durum1 AS stok_durum1,
    n.stok_durum2 AS stok_durum2,
    n.TSTOKDURUM AS TSTOKDURUM,
    n.GIRISMIK AS GIRISMIK,
    n.CIKISMIK AS CIKISMIK,
    n.STOK_BAKIYE AS stok_bakiye,
    n.STOK_BAKIYE1 AS stok_bakiye1,
    n.STOK_BAKIYE2 AS stok_bakiye2,
    n.STOK_BAKIYE3 AS stok_bakiye3,
    n.KAMPANYA AS KAMPANYA,
    n.YENI_URUN AS YENI_URUN,
    n.DOV_FIAT AS DOV_FIAT,
    n.DOVIZ_ACIKLAMA AS DOVIZ_ACIKLAMA,
    n.LISTE_FIAT AS LISTE_FIAT,
    n.LISTE_FIATKDV AS LISTE_FIATKDV,
    n.SATIS1 AS SATIS1,
    n.STOKPUAN AS STOKPUAN,
    n.STOKPUANDEGER AS STOKPUANDEGER,
    n.oran1 AS oran1,
    n.oran2 AS oran2,
    n.oran3 AS oran3,
    n.o4 AS oran4,
    n.ORAN5 AS ORAN5,
    n.o6 AS ORAN6,
    0.0 AS ORAN7,
    n.cari_net AS netmaliyet,
    ROUND(n.cari_net * (1 + n.KDV_ORANI / 100.0), 2) AS KDVNETMALIYET,
    -- The customer's own selling price: his cost with VAT times his price multiplier.
    ROUND(n.cari_net * (1 + n.KDV_ORANI / 100.0) * n.carpan, 2) AS sizin_fiat,
    n.ISKFIAT AS ISKFIAT,
    n.raf_kodu AS raf_kodu,
    n.KULL1S AS KULL1S,
    n.RENK1 AS RENK1,
    n.RENK2 AS RENK2
FROM net n
ORDER BY n.STOK_KODU;
