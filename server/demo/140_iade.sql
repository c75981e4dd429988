-- 120.004 has no return right: its return page registers nothing.
UPDATE tb_carisabit SET IADEYETKI = 'H' WHERE cari_kod = '120.004';
