#pragma once

#include "platform/db/DataSet.h"

#include <QList>
#include <QString>

namespace xlsx {

// One column of an exported sheet.
struct Column {
    QString caption;
    int field = -1;        // data set column
    QString numberFormat;  // spreadsheet notation; empty: general
    int width = 0;         // pixels
};

// Writes the rows of the data set as an Office Open XML workbook with a bold, frozen header
// row and native cell types. Throws std::runtime_error on any failure.
void writeDataSet(const QString& fileName, const db::DataSet& data, const QList<Column>& columns);

}  // namespace xlsx
