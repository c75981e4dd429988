#pragma once

namespace core { class PageRegistry; }

namespace finance {

// The finance, virtual POS, external catalogue and returns pages of the work area.
void registerPages(core::PageRegistry& registry);

}  // namespace finance
