// Scrolling a 100,000-row result: the program's grid (DataGrid over a DataSet, its display
// formats applied as it paints) against a bare QTableView over a model of ready-made texts,
// page by page, each page painted into an image. The grid must cost about what the bare view
// costs whatever the row count: it makes no widget and no copy per row.
#include "BenchRatio.h"
#include "platform/ui/DataGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

namespace {

constexpr int kRows = 100000;

struct Field {
    const char* name;
    const char* format;
};
const Field kFields[] = {{"stok_kodu", ""},       {"stok_adi", ""},          {"Marka", ""},
                         {"stok_bakiye", ",0.;-,0."}, {"LISTE_FIAT", ",0.00;-,0.00"}, {"oran1", ",0.;-,0."},
                         {"netmaliyet", ",0.00 TL;-,0.00 TL"}, {"sizin_fiat", ",0.00 TL;-,0.00 TL"}};

const db::DataSet& rows() {
    static const db::DataSet data = [] {
        QStringList names;
        for (const Field& f : kFields) names << QString::fromLatin1(f.name);
        db::DataSet d(names);
        d.reserveRows(kRows);
        for (int r = 0; r < kRows; ++r)
            d.appendRow({QStringLiteral("ALT-%1").arg(100000 + r), QStringLiteral("FREN BALATASI ÖN %1").arg(r % 977),
                         QStringLiteral("ALTIRA"), r % 250, 850.0 + (r % 1000) * 1.25, r % 40,
                         612.5 + (r % 1000) * 0.9, 735.0 + (r % 1000) * 1.1});
        return d;
    }();
    return data;
}

// The texts the grid would show, made once: the cheapest model a view can have.
class TextModel : public QAbstractTableModel {
public:
    explicit TextModel(const ui::DataGridModel& source) {
        m_texts.reserve(source.rowCount());
        for (int r = 0; r < source.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < source.columnCount(); ++c) row << source.displayText(r, c);
            m_texts.append(row);
        }
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_texts.size()); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || m_texts.isEmpty() ? 0 : int(m_texts.first().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return m_texts.at(index.row()).at(index.column());
    }

private:
    QList<QStringList> m_texts;
};

QList<ui::GridColumn> columns() {
    QList<ui::GridColumn> out;
    for (const Field& f : kFields) {
        ui::GridColumn c;
        c.id = QString::fromLatin1(f.name);
        c.caption = c.id;
        c.field = c.id;
        c.displayFormat = QString::fromLatin1(f.format);
        out << c;
    }
    return out;
}

// Pages down (wrapping at the end) and paints the visible page; `window` is what is shown.
void scrollPages(benchmark::State& state, QWidget& window, QTableView& view) {
    window.resize(1200, 700);
    window.show();
    QApplication::processEvents();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        if (bar->value() >= bar->maximum()) bar->setValue(0);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["rows"] = view.model()->rowCount();
    state.counters["page_rows"] = view.rowAt(view.viewport()->height() - 1) - view.rowAt(0) + 1;
}

void BM_DataGridScroll(benchmark::State& state) {
    ui::DataGrid grid;
    grid.setColumns(columns());
    grid.setDataSet(rows());
    scrollPages(state, grid, *grid.view());
}

void BM_BareViewScroll(benchmark::State& state) {
    ui::DataGridModel source;
    source.setColumns(columns());
    source.setDataSet(rows());
    TextModel model(source);
    // The same look as the grid's view, so both paint the same rows and columns a page.
    QTableView view;
    view.setModel(&model);
    view.setShowGrid(false);
    view.setAlternatingRowColors(true);
    view.setWordWrap(false);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
    scrollPages(state, view, view);
}

}  // namespace

BENCHMARK(BM_DataGridScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareViewScroll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarksWithRatios(argc, argv, {{"grid_scroll", "BM_DataGridScroll", "BM_BareViewScroll"}});
}
