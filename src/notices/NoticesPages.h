#pragma once

namespace core {
class PageRegistry;
}

namespace notices {

// Announcements, the due-today warning, the request window and the representatives'
// notification tab.
void registerPages(core::PageRegistry& registry);

}  // namespace notices
