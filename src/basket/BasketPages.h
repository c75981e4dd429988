#pragma once

namespace core { class PageRegistry; }

namespace basket {

// The basket and the order-tracking pages of the work area.
void registerPages(core::PageRegistry& registry);

}  // namespace basket
