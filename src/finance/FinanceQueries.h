#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/ProcedureCommand.h"

#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace finance {

// The statement procedures may take long on a big account.
inline constexpr int kStatementTimeout = 90;

// ap_CariHareket for a customer: the rows now, the totals read from the command after them.
struct CariHareketSonucu {
    db::ProcedureCommand command{QStringLiteral("ap_CariHareket")};
    db::DataSet rows;
};
CariHareketSonucu cariHareket(db::Connection& connection, const QString& cariKodu);

struct StatementTotals {
    double borc = 0;
    double alacak = 0;
};
// The two outputs @TBORC and @TALACAK; throws db::DbError when the server left one empty
// or it is not a number.
StatementTotals statementTotals(const db::ProcedureCommand& command);

// The printed statement of a customer with the header outputs.
struct CariHareketDokumu {
    db::DataSet rows;
    double borc = 0;
    double alacak = 0;
    QString isim, adres, il, ilce, tel;
};
CariHareketDokumu cariHareketDokumu(db::Connection& connection, const QString& cariKodu);

db::DataSet oncekiSeneCariHareket(db::Connection& connection, const QString& cariKodu);
StatementTotals oncekiSeneCariToplam(db::Connection& connection, const QString& cariKodu);
db::DataSet cekSenet(db::Connection& connection, const QString& cariKodu);
// A null code lists every customer.
db::DataSet babs(db::Connection& connection, const QVariant& cariKodu);
db::DataSet puan(db::Connection& connection, const QString& cariKodu);

// The stored statement password digest of a customer at a terminal (sifre1 .. sifre12);
// nullopt when the customer has no row.
std::optional<QString> hesapSifresi(db::Connection& connection, const QString& kullaniciKodu, int terminalNo);

// The balance field and its group caption after a load.
struct Balance {
    double value = 0;
    QString caption;
};
Balance balanceOf(double borc, double alacak);

// What a double click on the statement does, by the clicked column's position among the
// procedure's columns (0-based) and the row.
enum class StatementAction { None, EBelge, Kargo, Invoice };
StatementAction statementAction(const db::DataSet& rows, int row, int column);

// The e-document viewer's address; the values are percent-encoded as query values. Invalid
// when the base is no web address (an empty setting, for one).
QUrl eBelgeAddress(const QString& baseUrl, const QString& musteriId, const QString& uuid, const QString& tip);
// The cargo tracking address of a row; invalid unless it is an http or https address.
QUrl kargoAddress(const QString& kargoHtml);

}  // namespace finance
