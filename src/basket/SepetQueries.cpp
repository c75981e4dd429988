#include "basket/SepetQueries.h"

#include "core/session/TProgramUser.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureCommand.h"
#include "platform/db/Transaction.h"

#include <algorithm>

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

int sepeteEkle(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris) {
    db::Params params = ortak(user, giris);
    params.set(QStringLiteral("cari_kodu"), user.CariKodu);
    params.set(QStringLiteral("stok_kodu"), giris.stokKodu);
    return connection.execute(QStringLiteral("insert into tb_sepet\n"
                                      "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,"
                                      "kayit_id,sp_not,OZELFIYAT)\n"
                                      "values\n"
                                      "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,"
                                      ":cep_isk,:kayit_id,:sp_not,:OZELFIYAT)"),
                       params);
}

int sepetiGuncelle(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris,
                   int inckeyno) {
    db::Params params = ortak(user, giris);
    params.set(QStringLiteral("inckeyno"), inckeyno);
    return connection.execute(QStringLiteral("update tb_sepet set\n"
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

SepetYazimi sepeteYaz(db::Connection& connection, const core::TProgramUser& user, const SepetGirisi& giris,
                      const std::optional<SepetSatiri>& okunan, const std::function<void()>& kontrolSonrasi) {
    db::Transaction unit(connection);
    // The hints hold the stock's lines of the customer (and the gap where a new one would
    // go) until the unit ends, so a second workstation waits here and then sees this write;
    // the embedded server's write transaction does the same and drops the hints.
    const db::DataSet rows = connection.query(
        QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT FROM tb_sepet "
                       "WITH (UPDLOCK, HOLDLOCK)\n"
                       "WHERE stok_kodu=:stok_kodu AND cari_kodu=:cari_kodu ORDER BY inckeyno"),
        {{QStringLiteral("stok_kodu"), giris.stokKodu}, {QStringLiteral("cari_kodu"), user.CariKodu}});
    if (kontrolSonrasi) kontrolSonrasi();
    QList<SepetSatiri> satirlar;
    for (int r = 0; r < rows.rowCount(); ++r)
        satirlar.append({int(rows.integer(r, QStringLiteral("inckeyno"))), rows.real(r, QStringLiteral("miktar")),
                         rows.real(r, QStringLiteral("cep_isk")), rows.text(r, QStringLiteral("kayit_id")),
                         rows.text(r, QStringLiteral("sp_not")), rows.real(r, QStringLiteral("OZELFIYAT"))});

    if (!okunan) {
        // Someone added the stock while the dialog was open: his line is not overwritten.
        if (!satirlar.isEmpty()) return {SepetYazimi::SatirEklenmis, satirlar.first()};
        sepeteEkle(connection, user, giris);
        unit.commit();
        return {};
    }
    const auto simdiki = std::find_if(satirlar.cbegin(), satirlar.cend(),
                                      [&](const SepetSatiri& s) { return s.inckeyno == okunan->inckeyno; });
    if (simdiki == satirlar.cend()) {
        // Deleted, ordered or moved to another customer; another line of the stock may
        // have taken its place.
        if (!satirlar.isEmpty()) return {SepetYazimi::SatirEklenmis, satirlar.first()};
        return {SepetYazimi::SatirSilinmis, {}};
    }
    if (!simdiki->sameValues(*okunan)) return {SepetYazimi::SatirDegismis, *simdiki};
    if (sepetiGuncelle(connection, user, giris, okunan->inckeyno) != 1) return {SepetYazimi::SatirSilinmis, {}};
    unit.commit();
    return {};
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
    // Whatever the server's procedure does in how many statements, all of it or none.
    db::Transaction unit(connection);
    connection.execute(QStringLiteral("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet"),
                       {{QStringLiteral("EskiCariKod"), eskiCariKod},
                        {QStringLiteral("YeniCariKod"), yeniCariKod},
                        {QStringLiteral("PLASIYERKODU"), user.KullaniciKodu},
                        {QStringLiteral("TumSepet"), tumSepet}});
    unit.commit();
}

}  // namespace basket
