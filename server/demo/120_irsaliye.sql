-- Order merging into a dispatch note: 120.010's two open ERP orders of branch 1, one that
-- came from the application (its description is the application order's number, whose
-- copy waits in tb_siparis_temp) and one taken on the phone, with lines whose stock is
-- below, above and at nothing of what is still to deliver; and stock for 120.002's
-- shipping request on SIP000000000301 (085).

INSERT INTO tb_siparis (cari_kodu, tarih, plasiyermi, plasiyer_kodu, terminal_no, kosul_kodu, gonderen,
                        kayit_carikodu, siparis_not, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, muhasebe_onay,
                        onaylanmis, onaylayan, onay_tarih, aktaran, entegre, entegre_no)
VALUES ('120.010', datetime('now', 'localtime', '-6 days'), 'E', 'P01', 1, '', 'P01', '120.010',
        'Eksikler gelince tamamlansın.', '1', 10, 'BVAR', 'KARGO', 'E', 'E', 'D01',
        datetime('now', 'localtime', '-6 days', '+1 hours'), 'D01', 'E', 'B2B000000000311');

CREATE TEMP TABLE demo_irsaliye AS
SELECT p.STOK_KODU, p.LISTE_FIAT, ROW_NUMBER() OVER (ORDER BY p.STOK_KODU) AS n
FROM (SELECT v.STOK_KODU, v.LISTE_FIAT FROM vw_liste v WHERE v.LISTE_FIAT > 0
      ORDER BY v.STOK_KODU LIMIT 5 OFFSET 150) p;

INSERT INTO TBLSIPAMAS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH, TIPI, KOD2, ACIKLAMA, SUBE_KODU) VALUES
    ('B2B000000000311', '6', '120.010', date('now', 'localtime', '-6 days'), 2, '',
     (SELECT CAST(MAX(siparis_no) AS TEXT) FROM tb_siparis WHERE cari_kodu = '120.010'), 1),
    ('SIP000000000312', '6', '120.010', date('now', 'localtime', '-3 days'), 2, '', 'TELEFON SİPARİŞİ', 1);
INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK3, ACIK4, ACIK8) VALUES
    (1, '6', 'B2B000000000311', '120.010', 'BVAR', 'KARGO', 'Eksikler gelince tamamlansın.');

-- (ordered, delivered, stock): 10 - 0 over stock 4, 3 - 0 under stock 9, 5 - 0 with no stock;
-- the phone order 6 - 2 under stock 20 and 2 - 0 over stock 1. The first line has a 10 %
-- first discount (kept as 0.0001), a line text and payment terms.
INSERT INTO TBLSIPATRA (FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_GCMIK, FIRMA_DOVTUT, STHAR_TARIH,
                        STHAR_NF, STHAR_BF, STHAR_HTUR, STHAR_GCKOD, STHAR_ACIKLAMA, STHAR_CARIKOD,
                        SUBE_KODU, DEPO_KODU, STRA_SIPKONT, STHAR_TESTAR, STHAR_SATISK, EKALAN1, VADE_TARIHI,
                        STHAR_ODEGUN)
SELECT CASE WHEN d.n <= 3 THEN 'B2B000000000311' ELSE 'SIP000000000312' END, '6', d.STOK_KODU,
       CASE d.n WHEN 1 THEN 10 WHEN 2 THEN 3 WHEN 3 THEN 5 WHEN 4 THEN 6 ELSE 2 END,
       CASE d.n WHEN 4 THEN 2 ELSE 0 END,
       m.TARIH,
       CASE WHEN d.n = 1 THEN ROUND(d.LISTE_FIAT * 0.9, 4) ELSE d.LISTE_FIAT END, d.LISTE_FIAT, 'H', 'C',
       '120.010', '120.010', 1, 10, CASE WHEN d.n <= 3 THEN d.n ELSE d.n - 3 END, date(m.TARIH, '+5 days'),
       CASE WHEN d.n = 1 THEN 0.0001 ELSE 0 END,
       CASE WHEN d.n = 1 THEN 'Acil gönderilsin' END,
       CASE WHEN d.n = 1 THEN date(m.TARIH, '+60 days') END,
       CASE WHEN d.n = 1 THEN 60 ELSE 0 END
FROM demo_irsaliye d
JOIN TBLSIPAMAS m ON m.FTIRSIP = '6'
                 AND m.FATIRS_NO = CASE WHEN d.n <= 3 THEN 'B2B000000000311' ELSE 'SIP000000000312' END;

UPDATE TB_STOKSABIT
SET STOK_BAKIYE = (SELECT CASE d.n WHEN 1 THEN 4 WHEN 2 THEN 9 WHEN 3 THEN 0 WHEN 4 THEN 20 ELSE 1 END
                   FROM demo_irsaliye d WHERE d.STOK_KODU = TB_STOKSABIT.STOK_KODU)
WHERE STOK_KODU IN (SELECT STOK_KODU FROM demo_irsaliye);

INSERT INTO tb_siparis_temp (siparis_no, stok_kodu, miktar)
SELECT (SELECT MAX(siparis_no) FROM tb_siparis WHERE cari_kodu = '120.010'), t.STOK_KODU, t.STHAR_GCMIK
FROM TBLSIPATRA t WHERE t.FISNO = 'B2B000000000311' ORDER BY t.STRA_SIPKONT;

DROP TABLE demo_irsaliye;

-- Enough stock for what 120.002 asked to be shipped.
UPDATE TB_STOKSABIT
SET STOK_BAKIYE = MAX(STOK_BAKIYE, (SELECT t.STHAR_GCMIK - t.FIRMA_DOVTUT + 5 FROM TBLSIPATRA t
                                    WHERE t.FISNO = 'SIP000000000301' AND t.STRA_SIPKONT = 2))
WHERE STOK_KODU = (SELECT t.STOK_KODU FROM TBLSIPATRA t WHERE t.FISNO = 'SIP000000000301' AND t.STRA_SIPKONT = 2);
