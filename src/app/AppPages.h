#pragma once

namespace core { class PageRegistry; }

namespace app {

// Every subsystem's pages, operations and start-up actions.
void registerAllPages(core::PageRegistry& registry);

}  // namespace app
