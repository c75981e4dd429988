-- Three lines representative P01 put into 120.001's basket at his workstation: one with a
-- pocket discount, one at a special price and one not marked for the order, so that the
-- dealer's own basket and the whole basket differ and the totals show every term.
INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,
                      cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay)
SELECT '120.001', s.STOK_KODU, 2 * s.BR1_PAYDA, 'E', 'P01', 1,
       CASE s.n WHEN 1 THEN 5 ELSE 0 END, 'P01',
       CASE s.n WHEN 2 THEN 'Fiyat P01 ile görüşüldü' ELSE '' END,
       CASE s.n WHEN 2 THEN ROUND(s.SATIS_FIAT1 * 0.7, 2) ELSE 0 END,
       CASE s.n WHEN 3 THEN 0 ELSE 1 END
FROM (SELECT STOK_KODU, BR1_PAYDA, SATIS_FIAT1, ROW_NUMBER() OVER (ORDER BY rowid) AS n
      FROM TB_STOKSABIT
      WHERE AKTIF = 1 AND KAMPANYA = 0 AND DOVIZ_TIPI = 0 AND SATIS_FIAT1 > 0 AND rowid % 11 = 3) s
WHERE s.n <= 3;
