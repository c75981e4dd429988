#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Every value follows from the row number, so expectations can be worked out by hand: row 1 is S1,
// Parça 1, 2469, 2 March 2024 and false. The remainder by 28 keeps the day between 1 and 28, so
// dates stay valid however many rows are asked for.
db::DataSet stock(int rows = 3) {
    db::DataSet d({"STOK_KODU", "STOK_ADI", "FIYAT", "TARIH", "SEPETTE"});
    for (int i = 0; i < rows; ++i)
        d.appendRow({QString("S%1").arg(i), QString("Parça %1").arg(i), 1234.5 * (i + 1),
                     QDate(2024, 3, i % 28 + 1), i % 2 == 0});
    return d;
}

QStringList ids(const QList<ui::GridColumn>& columns) {
    QStringList out;
    for (const auto& c : columns) out << c.id;
    return out;
}

// Each test gets its own grid, so column changes, styles and hints set in one do not reach the
// next.
class DataGridTest : public ::testing::Test {
protected:
    // In each definition the boolean is the column's visibility and the final number its position,
    // with -1 for none given. grdTarih starts hidden, so visibleColumns() gives three of the four
    // until it is shown.
    void SetUp() override {
        grid.setColumns({
            {"grdKod", "Stok Kodu", "STOK_KODU", {}, {}, {}, true, 0, -1},
            {"grdAdi", "Stok Adı", "STOK_ADI", {}, {}, {}, true, 0, -1},
            {"grdFiyat", "Fiyat", "FIYAT", ",0.00;-,0.00", {}, {}, true, 0, -1},
            {"grdTarih", "Tarih", "TARIH", {}, {}, {}, false, 0, -1},
        });
        grid.setDataSet(stock());
    }
    // The pointer resting on a cell of the shown grid.
    void hover(int row, const QString& id) {
        // The grid must be shown and its events processed before the cell is located, because
        // visualRect is only meaningful once the view has been laid out.
        grid.resize(500, 200);
        grid.show();
        QCoreApplication::processEvents();
        QWidget* viewport = grid.view()->viewport();
        const QPoint at = grid.view()->visualRect(grid.model()->index(row, grid.model()->columnOf(id))).center();
        QHelpEvent event(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        // The event goes to the viewport because the point is in viewport coordinates. sendEvent
        // delivers it before returning, so the tool tip can be read straight after hover(), and an
        // exception from a hint function comes out of hover() itself.
        QCoreApplication::sendEvent(viewport, &event);
    }
    // Reads through the model, finding the column by id, so it also works for hidden columns such
    // as grdTarih and does not depend on the order on screen.
    QVariant cell(int row, const QString& id, int role = Qt::DisplayRole) {
        auto* model = grid.model();
        return model->data(model->index(row, model->columnOf(id)), role);
    }
    ui::DataGrid grid;
};

TEST_F(DataGridTest, MakesOneColumnPerFieldWhenNoneAreDefined) {
    ui::DataGrid plain;
    plain.setDataSet(stock());
    EXPECT_EQ(ids(plain.visibleColumns()), (QStringList{"STOK_KODU", "STOK_ADI", "FIYAT", "TARIH", "SEPETTE"}));
    ASSERT_NE(plain.column("FIYAT"), nullptr);
    EXPECT_EQ(plain.column("FIYAT")->caption, "FIYAT");
    // Columns made from the fields follow the next data set; defined columns stay.
    plain.setDataSet(db::DataSet({"CARI_KOD", "BAKIYE"}));
    EXPECT_EQ(ids(plain.columns()), (QStringList{"CARI_KOD", "BAKIYE"}));
    // The fixture's grid has defined columns, so its four stay even though the new data set has a
    // single field that none of them is bound to.
    grid.setDataSet(db::DataSet({"CARI_KOD"}));
    EXPECT_EQ(grid.columns().size(), 4);
}

TEST_F(DataGridTest, ColumnOperationsAreData) {
    const ui::ColumnOps profile{
        ui::ColumnOp::show("grdTarih"),
        ui::ColumnOp::hide("grdAdi"),
        ui::ColumnOp::move("grdFiyat", 0),
        ui::ColumnOp::caption("grdFiyat", "Net Fiyat"),
        ui::ColumnOp::headerHint("grdFiyat", "KDV hariç"),
        ui::ColumnOp::rebind("grdKod", "STOK_ADI"),
        ui::ColumnOp::format("grdFiyat", ",0.;-,0."),
        ui::ColumnOp::align("grdKod", Qt::AlignHCenter),
        ui::ColumnOp::width("grdKod", 140),
    };
    EXPECT_TRUE(grid.apply(profile));
    // grdFiyat was moved to the front, grdAdi was hidden and grdTarih shown, which leaves these
    // three in this order.
    EXPECT_EQ(ids(grid.visibleColumns()), (QStringList{"grdFiyat", "grdKod", "grdTarih"}));
    EXPECT_EQ(grid.column("grdFiyat")->position, 0);
    EXPECT_EQ(grid.column("grdKod")->position, 1);
    EXPECT_FALSE(grid.column("grdAdi")->visible);
    const int fiyat = grid.model()->columnOf("grdFiyat");
    EXPECT_EQ(grid.model()->headerData(fiyat, Qt::Horizontal).toString(), "Net Fiyat");
    EXPECT_EQ(grid.model()->headerData(fiyat, Qt::Horizontal, Qt::ToolTipRole).toString(), QString::fromUtf8("KDV hariç"));
    // The column keeps its id but now reads STOK_ADI, hence the name of row 1 instead of its code.
    EXPECT_EQ(cell(1, "grdKod").toString(), QString::fromUtf8("Parça 1"));
    // 2 * 1234.5 is 2469. The new format has no decimals, so the point here separates thousands.
    EXPECT_EQ(cell(1, "grdFiyat").toString(), "2.469");
    EXPECT_EQ(cell(0, "grdKod", Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(grid.view()->horizontalHeader()->sectionSize(grid.model()->columnOf("grdKod")), 140);
    EXPECT_TRUE(grid.view()->isColumnHidden(grid.model()->columnOf("grdAdi")));

    // An operation naming a column the grid lacks is refused; the others still apply.
    EXPECT_FALSE(grid.apply({ui::ColumnOp::hide("grdYok"), ui::ColumnOp::show("grdAdi")}));
    EXPECT_TRUE(grid.column("grdAdi")->visible);
}

TEST_F(DataGridTest, DefinitionsFollowColumnsTheUserDrags) {
    QHeaderView* header = grid.view()->horizontalHeader();
    // Does in code what a drag by the user does. moveSection takes visual indexes, whereas
    // columnOf gives the model's column, so the latter is translated first.
    header->moveSection(header->visualIndex(grid.model()->columnOf("grdFiyat")), 0);
    EXPECT_EQ(ids(grid.visibleColumns()), (QStringList{"grdFiyat", "grdKod", "grdAdi"}));
    EXPECT_EQ(grid.column("grdFiyat")->position, 0);
    EXPECT_EQ(grid.column("grdAdi")->position, 2);
    header->resizeSection(grid.model()->columnOf("grdAdi"), 222);
    EXPECT_EQ(grid.column("grdAdi")->width, 222);
    grid.hideColumn("grdAdi");
    // The header reports size 0 for a hidden section. The definition must not take that over, or
    // showing the column again could not bring back its 222 pixels.
    EXPECT_EQ(grid.column("grdAdi")->width, 222);
    grid.showColumn("grdAdi");
    EXPECT_EQ(header->sectionSize(grid.model()->columnOf("grdAdi")), 222);

    // Positions given up front set the visual order.
    ui::DataGrid other;
    // Column a asks for position 2, c for 0 and b for none. The columns with a position come first
    // in its order, then b, although 1 was left free.
    other.setColumns({{"a", "A", "STOK_KODU", {}, {}, {}, true, 0, 2},
                      {"b", "B", "STOK_ADI", {}, {}, {}, true, 0, -1},
                      {"c", "C", "FIYAT", {}, {}, {}, true, 0, 0}});
    EXPECT_EQ(ids(other.visibleColumns()), (QStringList{"c", "a", "b"}));
}

TEST_F(DataGridTest, ShowsValuesByKindAndFormat) {
    EXPECT_EQ(cell(0, "grdFiyat").toString(), "1.234,50");
    // The raw role gives the number behind the formatted text, so callers need not parse
    // "1.234,50" back.
    EXPECT_EQ(cell(0, "grdFiyat", ui::DataGridModel::RawValueRole).toDouble(), 1234.5);
    // Neither column names an alignment, so it follows the kind of value: numbers to the right,
    // text to the left.
    EXPECT_EQ(cell(0, "grdFiyat", Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(cell(0, "grdKod", Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(cell(2, "grdTarih").toString(), "03.03.2024");
    grid.addColumn({"grdSepet", "Sepet", "SEPETTE", {}, {}, {}, true, 0, -1});
    // A boolean field is shown as a check box. SEPETTE is true in even rows, so row 0 is checked
    // and row 1 is not.
    EXPECT_EQ(cell(0, "grdSepet", Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(cell(1, "grdSepet", Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // A field the data lacks shows empty cells.
    grid.rebindColumn("grdAdi", "YOK");
    EXPECT_EQ(cell(0, "grdAdi").toString(), "");
    EXPECT_EQ(grid.displayText(1, "grdFiyat"), "2.469,00");
}

TEST_F(DataGridTest, CurrentRowAndValues) {
    // The spy starts after SetUp has loaded the data, so selecting the first row at that time is
    // not counted and the one signal expected below comes from setCurrentRow(2).
    QSignalSpy moved(&grid, &ui::DataGrid::currentRowChanged);
    EXPECT_EQ(grid.currentRow(), 0);
    // Field names are matched without regard to case.
    EXPECT_EQ(grid.currentValue("stok_kodu").toString(), "S0");
    grid.setCurrentRow(2);
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(grid.currentValue("FIYAT").toDouble(), 1234.5 * 3);
    EXPECT_EQ(grid.value(1, "STOK_ADI").toString(), QString::fromUtf8("Parça 1"));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 2);
    // A misspelt field is an error, not an empty value, so a typing mistake cannot pass for
    // missing data.
    EXPECT_THROW(grid.currentValue("STOK_ADII"), db::DbError);

    QSignalSpy activated(&grid, &ui::DataGrid::rowActivated);
    QTest::keyClick(grid.view(), Qt::Key_Return);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2);

    // With no rows there is no current row: a field the data set has reads as null, but an unknown
    // one still throws. A grid that was never given a data set, as below, has no fields to check
    // against and gives null.
    grid.setDataSet(stock(0));
    EXPECT_EQ(grid.currentRow(), -1);
    EXPECT_TRUE(grid.currentValue("STOK_KODU").isNull());
    EXPECT_THROW(grid.currentValue("YOK"), db::DbError);
    ui::DataGrid empty;
    EXPECT_TRUE(empty.currentValue("STOK_KODU").isNull());
}

// A screen reader or robot selects through the table's accessible interface; what acts on
// "the selected row" reads the current row, so both must name the same row.
TEST_F(DataGridTest, ASelectionMadeThroughTheAccessibilityBusMovesTheCurrentRow) {
    QSignalSpy moved(&grid, &ui::DataGrid::currentRowChanged);
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid.view())->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->selectRow(2));
    EXPECT_EQ(table->selectedRows(), QList<int>{2});
    EXPECT_EQ(grid.currentRow(), 2);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 2);

    // A cell's own "toggle" action selects its row too.
    QAccessibleInterface* cell = table->cellAt(1, 1);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->actionInterface(), nullptr);
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(table->selectedRows(), QList<int>{1});
    EXPECT_EQ(grid.currentRow(), 1);

    // And the other way round: moving the current row selects it.
    grid.setCurrentRow(0);
    EXPECT_EQ(table->selectedRows(), QList<int>{0});
}

TEST_F(DataGridTest, RowsCostNoWidgets) {
    grid.resize(600, 400);
    grid.show();
    // Counted while the grid holds three rows, so any widget made per row would raise the later
    // count by thousands.
    const auto widgetsBefore = grid.findChildren<QWidget*>().size();
    grid.setDataSet(stock(100000));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.rowCount(), 100000);
    EXPECT_EQ(grid.findChildren<QWidget*>().size(), widgetsBefore);
}

}  // namespace

TEST_F(DataGridTest, ALargeResultMakesNoWidgetPerRow) {
    grid.resize(800, 400);
    grid.show();
    QCoreApplication::processEvents();
    const auto widgets = grid.findChildren<QWidget*>().size();
    grid.setDataSet(stock(100000));
    // Scrolling to the end makes the view deal with the last rows too, so widgets made only for
    // rows that come into sight would be counted as well.
    grid.view()->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.rowCount(), 100000);
    EXPECT_EQ(grid.findChildren<QWidget*>().size(), widgets);
    EXPECT_EQ(grid.displayText(99999, "grdKod"), "S99999");
}

namespace {

QPixmap square(const QColor& colour) {
    QPixmap p(10, 10);
    p.fill(colour);
    return p;
}

// Paints the widget into an image and reads one pixel, so a test sees what is really drawn. The
// painting happens inside this call, which lets an exception from it reach the caller.
QColor pixelAt(QWidget& w, const QPoint& at) {
    QImage image(w.size(), QImage::Format_ARGB32);
    w.render(&image);
    return image.pixelColor(at);
}

}  // namespace

TEST_F(DataGridTest, AnIconColumnShowsItsPictureInsteadOfItsText) {
    // Only row 1 holds "S1" and gets a picture; the null pixmap for the others means no icon.
    ASSERT_TRUE(grid.setCellIcons(
        "grdKod", [](const QVariant& v, const QSize&) { return v.toString() == "S1" ? square(Qt::red) : QPixmap(); }));
    EXPECT_FALSE(grid.setCellIcons("grdYok", {}));
    // The display role must be empty here, or the view would draw the text along with the picture.
    EXPECT_FALSE(cell(1, "grdKod").isValid());
    EXPECT_EQ(grid.displayText(1, "grdKod"), "S1");  // the value still has its text
    EXPECT_EQ(grid.cellIcon(1, "grdKod").toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_TRUE(grid.cellIcon(0, "grdKod").isNull());

    grid.resize(500, 200);
    grid.show();
    QCoreApplication::processEvents();
    const QRect second = grid.view()->visualRect(grid.model()->index(1, grid.model()->columnOf("grdKod")));
    EXPECT_EQ(pixelAt(*grid.view()->viewport(), second.center()), QColor(Qt::red));  // drawn centred

    // A failing icon set paints the cell empty instead of failing the paint.
    grid.setCellIcons("grdKod", [](const QVariant&, const QSize&) -> QPixmap { throw std::runtime_error("bozuk"); });
    EXPECT_TRUE(grid.cellIcon(1, "grdKod").isNull());
    // Paints the cell whose icon function now throws; the exception must have been caught before
    // it gets this far.
    EXPECT_NO_THROW(pixelAt(*grid.view()->viewport(), second.center()));
}

// A picture says nothing to a screen reader: its cell reads as its hint or its own text,
// and a check mark as a checked or unchecked cell.
TEST_F(DataGridTest, PictureCellsReadAsTheirTextAndCheckMarksAsTheirState) {
    const auto picture = [](const QVariant&, const QSize&) { return square(Qt::red); };
    grid.setCellIcons("grdKod", picture);
    grid.setCellHint("grdKod", [](const ui::GridCell& c) { return "Stok " + c.value.toString(); });
    grid.setCellIcons("grdAdi", picture);
    grid.setCellHint("grdAdi", [](const ui::GridCell&) { return QString("sorgu"); });
    grid.setCellAccessibleText("grdAdi",
                               [](const ui::GridCell& c) { return c.field("STOK_KODU").toString() + " var"; });
    grid.setCellIcons("grdFiyat", picture);
    grid.setCellHint("grdFiyat", [](const ui::GridCell&) -> QString { throw db::DbError("bağlantı koptu"); });
    grid.setColumns(grid.columns() + QList<ui::GridColumn>{{"grdOnay", "Onay", "ONAY", {}, {}, {}, true, 0, -1}});
    db::DataSet rows({"STOK_KODU", "STOK_ADI", "FIYAT", "ONAY"});
    for (int i = 0; i < 3; ++i) rows.appendRow({QString("S%1").arg(i), "Parça", 1.5, i == 1 ? 1 : 0});
    grid.setDataSet(rows);
    ASSERT_TRUE(grid.setCellIcons("grdOnay", picture));
    ASSERT_TRUE(grid.setCheckMark("grdOnay"));
    EXPECT_FALSE(grid.setCheckMark("grdYok"));

    grid.resize(600, 200);
    grid.show();
    QCoreApplication::processEvents();
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid.view())->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto at = [&](int row, const QString& id) { return table->cellAt(row, grid.model()->columnOf(id)); };
    EXPECT_EQ(at(1, "grdKod")->text(QAccessible::Name), "Stok S1");
    EXPECT_EQ(at(1, "grdAdi")->text(QAccessible::Name), "S1 var");
    EXPECT_EQ(at(1, "grdFiyat")->text(QAccessible::Name), "");  // a failing hint reads as nothing
    EXPECT_EQ(at(1, "grdFiyat")->role(), QAccessible::Cell);
    EXPECT_FALSE(at(1, "grdAdi")->state().checkable);
    EXPECT_TRUE(at(1, "grdOnay")->state().checkable);
    EXPECT_TRUE(at(1, "grdOnay")->state().checked);
    EXPECT_FALSE(at(0, "grdOnay")->state().checked);
    EXPECT_EQ(at(0, "grdOnay")->text(QAccessible::Name), "");  // no text drawn over the mark
    EXPECT_EQ(grid.displayText(1, "grdOnay"), "1");

    // A column without a caption is read by its header's hint.
    grid.setColumnCaption("grdKod", "");
    grid.setColumnHeaderHint("grdKod", "Resim");
    QAccessibleTableCellInterface* cell = at(0, "grdKod")->tableCellInterface();
    ASSERT_NE(cell, nullptr);
    // Qt makes a new header interface per call and keeps none: the cache takes it over.
    const QList<QAccessibleInterface*> headers = cell->columnHeaderCells();
    for (QAccessibleInterface* header : headers) QAccessible::registerAccessibleInterface(header);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.first()->text(QAccessible::Name), "Resim");
}

TEST_F(DataGridTest, CellStylesGoOverTheRowStyleAndFailuresKeepTheDefaultLook) {
    grid.setRowStyle([](const ui::GridCell& c) {
        // The first colour is the background, the second the text. An invalid QColor leaves that
        // part unset, so row 1 alone gets a yellow background while every row gets dark grey text.
        return ui::CellStyle{c.row == 1 ? QColor(Qt::yellow) : QColor(), QColor(Qt::darkGray)};
    });
    grid.setCellStyle("grdFiyat", [](const ui::GridCell& c) {
        // The prices are 1234.5, 2469 and 3703.5, so only row 2 passes 3000 and turns green. The
        // empty style returned for the others lets the row's colours show through.
        return c.value.toDouble() > 3000 ? ui::CellStyle{Qt::green, {}} : ui::CellStyle{};
    });
    EXPECT_EQ(cell(1, "grdAdi", Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(cell(0, "grdAdi", Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(0, "grdAdi", Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGray));
    EXPECT_EQ(cell(1, "grdFiyat", Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));  // 2469 is not above
    EXPECT_EQ(cell(2, "grdFiyat", Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
    EXPECT_EQ(cell(2, "grdFiyat", Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGray));  // kept from the row

    // The view asks for all roles at once and gets the same answers.
    std::array<QModelRoleData, 2> roles{QModelRoleData(Qt::BackgroundRole), QModelRoleData(Qt::ForegroundRole)};
    grid.model()->multiData(grid.model()->index(2, grid.model()->columnOf("grdFiyat")), roles);
    EXPECT_EQ(roles[0].data().value<QColor>(), QColor(Qt::green));
    EXPECT_EQ(roles[1].data().value<QColor>(), QColor(Qt::darkGray));

    // The data has no field YOK, so this row style fails in every row. Row 2 of grdFiyat would
    // otherwise still be green from the cell style set above.
    grid.setRowStyle([](const ui::GridCell& c) { return ui::CellStyle{c.field("YOK").value<QColor>(), {}}; });
    EXPECT_TRUE(grid.cellStyle(1, "grdAdi").isDefault());
    EXPECT_TRUE(grid.cellStyle(2, "grdFiyat").isDefault());  // a failing row style spoils the cell's too
}

TEST_F(DataGridTest, CellHintsAreAskedForEachTimeAndShownWithTheirLineBreaks) {
    // The hint function captures this by reference, so changing it between two calls shows whether
    // the hint is computed again or remembered. Within this test the name hides the stock()
    // helper.
    QString stock = "var";
    grid.setCellHint("grdAdi",
                     [&stock](const ui::GridCell& c) { return c.field("STOK_KODU").toString() + "\r" + stock; });
    EXPECT_EQ(grid.cellHint(1, "grdAdi"), "S1\rvar");
    stock = "yok";
    EXPECT_EQ(grid.cellHint(1, "grdAdi"), "S1\ryok");
    EXPECT_EQ(grid.cellHint(1, "grdKod"), "");

    // cellHint returns the carriage return untouched; it becomes a newline only on the way to the
    // tool tip.
    hover(1, "grdAdi");
    EXPECT_EQ(QToolTip::text(), "S1\nyok");
    // The tool tip is shared by the whole application, so it is taken down before other tests run.
    QToolTip::hideText();
}

TEST_F(DataGridTest, AFailingHintReachesTheEventLoopsHandler) {
    grid.setCellHint("grdAdi", [](const ui::GridCell&) -> QString { throw db::DbError("bağlantı koptu"); });
    EXPECT_THROW(grid.cellHint(0, "grdAdi"), db::DbError);
    // What the application's notify catches.
    EXPECT_THROW(hover(0, "grdAdi"), db::DbError);
}
