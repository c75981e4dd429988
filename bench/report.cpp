// A 10,000-row account statement rendered to PDF by the report engine, against the same
// page furniture and rows drawn by a bare QPainter loop onto a QPdfWriter.
#include "platform/report/Report.h"
#include "BenchRatio.h"
#include "platform/ui/DisplayFormat.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Both benchmarks write the same generated statement rows to a PDF in a temporary folder and
// report the size of the finished file. One loads the report template, fills its data set and
// variables and exports it; the other computes the page breaks itself and draws each page in turn.
// The rows are built once and shared, so neither side gets different data. The drawn version works
// in millimetres from the top left of the printable area and scales to device dots only when it
// draws.
constexpr int kRows = 10000;

// Every fourth row is a payment of 2500, the others are invoices, and the balance runs on from row
// to row. Rows 1 to 3 debit 112.35, 124.70 and 137.05, so the balance stands at 374.10; row 4
// takes it to -2125.90. The date moves on a day at each multiple of 30, and the due date stays 31
// days behind it.
db::DataSet& rows() {
    static db::DataSet set = [] {
        db::DataSet s({"TARIH", "BELGE_NO", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE", "ACIKLAMA"});
        s.reserveRows(kRows);
        double balance = 0;
        for (int r = 1; r <= kRows; ++r) {
            const double debit = r % 4 == 0 ? 0.0 : 100.0 + (r % 97) * 12.35;
            const double credit = r % 4 == 0 ? 2500.0 : 0.0;
            balance += debit - credit;
            s.appendRow({QDate(2025, 1, 1).addDays(r / 30), QStringLiteral("FT%1").arg(r, 6, 10, QChar(u'0')),
                         QDate(2025, 2, 1).addDays(r / 30), debit, credit, balance,
                         r % 4 == 0 ? QStringLiteral("Tahsilat") : QStringLiteral("Satış Faturası")});
        }
        return s;
    }();
    return set;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void BM_ReportPdf(benchmark::State& state) {
    const QString path = folder().filePath(QStringLiteral("engine.pdf"));
    for (auto _ : state) {
        // Loading the template is part of each pass, so the timing covers the whole way from
        // resource to file.
        report::Report r = report::Report::fromResource(QStringLiteral(":/reports/Statement.rpt"));
        r.setDataSet(QStringLiteral("frxGecenSene"), rows());
        r.setVariable(QStringLiteral("FirmaUnvan"), QStringLiteral("Yedek Parça Dağıtım A.Ş."));
        for (const char* name : {"CariKod", "CariIsim", "CariAdres", "CariIL", "CariILCE", "CariTEL"})
            r.setVariable(QString::fromLatin1(name), QStringLiteral("120.001"));
        r.setVariable(QStringLiteral("ToplamBorc"), 1.0);
        r.setVariable(QStringLiteral("ToplamAlacak"), 2.0);
        r.setVariable(QStringLiteral("Bakiye"), -1.0);
        r.exportPdf(path);
    }
    // Read after the loop, so this is the size of the file the last pass wrote.
    state.counters["bytes"] = double(QFile(path).size());
}

// The statement layout's geometry, drawn by hand.
void BM_BarePainterPdf(benchmark::State& state) {
    const QString path = folder().filePath(QStringLiteral("bare.pdf"));
    const db::DataSet& set = rows();
    const ui::DisplayFormat amount(QStringLiteral(",0.00"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        // A4 less these margins leaves 182 by 275 mm, which is why the column edges below end at
        // 182.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(14, 12, 14, 10),
                                         QPageLayout::Millimeter));
        writer.setResolution(600);
        // Dots per millimetre, about 23.6 at 600 dpi, so the resolution has to be set before this
        // line. Font sizes are given in points and need no such factor.
        const double s = writer.resolution() / 25.4;
        const double pad = 0.6 * s;
        const double height = writer.pageLayout().paintRect(QPageLayout::Millimeter).height();
        const double bottom = height - 7;
        // Turns a box in millimetres into dots and takes 0.6 mm off its left and right sides, so
        // that texts in neighbouring columns do not touch.
        auto cell = [&](double x, double y, double w, double h) {
            return QRectF(x * s + pad, y * s, w * s - 2 * pad, h * s);
        };
        QFont normal(QStringLiteral("DejaVu Sans"));
        normal.setPointSizeF(8);
        QFont bold = normal;
        bold.setBold(true);
        QFont title = bold;
        title.setPointSizeF(14);
        // The page total is needed for the footer of page 1, so it is worked out before drawing.
        // With bottom at 268, the first page holds int(216 / 5) = 43 rows and later ones int(246 /
        // 5) = 49; the remaining 9957 rows need 204 pages, 205 in all. The 15, 30, 7 and 5 are the
        // steps by which y advances below, and have to change with them.
        const int firstPageRows = int((bottom - 15 - 30 - 7) / 5);
        const int pageRows = int((bottom - 15 - 7) / 5);
        const int pages = 1 + int(std::ceil(double(kRows - firstPageRows) / pageRows));
        const double xs[] = {0, 20, 46, 98, 118, 139, 160, 182};
        const char* const captions[] = {"Tarih", "Fiş No", "Açıklama", "Vade Tarihi", "Borç", "Alacak", "Bakiye"};
        QPainter p(&writer);
        p.setRenderHint(QPainter::Antialiasing);
        // Kept outside the page loop, so each page goes on from the row where the last one
        // stopped.
        int row = 0;
        for (int page = 1; page <= pages; ++page) {
            // The writer already starts on a first page; calling this for page 1 would leave a
            // blank one in front.
            if (page > 1) writer.newPage();
            p.setFont(title);
            p.drawText(cell(0, 0, 182, 8), Qt::AlignCenter, QStringLiteral("Yedek Parça Dağıtım A.Ş."));
            p.setPen(QPen(Qt::black, 0.5 * s));
            p.drawLine(QPointF(0, 14 * s), QPointF(182 * s, 14 * s));
            double y = 15;
            if (page == 1) {
                p.setFont(bold);
                p.setPen(QPen(QColor(0x99, 0x99, 0x99), 0.2 * s));
                p.drawRect(QRectF(0, (y + 3) * s, 110 * s, 24 * s));
                p.drawRect(QRectF(120 * s, (y + 3) * s, 62 * s, 24 * s));
                // Text takes the colour of the pen, so the grey of the boxes has to be replaced
                // before the labels are drawn.
                p.setPen(QPen(Qt::black, 0));
                for (int i = 0; i < 4; ++i)
                    p.drawText(cell(2, y + 4.5 + 5 * i, 18, 5), Qt::AlignVCenter, QStringLiteral("Kod :"));
                p.drawText(cell(122, y + 4.5, 12, 5), Qt::AlignVCenter, QStringLiteral("Tel  :"));
                y += 30;
            }
            p.fillRect(QRectF(0, (y + 0.5) * s, 182 * s, 6 * s), QColor(0xe6, 0xe9, 0xee));
            p.setFont(bold);
            p.setPen(QPen(Qt::black, 0));
            // Eight edges bound seven columns, so xs[c + 1] is valid for the last one too. Columns
            // 4 to 6 hold the amounts and are aligned right.
            for (int c = 0; c < 7; ++c)
                p.drawText(cell(xs[c], y + 0.5, xs[c + 1] - xs[c], 6),
                           (c >= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                           QString::fromUtf8(captions[c]));
            y += 7;
            p.setFont(normal);
            const QPen rule(QColor(0xd0, 0xd4, 0xda), 0.1 * s);
            // Stops at the same row counts as computed above: the first page starts its rows at y
            // = 52 and fits 43 of them.
            while (row < kRows && y + 5 <= bottom) {
                // Display order differs from the data set's: the description, column 6, is shown
                // third, ahead of the due date in column 2.
                const QString texts[] = {set.value(row, 0).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                                         set.value(row, 1).toString(),
                                         set.value(row, 6).toString(),
                                         set.value(row, 2).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                                         amount.format(set.value(row, 3).toDouble()),
                                         amount.format(set.value(row, 4).toDouble()),
                                         amount.format(set.value(row, 5).toDouble())};
                // Set again for each row, because the row before left the pale rule pen active.
                p.setPen(QPen(Qt::black, 0));
                for (int c = 0; c < 7; ++c)
                    p.drawText(cell(xs[c], y, xs[c + 1] - xs[c], 5),
                               (c >= 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                               texts[c]);
                p.setPen(rule);
                p.drawLine(QPointF(0, (y + 5) * s), QPointF(182 * s, (y + 5) * s));
                y += 5;
                ++row;
            }
            p.setPen(QPen(Qt::black, 0));
            // The footer starts at 270 mm, below the 268 mm limit for rows, so the two cannot
            // overlap.
            p.drawText(cell(120, height - 5, 62, 5), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("Sayfa %1 / %2").arg(page).arg(pages));
        }
        // Ending the painter completes the PDF, which keeps that work inside the timed pass.
        p.end();
    }
    state.counters["bytes"] = double(QFile(path).size());
}

}  // namespace

BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePainterPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Has to happen before QApplication is constructed, which is when Qt picks its platform
    // plugin. A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarksWithRatios(argc, argv, {{"report_pdf", "BM_ReportPdf", "BM_BarePainterPdf"}});
}
