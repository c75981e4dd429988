#include "Report.h"

#include "Layout.h"
#include "Renderer.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolBar>

#include <optional>

namespace report {

ReportError::ReportError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}

struct Report::Private {
    Layout layout;
    QHash<QString, db::DataSet> sets;    // folded names
    QHash<QString, QVariant> variables;  // folded names
    std::unique_ptr<Renderer> renderer;  // reads the members above; rebuilt after a change

    Private() = default;
    // Leaves the renderer empty on purpose: a shared one would go on reading the source report's
    // data. The copy lays itself out when first needed.
    Private(const Private& other) : layout(other.layout), sets(other.sets), variables(other.variables) {}
    Private& operator=(const Private&) = delete;

    Renderer& laidOut() {
        if (!renderer) renderer = std::make_unique<Renderer>(layout, sets, variables);
        return *renderer;
    }
    void paintOn(QPagedPaintDevice& device, const QString& what) {
        Renderer& r = laidOut();
        QPainter painter;
        if (!painter.begin(&device)) throw ReportError(QStringLiteral("Rapor %1 üzerine yazılamıyor").arg(what));
        try {
            r.paint(painter, device);
        } catch (...) {
            painter.end();
            throw;
        }
        if (!painter.end()) throw ReportError(QStringLiteral("Rapor %1 üzerine yazılırken hata oluştu").arg(what));
    }
};

Report::Report() : d(std::make_unique<Private>()) {}
Report::Report(const Report& other) : d(std::make_unique<Private>(*other.d)) {}
Report& Report::operator=(const Report& other) {
    // The new copy is complete before the old state is released, so a failed copy leaves this
    // report as it was.
    if (this != &other) d = std::make_unique<Private>(*other.d);
    return *this;
}
// A move hands over the Private object without relocating it, so a built renderer stays valid. The
// source is left with a null `d` and can only be assigned to or destroyed.
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;
Report::~Report() = default;

Report Report::fromResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Rapor tasarımı okunamıyor: %1 (%2)").arg(path, file.errorString()));
    return fromText(QString::fromUtf8(file.readAll()));
}

Report Report::fromText(const QString& text) {
    Report r;
    r.d->layout = parseLayout(text);
    return r;
}

void Report::setDataSet(const QString& name, const db::DataSet& rows) {
    // Dropped before the insert, which may move the datasets that the renderer points to. Binding
    // a name again, in any letter case, replaces the earlier rows.
    d->renderer.reset();
    d->sets.insert(name.toLower(), rows);
}

void Report::setVariable(const QString& name, const QVariant& value) {
    d->renderer.reset();
    d->variables.insert(name.toLower(), value);
}

int Report::pageCount() { return d->laidOut().pageCount(); }

void Report::exportPdf(const QString& path) {
    d->laidOut();
    // Written aside and put in place at the end, so a failure leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("PDF dosyası yazılamıyor: %1 (%2)").arg(path, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(d->layout.pageLayout());
        writer.setResolution(600);
        writer.setTitle(d->layout.name);
        writer.setCreator(QStringLiteral("Tesvira"));
        d->paintOn(writer, path);
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("PDF dosyası yazılamıyor: %1 (%2)").arg(path, file.errorString()));
}

void Report::print(QPrinter& printer) {
    d->laidOut();
    if (!printer.isValid())
        throw ReportError(QStringLiteral("Yazıcı kullanılamıyor: %1").arg(printer.printerName()));
    printer.setPageLayout(d->layout.pageLayout());
    if (printer.docName().isEmpty()) printer.setDocName(d->layout.name);
    const QString what = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    d->paintOn(printer, what);
    if (printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("Yazıcı hata bildirdi: %1").arg(what));
}

void Report::preview(QWidget* parent, const QString& title) {
    d->laidOut();  // a layout or binding mistake shows before the window opens
    QPrintPreviewDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmReportPreview"));
    dialog.setWindowTitle(title);
    dialog.printer()->setPageLayout(d->layout.pageLayout());
    dialog.printer()->setDocName(title);
    // The dialog calls back from inside Qt; errors wait there and are thrown when it closed.
    std::optional<ReportError> error;
    // Can run repeatedly while the window is open, as pages are generated again after a settings
    // change. Only the first error is kept, since later ones usually repeat it. Going through
    // print() applies the layout's page setup each time.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* printer) {
        try {
            print(*printer);
        } catch (const ReportError& e) {
            if (!error) error = e;
        }
    });
    auto* exportAction =
        new QAction(QIcon::fromTheme(QStringLiteral("document-save-as")), QStringLiteral("PDF Olarak Kaydet"), &dialog);
    exportAction->setObjectName(QStringLiteral("actExportPdf"));
    QObject::connect(exportAction, &QAction::triggered, &dialog, [&] {
        QFileDialog files(&dialog, exportAction->text(), QString(), QStringLiteral("PDF (*.pdf)"));
        files.setObjectName(QStringLiteral("dlgExportPdf"));
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(QFileDialog::AcceptSave);
        files.setDefaultSuffix(QStringLiteral("pdf"));
        files.selectFile(title + QStringLiteral(".pdf"));
        if (core::showModal(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) return;
        try {
            // Exports from the report itself, not from the preview's pages, so the file always has
            // the PDF writer's own resolution.
            exportPdf(files.selectedFiles().constFirst());
        } catch (const ReportError& e) {
            if (!error) error = e;
        }
    });
    // Puts the export next to the dialog's built-in buttons; without a toolbar the action is
    // attached to the dialog itself.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(exportAction);
    } else {
        dialog.addAction(exportAction);
    }
    core::showModal(dialog);
    if (error) throw *error;
}

}  // namespace report
