-- Open client connections of this database file, kept by the embedded server: a row is
-- written when a connection opens and removed when it closes. The representatives' list
-- of connected customers reads it where SQL Server would show its own connection tables.
-- user_code, terminal_no and program_version are the parts of the application name
-- "<user code>.t<terminal>.v<version>"; names without ".t" (banner, B2B) leave them empty.
-- statement_count is written at most every half minute, not per statement.
CREATE TABLE tb_connections (
    connection_id     INTEGER PRIMARY KEY,
    application_name  NVARCHAR(128) COLLATE NOCASE NOT NULL DEFAULT '',
    user_code         NVARCHAR(35) COLLATE NOCASE,
    terminal_no       INT,
    program_version   NVARCHAR(30) COLLATE NOCASE,
    database_name     NVARCHAR(128) COLLATE NOCASE NOT NULL DEFAULT '',
    host_address      NVARCHAR(45) COLLATE NOCASE NOT NULL DEFAULT '127.0.0.1',
    process_id        INT NOT NULL,
    started_at        DATETIME NOT NULL DEFAULT (strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')),
    statement_count   INT NOT NULL DEFAULT 0,
    counted_at        DATETIME
);

-- The connections that are still there: a program that ended without closing (killed,
-- crashed, power cut) leaves its rows behind, so a row counts only while its process runs.
-- The database file is local to the machine, so the process id tells.
CREATE VIEW vw_online_connections AS
SELECT connection_id, application_name, user_code, terminal_no, program_version, database_name,
       host_address, process_id, started_at, statement_count, counted_at
FROM tb_connections
WHERE process_running(process_id);
