#pragma once

#include <sqlite3.h>

#include <string>
#include <variant>
#include <vector>

// The baseline's way of reading a result: every cell copied out of SQLite as its own type,
// as the least any client must do.
using BareCell = std::variant<std::monostate, sqlite3_int64, double, std::string>;

// Steps the statement to its end, appending every cell, then resets it; the row count.
inline int readAllRows(sqlite3_stmt* st, std::vector<BareCell>& cells) {
    const int columns = sqlite3_column_count(st);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: cells.emplace_back(sqlite3_column_int64(st, c)); break;
            case SQLITE_FLOAT: cells.emplace_back(sqlite3_column_double(st, c)); break;
            case SQLITE_NULL: cells.emplace_back(); break;
            default:
                cells.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                               size_t(sqlite3_column_bytes(st, c))));
            }
        }
        ++rows;
    }
    sqlite3_reset(st);
    return rows;
}
