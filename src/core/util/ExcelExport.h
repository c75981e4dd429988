#pragma once

class QString;
namespace ui { class DataGrid; }

// Every "Excel'e Aktar": asks for a file name and writes the grid to an xlsx workbook.
void SaveToExcel(ui::DataGrid& grid);
// Writes every field of the grid's data to a workbook under the given name.
void ExportViewToExcel(ui::DataGrid& view, const QString& fileName);
