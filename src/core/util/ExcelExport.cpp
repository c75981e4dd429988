/*
 * Writes a grid's data set to an xlsx workbook through xlsx::writeDataSet. One path asks for the
 * file name, exports the visible columns and shows a std::exception as a notice; the other takes
 * the name from its caller, exports each data column and lets exceptions through.
 */
#include "core/util/ExcelExport.h"

#include "core/messages/Messages.h"
#include "platform/export/XlsxExport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QFileDialog>

namespace {

QList<xlsx::Column> visibleColumnsOf(const ui::DataGrid& grid) {
    QList<xlsx::Column> out;
    // Captions, formats and widths come from the grid; the index is looked up by field name
    // because the visible columns need not match the data's order.
    for (const ui::GridColumn& c : grid.visibleColumns())
        out.append({c.caption, grid.dataSet().columnIndex(c.field),
                    ui::DisplayFormat(c.displayFormat).spreadsheetFormat(), c.width});
    return out;
}

}  // namespace

void SaveToExcel(ui::DataGrid& grid) {
    QFileDialog dialog(grid.window(), QString(), QString(), QStringLiteral("Excel (*.xlsx)"));
    dialog.setObjectName(QStringLiteral("dlgExcelKaydet"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    if (core::showModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    try {
        xlsx::writeDataSet(dialog.selectedFiles().first(), grid.dataSet(), visibleColumnsOf(grid));
    } catch (const std::exception& e) {
        UyariGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), core::MessageKind::Attention);
    }
}

void ExportViewToExcel(ui::DataGrid& view, const QString& fileName) {
    // Every field of the data, whatever the grid shows.
    const db::DataSet& data = view.dataSet();
    QList<xlsx::Column> columns;
    // The raw column name serves as caption, with an empty format and width 0.
    for (int i = 0; i < data.columnCount(); ++i) columns.append({data.columnName(i), i, {}, 0});
    xlsx::writeDataSet(fileName, data, columns);
}
