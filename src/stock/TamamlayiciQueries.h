#pragma once

#include "platform/db/DataSet.h"

#include <QString>

namespace db {
class Connection;
}

namespace stock {

// The complementary group editor's statements. Each write is one transaction that checks
// again what it depends on; false when that is gone (nothing is written then).
db::DataSet tamamlayiciGrupListesi(db::Connection& connection);
db::DataSet tamamlayiciUyeAdlari(db::Connection& connection, int tamamlayiciId);
// A group needs a name: an empty one is refused without a write.
bool tamamlayiciGrupEkle(db::Connection& connection, const QString& aciklama);
// A group goes with its members.
bool tamamlayiciGrupSil(db::Connection& connection, int tamamlayiciId);
// A member needs a stock that exists and a group that still does.
bool tamamlayiciUyeEkle(db::Connection& connection, int tamamlayiciId, const QString& stokKodu);
bool tamamlayiciUyeSil(db::Connection& connection, int tamamlayiciId, const QString& stokKodu);

}  // namespace stock
