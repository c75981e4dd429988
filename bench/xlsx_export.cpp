// The spreadsheet export ("Excel'e Aktar"): the program's writer over a DataSet as the
// search gives it, against a bare libxlsxwriter loop writing the same rows from native
// values (UTF-8 texts, doubles) with the same workbook options and formats.
#include "BenchRatio.h"
#include "platform/db/DataSet.h"
#include "platform/export/XlsxExport.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int kRows = 100000;

struct Rows {
    db::DataSet data;
    QList<xlsx::Column> columns;
    // The same cells, as a bare writer would hold them.
    using Cell = std::variant<std::monostate, double, bool, lxw_datetime, std::string>;
    std::vector<Cell> cells;
    QTemporaryDir dir;
};

lxw_datetime sheetTime(const QDateTime& dt) {
    return {dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
            double(dt.time().second())};
}

// Columns of the stock grid: code, name, maker code, brand, state, stock, list and net price,
// tax rate, campaign, entry date.
Rows& rows() {
    static Rows built = [] {
        Rows out;
        const QStringList names = {"STOK_KODU", "STOK_ADI",   "URETICI_KODU", "MARKA",    "stok_durum", "STOK_BAKIYE",
                                   "LISTE_FIAT", "sizin_fiat", "KDV_ORANI",    "KAMPANYA", "KAYIT_TARIHI"};
        // Typed, as the embedded server's fetch gives it.
        out.data = db::DataSet(names);
        using K = db::DataSet::StoredAs;
        out.data.storeColumnsAs({K::Text, K::Text, K::Text, K::Text, K::Text, K::Int, K::Real, K::Real, K::Int,
                                 K::Boolean, K::DateTime});
        out.data.reserveRows(kRows);
        const QDateTime start(QDate(2024, 1, 1), QTime(8, 30));
        const QString inStock = QStringLiteral("1VAR"), none = QStringLiteral("5YOK");
        for (int i = 0; i < kRows; ++i) {
            db::DataSet& d = out.data;
            d.appendTypedRow();
            d.putText(0, QStringLiteral("ST%1").arg(i, 6, 10, QLatin1Char('0')));
            d.putText(1, QStringLiteral("FREN BALATASI ÖN ŞANZIMAN %1").arg(i % 997));
            d.putText(2, QStringLiteral("URT-%1").arg(i % 50000, 5, 10, QLatin1Char('0')));
            d.putText(3, QStringLiteral("MARKA%1").arg(i % 25));
            d.putText(4, i % 5 == 0 ? inStock : none);
            d.putInteger(5, i % 17);
            d.putReal(6, (i % 1000) * 1.25);
            d.putReal(7, (i % 1000) * 1.1);
            d.putInteger(8, 20);
            d.putBoolean(9, i % 2 == 0);
            if (i % 3 != 0) d.putDateTime(10, start.addSecs(qint64(i) * 60));
            else d.putNull(10);
        }
        for (int c = 0; c < names.size(); ++c)
            out.columns.append({names.at(c), c, c >= 6 && c <= 7 ? QStringLiteral("#,##0.00") : QString(), 80});
        out.cells.reserve(size_t(kRows) * size_t(names.size()));
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < names.size(); ++c) {
                const QVariant v = out.data.value(r, c);
                if (v.isNull()) out.cells.emplace_back();
                else if (v.typeId() == QMetaType::QString) out.cells.emplace_back(v.toString().toStdString());
                else if (v.typeId() == QMetaType::Bool) out.cells.emplace_back(v.toBool());
                else if (v.typeId() == QMetaType::QDateTime) out.cells.emplace_back(sheetTime(v.toDateTime()));
                else out.cells.emplace_back(v.toDouble());
            }
        }
        return out;
    }();
    return built;
}

qint64 fileSize(const QString& path) { return QFile(path).size(); }

void BM_XlsxExport(benchmark::State& state) {
    Rows& r = rows();
    const QString file = r.dir.filePath(QStringLiteral("program.xlsx"));
    for (auto _ : state) xlsx::writeDataSet(file, r.data, r.columns);
    state.counters["bytes"] = double(fileSize(file));
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_BareXlsxWriter(benchmark::State& state) {
    Rows& r = rows();
    const QString file = r.dir.filePath(QStringLiteral("bare.xlsx"));
    const QByteArray path = QFile::encodeName(file);
    const size_t columns = size_t(r.columns.size());
    for (auto _ : state) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        lxw_format* header = workbook_add_format(book);
        format_set_bold(header);
        lxw_format* dateTime = workbook_add_format(book);
        format_set_num_format(dateTime, "dd.mm.yyyy hh:mm:ss");
        lxw_format* money = workbook_add_format(book);
        format_set_num_format(money, "#,##0.00");
        for (size_t c = 0; c < columns; ++c) {
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), 80 / 7.0, nullptr);
            worksheet_write_string(sheet, 0, lxw_col_t(c), r.columns.at(int(c)).caption.toUtf8().constData(), header);
        }
        worksheet_freeze_panes(sheet, 1, 0);
        const Rows::Cell* cell = r.cells.data();
        for (int row = 1; row <= kRows; ++row) {
            for (size_t c = 0; c < columns; ++c, ++cell) {
                const lxw_col_t col = lxw_col_t(c);
                if (const auto* s = std::get_if<std::string>(cell)) {
                    if (!s->empty()) worksheet_write_string(sheet, lxw_row_t(row), col, s->c_str(), nullptr);
                } else if (const auto* d = std::get_if<double>(cell)) {
                    worksheet_write_number(sheet, lxw_row_t(row), col, *d, c == 6 || c == 7 ? money : nullptr);
                } else if (const auto* b = std::get_if<bool>(cell)) {
                    worksheet_write_boolean(sheet, lxw_row_t(row), col, *b ? 1 : 0, nullptr);
                } else if (const auto* t = std::get_if<lxw_datetime>(cell)) {
                    lxw_datetime copy = *t;
                    worksheet_write_datetime(sheet, lxw_row_t(row), col, &copy, dateTime);
                }
            }
        }
        if (workbook_close(book) != LXW_NO_ERROR) state.SkipWithError("workbook_close failed");
    }
    state.counters["bytes"] = double(fileSize(file));
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_XlsxExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareXlsxWriter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::printf("%d rows of %lld columns\n", kRows, static_cast<long long>(rows().columns.size()));
    return runBenchmarksWithRatios(argc, argv, {{"xlsx_export", "BM_XlsxExport", "BM_BareXlsxWriter"}});
}
