#pragma once

#include "DisplayFormat.h"
#include "GridColumn.h"
#include "platform/db/DataSet.h"
#include "platform/db/RowSource.h"

#include <QAbstractTableModel>
#include <memory>

namespace ui {

// The model behind a DataGrid: one model column per column definition, in definition
// order (the view's header keeps the visual order and the hidden columns). Values come
// from the bound field of the data set; nothing is copied per row.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The cell's value as the data set holds it.
    static constexpr int RawValueRole = Qt::UserRole;

    explicit DataGridModel(QObject* parent = nullptr);

    // Rows fetched so far.
    const db::DataSet& dataSet() const { return m_data; }
    void setDataSet(const db::DataSet& data);
    // A result read as the view needs it: `firstWindow` rows now, then a window each time the
    // view scrolls near the end (canFetchMore/fetchMore). Fetched rows are appended, so the
    // current row and the selection stay where they are.
    static constexpr int kWindowRows = 100;
    void setRowSource(std::unique_ptr<db::RowSource> source, int firstWindow = kWindowRows);
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    // Every row of the result (an export, a walk to the last row).
    void fetchAll();
    // Fetches until `row` is there, or the result ends; false when it has no such row.
    bool fetchTo(int row);
    // The exact number of rows of the whole result, fetched or not.
    int totalRowCount();

    const QList<GridColumn>& columns() const { return m_columns; }
    void setColumns(const QList<GridColumn>& columns);
    // Replaces one definition; the view is told what changed.
    void updateColumn(int column, const GridColumn& definition);
    // Index of the column with this id (case-sensitive, as component names are); -1 if none.
    int columnOf(const QString& id) const;
    // Data set column a model column reads; -1 when the field is missing.
    int fieldIndex(int column) const { return m_bindings.value(column).field; }

    QVariant value(int row, int column) const;
    QString displayText(int row, int column) const;

    // Colours of every cell of a row, under the columns' own styles.
    void setRowStyle(CellStyleProvider provider);
    // Tells the view a column's providers changed.
    void refreshColumn(int column);
    bool hasIcons(int column) const { return bool(m_columns.at(column).icons); }
    // The row style with the column's style over it; the default look when a provider throws.
    CellStyle cellStyle(int row, int column) const;
    // The column's picture of the cell; null when there is none or its provider throws.
    QPixmap cellIcon(int row, int column, const QSize& room) const;
    // The column's hint of the cell (empty without a provider); what the provider throws
    // passes on.
    QString cellHint(int row, int column) const;
    // What a picture cell reads as on the accessibility bus: the column's accessible text,
    // else its hint; empty when they fail.
    QString accessibleText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The view asks for every role of a cell at once: its style is worked out once.
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static bool isNumber(const QVariant& value);
    // The text of a value as a cell shows it: numbers through the format (the general
    // Turkish text without one), dates "dd.MM.yyyy" with the time only when it is not
    // midnight, no text for flags and blobs.
    static QString valueText(const QVariant& value, const DisplayFormat& format = {});

signals:
    // A window could not be read; fetching stops there.
    void fetchFailed(const QString& message);

private:
    struct Binding {
        int field = -1;
        DisplayFormat format;
    };
    Binding bind(const GridColumn& column) const;
    void rebindAll();
    QVariant styleRole(const CellStyle& style, int role) const;

    void fetchWindow(int count);

    db::DataSet m_data;
    std::unique_ptr<db::RowSource> m_source;  // null once every row is in m_data
    int m_total = -1;
    QList<GridColumn> m_columns;
    QList<Binding> m_bindings;
    CellStyleProvider m_rowStyle;
};

}  // namespace ui
