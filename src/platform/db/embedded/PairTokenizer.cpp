#include "PairTokenizer.h"

#include <sqlite3.h>

namespace db {

namespace {

// Bytes of the UTF-8 character that starts with `lead`, no more than `left`.
int characterBytes(unsigned char lead, int left) {
    const int bytes = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return bytes < left ? bytes : left;
}

int create(void*, const char**, int, Fts5Tokenizer** out) {
    static int instance = 0;  // nothing to keep per table
    *out = reinterpret_cast<Fts5Tokenizer*>(&instance);
    return SQLITE_OK;
}

void destroy(Fts5Tokenizer*) {}

int tokenize(Fts5Tokenizer*, void* context, int flags, const char* text, int bytes,
             int (*token)(void*, int, const char*, int, int, int)) {
    if (bytes <= 0) return SQLITE_OK;
    if (flags & FTS5_TOKENIZE_QUERY) return token(context, 0, text, bytes, 0, bytes);
    for (int i = 0; i < bytes;) {
        const int first = characterBytes(static_cast<unsigned char>(text[i]), bytes - i);
        int rc = token(context, 0, text + i, first, i, i + first);
        if (rc == SQLITE_OK && i + first < bytes) {
            const int second = characterBytes(static_cast<unsigned char>(text[i + first]), bytes - i - first);
            rc = token(context, 0, text + i, first + second, i, i + first + second);
        }
        if (rc != SQLITE_OK) return rc;
        i += first;
    }
    return SQLITE_OK;
}

fts5_api* fts5Of(sqlite3* db) {
    fts5_api* api = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &st, nullptr) != SQLITE_OK) return nullptr;
    sqlite3_bind_pointer(st, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(st);
    sqlite3_finalize(st);
    return api;
}

}  // namespace

int registerPairTokenizer(sqlite3* db) {
    fts5_api* api = fts5Of(db);
    if (!api) return SQLITE_ERROR;
    fts5_tokenizer pairs{create, destroy, tokenize};
    return api->xCreateTokenizer(api, "pairs", nullptr, &pairs, nullptr);
}

}  // namespace db
