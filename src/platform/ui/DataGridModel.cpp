#include "DataGridModel.h"

#include "platform/db/DbError.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace ui {

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataGridModel::setDataSet(const db::DataSet& data) {
    beginResetModel();
    m_source.reset();
    m_total = -1;
    m_data = data;
    rebindAll();
    endResetModel();
}

void DataGridModel::setRowSource(std::unique_ptr<db::RowSource> source, int firstWindow) {
    db::DataSet first;
    if (source) source->fetch(first, firstWindow);  // a failed open throws before anything changes
    beginResetModel();
    m_source = std::move(source);
    m_total = -1;
    m_data = first;
    if (m_source && m_source->atEnd()) m_source.reset();
    rebindAll();
    endResetModel();
}

bool DataGridModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && m_source; }

void DataGridModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid()) return;
    fetchWindow(kWindowRows);
}

void DataGridModel::fetchWindow(int count) {
    if (!m_source) return;
    db::DataSet window;
    try {
        m_source->fetch(window, count);
    } catch (const db::DbError& e) {
        // Called by the view while it scrolls: what failed is told, the rows read stay.
        m_source.reset();
        emit fetchFailed(e.message());
        return;
    }
    const bool ended = m_source->atEnd();
    if (window.rowCount() > 0) {
        beginInsertRows({}, m_data.rowCount(), m_data.rowCount() + window.rowCount() - 1);
        db::appendRows(m_data, window);
        endInsertRows();
    }
    if (ended) m_source.reset();
}

void DataGridModel::fetchAll() {
    while (m_source) fetchWindow(-1);
}

bool DataGridModel::fetchTo(int row) {
    while (row >= m_data.rowCount() && m_source) fetchWindow(std::max(kWindowRows, row + 1 - m_data.rowCount()));
    return row >= 0 && row < m_data.rowCount();
}

int DataGridModel::totalRowCount() {
    if (!m_source) return m_data.rowCount();
    if (m_total < 0) m_total = m_source->rowCount();
    return m_total;
}

void DataGridModel::setColumns(const QList<GridColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    rebindAll();
    endResetModel();
}

void DataGridModel::updateColumn(int column, const GridColumn& definition) {
    if (column < 0 || column >= m_columns.size()) return;
    // The old definition is copied before it is overwritten, because the tests below compare the
    // two. A change of width, position or visibility alone is stored without a signal.
    const GridColumn old = m_columns.at(column);
    m_columns[column] = definition;
    if (old.field != definition.field || old.displayFormat != definition.displayFormat)
        m_bindings[column] = bind(definition);
    if (old.caption != definition.caption || old.headerHint != definition.headerHint)
        emit headerDataChanged(Qt::Horizontal, column, column);
    // The row count is tested first because the last row's index would be invalid in an empty
    // table.
    if (rowCount() > 0 && (old.field != definition.field ||
                           old.displayFormat != definition.displayFormat ||
                           old.alignment != definition.alignment))
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

// With duplicate ids the first column wins; -1 means there is none.
int DataGridModel::columnOf(const QString& id) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).id == id) return i;
    return -1;
}

DataGridModel::Binding DataGridModel::bind(const GridColumn& column) const {
    return {m_data.columnIndex(column.field), DisplayFormat(column.displayFormat)};
}

void DataGridModel::rebindAll() {
    m_bindings.clear();
    m_bindings.reserve(m_columns.size());
    for (const auto& c : m_columns) m_bindings.append(bind(c));
}

QVariant DataGridModel::value(int row, int column) const {
    const int field = fieldIndex(column);
    // A negative field index reads as null, so the cell stays blank and the data set is not asked.
    return field < 0 ? QVariant() : m_data.value(row, field);
}

// Goes by the stored type, not the content: the string "12" is text here, and a bool is not a
// number.
bool DataGridModel::isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString DataGridModel::displayText(int row, int column) const {
    const QVariant v = value(row, column);
    if (v.isNull() && fieldIndex(column) >= 0) return m_columns.at(column).nullText;
    return valueText(v, m_bindings.at(column).format);
}

QString DataGridModel::valueText(const QVariant& v, const DisplayFormat& format) {
    // Tested before the type, since a typed null would otherwise be converted, an integer one to
    // 0.
    if (v.isNull()) return {};
    if (isNumber(v)) {
        // Integers without a format skip the conversion to double, which is exact only up to 2^53:
        // 9007199254740993 would lose its last digit. With a format they do go through it.
        if (format.isEmpty() && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float)
            return v.toString();
        return format.format(v.toDouble());
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        return {};  // shown as a check mark
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is taken as a date without a time, so a moment stored at
        // 00:00:00 shows its date only.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QByteArray:
        return {};  // pictures and other blobs have no text
    default:
        return v.toString();
    }
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_data.rowCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return hasIcons(index.column()) ? QVariant() : QVariant(displayText(index.row(), index.column()));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: return styleRole(cellStyle(index.row(), index.column()), role);
    case RawValueRole:
    case Qt::EditRole:
        return value(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const Qt::Alignment a = m_columns.at(index.column()).alignment;
        if (a) return int(a | ((a & Qt::AlignVertical_Mask) ? Qt::Alignment() : Qt::AlignVCenter));
        return int((isNumber(value(index.row(), index.column())) ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    }
    case Qt::AccessibleTextRole:
        return hasIcons(index.column()) ? QVariant(accessibleText(index.row(), index.column())) : QVariant();
    case Qt::CheckStateRole: {
        const QVariant v = value(index.row(), index.column());
        if (m_columns.at(index.column()).checkMark) return v.toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        if (v.typeId() == QMetaType::Bool) return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    default:
        return {};
    }
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Checkable so that the bus reports the mark's state; the mark is written by its screen.
    if (index.isValid() && m_columns.at(index.column()).checkMark) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

// A view asks for several roles of a cell at once. The style is worked out when the first colour
// role comes up and reused for the second, so the providers run once per call, or not at all when
// no colour is asked for.
void DataGridModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
    std::optional<CellStyle> style;
    for (QModelRoleData& roleData : roleDataSpan) {
        const int role = roleData.role();
        if (index.isValid() && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            if (!style) style = cellStyle(index.row(), index.column());
            roleData.setData(styleRole(*style, role));
        } else {
            roleData.setData(data(index, role));
        }
    }
}

QVariant DataGridModel::styleRole(const CellStyle& style, int role) const {
    const QColor& colour = role == Qt::BackgroundRole ? style.background : style.foreground;
    // An invalid colour becomes an empty variant, which leaves the view its own palette.
    return colour.isValid() ? QVariant(colour) : QVariant();
}

void DataGridModel::setRowStyle(CellStyleProvider provider) {
    m_rowStyle = std::move(provider);
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DataGridModel::refreshColumn(int column) {
    if (column >= 0 && column < columnCount() && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

CellStyle DataGridModel::cellStyle(int row, int column) const {
    const CellStyleProvider& own = m_columns.at(column).style;
    if (!m_rowStyle && !own) return {};
    CellStyle out;
    try {
        // The row provider gets no cell value, as its style is for the whole row, but it runs anew
        // for each cell.
        if (m_rowStyle) out = m_rowStyle(GridCell{m_data, row, {}});
        if (own) {
            const CellStyle cell = own(GridCell{m_data, row, value(row, column)});
            // The two colours are merged separately: if the row sets a yellow background and red
            // text and the column only a green background, the cell is red on green.
            if (cell.background.isValid()) out.background = cell.background;
            if (cell.foreground.isValid()) out.foreground = cell.foreground;
        }
    } catch (...) {
        // A throwing column provider also loses the colours the row provider had already given.
        return {};  // painting never fails: the cell keeps the grid's look
    }
    return out;
}

QPixmap DataGridModel::cellIcon(int row, int column, const QSize& room) const {
    const CellIconProvider& icons = m_columns.at(column).icons;
    if (!icons) return {};
    try {
        return icons(value(row, column), room);
    } catch (...) {
        // The null pixmap makes the delegate stop after the empty cell.
        return {};
    }
}

QString DataGridModel::cellHint(int row, int column) const {
    const CellHintProvider& hint = m_columns.at(column).hint;
    // Nothing is caught here, unlike in cellStyle and cellIcon, so callers have to expect what the
    // provider throws.
    return hint ? hint(GridCell{m_data, row, value(row, column)}) : QString();
}

QString DataGridModel::accessibleText(int row, int column) const {
    const GridColumn& c = m_columns.at(column);
    const CellHintProvider& text = c.accessibleText ? c.accessibleText : c.hint;
    if (!text) return {};
    try {
        return text(GridCell{m_data, row, value(row, column)}).simplified();
    } catch (...) {
        return {};  // a reader's question never fails
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size()) return {};
    const GridColumn& c = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return c.caption;
    case Qt::ToolTipRole:
        return c.headerHint.isEmpty() ? QVariant() : QVariant(c.headerHint);
    case Qt::AccessibleTextRole:  // a column without a caption goes by its hint
        return c.caption.isEmpty() ? c.headerHint : c.caption;
    case Qt::TextAlignmentRole:
        return c.headerAlignment ? c.headerAlignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

}  // namespace ui
