#pragma once

struct sqlite3;

namespace db {

// The full-text tokenizer "pairs" of the stock search's short-text index (TB_STOKPAIRS):
// a stored text gives every character and every pair of neighbouring characters, as they
// are (no case folding); a text looked for is one token as it is. So a query for a part of
// one or two characters finds exactly the rows that hold it. Returns the SQLite result code.
int registerPairTokenizer(sqlite3* db);

}  // namespace db
