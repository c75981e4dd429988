-- The distributor's bank accounts, in the order they are to be listed.
CREATE PROCEDURE ap_BankaBilgileri
AS
SELECT banka_adi, subesi, hesap_no, iban_no, aciklama
FROM TB_BANKAHESAPLARI
ORDER BY SIRA, HESAP_ID;
