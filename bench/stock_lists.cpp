// The ready stock lists and the equivalents editor's opening search, each into its grid's
// model, on the demo catalogue of 200,000 stocks against the same on 20,000: bounded lists
// should cost about the same whatever the size of the catalogue.
#include "BenchRatio.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/ui/DataGridModel.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr int kLarge = 200000;
constexpr int kSmall = 20000;

struct Databases {
    QTemporaryDir dir;
    QString file(int stocks) const { return dir.filePath(QStringLiteral("lists-%1.db").arg(stocks)); }
};

Databases& databases() {
    static Databases d;
    return d;
}

const QString kConnectionString = QStringLiteral("Application Name=bench;Initial Catalog=B2B");

std::unique_ptr<db::EmbeddedConnection> open(int stocks) {
    db::EmbeddedOptions options{databases().file(stocks), stocks};
    options.whenMissing = db::EmbeddedOptions::WhenMissing::CreateDemo;
    auto c = std::make_unique<db::EmbeddedConnection>(options);
    c->open(kConnectionString);
    return c;
}

enum List { Arrivals, BestSellers, Unmoved, PriceChanged, Critical, QuickStock };
const char* const kNames[] = {"arrivals", "best_sellers", "unmoved", "price_changed", "critical", "quick_stock"};

db::DataSet run(db::Connection& c, List list) {
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    const QString cari = QStringLiteral("120.001");
    switch (list) {
    case Arrivals:
        return c.query(QStringLiteral("EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON"),
                       {{"CARIKOD", cari}, {"ILK", today.addDays(-10)}, {"SON", today}});
    case BestSellers: return c.query(QStringLiteral("EXEC ap_CokSatan :CARIKOD"), {{"CARIKOD", cari}});
    case Unmoved:
        return c.query(QStringLiteral("EXEC ap_HareketsizStok :CARIKOD,:DAY"), {{"CARIKOD", cari}, {"DAY", 10}});
    case PriceChanged:
        return c.query(QStringLiteral("EXEC ap_FiyatiDegisen :CARIKOD,:DAY"), {{"CARIKOD", cari}, {"DAY", 30}});
    case Critical: return c.query(QStringLiteral("EXEC ap_KritikStok"));
    case QuickStock:
        return c.query(QStringLiteral("EXEC ap_HizliStok :METIN,:MARKA,:MUADILID"),
                       {{"METIN", QString()}, {"MARKA", QString()}, {"MUADILID", QString()}});
    }
    return {};
}

void BM_List(benchmark::State& state, List list, int stocks) {
    auto c = open(stocks);
    ui::DataGridModel model;
    int rows = 0;
    for (auto _ : state) {
        model.setDataSet(run(*c, list));
        rows = model.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<BenchComparison> comparisons;
    try {
        if (!databases().dir.isValid()) throw std::runtime_error("no temporary folder");
        for (int stocks : {kSmall, kLarge}) {
            auto c = open(stocks);
            for (List list : {Arrivals, BestSellers, Unmoved, PriceChanged, Critical, QuickStock})
                std::printf("%d stocks, %s: %d rows\n", stocks, kNames[list], run(*c, list).rowCount());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot build the benchmark databases: %s\n", e.what());
        return 1;
    }
    for (List list : {Arrivals, BestSellers, Unmoved, PriceChanged, Critical, QuickStock}) {
        const std::string name = kNames[list];
        benchmark::RegisterBenchmark(("BM_List/" + name + "/large").c_str(), BM_List, list, kLarge)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_List/" + name + "/small").c_str(), BM_List, list, kSmall)
            ->Unit(benchmark::kMillisecond);
        comparisons.push_back({"stock_lists_" + name, "BM_List/" + name + "/large", "BM_List/" + name + "/small"});
    }
    return runBenchmarksWithRatios(argc, argv, comparisons);
}
