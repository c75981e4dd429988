// Fetching a large result through Connection::query into a DataSet, against stepping the
// same statement with the bare SQLite API into native values.
#include "BareSqlite.h"
#include "BenchRatio.h"
#include "platform/db/embedded/EmbeddedConnection.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

// Before any timing, main builds one temporary SQLite file, and prepareDatabase settles which two
// statements are measured, keeping them with the file path in a shared Database object. Each
// benchmark opens that file on its own connection outside the timed loop, then reads the whole
// result once per pass. options() and statement() read the shared object, so prepareDatabase has
// to run first. main hands over the benchmark names in pairs that set a DataSet fetch against the
// bare read of the same statement.
constexpr int kStockRows = 200000;
// Has to equal the LIMIT in the three statements below, as both benchmarks report any other row
// count as an error. It also may not exceed kStockRows, the number of rows the fallback table
// gets.
constexpr int kFetchRows = 100000;

// The stock view's main grid columns.
const char* const kStockViewSql =
    "SELECT STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, KOD_1, stok_durum, STOK_BAKIYE, LISTE_FIAT, "
    "sizin_fiat, KDV_ORANI, KAMPANYA, YENI_URUN, raf_kodu, DOVIZ_ACIKLAMA FROM vw_liste LIMIT 100000";

// The table under the view, where the fetch itself is nearly all the work.
const char* const kStockTableSql =
    "SELECT STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, KOD_1, TEDARIK_DURUM, STOK_BAKIYE, SATIS_FIAT1, "
    "KDV_ORANI, KAMPANYA, YENI_URUN, RAF_KODU, KAYIT_TARIHI FROM TB_STOKSABIT LIMIT 100000";

// Used only while the server content has no stock view.
const char* const kOwnTableSql =
    "SELECT STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, KOD_1, stok_durum, STOK_BAKIYE, LISTE_FIAT, "
    "KDV_ORANI, KAMPANYA FROM bench_stok LIMIT 100000";

// The folder and the files in it are removed when this object is destroyed, which for the static
// instance below is at program exit.
struct Database {
    QTemporaryDir dir;
    QString file;
    const char* viewSql = kStockViewSql;
    const char* tableSql = kStockTableSql;
};

Database& database() {
    static Database db;
    return db;
}

db::EmbeddedOptions options() {
    db::EmbeddedOptions options{database().file, kStockRows};
    options.whenMissing = db::EmbeddedOptions::WhenMissing::CreateDemo;
    return options;
}

const QString kConnectionString = QStringLiteral("Application Name=bench;Initial Catalog=B2B");

void prepareDatabase() {
    Database& d = database();
    if (!d.dir.isValid()) throw std::runtime_error("no temporary folder");
    // Set before options() is called below, since options() copies the path from the shared
    // object.
    d.file = d.dir.filePath(QStringLiteral("bench.db"));
    QElapsedTimer timer;
    timer.start();
    db::EmbeddedConnection c(options());
    c.open(kConnectionString);
    std::printf("demo database with %d stock rows built in %lld ms\n", kStockRows,
                static_cast<long long>(timer.elapsed()));
    // The schema is asked first because counting the rows of a view that does not exist would be
    // an SQL error; the || below skips that count when hasView is false.
    const bool hasView =
        c.query("SELECT COUNT(*) FROM sqlite_schema WHERE type = 'view' AND name = 'vw_liste' COLLATE NOCASE")
            .value(0, 0)
            .toInt() > 0;
    if (!hasView || c.query("SELECT COUNT(*) FROM vw_liste").value(0, 0).toInt() < kFetchRows) {
        // Both statements change together, so in this case the view and table runs measure the
        // same query.
        d.viewSql = d.tableSql = kOwnTableSql;
        c.execute("CREATE TABLE bench_stok (STOK_KODU NVARCHAR(35), STOK_ADI NVARCHAR(60), URETICI_KODU NVARCHAR(35), "
                  "MARKA NVARCHAR(30), KOD_1 NVARCHAR(20), stok_durum NVARCHAR(4), STOK_BAKIYE FLOAT, "
                  "LISTE_FIAT FLOAT, KDV_ORANI INT, KAMPANYA BIT)");
        // The recursive part counts i from 1 up to :N, giving one row per number. For i = 7 the
        // row is ST000007, URT-00007, MARKA7, G7, 5YOK (7 % 5 is 2), balance 7, price 8.75, VAT 20
        // and campaign 1.
        c.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :N) "
                  "INSERT INTO bench_stok SELECT printf('ST%06d', i), 'FREN BALATASI ÖN ' || i, "
                  "printf('URT-%05d', i % 50000), 'MARKA' || (i % 25), 'G' || (i % 40), "
                  "CASE i % 5 WHEN 0 THEN '1VAR' WHEN 1 THEN '2KRT' ELSE '5YOK' END, i % 17, "
                  "(i % 1000) * 1.25, 20, i % 2 FROM n",
                  {{"N", kStockRows}});
        std::printf("no stock view yet: fetching from a table of our own\n");
    }
    std::printf("view: %s\ntable: %s\n", d.viewSql, d.tableSql);
}

const char* statement(bool view) { return view ? database().viewSql : database().tableSql; }

void BM_DataSetFetch(benchmark::State& state, bool view) {
    db::EmbeddedConnection c(options());
    c.open(kConnectionString);
    const QString sql = QString::fromUtf8(statement(view));
    for (auto _ : state) {
        // The result is built and released inside the loop, so each pass pays for the query, the
        // filling of the DataSet and its destruction, but not for opening the connection.
        const db::DataSet rows = c.query(sql);
        if (rows.rowCount() != kFetchRows) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows.value(kFetchRows - 1, 0));
    }
    state.SetItemsProcessed(state.iterations() * kFetchRows);
}

void BM_BareSqliteFetch(benchmark::State& state, bool view) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(database().file.toUtf8().constData(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    // The same settings the embedded connection uses; the cells are reserved up front, so the
    // baseline pays for no growth.
    sqlite3_exec(handle, "PRAGMA cache_size=-16384; PRAGMA mmap_size=268435456; PRAGMA temp_store=MEMORY",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, statement(view), -1, &st, nullptr) != SQLITE_OK) {
        // The message text belongs to the connection, so it is handed over before the handle is
        // closed.
        state.SkipWithError(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        return;
    }
    const int columns = sqlite3_column_count(st);
    for (auto _ : state) {
        // A new vector for each pass keeps one allocation and its release in the timing, as the
        // DataSet side also starts from nothing. For the 14 columns of the view statement,
        // 1,400,000 cells are reserved.
        std::vector<BareCell> cells;
        cells.reserve(size_t(kFetchRows) * size_t(columns));
        const int rows = readAllRows(st, cells);
        if (rows != kFetchRows) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(cells.back());
    }
    state.SetItemsProcessed(state.iterations() * kFetchRows);
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(st);
    sqlite3_close(handle);
}

// The second argument becomes the suffix of the registered name, as in BM_DataSetFetch/view. The
// pairs in main refer to these names as strings, so both places have to change together.
BENCHMARK_CAPTURE(BM_DataSetFetch, view, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSqliteFetch, view, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DataSetFetch, table, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSqliteFetch, table, false)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    try {
        // A failure here ends the program with exit code 1 before any benchmark has started.
        prepareDatabase();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot build the benchmark database: %s\n", e.what());
        return 1;
    }
    return runBenchmarksWithRatios(argc, argv, {{"db_fetch", "BM_DataSetFetch/view", "BM_BareSqliteFetch/view"},
                                    {"db_fetch_table", "BM_DataSetFetch/table", "BM_BareSqliteFetch/table"}});
}
