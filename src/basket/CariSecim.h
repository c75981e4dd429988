#pragma once

namespace core {
class PageRegistry;
}

namespace basket {

// The ways the customer worked for is chosen: the start-up pick of representatives, the
// customer lookup (ackCariSecim), a customer's linked accounts, the open-basket lookups
// and the customer information window.
void registerCariSecim(core::PageRegistry& registry);

}  // namespace basket
