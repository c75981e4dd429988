-- The customers connected now, one row per connection, with what the registry knows of it:
-- address, terminal, program version, statements so far (written every half minute), the
-- start and the time since. With a representative code, only the customers assigned to it.
-- The embedded database holds one company, so @COMPANY selects nothing here.
CREATE PROCEDURE ap_OnlineMusteri
  @PLASIYERKODU NVARCHAR(12), @COMPANY NVARCHAR(10)
AS
SELECT c.CARI_KOD AS cari_kod,
       c.CARI_ISIM AS cari_isim,
       o.host_address AS UIP,
       o.terminal_no AS UTERM,
       o.program_version AS UVERSIYON,
       o.statement_count AS SORGU_SAYISI,
       CAST((julianday('now', 'localtime') - julianday(o.started_at)) * 1440 AS INTEGER) AS AKTIF_SURE,
       o.started_at AS UTIME,
       time(julianday('now', 'localtime') - julianday(o.started_at) + 0.5) AS PERIOD
FROM vw_online_connections o
JOIN TB_CARISABIT c ON c.CARI_KOD = o.user_code
WHERE @PLASIYERKODU IS NULL OR c.PLASIYER_KODU = @PLASIYERKODU
ORDER BY c.CARI_KOD, o.started_at;
