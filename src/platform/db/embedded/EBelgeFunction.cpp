#include "EBelgeFunction.h"

#include <sqlite3.h>

namespace db {

namespace {

void eBelge(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT COUNT(*) FROM TBLCAHAR WHERE BELGE_NO = ?1 AND CARI_KOD = ?2"
                                " AND IFNULL(EBELGE_UUID, '') <> ''",
                                -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    sqlite3_bind_value(st, 1, argv[0]);
    sqlite3_bind_value(st, 2, argv[1]);
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        sqlite3_result_int64(ctx, sqlite3_column_int64(st, 0));
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    sqlite3_finalize(st);
}

}  // namespace

int registerEBelgeFunction(sqlite3* db) {
    return sqlite3_create_function_v2(db, "af_EBelge", 2, SQLITE_UTF8, nullptr, eBelge, nullptr, nullptr, nullptr);
}

}  // namespace db
