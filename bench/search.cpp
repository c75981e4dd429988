// A quick-text stock search on the large demo catalogue: the program's way (EXEC text through
// the embedded connection into a DataSet, then into the grid's model; the "shown" runs also
// format a screenful of cells as the grid paints them) against the same procedure body
// stepped with the bare SQLite API, bound anew for every search.
#include "BareSqlite.h"
#include "BenchRatio.h"
#include "platform/db/PositionalExec.h"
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
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int kStockRows = 200000;
constexpr int kScreenRows = 30;

struct Database {
    QTemporaryDir dir;
    QString file;
    // The quick texts measured: two words of a name, a code fragment (found when the
    // catalogue is built) and one common word that finds a large part of the catalogue.
    QString texts[3] = {QStringLiteral("BALATA CLIO"), QString(), QStringLiteral("FREN")};
    db::ProcedureDefinition procedure;
};

Database& database() {
    static Database d;
    return d;
}

const QString kConnectionString = QStringLiteral("Application Name=bench;Initial Catalog=B2B");

db::EmbeddedOptions options() {
    db::EmbeddedOptions options{database().file, kStockRows};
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

enum Query { Words, Code, Broad };

const QString& text(Query query) { return database().texts[query]; }

void prepareDatabase() {
    Database& d = database();
    if (!d.dir.isValid()) throw std::runtime_error("no temporary folder");
    // TESVIRA_BENCH_DB keeps the catalogue between runs (built when the file is missing).
    d.file = qEnvironmentVariable("TESVIRA_BENCH_DB", d.dir.filePath(QStringLiteral("bench.db")));
    QElapsedTimer timer;
    timer.start();
    db::EmbeddedConnection c(options());
    c.open(kConnectionString);
    std::printf("demo database with %d stock rows built in %lld ms\n",
                c.query("SELECT COUNT(*) FROM TB_STOKSABIT").value(0, 0).toInt(),
                static_cast<long long>(timer.elapsed()));
    // Five digits from the middle of a code in the middle of the catalogue, typed as a dealer
    // reads them off a box: with a separator the stored code may not have.
    QString kod =
        c.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid = :R", {{"R", kStockRows / 2}}).value(0, 0).toString();
    kod.remove(QRegularExpression(QStringLiteral("[-. ]")));
    d.texts[Code] = kod.mid(3, 2) + QLatin1Char('.') + kod.mid(5, 3);

    QFile file(QStringLiteral(":/server/procedures/ap_Liste.sql"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no ap_Liste.sql among the resources");
    d.procedure = db::parseProcedureFile(QString::fromUtf8(file.readAll()), file.fileName());
    for (Query query : {Words, Code, Broad}) {
        const db::DataSet rows = db::execProcedure(c, QStringLiteral("ap_Liste"), arguments(text(query)));
        std::printf("quick text \"%s\": %d rows\n", text(query).toUtf8().constData(), rows.rowCount());
    }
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

// Until the rows are in the grid's model; with `shown`, a screenful of cells is also
// formatted as the grid paints it.
void programSearch(benchmark::State& state, Query query, bool shown) {
    db::EmbeddedConnection c(options());
    c.open(kConnectionString);
    const QVariantList args = arguments(text(query));
    ui::DataGridModel model;
    model.setColumns(gridColumns());
    int rows = 0;
    for (auto _ : state) {
        model.setDataSet(db::execProcedure(c, QStringLiteral("ap_Liste"), args));
        rows = model.rowCount();
        QString cell;
        for (int r = 0; shown && r < std::min(rows, kScreenRows); ++r)
            for (int col = 0; col < model.columnCount(); ++col) cell = model.displayText(r, col);
        benchmark::DoNotOptimize(cell);
    }
    if (rows == 0) state.SkipWithError("the search found nothing");
    state.counters["rows"] = rows;
}

void BM_ProgramSearch(benchmark::State& state, Query query) { programSearch(state, query, false); }
void BM_ProgramSearchShown(benchmark::State& state, Query query) { programSearch(state, query, true); }

void BM_BareSqliteSearch(benchmark::State& state, Query query) {
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(database().file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    static const QString name = QStringLiteral("bench");
    db::registerSqliteFunctions(handle, &name);
    sqlite3_exec(handle, "PRAGMA cache_size=-16384; PRAGMA mmap_size=268435456; PRAGMA temp_store=MEMORY", nullptr,
                 nullptr, nullptr);
    const QByteArray sql = database().procedure.statements.last().toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        return;
    }
    // Bound anew for every search, as a caller keeping the prepared statement does: each
    // search brings its own criteria.
    const QVariantList args = arguments(text(query));
    const auto& parameters = database().procedure.parameters;
    std::vector<QByteArray> texts;
    texts.reserve(parameters.size());
    for (const QVariant& a : args) texts.push_back(a.toString().toUtf8());
    auto bind = [&] {
        for (qsizetype i = 0; i < parameters.size(); ++i) {
            const int index = sqlite3_bind_parameter_index(st, ("@" + parameters[i].name).toUtf8().constData());
            if (index == 0) continue;
            if (args[i].typeId() == QMetaType::Bool)
                sqlite3_bind_int(st, index, args[i].toBool() ? 1 : 0);
            else
                sqlite3_bind_text(st, index, texts[size_t(i)].constData(), int(texts[size_t(i)].size()),
                                  SQLITE_STATIC);
        }
    };
    int rows = 0;
    for (auto _ : state) {
        bind();
        std::vector<BareCell> cells;
        rows = readAllRows(st, cells);
        benchmark::DoNotOptimize(cells.data());
    }
    if (rows == 0) state.SkipWithError("the search found nothing");
    state.counters["rows"] = rows;
    sqlite3_finalize(st);
    sqlite3_close(handle);
}

BENCHMARK_CAPTURE(BM_ProgramSearch, words, Words)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSqliteSearch, words, Words)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramSearch, code, Code)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSqliteSearch, code, Code)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramSearch, broad, Broad)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramSearchShown, words, Words)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramSearchShown, code, Code)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSqliteSearch, broad, Broad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        prepareDatabase();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot build the benchmark database: %s\n", e.what());
        return 1;
    }
    return runBenchmarksWithRatios(argc, argv,
                                   {{"search_words", "BM_ProgramSearch/words", "BM_BareSqliteSearch/words"},
                                    {"search_code", "BM_ProgramSearch/code", "BM_BareSqliteSearch/code"},
                                    {"search_broad", "BM_ProgramSearch/broad", "BM_BareSqliteSearch/broad"},
                                    {"search_words_shown", "BM_ProgramSearchShown/words", "BM_BareSqliteSearch/words"},
                                    {"search_code_shown", "BM_ProgramSearchShown/code", "BM_BareSqliteSearch/code"}});
}
