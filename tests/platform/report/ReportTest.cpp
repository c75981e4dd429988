#include "platform/report/Renderer.h"
#include "platform/report/Report.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using report::Report;
using report::ReportError;

QString statementLayout() {
    QFile file(QStringLiteral(":/reports/Statement.rpt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Movements with document numbers that occur once each: "FT000001" ... ; BORC = row + 0.5.
db::DataSet movements(int rows) {
    db::DataSet set({"TARIH", "BELGE_NO", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE", "ACIKLAMA"});
    double balance = 0;
    for (int r = 1; r <= rows; ++r) {
        const double debit = r + 0.5;
        // Every third row carries a credit, so the running balance goes both ways: 1.5, 4.0, then
        // 4.0 + 3.5 - 1000 = -992.5.
        const double credit = r % 3 == 0 ? 1000.0 : 0.0;
        balance += debit - credit;
        // Six digits with leading zeros keep one number from being part of another, so a search
        // counts just its own row. VADE_TARIHI goes in as text and TARIH as a date, yet both must
        // print as dd.MM.yyyy.
        set.appendRow({QDate(2026, 1, 1).addDays(r), QStringLiteral("FT%1").arg(r, 6, 10, QChar(u'0')),
                       QStringLiteral("2026-03-05"), debit, credit, balance, QStringLiteral("Satış Faturası")});
    }
    return set;
}

Report statement(int rows) {
    Report r = Report::fromText(statementLayout());
    r.setDataSet(QStringLiteral("frxGecenSene"), movements(rows));
    r.setVariable(QStringLiteral("FirmaUnvan"), QStringLiteral("Yedek Parça Dağıtım A.Ş."));
    r.setVariable(QStringLiteral("CariKod"), QStringLiteral("120.001"));
    // Brackets mark a placeholder in a layout. This value contains [X] and a variable X exists
    // too, so expanding values a second time would show up as EXPANDED in the print.
    r.setVariable(QStringLiteral("CariIsim"), QStringLiteral("O'NE [X] \"OTO\""));
    r.setVariable(QStringLiteral("X"), QStringLiteral("EXPANDED"));
    r.setVariable(QStringLiteral("CariAdres"), QStringLiteral("Sanayi Sitesi 4. Blok No 12"));
    r.setVariable(QStringLiteral("CariIL"), QStringLiteral("İSTANBUL"));
    r.setVariable(QStringLiteral("CariILCE"), QStringLiteral("Ümraniye"));
    r.setVariable(QStringLiteral("CariTEL"), QStringLiteral("0216 555 01 02"));
    // This total is text and the next two are numbers; all three must come out formatted alike,
    // here as 1.234.567,89.
    r.setVariable(QStringLiteral("ToplamBorc"), QStringLiteral("1234567.891"));
    r.setVariable(QStringLiteral("ToplamAlacak"), 98765.4);
    r.setVariable(QStringLiteral("Bakiye"), -1135802.49);
    return r;
}

// A file that cannot be loaded has no pages and gives an empty list, so the failure shows in the
// callers' page checks.
QStringList pdfPages(const QString& path) {
    QPdfDocument pdf;
    pdf.load(path);
    QStringList pages;
    for (int p = 0; p < pdf.pageCount(); ++p) pages.append(pdf.getAllText(p).text());
    return pages;
}

TEST(ReportLayout, ParsesBandsAndItems) {
    Report r = Report::fromText(QStringLiteral(R"(# a comment
report name=Small page=A5 orientation=landscape margins=5 size=10
band reportHeader height=10
text x=0 y=0 w=100 h=8 align=center bold text="Merhaba \"dünya\""
)"));
    EXPECT_EQ(r.pageCount(), 1);
}

TEST(ReportLayout, MistakesNameTheirLine) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"band data dataset=x height=5", "satır 1"},
        {"report\nband bogus height=5", "satır 2"},
        {"report\nband pageHeader height=5\ntext x=0 y=0 w=1 h=1 text=\"open", "satır 3"},
        {"report\nband pageHeader height=5\ntext x=0 y=0 w=1 h=1 colour=red text=a", "satır 3"},
        {"report\nband data height=5", "satır 2"},
        {"report\ntext x=0 y=0 w=1 h=1 text=a", "satır 2"},
        {"report\nband pageHeader height=5\nfield x=0 y=0 w=10 h=5", "satır 3"},
        {"report\nband summary height=500", "satır 2"},
        {"report\nband pageHeader height=5\nband pageHeader height=5", "satır 3"},
        {"report\nband pageHeader height=5\ntext x=a y=0 w=1 h=1 text=a", "satır 3"},
    };
    for (const auto& c : cases) {
        try {
            Report::fromText(QString::fromUtf8(c.text));
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.line))) << c.text << " -> " << e.text().toStdString();
        }
    }
}

TEST(ReportLayout, UnknownNamesAndUnboundDatasetsFailBeforePrinting) {
    Report misspelt = statement(3);
    // Replaces the full data set bound by statement(), so columns the layout asks for are missing.
    // Counting the pages lays the report out, which is why the error comes before anything is
    // printed.
    misspelt.setDataSet(QStringLiteral("frxGecenSene"), db::DataSet({"TARIH", "BELGE_NO"}));
    EXPECT_THROW(misspelt.pageCount(), ReportError);

    Report unbound = Report::fromText(statementLayout());
    EXPECT_THROW(unbound.pageCount(), ReportError);
}

TEST(ReportValueFormat, FormatsAsTheScreenDoes) {
    // Text that reads as a number, with point or comma, is formatted like a number; other text
    // passes unchanged and null gives nothing. Grouping depends on the format: %2.2n gives
    // 1.234,50, while %.0f gives 1235 without a point. There 1234.5 is rounded up, where rounding
    // halves to even would give 1234.
    const struct {
        QVariant value;
        const char* format;
        const char* text;
    } cases[] = {
        {1234.5, "%2.2n", "1.234,50"},
        {QStringLiteral("1234.5"), "%2.2n", "1.234,50"},
        {QStringLiteral("1234,5"), ",0.00;-,0.00", "1.234,50"},
        {-1234.5, ",0.00;-,0.00", "-1.234,50"},
        {-1234.4, ",0.;-,0.", "-1.234"},
        {1234.5, "%.0f", "1235"},
        {2.5, "%g", "2,5"},
        {QStringLiteral("ABC"), "%2.2n", "ABC"},
        {QDate(2026, 3, 5), "", "05.03.2026"},
        {QDateTime(QDate(2026, 3, 5), QTime(14, 7)), "", "05.03.2026 14:07"},
        {QStringLiteral("2026-03-05 00:00:00"), "dd.MM.yyyy", "05.03.2026"},
        {QStringLiteral("O'NE [X]"), "", "O'NE [X]"},
        {QVariant(), "%2.2n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::ValueFormat(QString::fromUtf8(c.format)).text(c.value), QString::fromUtf8(c.text))
            << c.format;
}

class ReportPdf : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(ReportPdf, StatementPrintsEveryRowHeaderFooterAndTotals) {
    constexpr int kRows = 130;
    Report r = statement(kRows);
    const QString file = path(QStringLiteral("statement.pdf"));
    r.exportPdf(file);
    const QStringList pages = pdfPages(file);
    ASSERT_GE(pages.size(), 3);
    ASSERT_EQ(pages.size(), r.pageCount());

    // The total stands on each page including the first, so all pages must be laid out before the
    // first is painted.
    const QString total = QString::number(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Yedek Parça Dağıtım A.Ş.")));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Fiş No")));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(total)));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Ümraniye / İSTANBUL")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Ümraniye")));  // the customer block is the first page's

    const QString all = pages.join(u'\n');
    // Exactly once: a page break may neither drop a row nor print it twice.
    for (int row = 1; row <= kRows; ++row)
        EXPECT_EQ(all.count(QStringLiteral("FT%1").arg(row, 6, 10, QChar(u'0'))), 1) << row;
    EXPECT_TRUE(all.contains(QStringLiteral("130,50")));  // the last row's debit
    EXPECT_TRUE(all.contains(QStringLiteral("02.01.2026")));
    EXPECT_TRUE(all.contains(QStringLiteral("05.03.2026")));
    // The totals only at the end, formatted.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("1.234.567,89")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("98.765,40")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("-1.135.802,49"))) << pages.last().right(300).toStdString();
    EXPECT_FALSE(pages.first().contains(QStringLiteral("1.234.567,89")));
}

TEST_F(ReportPdf, VariablesPrintAsTheyAre) {
    Report r = statement(2);
    r.exportPdf(path(QStringLiteral("v.pdf")));
    const QString first = pdfPages(path(QStringLiteral("v.pdf"))).value(0);
    EXPECT_TRUE(first.contains(QStringLiteral("O'NE [X] \"OTO\""))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("EXPANDED")));
}

TEST_F(ReportPdf, GroupsPrintHeadersSubtotalsAndTheGrandTotal) {
    // A change of MARKA closes the group with its footer and opens the next; equal values stand
    // side by side in the data. A sum in the group footer covers its group, 1000 + 250.25 =
    // 1250.25, and in the summary band the whole set, 1255.25 from 3 rows.
    Report r = Report::fromText(QStringLiteral(R"(report dataset=lines size=9
band groupHeader group=MARKA height=6
text x=0 y=0 w=80 h=6 bold text="Marka: [MARKA]"
band data height=5
field x=0 y=0 w=40 h=5 value=STOK_KODU
field x=40 y=0 w=30 h=5 align=right value=TUTAR format=",0.00;-,0.00"
band groupFooter group=MARKA height=6
text x=0 y=0 w=40 h=6 text="Ara toplam [MARKA]"
field x=40 y=0 w=30 h=6 align=right value=TUTAR sum format=",0.00;-,0.00"
band summary height=6
field x=0 y=0 w=40 h=6 value=lines.STOK_KODU count format="0 kalem"
field x=40 y=0 w=30 h=6 align=right value=TUTAR sum format=",0.00;-,0.00"
)"));
    db::DataSet lines({"MARKA", "STOK_KODU", "TUTAR"});
    lines.appendRow({"BOSCH", "ST01", 1000.0});
    lines.appendRow({"BOSCH", "ST02", 250.25});
    lines.appendRow({"VALEO", "ST03", 5.0});
    r.setDataSet(QStringLiteral("lines"), lines);
    r.exportPdf(path(QStringLiteral("g.pdf")));
    const QString text = pdfPages(path(QStringLiteral("g.pdf"))).value(0);
    const qsizetype bosch = text.indexOf(QStringLiteral("Marka: BOSCH"));
    const qsizetype boschTotal = text.indexOf(QStringLiteral("1.250,25"));
    const qsizetype valeo = text.indexOf(QStringLiteral("Marka: VALEO"));
    const qsizetype valeoTotal = text.indexOf(QStringLiteral("Ara toplam VALEO"));
    // indexOf gives -1 for a missing text, so this check and the chain of greater-than checks
    // below prove together that all four texts exist and stand in order.
    EXPECT_GE(bosch, 0);
    EXPECT_GT(boschTotal, bosch);
    EXPECT_GT(valeo, boschTotal);
    EXPECT_GT(valeoTotal, valeo);
    EXPECT_TRUE(text.contains(QStringLiteral("1.255,25")));
    EXPECT_TRUE(text.contains(QStringLiteral("3 kalem")));
}

// A one-page document without a data band: every field reads the one row of its dataset.
TEST_F(ReportPdf, OnePageDocumentReadsItsRowAndDrawsPictures) {
    // [TUTAR|%2.2n] carries its format after the bar, so 1250 becomes 1.250,00; a placeholder
    // without one, like TAKSITSAYISI, prints the plain 3.
    Report r = Report::fromText(QStringLiteral(R"(report dataset=frxMakbuz margins=10
band reportHeader height=80
image x=0 y=0 w=30 h=30 value=Logo
text x=40 y=0 w=100 h=8 bold size=14 text="Kredi Kartı Makbuzu"
box x=40 y=10 w=140 h=12
text x=42 y=11 w=40 h=5 text="CARİ KOD"
field x=82 y=11 w=60 h=5 value=CARI_KOD
field x=42 y=30 w=60 h=10 wrap value=CARI_ISIM
text x=0 y=50 w=190 h=6 text="Bu işlem ile [TUTAR|%2.2n] TL lik tutar [TAKSITSAYISI] Taksit ile [IPADRES]"
)"));
    db::DataSet row({"CARI_KOD", "CARI_ISIM", "TUTAR", "TAKSITSAYISI", "IPADRES"});
    row.appendRow({"120.001", "ÇOK UZUN BİR CARİ ÜNVANI OTOMOTİV YEDEK PARÇA", 1250.0, 3, "10.0.0.5"});
    r.setDataSet(QStringLiteral("frxMakbuz"), row);
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::red);
    r.setVariable(QStringLiteral("Logo"), logo);
    const QString file = path(QStringLiteral("makbuz.pdf"));
    r.exportPdf(file);

    QPdfDocument pdf;
    pdf.load(file);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QString text = pdf.getAllText(0).text();
    EXPECT_TRUE(text.contains(QStringLiteral("Bu işlem ile 1.250,00 TL lik tutar 3 Taksit ile 10.0.0.5")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("120.001")));
    // One word only, because the name may wrap in its 60 mm field and a longer text could be split
    // by the line break.
    EXPECT_TRUE(text.contains(QStringLiteral("OTOMOTİV")));
    // A4 at 1 px per mm: the logo covers 10..40 mm, the page around it stays white.
    const QImage page = pdf.render(0, QSize(210, 297));
    // The alpha test keeps unpainted, transparent pixels out, and the limits leave room for
    // colours shifted a little by rendering.
    auto red = [&](int x, int y) {
        const QColor c = page.pixelColor(x, y);
        return c.alpha() > 200 && c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    EXPECT_TRUE(red(25, 25));
    EXPECT_FALSE(red(25, 60));
    EXPECT_FALSE(red(60, 25));
}

TEST_F(ReportPdf, UnwritableTargetsReportAnError) {
    Report r = statement(5);
    const QString missingFolder = path(QStringLiteral("no/such/folder/x.pdf"));
    EXPECT_THROW(r.exportPdf(missingFolder), ReportError);
    EXPECT_FALSE(QFile::exists(missingFolder));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(missingFolder);
    EXPECT_THROW(r.print(printer), ReportError);

    // A failed export leaves the earlier file as it was.
    const QString earlier = path(QStringLiteral("earlier.pdf"));
    r.exportPdf(earlier);
    // The file is closed when the lambda returns, so no open handle of the test stands in the way
    // of the next export.
    const QByteArray before = [&] {
        QFile f(earlier);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    Report broken = Report::fromText(statementLayout());  // no dataset: fails while laying out
    EXPECT_THROW(broken.exportPdf(earlier), ReportError);
    QFile after(earlier);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// These reach the user after "Hata : ": each in Turkish, naming what failed.
TEST_F(ReportPdf, ErrorsAUserCanMeetAreInTurkish) {
    const auto text = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const ReportError& e) {
            return e.text();
        }
        return QStringLiteral("no error");
    };
    const QString missingFolder = path(QStringLiteral("no/such/folder/x.pdf"));
    QPrinter invalid(QPrinter::HighResolution);
    invalid.setPrinterName(QStringLiteral("YokYazici"));
    const struct {
        const char* name;
        std::function<void()> work;
        const char* starts;
    } cases[] = {
        {"unwritable PDF", [&] { statement(2).exportPdf(missingFolder); }, "PDF dosyası yazılamıyor: "},
        {"missing layout", [] { Report::fromResource(QStringLiteral(":/reports/Yok.rpt")); }, "Rapor tasarımı okunamıyor: "},
        {"unbound dataset", [] { Report::fromText(statementLayout()).pageCount(); }, "Rapora 'frxGecenSene' veri kümesi bağlanmamış"},
        {"missing field",
         [] {
             Report r = statement(1);
             r.setDataSet(QStringLiteral("frxGecenSene"), db::DataSet({"TARIH"}));
             r.pageCount();
         },
         "Rapor tasarımı, satır "},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(text(c.work).startsWith(QString::fromUtf8(c.starts))) << c.name << ": " << text(c.work).toStdString();
    if (!invalid.isValid()) {
        EXPECT_EQ(text([&] { statement(1).print(invalid); }), "Yazıcı kullanılamıyor: YokYazici");
    }
}

TEST_F(ReportPdf, PrintsToAPrinter) {
    Report r = statement(60);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("printed.pdf")));
    r.print(printer);
    const QStringList pages = pdfPages(path(QStringLiteral("printed.pdf")));
    ASSERT_EQ(pages.size(), r.pageCount());
    EXPECT_TRUE(pages.last().contains(QStringLiteral("FT000060")));
}

TEST_F(ReportPdf, PreviewOpensThroughTheModalRunnerAndExportsPdf) {
    Report r = statement(70);
    const QString file = path(QStringLiteral("preview.pdf"));
    int previewPages = -1;
    QStringList opened;
    // Plays the user and is entered twice: first with the preview, whose export action opens a
    // file dialog, and then, nested within that trigger, with the file dialog. The latter is
    // answered with the path; the former is closed with Rejected after the export.
    core::setModalRunner([&](QDialog& dialog) {
        opened.append(dialog.objectName());
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(file);
            return int(QDialog::Accepted);
        }
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        if (!preview) return int(QDialog::Rejected);
        // The page count is filled by building the preview, which has to be asked for here as the
        // dialog is not shown.
        preview->updatePreview();
        previewPages = preview->pageCount();
        if (auto* action = dialog.findChild<QAction*>(QStringLiteral("actExportPdf"))) action->trigger();
        return int(QDialog::Rejected);
    });
    r.preview(nullptr, QStringLiteral("Cari Hesap"));
    // The runner holds references to locals of this test, so it must go before they do.
    core::setModalRunner({});
    EXPECT_EQ(opened, (QStringList{"frmReportPreview", "dlgExportPdf"}));
    EXPECT_EQ(previewPages, r.pageCount());
    EXPECT_EQ(pdfPages(file).size(), r.pageCount());
}

TEST_F(ReportPdf, AFailedExportFromThePreviewIsReportedWhenItCloses) {
    Report r = statement(3);
    core::setModalRunner([&](QDialog& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            files->selectFile(path(QStringLiteral("no/such/folder/x.pdf")));
            return int(QDialog::Accepted);
        }
        if (auto* action = dialog.findChild<QAction*>(QStringLiteral("actExportPdf"))) action->trigger();
        return int(QDialog::Rejected);
    });
    // The export fails while the preview is still open; the error is kept and thrown from
    // preview() once the dialog has closed. EXPECT_THROW catches it, so the reset below is still
    // reached.
    EXPECT_THROW(r.preview(nullptr, QStringLiteral("Cari Hesap")), ReportError);
    core::setModalRunner({});
}

}  // namespace
