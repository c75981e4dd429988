#pragma once

namespace core { class PageRegistry; }

namespace erp {

// The sales-support page of the work area (office users).
void registerPages(core::PageRegistry& registry);

}  // namespace erp
