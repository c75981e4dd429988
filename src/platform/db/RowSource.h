#pragma once

#include "DataSet.h"

#include <memory>

namespace db {

// A result read as it is needed, a window at a time, so that a large result costs what is
// shown of it rather than all of it. Rows keep the statement's order. Opened by
// Connection::openCursor; used on its connection's thread, and not after that connection is
// gone (a read then throws DbError).
class RowSource {
public:
    virtual ~RowSource() = default;

    // Appends up to `count` further rows to `rows` (count < 0: all that are left) and
    // returns how many came. The first call gives `rows` the result's columns, also when no
    // row comes.
    virtual int fetch(DataSet& rows, int count) = 0;
    // True once every row has been handed out.
    virtual bool atEnd() const = 0;
    // The exact number of rows of the whole result, however many have been handed out.
    // A backend that cannot count without reading reads the rest here and keeps it for the
    // following fetches.
    virtual int rowCount() = 0;
};

// A result already read whole (a DataSet), handed out in windows.
class DataSetRowSource : public RowSource {
public:
    explicit DataSetRowSource(DataSet rows) : m_rows(std::move(rows)) {}

    int fetch(DataSet& rows, int count) override;
    bool atEnd() const override { return m_next >= m_rows.rowCount(); }
    int rowCount() override { return m_rows.rowCount(); }

private:
    DataSet m_rows;
    int m_next = 0;
};

// Copies rows [first, first + count) of `from` to the end of `to`; gives `to` the columns of
// `from` when it has none yet.
void appendRows(DataSet& to, const DataSet& from, int first = 0, int count = -1);

}  // namespace db
