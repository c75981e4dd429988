#pragma once

struct sqlite3;

namespace db {

// Registers af_EBelge(document number, customer code): how many of the customer's account
// movements of that document carry an e-document (EBELGE_UUID); 0 for none, NULL for a
// NULL argument.
int registerEBelgeFunction(sqlite3* db);

}  // namespace db
