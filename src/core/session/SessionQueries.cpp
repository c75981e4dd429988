/*
 * Holds the SQL of the session windows as free functions that take an open connection and return
 * plain values. For passwords, the user's type decides between two tables, and reading and storing
 * share that decision so that both reach the same field. Lookups of a single row return an empty
 * optional when there is none, which callers can tell from a row with empty fields.
 */
#include "core/session/SessionQueries.h"

#include "core/session/TProgramUser.h"
#include "platform/db/Connection.h"

namespace core {

namespace {
// Customers and the customer-like user types keep one password per terminal.
bool keepsPasswordPerTerminal(const TProgramUser& user) {
    // Types 0, 3 and 4 use tb_carisabit; any other, such as 1 or 2, uses tb_plasiyer.
    const int tip = user.KullaniciTipi;
    return tip == 0 || tip == 3 || tip == 4;
}
// The terminal's column; the number is ours, never outside text.
QString terminalColumn(const TProgramUser& user) { return QStringLiteral("sifre") + QString::number(user.TerninalNo); }
}  // namespace

// A customer at terminal 2 is read from column sifre2 of the row with their CariKodu; a
// representative is read from sifre by KullaniciKodu. A column name cannot be a bound parameter,
// so only the codes are bound.
std::optional<QString> storedPasswordDigest(db::Connection& connection, const TProgramUser& user) {
    const db::DataSet row =
        keepsPasswordPerTerminal(user)
            ? connection.query(QStringLiteral("select ") + terminalColumn(user) +
                                   QStringLiteral(" from tb_carisabit where cari_kod=:cari_kod"),
                               {{QStringLiteral("cari_kod"), user.CariKodu}})
            : connection.query(QStringLiteral("select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu"),
                               {{QStringLiteral("kodu"), user.KullaniciKodu}});
    if (row.isEmpty()) return std::nullopt;
    return row.text(0, 0);
}

// Takes the finished digest, not the password: the text is written as it comes. The table, column
// and key must match those of storedPasswordDigest, or the next comparison would read another
// field.
void storePasswordDigest(db::Connection& connection, const TProgramUser& user, const QString& digest) {
    if (keepsPasswordPerTerminal(user))
        connection.execute(QStringLiteral("update tb_carisabit set ") + terminalColumn(user) +
                               QStringLiteral("=:sifre where cari_kod=:cari_kod"),
                           {{QStringLiteral("sifre"), digest}, {QStringLiteral("cari_kod"), user.CariKodu}});
    else
        connection.execute(QStringLiteral("update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"),
                           {{QStringLiteral("sifre"), digest}, {QStringLiteral("kodu"), user.KullaniciKodu}});
}

std::optional<RepresentativeContact> representativeContact(db::Connection& connection, const QString& code) {
    const db::DataSet row =
        connection.query(QStringLiteral("SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD"), {{QStringLiteral("KOD"), code}});
    // No row gives an empty optional, so the caller can tell an unknown code from a representative
    // without contact data.
    if (row.isEmpty()) return std::nullopt;
    return RepresentativeContact{row.text(0, QStringLiteral("ACIKLAMA")), row.text(0, QStringLiteral("CEPTEL")),
                                 row.text(0, QStringLiteral("EMAIL"))};
}

std::optional<PassiveProgram> passiveProgram(db::Connection& connection) {
    const db::DataSet row = connection.query(
        QStringLiteral("SELECT PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR"));
    // Without a settings row there are no switches to report, which differs from a row with both
    // switches off.
    if (row.isEmpty()) return std::nullopt;
    return PassiveProgram{row.boolean(0, QStringLiteral("PROGRAMMUSTERI_ISPASSIVE")),
                          row.boolean(0, QStringLiteral("PROGRAMPLASIYER_ISPASSIVE")),
                          row.text(0, QStringLiteral("PROGRAMPASSIVE_MESSAGE"))};
}

QString kilitMesaji(const TProgramUser& user) {
    // Durumu is filled by the login and by MusteriYukle, so the answer is about the customer
    // loaded last. The comparison is exact: a lower-case "b" counts as not locked.
    if (user.Durumu == QLatin1String("B")) return QStringLiteral("Müşteri Fatura işlemlerine kilitli");
    if (user.Durumu == QLatin1String("C")) return QStringLiteral("Müşteri Tüm işlemlere Kilitli");
    return {};
}

int bagliCariSayisi(db::Connection& connection, const QString& ayniCari) {
    // The first condition makes an empty group count 0; without it, '' would match all the
    // customers that belong to no group.
    const db::DataSet row =
        connection.query(QStringLiteral("select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD"),
                         {{QStringLiteral("AYNIKOD"), ayniCari}});
    return row.isEmpty() ? 0 : int(row.integer(0, 0));
}

QString requiredVersion(db::Connection& connection) {
    const db::DataSet row = connection.query(QStringLiteral("select VERSIYON from tb_ayarlar"));
    return row.isEmpty() ? QString() : row.text(0, 0);
}

}  // namespace core
