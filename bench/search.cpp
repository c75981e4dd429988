// A quick-text stock search on the large demo catalogue, as the grid gets it: the program's
// way (EXEC text through the embedded connection, opened as a cursor into the grid's model:
// the first window of rows; the same with a screenful of cells formatted as the grid paints
// them; then the exact count the search log keeps) against the same windowed procedure body
// stepped with the bare SQLite API, bound anew for every search. It also prints what a broad
// search leaves in memory.
//
//   bench_search [--stocks=N] [Google Benchmark options]
// N is the catalogue size (200,000 by default). TESVIRA_BENCH_DB keeps the catalogue between
// runs (built when the file is missing; it must have been built with the same size).
#include "BareSqlite.h"
#include "BenchRatio.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/db/embedded/ProcedureFile.h"
#include "platform/db/embedded/SqliteFunctions.h"
#include "platform/ui/DataGridModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

int stockRows = 200000;
constexpr int kScreenRows = 30;
constexpr int kWindow = ui::DataGridModel::kWindowRows;

enum Query { Words, Code, Broad, ShortCode, ShortWords, QueryCount };

struct Database {
    QTemporaryDir dir;
    QString file;
    // Two words of a name, a code fragment (found when the catalogue is built), one common
    // word that finds a large part of the catalogue, and texts too short for the trigram index.
    QString texts[QueryCount] = {QStringLiteral("BALATA CLIO"), QString(), QStringLiteral("FREN"), QStringLiteral("Q7"),
                                 QStringLiteral("3 LT")};
    db::ProcedureDefinition procedure;
};

Database& database() {
    static Database d;
    return d;
}

const QString kConnectionString = QStringLiteral("Application Name=bench;Initial Catalog=B2B");

db::EmbeddedOptions options() {
    db::EmbeddedOptions options{database().file, stockRows};
    options.whenMissing = db::EmbeddedOptions::WhenMissing::CreateDemo;
    return options;
}

// The arguments in the order of the EXEC text; only the quick text and the customer are set.
QVariantList arguments(const QString& metin) {
    return {metin,     QString(), QStringLiteral("120.001"),
            QString(), QString(), QString(),
            QString(), QString(), QString(),
            QString(), QString(), false,
            false,     false};
}

QString callText() {
    QString sql = QStringLiteral("EXEC ap_Liste ");
    for (int i = 1; i <= 14; ++i) sql += (i > 1 ? QStringLiteral(",:P") : QStringLiteral(":P")) + QString::number(i);
    return sql;
}

db::Params callParams(const QString& metin) {
    db::Params params;
    const QVariantList args = arguments(metin);
    for (int i = 0; i < args.size(); ++i) params.set(QStringLiteral("P%1").arg(i + 1), args[i]);
    return params;
}

const QString& text(Query query) { return database().texts[query]; }

// Resident memory in kB: the program's own (anonymous) and the database file's pages that
// the memory map has brought in (shared with the system's file cache).
struct Resident {
    long own = 0;
    long file = 0;
};

Resident resident() {
    Resident r;
#ifdef __linux__
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 2) continue;
        if (f[0] == "RssAnon:") r.own = f[1].toLong();
        if (f[0] == "RssFile:") r.file = f[1].toLong();
    }
#endif
    return r;
}

QList<ui::GridColumn> gridColumns() {
    const char* const fields[][3] = {
        {"grdAramaViewstokkodu", "stok_kodu", ""},
        {"grdAramaViewStokAdi", "stok_adi", ""},
        {"grdAramaViewUreticiKodu", "uretici_kodu", ""},
        {"grdAramaViewMarka", "Marka", ""},
        {"grdAramaViewStokIcon", "STOKICON", ""},
        {"grdAramaViewArac", "arac_marka", ""},
        {"grdAramaViewmuadil", "muadil", ""},
        {"grdAramaViewBirim", "olcu_br1", ""},
        {"grdAramaViewMinSipAdet", "br1_payda", ",0.;-,0."},
        {"grdAramaViewStokDurumu", "stok_durum", ""},
        {"grdAramaViewBakiye", "stok_bakiye", ",0.;-,0."},
        {"grdAramaViewKampanya", "KAMPANYA", ""},
        {"grdAramaViewListeFiyati", "LISTE_FIAT", ",0.00;-,0.00"},
        {"grdAramaViewIsk1", "oran1", ",0.;-,0."},
        {"grdAramaViewIsk4", "oran4", ",0.;-,0."},
        {"grdAramaViewNetMaliyet", "netmaliyet", ",0.00 TL;-,0.00 TL"},
        {"grdAramaViewKDVDahilMaliyet", "KDVNETMALIYET", ",0.00 TL;-,0.00 TL"},
        {"grdAramaViewSizinFiat", "sizin_fiat", ",0.00 TL;-,0.00 TL"},
    };
    QList<ui::GridColumn> out;
    for (const auto& f : fields) {
        ui::GridColumn column;
        column.id = QString::fromLatin1(f[0]);
        column.field = QString::fromLatin1(f[1]);
        column.displayFormat = QString::fromLatin1(f[2]);
        out.append(column);
    }
    return out;
}

void prepareDatabase() {
    Database& d = database();
    if (!d.dir.isValid()) throw std::runtime_error("no temporary folder");
    d.file = qEnvironmentVariable("TESVIRA_BENCH_DB", d.dir.filePath(QStringLiteral("bench.db")));
    QElapsedTimer timer;
    timer.start();
    db::EmbeddedConnection c(options());
    c.open(kConnectionString);
    const int stocks = c.query("SELECT COUNT(*) FROM TB_STOKSABIT").value(0, 0).toInt();
    std::printf("demo database with %d stock rows ready in %lld ms\n", stocks, static_cast<long long>(timer.elapsed()));
    if (stocks != stockRows) throw std::runtime_error("the database at TESVIRA_BENCH_DB was built with another size");
    // Five digits from the middle of a code in the middle of the catalogue, typed as a dealer
    // reads them off a box: with a separator the stored code may not have.
    QString kod =
        c.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid = :R", {{"R", stockRows / 2}}).value(0, 0).toString();
    kod.remove(QRegularExpression(QStringLiteral("[-. ]")));
    d.texts[Code] = kod.mid(3, 2) + QLatin1Char('.') + kod.mid(5, 3);

    QFile file(QStringLiteral(":/server/procedures/ap_Liste.sql"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no ap_Liste.sql among the resources");
    d.procedure = db::parseProcedureFile(QString::fromUtf8(file.readAll()), file.fileName());
    if (!d.procedure.windowed || d.procedure.rowCountStatement < 0)
        throw std::runtime_error("ap_Liste is not windowed");
    for (int q = 0; q < QueryCount; ++q) {
        QElapsedTimer t;
        t.start();
        ui::DataGridModel model;
        model.setColumns(gridColumns());
        model.setRowSource(c.openCursor(callText(), callParams(text(Query(q)))));
        const qint64 first = t.nsecsElapsed();
        const int count = model.totalRowCount();
        std::printf("quick text \"%s\": %d rows; first window %.1f ms, count %.1f ms\n",
                    text(Query(q)).toUtf8().constData(), count, first / 1e6, t.nsecsElapsed() / 1e6);
    }
}

// Until the first window is in the grid's model; with `shown`, a screenful of its cells is
// also formatted as the grid paints them; with `counted`, the exact count of the whole result
// follows.
void programSearch(benchmark::State& state, Query query, bool shown, bool counted) {
    db::EmbeddedConnection c(options());
    c.open(kConnectionString);
    const QString sql = callText();
    const db::Params params = callParams(text(query));
    ui::DataGridModel model;
    model.setColumns(gridColumns());
    int rows = 0;
    for (auto _ : state) {
        model.setRowSource(c.openCursor(sql, params));
        QString cell;
        for (int r = 0; shown && r < std::min(model.rowCount(), kScreenRows); ++r)
            for (int col = 0; col < model.columnCount(); ++col) cell = model.displayText(r, col);
        benchmark::DoNotOptimize(cell);
        rows = counted ? model.totalRowCount() : model.rowCount();
    }
    state.counters["rows"] = rows;
}

// The same statements stepped with the bare API: the preparing ones, then the first window
// of the result (or the count), bound anew for every search; the cells are reserved up front.
struct BareProcedure {
    sqlite3* handle = nullptr;
    std::vector<sqlite3_stmt*> preparing;
    sqlite3_stmt* result = nullptr;
    sqlite3_stmt* count = nullptr;

    ~BareProcedure() {
        for (sqlite3_stmt* st : preparing) sqlite3_finalize(st);
        sqlite3_finalize(result);
        sqlite3_finalize(count);
        sqlite3_close(handle);
    }
};

bool openBare(BareProcedure& p, benchmark::State& state) {
    if (sqlite3_open_v2(database().file.toUtf8().constData(), &p.handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        state.SkipWithError("open failed");
        return false;
    }
    static const QString name = QStringLiteral("bench");
    db::registerSqliteFunctions(p.handle, &name);
    sqlite3_exec(p.handle, "PRAGMA cache_size=-16384; PRAGMA mmap_size=268435456; PRAGMA temp_store=MEMORY", nullptr,
                 nullptr, nullptr);
    const db::ProcedureDefinition& def = database().procedure;
    const int last = int(def.statements.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const QByteArray sql = def.statements[i].toUtf8();
        sqlite3_stmt* st = nullptr;
        // The later statements read the temp tables the first ones make.
        if (sqlite3_prepare_v2(p.handle, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(p.handle));
            return false;
        }
        if (i == last)
            p.result = st;
        else if (i == def.rowCountStatement)
            p.count = st;
        else {
            p.preparing.push_back(st);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    return true;
}

void bindAll(sqlite3_stmt* st, const QVariantList& args, const std::vector<QByteArray>& texts, int fetchCount = kWindow) {
    const auto& parameters = database().procedure.parameters;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const int index = sqlite3_bind_parameter_index(st, ("@" + parameters[i].name).toUtf8().constData());
        if (index == 0) continue;
        if (args[i].typeId() == QMetaType::Bool)
            sqlite3_bind_int(st, index, args[i].toBool() ? 1 : 0);
        else
            sqlite3_bind_text(st, index, texts[size_t(i)].constData(), int(texts[size_t(i)].size()), SQLITE_STATIC);
    }
    if (const int after = sqlite3_bind_parameter_index(st, "@FETCH_AFTER")) sqlite3_bind_null(st, after);
    if (const int count = sqlite3_bind_parameter_index(st, "@FETCH_COUNT")) sqlite3_bind_int(st, count, fetchCount);
}

void bareSearch(benchmark::State& state, Query query, bool counted) {
    BareProcedure p;
    if (!openBare(p, state)) return;
    const QVariantList args = arguments(text(query));
    std::vector<QByteArray> texts;
    texts.reserve(size_t(args.size()));
    for (const QVariant& a : args) texts.push_back(a.toString().toUtf8());
    const int columns = sqlite3_column_count(p.result);
    int rows = 0;
    for (auto _ : state) {
        for (sqlite3_stmt* st : p.preparing) {
            bindAll(st, args, texts);
            while (sqlite3_step(st) == SQLITE_ROW) {
            }
            sqlite3_reset(st);
        }
        bindAll(p.result, args, texts);
        std::vector<BareCell> cells;
        cells.reserve(size_t(kWindow) * size_t(columns));
        rows = readAllRows(p.result, cells);
        benchmark::DoNotOptimize(cells.data());
        if (counted) {
            // The preparing statements run again before the count, as the program runs them
            // (no rows wanted).
            for (sqlite3_stmt* st : p.preparing) {
                bindAll(st, args, texts, 0);
                while (sqlite3_step(st) == SQLITE_ROW) {
                }
                sqlite3_reset(st);
            }
            bindAll(p.count, args, texts);
            if (sqlite3_step(p.count) == SQLITE_ROW) rows = sqlite3_column_int(p.count, 0);
            sqlite3_reset(p.count);
        }
    }
    state.counters["rows"] = rows;
}

void BM_ProgramFirstWindow(benchmark::State& state, Query query) { programSearch(state, query, false, false); }
void BM_ProgramFirstScreen(benchmark::State& state, Query query) { programSearch(state, query, true, false); }
void BM_BareFirstScreen(benchmark::State& state, Query query) { bareSearch(state, query, false); }
void BM_ProgramCount(benchmark::State& state, Query query) { programSearch(state, query, true, true); }
void BM_BareCount(benchmark::State& state, Query query) { bareSearch(state, query, true); }

#define SEARCH_BENCHMARKS(label, query)                                                    \
    BENCHMARK_CAPTURE(BM_ProgramFirstWindow, label, query)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(BM_ProgramFirstScreen, label, query)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(BM_BareFirstScreen, label, query)->Unit(benchmark::kMillisecond);    \
    BENCHMARK_CAPTURE(BM_ProgramCount, label, query)->Unit(benchmark::kMillisecond);       \
    BENCHMARK_CAPTURE(BM_BareCount, label, query)->Unit(benchmark::kMillisecond)

SEARCH_BENCHMARKS(words, Words);
SEARCH_BENCHMARKS(code, Code);
SEARCH_BENCHMARKS(broad, Broad);
SEARCH_BENCHMARKS(short_code, ShortCode);
SEARCH_BENCHMARKS(short_words, ShortWords);

// What a broad search leaves in memory: the first window in the grid's model and its count,
// then the whole result fetched as a user scrolling to its end would.
void reportMemory() {
    const Resident before = resident();
    db::EmbeddedConnection c(options());
    c.open(kConnectionString);
    const Resident opened = resident();
    ui::DataGridModel model;
    model.setColumns(gridColumns());
    model.setRowSource(c.openCursor(callText(), callParams(text(Broad))));
    const int count = model.totalRowCount();
    const Resident shown = resident();
    model.fetchAll();
    const Resident all = resident();
    auto mb = [](long kb) { return kb / 1024.0; };
    std::printf(
        "memory over the opened connection (own / file pages mapped): connection +%.1f / +%.1f MB; "
        "broad search (%d rows) shown and counted +%.1f / +%.1f MB; all rows fetched +%.1f / +%.1f MB\n",
        mb(opened.own - before.own), mb(opened.file - before.file), count, mb(shown.own - opened.own),
        mb(shown.file - opened.file), mb(all.own - opened.own), mb(all.file - opened.file));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--stocks=", 9) == 0) {
            stockRows = std::atoi(argv[i] + 9);
            continue;
        }
        args.push_back(argv[i]);
    }
    if (stockRows <= 0) {
        std::fprintf(stderr, "--stocks wants a positive number of stock rows\n");
        return 1;
    }
    try {
        prepareDatabase();
        reportMemory();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot build the benchmark database: %s\n", e.what());
        return 1;
    }
    return runBenchmarksWithRatios(
        int(args.size()), args.data(),
        {{"search_window_words", "BM_ProgramFirstWindow/words", "BM_BareFirstScreen/words"},
         {"search_window_code", "BM_ProgramFirstWindow/code", "BM_BareFirstScreen/code"},
         {"search_window_broad", "BM_ProgramFirstWindow/broad", "BM_BareFirstScreen/broad"},
         {"search_window_short_code", "BM_ProgramFirstWindow/short_code", "BM_BareFirstScreen/short_code"},
         {"search_window_short_words", "BM_ProgramFirstWindow/short_words", "BM_BareFirstScreen/short_words"},
         {"search_first_words", "BM_ProgramFirstScreen/words", "BM_BareFirstScreen/words"},
         {"search_first_code", "BM_ProgramFirstScreen/code", "BM_BareFirstScreen/code"},
         {"search_first_broad", "BM_ProgramFirstScreen/broad", "BM_BareFirstScreen/broad"},
         {"search_first_short_code", "BM_ProgramFirstScreen/short_code", "BM_BareFirstScreen/short_code"},
         {"search_first_short_words", "BM_ProgramFirstScreen/short_words", "BM_BareFirstScreen/short_words"},
         {"search_count_words", "BM_ProgramCount/words", "BM_BareCount/words"},
         {"search_count_code", "BM_ProgramCount/code", "BM_BareCount/code"},
         {"search_count_broad", "BM_ProgramCount/broad", "BM_BareCount/broad"},
         {"search_count_short_code", "BM_ProgramCount/short_code", "BM_BareCount/short_code"},
         {"search_count_short_words", "BM_ProgramCount/short_words", "BM_BareCount/short_words"}});
}
