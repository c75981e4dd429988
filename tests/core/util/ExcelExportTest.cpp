/*
 * Exports a small grid to an .xlsx file, unpacks it with the unzip program and picks the cells out
 * of the sheet's XML with regular expressions. SaveToExcel asks for the file name in a dialog, so
 * the tests install a modal runner that answers in the user's place; ExportViewToExcel is given
 * the name directly. The fixture fills the grid and installs the prompter before each test. It
 * removes the runner and the prompter afterwards, because both refer to members of the fixture.
 */
#include "RecordingPrompter.h"
#include "core/messages/Messages.h"
#include "core/util/Utils.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// With -p, unzip writes the member to its standard output. If the program is missing, takes more
// than ten seconds or fails, the result is empty and the tests see a sheet without cells.
QByteArray zipMember(const QString& zip, const QString& member) {
    QProcess unzip;
    unzip.start("unzip", {"-p", zip, member});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0) return {};
    return unzip.readAllStandardOutput();
}

struct Cell {
    QString type;   // "", "b", "inlineStr", ...
    QString style;  // the cell's style index
    QString text;   // <v> or <t> contents
};

// The cells of the first sheet by reference ("A1"), and the number of rows.
struct Sheet {
    // A reference that is absent here was not written to the sheet; value() then gives a Cell with
    // empty texts.
    QMap<QString, Cell> cells;
    int rows = 0;
};

Sheet readSheet(const QString& file) {
    const QString xml = QString::fromUtf8(zipMember(file, "xl/worksheets/sheet1.xml"));
    Sheet sheet;
    // The blank after "row" keeps other elements that begin with the same letters, such as
    // rowBreaks, out of the count.
    sheet.rows = int(xml.count(QRegularExpression("<row ")));
    // Expects r as the first attribute and a separate closing tag. The lazy middle part stops at
    // the first </c>, so one match never runs into the next cell.
    static const QRegularExpression cellRe("<c r=\"([A-Z]+[0-9]+)\"([^>]*)>(.*?)</c>");
    static const QRegularExpression typeRe(" t=\"([a-zA-Z]+)\"");
    static const QRegularExpression styleRe(" s=\"([0-9]+)\"");
    // Takes the text as it stands in the XML, so entities stay escaped and the tests expect &amp;
    // and not a plain ampersand.
    static const QRegularExpression textRe("<(?:v|t)[^>]*>([^<]*)</(?:v|t)>");
    for (auto it = cellRe.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        Cell c;
        // Without a t attribute the match is empty, and so is the type; in this format that means
        // a number.
        c.type = typeRe.match(m.captured(2)).captured(1);
        c.style = styleRe.match(m.captured(2)).captured(1);
        c.text = textRe.match(m.captured(3)).captured(1);
        sheet.cells.insert(m.captured(1), c);
    }
    return sheet;
}

class ExcelExport : public ::testing::Test {
protected:
    void SetUp() override {
        db::DataSet data({"STOK_KODU", "FIYAT", "ADET", "TARIH", "AKTIF", "GIZLI", "NOTU"});
        data.appendRow({"A-100", 1234.5, 3, QDate(2024, 1, 1), true, "x", QVariant()});
        // This row brings the awkward values: characters that XML has to escape, a negative amount
        // below one, a zero and a time of day.
        data.appendRow({"B&<200>", -0.25, 0, QDateTime(QDate(2024, 1, 2), QTime(12, 0)), false, "y", "not"});
        data.appendRow({QString::fromUtf8("Çatal ş"), 0.0, 1000000, QVariant(), true, "z", ""});
        // GIZLI has a hidden column and NOTU has none, so the two exports must differ in both
        // fields.
        grid.setColumns({
            {"grdStokKodu", "Stok Kodu", "STOK_KODU", {}, {}, {}, true, 0, -1},
            {"grdFiyat", "Fiyat", "FIYAT", ",0.00;-,0.00", {}, {}, true, 0, -1},
            {"grdAdet", "Adet", "ADET", {}, {}, {}, true, 0, -1},
            {"grdTarih", "Tarih", "TARIH", {}, {}, {}, true, 0, -1},
            {"grdAktif", "Aktif", "AKTIF", {}, {}, {}, true, 0, -1},
            {"grdGizli", "Gizli", "GIZLI", {}, {}, {}, false, 0, -1},
        });
        grid.setDataSet(data);
        // Puts the price first on screen, so that the display order differs from the order in
        // which the columns were defined.
        grid.moveColumn("grdFiyat", 0);
        core::setPrompter(&prompter);
    }
    void TearDown() override {
        core::setModalRunner({});
        core::setPrompter(nullptr);
    }
    // The save dialog answers with this file name.
    void answerSaveDialog(const QString& file) {
        // Captures the name by value because the runner is called only after this function has
        // returned. A dialog of another kind is rejected.
        core::setModalRunner([this, file](QDialog& d) {
            auto* dialog = qobject_cast<QFileDialog*>(&d);
            if (!dialog) return int(QDialog::Rejected);
            filters = dialog->nameFilters();
            saveMode = dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->selectFile(file);
            return int(QDialog::Accepted);
        });
    }

    QTemporaryDir dir;
    ui::DataGrid grid;
    RecordingPrompter prompter;
    QStringList filters;
    bool saveMode = false;
};

TEST_F(ExcelExport, SaveToExcelWritesTheVisibleColumnsInTheirOrderWithNativeCells) {
    const QString file = dir.filePath("liste.xlsx");
    answerSaveDialog(file);
    SaveToExcel(grid);
    EXPECT_EQ(filters, QStringList{"Excel (*.xlsx)"});
    EXPECT_TRUE(saveMode);
    ASSERT_TRUE(QFile::exists(file));

    const Sheet sheet = readSheet(file);
    EXPECT_EQ(sheet.rows, 4);  // header and three rows
    QStringList header;
    // F is one column more than the five visible ones; its empty header shows that the hidden
    // column was left out.
    for (const char* col : {"A", "B", "C", "D", "E", "F"}) header << sheet.cells.value(QString(col) + "1").text;
    EXPECT_EQ(header, (QStringList{"Fiyat", "Stok Kodu", "Adet", "Tarih", "Aktif", ""}));

    const Cell price = sheet.cells.value("A2");
    EXPECT_EQ(price.type, "");  // a number
    EXPECT_EQ(price.text, "1234.5");
    EXPECT_EQ(sheet.cells.value("A3").text, "-0.25");
    EXPECT_EQ(sheet.cells.value("B3").type, "inlineStr");
    EXPECT_EQ(sheet.cells.value("B3").text, "B&amp;&lt;200&gt;");
    EXPECT_EQ(sheet.cells.value("B4").text, QString::fromUtf8("Çatal ş"));
    EXPECT_EQ(sheet.cells.value("C4").text, "1000000");
    EXPECT_EQ(sheet.cells.value("D2").text, "45292");  // 1 January 2024 as a serial day
    // Noon is half a day: 2 January 2024 is day 45293, and 12/24 adds 0.5.
    EXPECT_EQ(sheet.cells.value("D3").text, "45293.5");
    EXPECT_FALSE(sheet.cells.contains("D4"));  // null stays empty
    EXPECT_EQ(sheet.cells.value("E2").type, "b");
    EXPECT_EQ(sheet.cells.value("E2").text, "1");
    EXPECT_EQ(sheet.cells.value("E3").text, "0");

    // The price column carries the grid's display format.
    const QString styles = QString::fromUtf8(zipMember(file, "xl/styles.xml"));
    // The grid's ",0.00" has to become "#,##0.00", which shows 1234.5 as 1,234.50.
    static const QRegularExpression numFmt("<numFmt numFmtId=\"([0-9]+)\" formatCode=\"#,##0.00;-#,##0.00\"");
    EXPECT_TRUE(numFmt.match(styles).hasMatch()) << styles.toStdString();
    // The quantity column has no display format, so a different style index shows that the price
    // cell really uses its own.
    EXPECT_NE(price.style, sheet.cells.value("C2").style);
    EXPECT_TRUE(prompter.log.isEmpty());
}

TEST_F(ExcelExport, SaveToExcelWritesNothingWhenTheDialogIsCancelled) {
    core::setModalRunner([](QDialog&) { return int(QDialog::Rejected); });
    SaveToExcel(grid);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ExcelExport, SaveToExcelReportsAFailedWrite) {
    // The folder "yok" is never created, so the file cannot be opened; the failure has to arrive
    // as exactly one message.
    answerSaveDialog(dir.filePath("yok/liste.xlsx"));
    SaveToExcel(grid);
    ASSERT_EQ(prompter.log.size(), 1);
    EXPECT_TRUE(prompter.log.at(0).startsWith("1:Hata : ")) << prompter.log.at(0).toStdString();
}

TEST_F(ExcelExport, ExportViewToExcelWritesEveryFieldOfTheData) {
    const QString file = dir.filePath("tum.xlsx");
    ExportViewToExcel(grid, file);
    const Sheet sheet = readSheet(file);
    EXPECT_EQ(sheet.rows, 4);
    QStringList header;
    // Here the data set decides: field names serve as headers in their original order, so the
    // price is back in column B although the grid shows it first.
    for (const char* col : {"A", "B", "C", "D", "E", "F", "G"}) header << sheet.cells.value(QString(col) + "1").text;
    EXPECT_EQ(header, (QStringList{"STOK_KODU", "FIYAT", "ADET", "TARIH", "AKTIF", "GIZLI", "NOTU"}));
    EXPECT_EQ(sheet.cells.value("F3").text, "y");
    EXPECT_EQ(sheet.cells.value("B2").text, "1234.5");
    EXPECT_EQ(sheet.cells.value("G3").text, "not");
}

}  // namespace
