#pragma once

#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace core {
class TProgramUser;
}
namespace db {
class Connection;
}

namespace notices {

// Who asks for announcements and tickers: a customer sends his code as CARIKOD and an empty
// PLAKODU, a representative his own code as PLAKODU and an empty CARIKOD.
struct Kimlik {
    QString plaKodu;
    QString cariKodu;
    int terminalNo = 0;
    QString musteriId;  // what the display record carries: the representative or customer code
};
Kimlik kimlik(const core::TProgramUser& user);

// Where an announcement is asked for: at login, the periodic timer, the repeat timer.
enum class DuyuruKaynagi { Giris, Periyodik, Tekrar };

struct Duyuru {
    QString tip;  // "M" text, "R" picture
    QString mesaj;
    int inckeyno = 0;
    QByteArray resim;
    QString yeri;   // "A" at login, "P" periodic
    QString islem;  // how the display is recorded: "INSERT" or "UPDATE"
};

// The first announcement the server has for this source, if any.
std::optional<Duyuru> duyuruGetir(db::Connection& connection, DuyuruKaynagi kaynak, const Kimlik& kim);
// Records that a periodic announcement was shown; the login one is not recorded.
void duyuruKaydet(db::Connection& connection, const Duyuru& duyuru, const Kimlik& kim);

// The document type of the first pending cheque or note due today, if any.
std::optional<QString> bugunVadeliEvrak(db::Connection& connection, const QString& cariKodu);
QString cekSenetMesaji(const QString& evrakTipi);

void istekKaydet(db::Connection& connection, const QString& cariKodu, const QString& kayitId, const QString& mesaj);

db::DataSet plasiyerBildirimleri(db::Connection& connection);

// The ticker texts (columns yazi, sure).
db::DataSet yuruyenYazilar(db::Connection& connection, const Kimlik& kim);

}  // namespace notices
