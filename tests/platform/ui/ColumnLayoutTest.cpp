// Grid column arrangements kept from one run to the next: how a saved order is put back
// among the columns a grid has now, what a grid reads from and gives to the store, and
// that nothing is asked of it without a name or a store.

#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DataGrid.h"

#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class MemoryStore : public ui::ColumnLayoutStore {
public:
    MemoryStore() { ui::setColumnLayoutStore(this); }
    ~MemoryStore() override { ui::setColumnLayoutStore(nullptr); }
    ui::ColumnLayout columnLayout(const QString& grid) const override {
        asked << grid;
        return saved.value(grid);
    }
    void setColumnLayout(const QString& grid, const ui::ColumnLayout& layout) override { saved[grid] = layout; }

    QHash<QString, ui::ColumnLayout> saved;
    mutable QStringList asked;
};

QList<ui::GridColumn> columns() {
    return {{"grdKod", "Stok Kodu", "STOK_KODU", {}, {}, {}, true, 0, -1},
            {"grdAdi", "Stok Adı", "STOK_ADI", {}, {}, {}, true, 150, -1},
            {"grdFiyat", "Fiyat", "FIYAT", {}, {}, {}, true, 0, -1},
            {"grdTarih", "Tarih", "TARIH", {}, {}, {}, false, 0, -1}};
}

QStringList order(const ui::DataGrid& grid) {
    QStringList out;
    const QHeaderView* header = grid.view()->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) out << grid.columns().at(header->logicalIndex(visual)).id;
    return out;
}

int width(const ui::DataGrid& grid, const QString& id) {
    return grid.view()->horizontalHeader()->sectionSize(grid.model()->columnOf(id));
}

}  // namespace

TEST(ColumnLayout, ASavedOrderGoesBackIntoThePlacesOfItsColumns) {
    const struct {
        QStringList current, saved, expected;
    } cases[] = {
        {{"a", "b", "c"}, {"c", "a", "b"}, {"c", "a", "b"}},
        {{"a", "b", "c", "d"}, {"c", "a"}, {"c", "b", "a", "d"}},  // b and d were not saved: they stay
        {{"a", "b", "c"}, {"x", "c", "y", "b"}, {"a", "c", "b"}},  // ids the grid lacks are passed over
        {{"a", "b", "c"}, {"c", "c", "a"}, {"c", "b", "a"}},
        {{"a", "b"}, {}, {"a", "b"}},
        {{}, {"a"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::arrangedOrder(c.current, c.saved), c.expected) << c.saved.join(',').toStdString();
}

TEST(ColumnLayout, ANamedGridTakesItsSavedArrangementWhenItsColumnsAreSet) {
    MemoryStore store;
    store.saved["grdStok"] = {{"grdFiyat", "grdYok", "grdKod", "grdAdi"}, {90, 40, 0, 210}, true};
    ui::DataGrid grid;
    grid.setObjectName("grdStok");
    grid.setColumns(columns());
    EXPECT_EQ(order(grid), (QStringList{"grdFiyat", "grdKod", "grdAdi", "grdTarih"}));
    EXPECT_EQ(grid.column("grdFiyat")->position, 0);
    EXPECT_EQ(width(grid, "grdFiyat"), 90);
    EXPECT_EQ(width(grid, "grdAdi"), 210);
    EXPECT_EQ(grid.column("grdAdi")->width, 210);

    // Saved where the user could not drag: the widths only, the screen's order stays.
    store.saved["grdStok"].ordered = false;
    ui::DataGrid fixed;
    fixed.setObjectName("grdStok");
    fixed.setColumns(columns());
    EXPECT_EQ(order(fixed), (QStringList{"grdKod", "grdAdi", "grdFiyat", "grdTarih"}));
    EXPECT_EQ(width(fixed, "grdFiyat"), 90);

    // Nothing saved: the screen's own layout.
    ui::DataGrid other;
    other.setObjectName("grdBaska");
    other.setColumns(columns());
    EXPECT_EQ(order(other), (QStringList{"grdKod", "grdAdi", "grdFiyat", "grdTarih"}));
    EXPECT_EQ(width(other, "grdAdi"), 150);

    // A grid without a name is not looked up.
    store.asked.clear();
    ui::DataGrid unnamed;
    unnamed.setColumns(columns());
    EXPECT_TRUE(store.asked.isEmpty());
}

TEST(ColumnLayout, AGridGivesItsArrangementBackWhenItGoes) {
    MemoryStore store;
    {
        ui::DataGrid grid;
        grid.setObjectName("grdStok");
        grid.setColumns(columns());
        QHeaderView* header = grid.view()->horizontalHeader();
        header->moveSection(header->visualIndex(grid.model()->columnOf("grdFiyat")), 0);
        header->resizeSection(grid.model()->columnOf("grdKod"), 77);
        grid.showColumn("grdTarih");
        header->resizeSection(grid.model()->columnOf("grdTarih"), 66);
        grid.hideColumn("grdTarih");  // hidden, it keeps the width it had
        const ui::ColumnLayout layout = grid.columnLayout();
        EXPECT_EQ(layout.columns, (QStringList{"grdFiyat", "grdKod", "grdAdi", "grdTarih"}));
        EXPECT_EQ(layout.widths, (QList<int>{header->sectionSize(grid.model()->columnOf("grdFiyat")), 77, 150, 66}));
        EXPECT_TRUE(layout.ordered);
        EXPECT_TRUE(store.saved.isEmpty());
        header->setSectionsMovable(false);
        EXPECT_FALSE(grid.columnLayout().ordered);
        header->setSectionsMovable(true);
    }
    ASSERT_TRUE(store.saved.contains("grdStok"));
    EXPECT_EQ(store.saved["grdStok"].columns, (QStringList{"grdFiyat", "grdKod", "grdAdi", "grdTarih"}));

    // Without a store, or without a name, nothing is kept.
    store.saved.clear();
    {
        ui::DataGrid unnamed;
        unnamed.setColumns(columns());
    }
    EXPECT_TRUE(store.saved.isEmpty());
    ui::setColumnLayoutStore(nullptr);
    {
        ui::DataGrid grid;
        grid.setObjectName("grdStok");
        grid.setColumns(columns());
    }
    ui::setColumnLayoutStore(&store);
    EXPECT_TRUE(store.saved.isEmpty());
}
