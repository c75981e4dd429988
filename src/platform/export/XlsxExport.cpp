#include "platform/export/XlsxExport.h"


#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringEncoder>
#include <stdexcept>
#include <xlsxwriter.h>

namespace xlsx {

namespace {


constexpr int kMaxCellText = 32767;  // longest text a spreadsheet cell holds

class Workbook {
public:
    explicit Workbook(const QString& fileName) {
        lxw_workbook_options options{};
        // In this mode only the current row is held in memory, so rows must be written in
        // ascending order; a cell in an earlier row can no longer be added.
        options.constant_memory = LXW_TRUE;  // rows go to disk as written
        m_path = QFile::encodeName(fileName);
        m_book = workbook_new_opt(m_path.constData(), &options);
        if (!m_book) throw std::runtime_error("Excel dosyası oluşturulamadı");
        m_sheet = workbook_add_worksheet(m_book, nullptr);
    }
    ~Workbook() {
        // Reached with an open book only when an exception cut the export short; the result is
        // dropped because a destructor must not throw.
        if (m_book) workbook_close(m_book);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_worksheet* sheet() const { return m_sheet; }
    // The workbook owns the returned format and frees it on close, so callers neither delete it
    // nor use it afterwards.
    lxw_format* format(const QString& numberFormat, bool bold = false) {
        lxw_format* f = workbook_add_format(m_book);
        if (!numberFormat.isEmpty()) format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold) format_set_bold(f);
        return f;
    }
    void close() {
        const lxw_error err = workbook_close(m_book);
        // Cleared before the throw, since workbook_close frees the book even when it fails and the
        // destructor would otherwise close it again.
        m_book = nullptr;
        if (err != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(err));
    }

private:
    QByteArray m_path;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
};

void check(lxw_error err) {
    if (err != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(err));
}

// Milliseconds become a fraction of the second: 5 s and 250 ms give 5.25.
lxw_datetime toSheetTime(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

}  // namespace

void writeDataSet(const QString& fileName, const db::DataSet& data, const QList<Column>& columns) {
    if (data.rowCount() >= LXW_ROW_MAX) throw std::runtime_error("Satır sayısı Excel sınırını aşıyor");
    Workbook book(fileName);
    lxw_worksheet* sheet = book.sheet();
    lxw_format* header = book.format({}, true);
    lxw_format* date = book.format(QStringLiteral("dd.mm.yyyy"));
    lxw_format* dateTime = book.format(QStringLiteral("dd.mm.yyyy hh:mm:ss"));
    QList<lxw_format*> numberFormats;
    for (int c = 0; c < columns.size(); ++c) {
        const Column& col = columns.at(c);
        numberFormats << (col.numberFormat.isEmpty() ? nullptr : book.format(col.numberFormat));
        if (col.width > 0) check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), col.width / 7.0, nullptr));
    }
    for (int c = 0; c < columns.size(); ++c)
        check(worksheet_write_string(sheet, 0, lxw_col_t(c), columns.at(c).caption.toUtf8().constData(), header));
    worksheet_freeze_panes(sheet, 1, 0);

    // One conversion buffer for every text cell, read in place: no copy of a cell, no
    // UTF-8 text made per cell.
    QStringEncoder utf8(QStringEncoder::Utf8);
    QByteArray buffer;
    const int rows = data.rowCount();
    for (int r = 0; r < rows; ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const lxw_col_t col = lxw_col_t(c);
            const db::DataSet::CellView v = data.cell(r, columns.at(c).field);
            switch (v.kind) {
            case db::DataSet::CellKind::Null: break;
            case db::DataSet::CellKind::Text: {
                if (v.text->isEmpty()) break;
                const QStringView cellText = QStringView(*v.text).left(kMaxCellText);
                buffer.resize(utf8.requiredSpace(cellText.size()) + 1);
                char* end = utf8.appendToBuffer(buffer.data(), cellText);
                *end = '\0';
                check(worksheet_write_string(sheet, row, col, buffer.constData(), nullptr));
                break;
            }
            case db::DataSet::CellKind::Integer:
                check(worksheet_write_number(sheet, row, col, double(v.integer), numberFormats.at(c)));
                break;
            case db::DataSet::CellKind::Real:
                check(worksheet_write_number(sheet, row, col, v.real, numberFormats.at(c)));
                break;
            case db::DataSet::CellKind::Boolean:
                check(worksheet_write_boolean(sheet, row, col, v.integer != 0 ? 1 : 0, nullptr));
                break;
            case db::DataSet::CellKind::DateTime: {
                lxw_datetime t = toSheetTime(*v.dateTime);
                check(worksheet_write_datetime(sheet, row, col, &t, dateTime));
                break;
            }
            case db::DataSet::CellKind::Other: {
                const QVariant& other = *v.other;
                if (other.typeId() == QMetaType::QDate) {
                    lxw_datetime t = toSheetTime(other.toDate().startOfDay());
                    check(worksheet_write_datetime(sheet, row, col, &t, date));
                } else if (other.typeId() != QMetaType::QByteArray) {  // pictures and other blobs have no cell form
                    const QByteArray text = other.toString().left(kMaxCellText).toUtf8();
                    if (!text.isEmpty()) check(worksheet_write_string(sheet, row, col, text.constData(), nullptr));
                }
                break;
            }
            }
        }
    }
    book.close();
}

}  // namespace xlsx
