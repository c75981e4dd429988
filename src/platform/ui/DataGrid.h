#pragma once

#include "ColumnLayout.h"
#include "DataGridModel.h"
#include "GridColumn.h"
#include "platform/db/DataSet.h"

#include <QWidget>

class QHelpEvent;
class QLineEdit;
class QTableView;

namespace ui {

// The program's one grid: a table view over a DataSet with column definitions. When no
// columns are defined, one column per field of the data set is made. The header keeps
// the visual order (the user may drag columns); the definitions follow it.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSet(const db::DataSet& rows);
    // A large result, fetched a window at a time as the user scrolls (DataGridModel).
    void setRowSource(std::unique_ptr<db::RowSource> rows);
    // The rows fetched so far.
    const db::DataSet& dataSet() const { return m_model->dataSet(); }
    // Every row of a windowed result, before something reads them all.
    void fetchAll() { m_model->fetchAll(); }
    // The exact number of rows of the result, fetched or not.
    int totalRowCount() { return m_model->totalRowCount(); }

    // Columns in definition order; positions are visual indexes.
    void setColumns(const QList<GridColumn>& columns);
    void addColumn(const GridColumn& column);
    void clearColumns();
    const QList<GridColumn>& columns() const { return m_model->columns(); }
    // The column with this id, nullptr when there is none; valid until the columns change.
    const GridColumn* column(const QString& id) const;
    // The visible columns in the order the user sees them.
    QList<GridColumn> visibleColumns() const;

    // Applies a column operation; false when the grid has no such column.
    bool apply(const ColumnOp& op);
    // Applies them in order; false when any named an unknown column (the rest still apply).
    bool apply(const ColumnOps& ops);
    bool showColumn(const QString& id) { return apply(ColumnOp::show(id)); }
    bool hideColumn(const QString& id) { return apply(ColumnOp::hide(id)); }
    bool setColumnCaption(const QString& id, const QString& text) { return apply(ColumnOp::caption(id, text)); }
    bool setColumnHeaderHint(const QString& id, const QString& text) { return apply(ColumnOp::headerHint(id, text)); }
    bool rebindColumn(const QString& id, const QString& field) { return apply(ColumnOp::rebind(id, field)); }
    bool moveColumn(const QString& id, int position) { return apply(ColumnOp::move(id, position)); }
    bool setColumnFormat(const QString& id, const QString& pattern) { return apply(ColumnOp::format(id, pattern)); }
    bool setColumnAlignment(const QString& id, Qt::Alignment a) { return apply(ColumnOp::align(id, a)); }
    bool setColumnWidth(const QString& id, int pixels) { return apply(ColumnOp::width(id, pixels)); }

    // The columns as the user arranged them, and putting an arrangement back (ids the grid
    // lacks are passed over). A named grid takes its saved arrangement from the program's
    // store (see ColumnLayout.h) whenever its columns are set, and gives it back when it goes.
    ColumnLayout columnLayout() const;
    void setColumnLayout(const ColumnLayout& layout);

    // What a column's cells hint, show as a picture and how they are coloured, and the
    // colours of whole rows (under the columns' own). False when the grid has no such column.
    bool setCellHint(const QString& id, CellHintProvider provider);
    bool setCellIcons(const QString& id, CellIconProvider provider);
    bool setCellStyle(const QString& id, CellStyleProvider provider);
    void setRowStyle(CellStyleProvider provider) { m_model->setRowStyle(std::move(provider)); }
    // What the cells of a picture column read as on the accessibility bus (without one, their
    // hint), and whether the picture is a check mark. False when the grid has no such column.
    bool setCellAccessibleText(const QString& id, CellHintProvider provider);
    bool setCheckMark(const QString& id, bool checkMark = true);
    // A cell's hint as the pointer would get it (what the provider throws passes on), its
    // picture and its colours; by column id, empty for an unknown column or row.
    QString cellHint(int row, const QString& columnId) const;
    QPixmap cellIcon(int row, const QString& columnId, const QSize& room = QSize(16, 16)) const;
    CellStyle cellStyle(int row, const QString& columnId) const;

    // Rows fetched so far.
    int rowCount() const { return m_model->rowCount(); }
    // -1 when the grid is empty.
    int currentRow() const;
    void setCurrentRow(int row);
    // A field of the current row (null when there is none); throws db::DbError for a field
    // the data set does not have.
    QVariant currentValue(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    // The text a cell shows, by column id.
    QString displayText(int row, const QString& columnId) const;

    QTableView* view() const { return m_view; }

    // A filter line above the grid: only the rows whose visible cells contain its text (any
    // case) stay shown. Off until a screen asks for it.
    void setFilterRowVisible(bool visible);
    void setFilterText(const QString& text);
    QString filterText() const;
    // Rows the filter leaves on screen.
    int shownRowCount() const;
    DataGridModel* model() const { return m_model; }

signals:
    void currentRowChanged(int row);
    // Double click or Enter on a row.
    void rowActivated(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeColumnsFromFields();
    void applyLayout();
    void restoreSavedLayout();
    void syncPositions();
    void selectFirstRow();
    bool setProvider(const QString& id, const std::function<void(GridColumn&)>& set);
    bool showHint(const QHelpEvent& event);

    QTableView* m_view;
    QLineEdit* m_filter = nullptr;
    void applyFilter();
    DataGridModel* m_model;
    bool m_autoColumns = false;
};

}  // namespace ui
