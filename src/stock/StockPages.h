#pragma once

namespace core { class PageRegistry; }

namespace stock {

// The stock search, stock lists and catalogue pages of the work area.
void registerPages(core::PageRegistry& registry);

}  // namespace stock
