/*
 * Writes, prices, marks, moves and deletes basket lines over a connection the caller supplies.
 * Inserts, edits and marks go straight to tb_sepet, while pricing, deletion and the change of
 * customer run in stored procedures. A call addresses either one line by its inckeyno or a scope
 * taken from the session user, which tumSepet widens to the customer's whole basket. The writes
 * return no rows or totals, so a caller showing the basket has to run sepetiAc again to see their
 * effect.
 */
#include "basket/SepetQueries.h"

#include "core/session/TProgramUser.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCommand.h"

namespace basket {

namespace {

// The eight values that insert and update have in common; each caller adds its own keys
// afterwards. The names must match the placeholders in both statements, so a new column goes into
// this list and into both SQL texts. A null note is replaced by an empty string before it is
// bound.
db::Params ortak(const core::TProgramUser& user, const SepetGirisi& giris) {
    return {{QStringLiteral("miktar"), giris.miktar},
            {QStringLiteral("plasiyermi"), user.Plasiyermi},
            {QStringLiteral("plasiyer_kodu"), user.PlasiyerKodu},
            {QStringLiteral("terminal_no"), user.TerninalNo},
            {QStringLiteral("cep_isk"), giris.cepIsk},
            {QStringLiteral("kayit_id"), user.kayitId()},
            {QStringLiteral("sp_not"), giris.spNot.isNull() ? QStringLiteral("") : giris.spNot},
            {QStringLiteral("OZELFIYAT"), giris.ozelFiyat}};
}

// The scope parameters ap_Sepet and ap_SepetDelete share.
db::Params kapsam(const core::TProgramUser& user, bool tumSepet) {
    // These names are the placeholders of the EXEC text in sepetiSil. sepetiAc passes the same
    // five values as typed procedure inputs, so a change of scope has to be made in both places.
    return {{QStringLiteral("CARIKOD"), user.CariKodu},
            {QStringLiteral("PLASIYERMI"), user.Plasiyermi},
            {QStringLiteral("PLASIYERKODU"), user.PlasiyerKodu},
            {QStringLiteral("TERMINALNO"), user.TerninalNo},
            {QStringLiteral("TUMU"), tumSepet}};
}

}  // namespace

void sepeteEkle(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris) {
    db::Params params = ortak(user, giris);
    params.set(QStringLiteral("cari_kodu"), user.CariKodu);
    params.set(QStringLiteral("stok_kodu"), giris.stokKodu);
    connection.execute(QStringLiteral("insert into tb_sepet\n"
                                      "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,"
                                      "kayit_id,sp_not,OZELFIYAT)\n"
                                      "values\n"
                                      "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,"
                                      ":cep_isk,:kayit_id,:sp_not,:OZELFIYAT)"),
                       params);
}

// Only inckeyno selects the line; giris.stokKodu is not read, and the line keeps its customer and
// stock code. The writer columns are overwritten with the current user's, so editing a colleague's
// line from the whole basket brings it into the editor's own scope.
void sepetiGuncelle(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris,
                    int inckeyno) {
    db::Params params = ortak(user, giris);
    params.set(QStringLiteral("inckeyno"), inckeyno);
    connection.execute(QStringLiteral("update tb_sepet set\n"
                                      "miktar=:miktar,\n"
                                      "cep_isk=:cep_isk,\n"
                                      "plasiyermi=:plasiyermi,\n"
                                      "plasiyer_kodu=:plasiyer_kodu,\n"
                                      "terminal_no=:terminal_no,\n"
                                      "kayit_id=:kayit_id,\n"
                                      "sp_not =:sp_not,\n"
                                      "OZELFIYAT =:OZELFIYAT\n"
                                      "where \n"
                                      "inckeyno =:inckeyno"),
                       params);
}

AcikSepet sepetiAc(db::Connection& connection, const core::TProgramUser& user, bool tumSepet) {
    db::ProcedureCommand command(QStringLiteral("ap_Sepet"));
    command.addInput(QStringLiteral("@CARIKOD"), db::ParamType::String, user.CariKodu)
        .addInput(QStringLiteral("@PLASIYERMI"), db::ParamType::String, user.Plasiyermi)
        .addInput(QStringLiteral("@PLASIYERKODU"), db::ParamType::String, user.PlasiyerKodu)
        .addInput(QStringLiteral("@TERMINALNO"), db::ParamType::Integer, user.TerninalNo)
        .addInput(QStringLiteral("@TUMU"), db::ParamType::Boolean, tumSepet);
    for (const char* output : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
        command.addOutput(QString::fromLatin1(output), db::ParamType::Float, 0, 0.0);
    AcikSepet sepet;
    // The braces below fill SepetToplamlari by position, so their order must stay that of its
    // fields: gross, line discount, total discount, VAT. With 100, 5, 10 and 18 the subtotal is 90
    // and the grand total 108; the line discount of 5 enters neither sum.
    sepet.satirlar = connection.callProcedure(command);
    // The outputs are there only once every row is read, which callProcedure has done.
    sepet.toplamlar = {
        command.output(QStringLiteral("@BRUTTUTAR")).toDouble(), command.output(QStringLiteral("@SATIRISK")).toDouble(),
        command.output(QStringLiteral("@TOPLAMISK")).toDouble(), command.output(QStringLiteral("@KDV")).toDouble()};
    return sepet;
}

void sepetiSil(db::Connection& connection, const core::TProgramUser& user, bool tumSepet) {
    // The arguments reach the procedure by position, so the order in this text matters, not the
    // order in kapsam.
    connection.execute(QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"),
                       kapsam(user, tumSepet));
}

void sepetSatiriSil(db::Connection& connection, int inckeyno) {
    connection.execute(QStringLiteral("EXEC ap_SepetDeleteID :KEY"), {{QStringLiteral("KEY"), inckeyno}});
}

void onayYaz(db::Connection& connection, int inckeyno, bool onay) {
    connection.execute(QStringLiteral("update tb_sepet set sp_onay=:sp_onay where inckeyno=:inckeyno"),
                       {{QStringLiteral("sp_onay"), onay ? 1 : 0}, {QStringLiteral("inckeyno"), inckeyno}});
}

// Starts from all lines of the customer and, without tumSepet, narrows them by the three writer
// columns that ortak fills on every insert and edit.
void tumunuOnayla(db::Connection& connection, const core::TProgramUser& user, bool tumSepet, bool onay) {
    QString sql = QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu");
    db::Params params{{QStringLiteral("onay"), onay ? 1 : 0}, {QStringLiteral("cari_kodu"), user.CariKodu}};
    if (!tumSepet) {
        sql += QStringLiteral(
            "\nand plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no");
        // Bound only in this branch, so that the parameters stay in step with the placeholders the
        // text really contains.
        params.set(QStringLiteral("plasiyermi"), user.Plasiyermi);
        params.set(QStringLiteral("plasiyer_kodu"), user.PlasiyerKodu);
        params.set(QStringLiteral("terminal_no"), user.TerninalNo);
    }
    connection.execute(sql, params);
}

// The second condition applies only to a user with a CariPlasiyerKodu; with an empty one every
// customer code can be found. An unknown code and one assigned to another representative both give
// no row, so the caller cannot tell them apart.
db::DataSet yeniCariKontrol(db::Connection& connection, const core::TProgramUser& user, const QString& cariKodu) {
    QString sql = QStringLiteral("SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD");
    db::Params params{{QStringLiteral("CARIKOD"), cariKodu}};
    if (!user.CariPlasiyerKodu.isEmpty()) {
        sql += QStringLiteral("\nAND PLASIYER_KODU =:PLASIYERKODU");
        params.set(QStringLiteral("PLASIYERKODU"), user.CariPlasiyerKodu);
    }
    return connection.query(sql, params);
}

void sepetCariDegistir(db::Connection& connection, const core::TProgramUser& user, const QString& eskiCariKod,
                       const QString& yeniCariKod, bool tumSepet) {
    // Both customer codes come from the caller, not from the session. The user is passed as
    // KullaniciKodu, and no terminal number goes along as it does in the other scope calls.
    connection.execute(QStringLiteral("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet"),
                       {{QStringLiteral("EskiCariKod"), eskiCariKod},
                        {QStringLiteral("YeniCariKod"), yeniCariKod},
                        {QStringLiteral("PLASIYERKODU"), user.KullaniciKodu},
                        {QStringLiteral("TumSepet"), tumSepet}});
}

}  // namespace basket
