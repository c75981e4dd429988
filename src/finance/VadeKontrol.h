#pragma once

#include <QString>

namespace core {
struct AppContext;
class PageRegistry;
}  // namespace core
namespace db {
class Connection;
}

namespace finance {

// The overdue debt of a customer (ap_VadeKontrolSistemi, `S1`): true only when it is strictly
// greater than the lower limit, so a debt equal to the limit is not told.
bool VadeKontrolTutar(db::Connection& connection, const QString& cariKodu, int gecmisGun, double altLimit,
                      double& tutar);

// The caution text for an overdue amount; the settings' own message follows directly.
QString vadeMesaji(double tutar, const QString& vadeMesaj);

// The overdue-debt warning for the session's customer when the settings ask for it; it only
// informs and never stops the caller.
void VadeKontrol(core::AppContext& context);

// The aging report and the overdue warning as Shell operations, and the warning at start-up.
void registerYaslandirmaOperations(core::PageRegistry& registry);

}  // namespace finance
