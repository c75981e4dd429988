#pragma once

#include "platform/db/DataSet.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>

class QPrinter;
class QWidget;

namespace report {

// A layout that does not parse, a resource that is missing, a printer or PDF file that
// cannot be written. what() is UTF-8; text() gives the message as the user reads it.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

struct Layout;

// One report: a layout (a .rpt text, see Layout.h), the datasets its bands read and its
// variables. Variables are plain values: the engine prints them as they are and never
// reads them as layout text, so "O'NE [X]" prints as "O'NE [X]".
//
// A subsystem keeps its layouts as Qt resources in its own CMakeLists
// (qt_add_resources(target "reports" PREFIX "/reports" FILES Name.rpt)) and opens them
// with fromResource(":/reports/Name.rpt").
class Report {
public:
    // Throws ReportError when the file cannot be read or does not parse.
    static Report fromResource(const QString& path);
    static Report fromText(const QString& text);

    Report(const Report&);
    Report& operator=(const Report&);
    Report(Report&&) noexcept;
    Report& operator=(Report&&) noexcept;
    ~Report();

    // Binds a dataset name of the layout (the data band's and "name.FIELD" references).
    void setDataSet(const QString& name, const db::DataSet& rows);
    void setVariable(const QString& name, const QVariant& value);

    // Lays out the document (again only after a change) and returns its number of pages.
    int pageCount();

    // Throws ReportError when the file cannot be written; a failed file is removed.
    void exportPdf(const QString& path);
    // Throws ReportError when the printer is not valid or fails while printing.
    void print(QPrinter& printer);
    // The pages as they print, with print and PDF export; modal through core::showModal.
    // Errors of printing or export are thrown as ReportError after the preview closes.
    void preview(QWidget* parent, const QString& title);

private:
    Report();
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace report
