#pragma once

#include "core/Shell.h"
#include "platform/ui/GridColumn.h"

#include <QList>
#include <functional>

namespace core {
class TProgramUser;
class TProperties;
}  // namespace core

namespace basket {

inline const QString kTutarFormat = QStringLiteral(",0.00;-,0.00");

// The columns of grdSepetView in design order; the ones a setting or a right shows start
// hidden.
QList<ui::GridColumn> sepetKolonlari();

// Captions from the settings (warehouse states and balances, the discount columns) and the
// columns a right shows: "CEP %" for representatives, "Özel Fiyat" for representatives
// with the special-price right.
ui::ColumnOps sepetBaslikIslemleri(const core::TProperties& settings, const core::TProgramUser& user);

// The columns the user's column flags switch. They follow the search grid's column of the
// same flag, so the basket never needs the flag row itself; the search page switches them
// again whenever the flags change.
using SearchColumnOf = std::function<core::SearchColumn(const QString& columnId)>;
ui::ColumnOps sepetBayrakIslemleri(const SearchColumnOf& searchColumn);

}  // namespace basket
