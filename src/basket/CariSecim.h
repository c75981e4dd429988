#pragma once

namespace core { class PageRegistry; }

namespace basket {

// A representative works for one customer at a time: the first is picked at start-up
// ("cari-secim"), later ones through the customer lookup action `ackCariSecim`.
void registerCariSecim(core::PageRegistry& registry);

}  // namespace basket
