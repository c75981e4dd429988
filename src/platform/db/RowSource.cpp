#include "RowSource.h"

#include <algorithm>

namespace db {

void appendRows(DataSet& to, const DataSet& from, int first, int count) {
    if (to.columnCount() == 0 && to.rowCount() == 0) {
        QList<QMetaType> types;
        for (int c = 0; c < from.columnCount(); ++c) types.append(from.columnType(c));
        to = DataSet(from.columns(), types);
    }
    const int end = count < 0 ? from.rowCount() : std::min(from.rowCount(), first + count);
    const int columns = std::min(to.columnCount(), from.columnCount());
    // Only an empty set is sized at once: growing it window by window stays amortised.
    if (to.rowCount() == 0) to.reserveRows(std::max(0, end - first));
    for (int r = first; r < end; ++r) {
        QVariant* cells = to.appendRow();
        for (int c = 0; c < columns; ++c) cells[c] = from.value(r, c);
    }
}

int DataSetRowSource::fetch(DataSet& rows, int count) {
    const int before = rows.rowCount();
    const int wanted = count < 0 ? m_rows.rowCount() - m_next : std::min(count, m_rows.rowCount() - m_next);
    appendRows(rows, m_rows, m_next, wanted);
    m_next += wanted;
    return rows.rowCount() - before;
}

}  // namespace db
