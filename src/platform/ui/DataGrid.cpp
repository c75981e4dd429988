#include "DataGrid.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <numeric>

namespace ui {

namespace {

// Draws the picture of the columns that have an icon set in place of their text; every
// other cell is painted as usual. One for the whole view.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(const DataGridModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!m_model->hasIcons(index.column())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        plain.icon = QIcon();
        plain.features &= ~(QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);

        const QPixmap pixmap = m_model->cellIcon(index.row(), index.column(), option.rect.size() - QSize(4, 4));
        if (pixmap.isNull()) return;
        const Qt::Alignment own = m_model->columns().at(index.column()).alignment;
        const QSize size = pixmap.deviceIndependentSize().toSize();
        painter->drawPixmap(QStyle::alignedRect(option.direction, own ? own : Qt::AlignCenter, size, option.rect),
                            pixmap);
    }

private:
    const DataGridModel* m_model;
};

// Hints use the carriage return as their line break; their text is never markup.
QString hintDisplay(QString text) {
    // The pair must be replaced first. Replacing single returns first would turn each pair into
    // two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Text that looks like markup is escaped, since QToolTip would otherwise render it as rich
    // text.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

}  // namespace

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_view(new QTableView(this)), m_model(new DataGridModel(this)) {
    m_view->setObjectName(QStringLiteral("tableView"));
    m_view->setModel(m_model);
    m_view->setShowGrid(false);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Compact fixed-height rows: the view then never measures rows, whatever their count.
    QHeaderView* rows = m_view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);

    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header, &QHeaderView::sectionMoved, this, [this] { syncPositions(); });
    connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // Hiding a section first sizes it to 0: that is not a width to keep.
        if (size <= 0 || logical >= m_model->columns().size()) return;
        GridColumn c = m_model->columns().at(logical);
        if (c.width == size) return;
        c.width = size;
        m_model->updateColumn(logical, c);
    });

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
    // A selection made without moving the current row (a screen reader or GUI robot selects
    // through the accessibility bus) moves it: actions on "the selected row" read the current one.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (selected.isEmpty()) return;
                const int row = selected.last().bottom();
                const QModelIndex current = m_view->currentIndex();
                // A current row inside the selection already agrees with it (a dragged range).
                if (current.isValid() && m_view->selectionModel()->isRowSelected(current.row())) return;
                m_view->selectionModel()->setCurrentIndex(
                    m_model->index(row, current.isValid() ? current.column() : selected.last().left()),
                    QItemSelectionModel::NoUpdate);
            });
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowActivated(index.row()); });
    m_view->setItemDelegate(new CellDelegate(m_model, m_view));
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_view);
}

void DataGrid::setFilterRowVisible(bool visible) {
    // Made on first use: most grids never show it.
    if (!m_filter) {
        if (!visible) return;
        m_filter = new QLineEdit(this);
        m_filter->setObjectName(QStringLiteral("edtFiltre"));
        m_filter->setPlaceholderText(QStringLiteral("Süzmek için yazınız..."));
        m_filter->setAccessibleName(QStringLiteral("Süzgeç"));
        connect(m_filter, &QLineEdit::textChanged, this, [this] { applyFilter(); });
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_filter);
    }
    m_filter->setVisible(visible);
    if (!visible) m_filter->clear();
}

void DataGrid::setFilterText(const QString& text) {
    setFilterRowVisible(true);
    m_filter->setText(text);
}
QString DataGrid::filterText() const { return m_filter ? m_filter->text() : QString(); }

int DataGrid::shownRowCount() const {
    int shown = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (!m_view->isRowHidden(row)) ++shown;
    return shown;
}

void DataGrid::applyFilter() {
    const QString text = filterText().trimmed();
    const QList<GridColumn> shown = visibleColumns();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        bool match = text.isEmpty();
        for (int c = 0; !match && c < shown.size(); ++c)
            match = displayText(row, shown.at(c).id).contains(text, Qt::CaseInsensitive);
        m_view->setRowHidden(row, !match);
    }
}

DataGrid::~DataGrid() {
    // A dialog's grid goes with its dialog: its arrangement is kept for the next one.
    if (ColumnLayoutStore* store = columnLayoutStore(); store && !objectName().isEmpty() && !columns().isEmpty())
        store->setColumnLayout(objectName(), columnLayout());
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    // Computed here, outside the view's own tool tip handling, so that what a provider
    // throws reaches the application's handler.
    if (event->type() == QEvent::ToolTip && watched == m_view->viewport())
        return showHint(*static_cast<QHelpEvent*>(event));
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Without a current row the key is not consumed and goes on to the view.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && currentRow() >= 0) {
            emit rowActivated(currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool DataGrid::showHint(const QHelpEvent& event) {
    const QModelIndex index = m_view->indexAt(event.pos());
    // False hands the event back to the view's own handling. A column with a hint provider is
    // answered here even when its hint is empty, which hides a tip left over from another cell.
    if (!index.isValid() || !m_model->columns().at(index.column()).hint) return false;
    const QString text = m_model->cellHint(index.row(), index.column());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event.globalPos(), hintDisplay(text), m_view->viewport(), m_view->visualRect(index));
    return true;
}

// Lets `set` change a copy of the definition and stores it through the model. The explicit
// refreshColumn is needed because updateColumn does not compare providers and so would not
// announce a new one to the view.
bool DataGrid::setProvider(const QString& id, const std::function<void(GridColumn&)>& set) {
    const int i = m_model->columnOf(id);
    if (i < 0) return false;
    GridColumn c = m_model->columns().at(i);
    set(c);
    m_model->updateColumn(i, c);
    m_model->refreshColumn(i);
    return true;
}

bool DataGrid::setCellHint(const QString& id, CellHintProvider provider) {
    // The provider is captured by reference and moved from, which relies on setProvider calling
    // `set` at most once and before it returns.
    return setProvider(id, [&provider](GridColumn& c) { c.hint = std::move(provider); });
}

bool DataGrid::setCellIcons(const QString& id, CellIconProvider provider) {
    return setProvider(id, [&provider](GridColumn& c) { c.icons = std::move(provider); });
}

bool DataGrid::setCellStyle(const QString& id, CellStyleProvider provider) {
    return setProvider(id, [&provider](GridColumn& c) { c.style = std::move(provider); });
}

bool DataGrid::setCellAccessibleText(const QString& id, CellHintProvider provider) {
    return setProvider(id, [&provider](GridColumn& c) { c.accessibleText = std::move(provider); });
}

bool DataGrid::setCheckMark(const QString& id, bool checkMark) {
    return setProvider(id, [checkMark](GridColumn& c) { c.checkMark = checkMark; });
}

QString DataGrid::cellHint(int row, const QString& columnId) const {
    const int i = m_model->columnOf(columnId);
    // The model's cellHint looks up the column without a range check, so an unknown id or row has
    // to stop here. The same guard stands in cellIcon, cellStyle and displayText.
    return i < 0 || row < 0 || row >= rowCount() ? QString() : m_model->cellHint(row, i);
}

QPixmap DataGrid::cellIcon(int row, const QString& columnId, const QSize& room) const {
    const int i = m_model->columnOf(columnId);
    return i < 0 || row < 0 || row >= rowCount() ? QPixmap() : m_model->cellIcon(row, i, room);
}

CellStyle DataGrid::cellStyle(int row, const QString& columnId) const {
    const int i = m_model->columnOf(columnId);
    return i < 0 || row < 0 || row >= rowCount() ? CellStyle() : m_model->cellStyle(row, i);
}

void DataGrid::setDataSet(const db::DataSet& rows) {
    const bool fieldsChanged = m_autoColumns && rows.columns() != dataSet().columns();
    m_model->setDataSet(rows);
    if (m_model->columns().isEmpty() || fieldsChanged) makeColumnsFromFields();
    if (!filterText().isEmpty()) applyFilter();
    selectFirstRow();
}

void DataGrid::setRowSource(std::unique_ptr<db::RowSource> rows) {
    const QStringList before = dataSet().columns();
    m_model->setRowSource(std::move(rows));
    if (m_model->columns().isEmpty() || (m_autoColumns && dataSet().columns() != before)) makeColumnsFromFields();
    selectFirstRow();
}

void DataGrid::makeColumnsFromFields() {
    QList<GridColumn> columns;
    for (const QString& field : dataSet().columns()) {
        GridColumn c;
        c.id = field;
        c.caption = field;
        c.field = field;
        columns.append(c);
    }
    setColumns(columns);
    // Has to follow setColumns, which clears the flag.
    m_autoColumns = true;
}

void DataGrid::selectFirstRow() {
    if (rowCount() > 0) setCurrentRow(0);
}

void DataGrid::setColumns(const QList<GridColumn>& columns) {
    m_autoColumns = false;
    m_model->setColumns(columns);
    applyLayout();
    restoreSavedLayout();
    selectFirstRow();
}

// Goes through setColumns, so generated columns count as defined from then on and the first row
// becomes current. A new column without a position lands last. With positions 0, 1, 2 in use, a
// new column at 1 lands after the present holder of 1, because the sort is stable and the new
// column is last in the list.
void DataGrid::addColumn(const GridColumn& column) {
    QList<GridColumn> all = columns();
    all.append(column);
    setColumns(all);
}

void DataGrid::clearColumns() { setColumns({}); }

void DataGrid::applyLayout() {
    const QList<GridColumn>& defs = m_model->columns();
    QHeaderView* header = m_view->horizontalHeader();
    // Visual order: explicit positions first by position, the rest in definition order.
    QList<int> order(defs.size());
    std::iota(order.begin(), order.end(), 0);
    // A negative position sorts as INT_MAX, after the explicit ones. Positions -1, 0, -1, 1 give
    // the order 1, 3, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&defs](int a, int b) {
        const int pa = defs.at(a).position < 0 ? INT_MAX : defs.at(a).position;
        const int pb = defs.at(b).position < 0 ? INT_MAX : defs.at(b).position;
        return pa < pb;
    });
    // Without the blocker the first moveSection would run syncPositions and overwrite the
    // positions of a half-arranged header, and each resize would write to the definitions being
    // read.
    const QSignalBlocker blocker(header);
    // Places are filled from the left. A section still to be placed lies at or to the right of
    // `visual`, so moving it leaves the finished ones alone.
    for (int visual = 0; visual < order.size(); ++visual)
        header->moveSection(header->visualIndex(order.at(visual)), visual);
    for (int i = 0; i < defs.size(); ++i) {
        header->setSectionHidden(i, !defs.at(i).visible);
        if (defs.at(i).width > 0) header->resizeSection(i, defs.at(i).width);
    }
    // The handler was blocked, so the result is copied back by hand: the positions -1, 0, -1, 1
    // become 2, 0, 3, 1.
    syncPositions();
}

void DataGrid::restoreSavedLayout() {
    const ColumnLayoutStore* store = columnLayoutStore();
    if (store && !objectName().isEmpty() && !columns().isEmpty()) setColumnLayout(store->columnLayout(objectName()));
}

ColumnLayout DataGrid::columnLayout() const {
    ColumnLayout layout;
    const QHeaderView* header = m_view->horizontalHeader();
    layout.ordered = header->sectionsMovable();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical < 0 || logical >= m_model->columns().size()) continue;
        const GridColumn& c = m_model->columns().at(logical);
        layout.columns << c.id;
        // A hidden section measures 0: its width is the one it had when shown.
        layout.widths << (header->isSectionHidden(logical) ? c.width : header->sectionSize(logical));
    }
    return layout;
}

void DataGrid::setColumnLayout(const ColumnLayout& layout) {
    if (layout.ordered) {
        const QHeaderView* header = m_view->horizontalHeader();
        QStringList current;
        for (int visual = 0; visual < header->count(); ++visual)
            current << m_model->columns().value(header->logicalIndex(visual)).id;
        const QStringList order = arrangedOrder(current, layout.columns);
        for (int visual = 0; visual < order.size(); ++visual) moveColumn(order.at(visual), visual);
    }
    for (int i = 0; i < layout.columns.size() && i < layout.widths.size(); ++i)
        if (layout.widths.at(i) > 0) setColumnWidth(layout.columns.at(i), layout.widths.at(i));
}

void DataGrid::syncPositions() {
    const QHeaderView* header = m_view->horizontalHeader();
    for (int i = 0; i < m_model->columns().size(); ++i) {
        GridColumn c = m_model->columns().at(i);
        const int visual = header->visualIndex(i);
        if (c.position == visual) continue;
        c.position = visual;
        m_model->updateColumn(i, c);
    }
}

const GridColumn* DataGrid::column(const QString& id) const {
    const int i = m_model->columnOf(id);
    return i < 0 ? nullptr : &m_model->columns().at(i);
}

QList<GridColumn> DataGrid::visibleColumns() const {
    QList<GridColumn> out;
    const QHeaderView* header = m_view->horizontalHeader();
    // Hidden sections keep a visual index as well, so a column's position can be higher than its
    // place in this list.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical)) out.append(m_model->columns().at(logical));
    }
    return out;
}

bool DataGrid::apply(const ColumnOp& op) {
    const int i = m_model->columnOf(op.column);
    if (i < 0) return false;
    QHeaderView* header = m_view->horizontalHeader();
    GridColumn c = m_model->columns().at(i);
    switch (op.kind) {
    case ColumnOp::Show:
    case ColumnOp::Hide:
        c.visible = op.kind == ColumnOp::Show;
        header->setSectionHidden(i, !c.visible);
        // Unhiding can send sectionResized, whose handler may store the header's own size. `c` was
        // copied before that, so the defined width is applied again and then stored below.
        if (c.visible && c.width > 0) header->resizeSection(i, c.width);
        break;
    case ColumnOp::Caption: c.caption = op.text; break;
    case ColumnOp::HeaderHint: c.headerHint = op.text; break;
    case ColumnOp::Rebind: c.field = op.text; break;
    case ColumnOp::Format: c.displayFormat = op.text; break;
    case ColumnOp::Align: c.alignment = op.alignment; break;
    case ColumnOp::Width:
        c.width = op.number;
        if (c.width > 0) header->resizeSection(i, c.width);
        break;
    case ColumnOp::Move: {
        // The target is a visual index that counts hidden columns. It is clamped, so 9 in a grid
        // of four columns means 3.
        const int target = qBound(0, op.number, header->count() - 1);
        header->moveSection(header->visualIndex(i), target);  // syncPositions follows
        // Returns before updateColumn, since `c` still holds the old position and would undo what
        // syncPositions stored.
        return true;
    }
    }
    m_model->updateColumn(i, c);
    return true;
}

bool DataGrid::apply(const ColumnOps& ops) {
    bool all = true;
    // The call stands to the left of &&, so an earlier failure does not keep later operations from
    // running.
    for (const ColumnOp& op : ops) all = apply(op) && all;
    return all;
}

int DataGrid::currentRow() const {
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row) {
    // A row past the fetched ones is fetched first (a walk through the whole result).
    if (row >= rowCount()) m_model->fetchTo(row);
    if (row < 0 || row >= rowCount() || m_model->columnCount() == 0) {
        m_view->setCurrentIndex({});
        return;
    }
    const QHeaderView* header = m_view->horizontalHeader();
    int column = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : -1;
    for (int visual = 0; column < 0 && visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual))) column = header->logicalIndex(visual);
    if (column < 0) column = 0;
    m_view->setCurrentIndex(m_model->index(row, column));
}

QVariant DataGrid::value(int row, const QString& field) const {
    // No data set yet reads as null; a field the data set lacks throws, even with no rows.
    return dataSet().columnCount() == 0 ? QVariant() : dataSet().value(row, field);
}

QVariant DataGrid::currentValue(const QString& field) const { return value(currentRow(), field); }

QString DataGrid::displayText(int row, const QString& columnId) const {
    const int i = m_model->columnOf(columnId);
    return i < 0 || row < 0 || row >= rowCount() ? QString() : m_model->displayText(row, i);
}

}  // namespace ui
