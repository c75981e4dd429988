#pragma once

#include "platform/db/Params.h"

#include <QString>

namespace core {
class TProgramUser;
class TProperties;
}  // namespace core
namespace db {
class Connection;
class DataSet;
}  // namespace db

namespace basket {

// The customers the representatives' quick panel lists: all of his, those with a basket,
// those connected now, or those whose code or name holds a text.
enum class CariPanelModu { Tumu, Sepet, Online, Ara };

struct CariPanelSorgusu {
    QString sql;
    db::Params params;
};

// The statement of a mode; the search text is bound (after the Turkish-letter conversion),
// never written into the statement.
CariPanelSorgusu cariPanelSorgusu(CariPanelModu mode, const QString& aranan, const core::TProgramUser& user,
                                  const core::TProperties& settings);
db::DataSet cariPaneli(db::Connection& connection, CariPanelModu mode, const QString& aranan,
                       const core::TProgramUser& user, const core::TProperties& settings);

}  // namespace basket
