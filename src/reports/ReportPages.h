#pragma once

namespace core { class PageRegistry; }

namespace reports {

// The representatives' page of the work area.
void registerPages(core::PageRegistry& registry);

}  // namespace reports
