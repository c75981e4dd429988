#include "AccessibleNamesCheck.h"
#include "EmbeddedFixture.h"
#include "ScriptedConnection.h"

#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/errors/UygulamaHatasi.h"
#include "lookup/TBaseRehberForm.h"
#include "lookup/TRehber.h"
#include "platform/db/SqlQuote.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace lookup;

namespace {

// What a lookup needs of the session, on a connection the test chooses.
struct Oturum {
    // The factory is only stored here; it runs when the lookup first needs a connection.
    explicit Oturum(core::TDataListeModul::ConnectionFactory factory) {
        data.setConnectionFactory(std::move(factory));
    }
    // The context holds pointers into this object, so the session must outlive the lookup that
    // uses it.
    core::AppContext context() { return {&properties, &user, &data, nullptr}; }

    core::TProperties properties;
    core::TProgramUser user;
    // Comes last because it is built from the two members above.
    core::TDataListeModul data{properties, user};
};

// Clicks into the field and types the way a keyboard would, letter by letter (also
// letters outside Latin-1).
void type(QWidget* widget, const QString& text) {
    // The click gives the field the focus and leaves text already in it, so a field used before
    // has to be cleared first.
    QTest::mouseClick(widget, Qt::LeftButton);
    // The letter travels as the text of the key event, which is what a line edit inserts; the key
    // code itself is not needed.
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A filter field has its column's name as object name, in the same letter case: "cari_isim" but
// "BAKIYE_R".
QLineEdit* filter(TBaseRehberForm& form, const QString& field) {
    auto* edit = form.findChild<QLineEdit*>(field);
    EXPECT_NE(edit, nullptr) << field.toStdString();
    return edit;
}

QPushButton* button(TBaseRehberForm& form, const char* name) {
    auto* b = form.findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// The codes in the order of the grid's rows, read from the column whose value the lookup returns.
QStringList gridCodes(TBaseRehberForm& form) {
    QStringList out;
    for (int row = 0; row < form.grid()->rowCount(); ++row)
        out << form.grid()->value(row, form.ReturnField).toString();
    return out;
}

class RehberDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // Names no demo customer has, so the searches below find only these rows.
        fixture.execute(
            "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, IL, PLASIYER_KODU, KOSUL_KODU) VALUES"
            " ('T.001', 'DİŞLİ OTOMOTİV LTD', 'İZMİR', 'P02', 'K1'),"
            " ('T.002', 'dişli kardeşler', 'ANKARA', 'P02', 'K1'),"
            " ('T.003', 'O''NEIL YEDEK PARÇA', 'ANKARA', 'P01', 'K2'),"
            " ('T.004', 'YÜZDE%50 TİCARET', 'ANKARA', 'P01', 'K2'),"
            " ('T.005', 'YÜZDE 50 TİCARET', 'ANKARA', 'P01', 'K2'),"
            " ('T.006', '[ACİL] FREN SERVİSİ', 'ANKARA', 'P01', 'K2')");
    }
    void TearDown() override {
        core::setModalRunner({});
        core::setErrorHandler({});
    }

    // Opens a lookup; `act` plays the user on the shown dialog. Returns the result text.
    QString open(TRehberListType kind, const QStringList& kisit,
                 const std::function<void(TBaseRehberForm&)>& act, bool* picked = nullptr) {
        // Every dialog opened during the call comes here, also one opened while the form is up. A
        // save dialog is answered with `excelFile`, and an unknown dialog is rejected so that the
        // test cannot hang.
        core::setModalRunner([&](QDialog& d) -> int {
            if (auto* save = qobject_cast<QFileDialog*>(&d)) {
                save->selectFile(excelFile);
                return QDialog::Accepted;
            }
            auto* form = qobject_cast<TBaseRehberForm*>(&d);
            if (!form) return QDialog::Rejected;
            form->show();
            form->activateWindow();
            // Focus and key checks need an active window, and activation may come some time after
            // the request.
            EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            act(*form);
            // A form that `act` closed reports its own result. One still open counts as cancelled,
            // so a test that only looks at the form need not close it.
            const int result = form->isVisible() ? int(QDialog::Rejected) : form->result();
            form->hide();
            return result;
        });
        // Starts with a text no lookup returns, so an empty result shows that the old value was
        // really replaced.
        QString result = "önceki";
        const bool ok = TRehber(oturum.context()).RehberCreate(kind, result, kisit);
        if (picked) *picked = ok;
        return result;
    }

    // Declared before the session, whose factory uses it, and so destroyed after it.
    EmbeddedFixture fixture;
    Oturum oturum{[this] { return std::unique_ptr<db::Connection>(fixture.openAnother("test")); }};
    QString excelFile;
};

TEST_F(RehberDialog, FindsByATurkishFilterAndPicksTheRowWithEnter) {
    bool picked = false;
    const QString result = open(rbCari, {}, [](TBaseRehberForm& form) {
        EXPECT_EQ(form.windowTitle(), "Cari Rehber");
        EXPECT_EQ(form.width(), 950);
        EXPECT_EQ(form.focusWidget(), filter(form, "cari_isim"));
        // Opening the form runs no search; the grid stays empty until the user asks.
        EXPECT_EQ(form.grid()->rowCount(), 0);

        // Lower case and dotted/undotted letters meet the upper-case names.
        type(filter(form, "cari_isim"), "dişli");
        QTest::keyClick(filter(form, "cari_isim"), Qt::Key_Return);
        EXPECT_EQ(gridCodes(form), (QStringList{"T.001", "T.002"}));
        EXPECT_TRUE(form.grid()->view()->hasFocus());
        // After a search with hits the focus goes to the grid and "Bul" is no longer the default
        // button, so the next Enter picks a row and does not search again.
        EXPECT_FALSE(button(form, "btnBul")->isDefault());

        // The second row is T.002; picking it shows that the current row counts, not the first.
        form.grid()->setCurrentRow(1);
        QTest::keyClick(form.grid()->view(), Qt::Key_Return);
    }, &picked);
    EXPECT_EQ(result, "T.002");
    EXPECT_TRUE(picked);
}

TEST_F(RehberDialog, QuotesAndWildcardsInAFilter) {
    struct Case {
        const char* typed;
        QStringList codes;
    };
    const QList<Case> cases = {
        {"O'NEIL", {"T.003"}},
        {"YÜZDE%50", {"T.004", "T.005"}},  // the typed % is a wildcard, not a letter
        {"ZDE_50", {"T.004", "T.005"}},
        // A bracket is a letter: SQL Server gets it as "[[]", the embedded server reads that back.
        {"[ACİL]", {"T.006"}},
        {"[acil] fren", {"T.006"}},
        {"[A", {"T.006"}},
        {"[ACİL]%SERVİS", {"T.006"}},
        {"ACİL]", {"T.006"}},
        {"NEIL'", {}},
    };
    const QString result = open(rbCari, {}, [&](TBaseRehberForm& form) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            filter(form, "cari_isim")->clear();
            type(filter(form, "cari_isim"), QString(c.typed));
            QTest::mouseClick(button(form, "btnBul"), Qt::LeftButton);
            EXPECT_EQ(gridCodes(form), c.codes);
        }
        // Nothing found: Enter and "Tamam" leave the dialog open.
        QTest::keyClick(form.grid()->view(), Qt::Key_Return);
        QTest::mouseClick(button(form, "btnTamam"), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());

        filter(form, "cari_isim")->clear();
        type(filter(form, "cari_isim"), "O'NEIL");
        QTest::keyClick(filter(form, "cari_isim"), Qt::Key_Return);
        QTableView* view = form.grid()->view();
        // A double click as the window system delivers it: a click, then the second press.
        const QPoint cell = view->visualRect(view->model()->index(0, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    });
    EXPECT_EQ(result, "T.003");
}

TEST_F(RehberDialog, CancelAfterASearchReturnsNothing) {
    struct Case {
        const char* name;
        std::function<void(TBaseRehberForm&)> cancel;
    };
    const QList<Case> cases = {
        {"İptal", [](TBaseRehberForm& f) { QTest::mouseClick(button(f, "btnIptal"), Qt::LeftButton); }},
        {"Escape", [](TBaseRehberForm& f) { QTest::keyClick(f.grid()->view(), Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true, so that false at the end was written by the lookup.
        bool picked = true;
        const QString result = open(rbCari, {}, [&](TBaseRehberForm& form) {
            QTest::mouseClick(button(form, "btnBul"), Qt::LeftButton);
            ASSERT_GT(form.grid()->rowCount(), 5);  // every customer
            // The search already made a row current, so cancelling has to ignore a row that could
            // be picked.
            EXPECT_GE(form.grid()->currentRow(), 0);
            c.cancel(form);
            // Checked here because the runner would also report a form left open as cancelled, and
            // the difference would be lost.
            EXPECT_FALSE(form.isVisible());
        }, &picked);
        EXPECT_EQ(result, "");
        EXPECT_FALSE(picked);
    }
}

TEST_F(RehberDialog, RestrictionItemsNarrowEverySearch) {
    // Each item is a piece of SQL that brings its own " AND" and quoted value. P02 leaves T.001
    // and T.002, and İZMİR then leaves only T.001.
    const QStringList kisit = {" AND PLASIYER_KODU=" + SqlQuote("P02"), " AND IL=" + SqlQuote("İZMİR")};
    const QString result = open(rbCari, kisit, [](TBaseRehberForm& form) {
        type(filter(form, "cari_isim"), "DİŞLİ");
        QTest::keyClick(filter(form, "cari_isim"), Qt::Key_Return);
        EXPECT_EQ(gridCodes(form), (QStringList{"T.001"}));
        QTest::mouseClick(button(form, "btnTamam"), Qt::LeftButton);
    });
    EXPECT_EQ(result, "T.001");

    // A customer of a same-account group sees only that group's accounts.
    const QString sister = open(rbMusteri, {rehberKisitAyniCari("G001")}, [](TBaseRehberForm& form) {
        QTest::mouseClick(button(form, "btnBul"), Qt::LeftButton);
        EXPECT_EQ(gridCodes(form), (QStringList{"120.001", "120.002"}));
        // The second of the two accounts is 120.002.
        form.grid()->setCurrentRow(1);
        QTest::mouseClick(button(form, "btnTamam"), Qt::LeftButton);
    });
    EXPECT_EQ(sister, "120.002");
}

// The same dialog on a scripted connection, to see the exact statements and failures.
class RehberScripted : public ::testing::Test {
protected:
    void TearDown() override {
        core::setModalRunner({});
        core::setErrorHandler({});
    }
};

TEST_F(RehberScripted, RestrictionItemsFollowEachOtherInListOrder) {
    // Filled when the session connects; the null check below therefore also proves that the search
    // opened a connection.
    ScriptedConnection* script = nullptr;
    Oturum oturum([&script] {
        auto c = std::make_unique<ScriptedConnection>();
        script = c.get();
        return std::unique_ptr<db::Connection>(std::move(c));
    });
    core::setModalRunner([](QDialog& d) {
        // Calls the search handler directly on a form that is never shown.
        qobject_cast<TBaseRehberForm*>(&d)->btnBulClick();
        return int(QDialog::Rejected);
    });
    QString result;
    // Neither item is valid SQL alone: the first opens a bracket and the second closes it. They
    // work only when joined in list order with nothing put between them.
    TRehber(oturum.context()).RehberCreate(rbMusteriAcikSepet, result, {"AND (IL='A'", " OR IL='B')"});
    ASSERT_NE(script, nullptr);
    // One search sends one statement, and fields left empty add no condition to it.
    EXPECT_EQ(script->statements(),
              (QStringList{"select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KAYITTARIH,KALEMADET,TUTAR"
                           " from vw_musteri_aciksepet where 1=1\nAND (IL='A' OR IL='B') ORDER BY cari_kodu"}));
}

// Every column of the kinds whose sources the server has is a filterable column there;
// "%" in every field keeps every row, numbers and empty values included.
TEST_F(RehberDialog, EveryColumnOfTheServedKindsFilters) {
    for (TRehberListType kind : {rbCari, rbStok, rbMusteriSiparis, rbMuadil, rbTamamlayici, rbMusteri, rbMarka}) {
        const TRehberTanim& t = rehberTanim(kind);
        SCOPED_TRACE(t.title.toStdString() + " " + t.tableName.toStdString());
        const QStringList all(t.columns.size(), "%");
        const RehberSorgu plain = rehberSorgu(t.tableName, t.columns, {}, {}, t.sortField);
        const RehberSorgu filtered = rehberSorgu(t.tableName, t.columns, all, {}, t.sortField);
        const int rows = fixture.query(plain.sql, plain.params).rowCount();
        EXPECT_GT(rows, 0);
        EXPECT_EQ(fixture.query(filtered.sql, filtered.params).rowCount(), rows);
    }
}

TEST_F(RehberScripted, AFailedSearchGoesToTheApplicationHandlerAndLeavesNothingToPick) {
    ScriptedConnection* script = nullptr;
    Oturum oturum([&script] {
        auto c = std::make_unique<ScriptedConnection>();
        // The first search gets the two rows registered below for a single call; the second search
        // then meets this error.
        c->on("from VW_CARIBAKIYE", db::DbError("Timeout expired"));
        c->on("from VW_CARIBAKIYE", makeDataSet({"cari_kod", "cari_isim"}, {{"120.001", "A"}, {"120.002", "B"}}), 1);
        script = c.get();
        return std::unique_ptr<db::Connection>(std::move(c));
    });
    QStringList errors;
    // The failure is reported here and does not leave btnBulClick, so the steps after the failed
    // search still run.
    core::setErrorHandler([&errors](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    int rowsAfterFirst = -1;
    core::setModalRunner([&](QDialog& d) {
        auto* form = qobject_cast<TBaseRehberForm*>(&d);
        form->btnBulClick();
        // Kept for a check outside the runner; -1 would mean that the runner never got this far.
        rowsAfterFirst = form->grid()->rowCount();
        // The two rows of the first search must go when the second fails, or "Tamam" would pick a
        // code from an outdated list.
        form->btnBulClick();
        EXPECT_EQ(form->grid()->rowCount(), 0);
        form->btnTamamClick();
        return int(QDialog::Accepted);
    });
    QString result = "önceki";
    // The runner answers Accepted, yet the lookup returns false with an empty text: a pick needs a
    // chosen row, not just an accepted dialog.
    EXPECT_FALSE(TRehber(oturum.context()).RehberCreate(rbCari, result));
    EXPECT_EQ(rowsAfterFirst, 2);
    EXPECT_EQ(errors, QStringList{"Timeout expired"});
    EXPECT_EQ(result, "");
}

TEST_F(RehberDialog, ColumnsStackInTheLeftPanelAndTheGridExportsToExcel) {
    QTemporaryDir dir;
    // `open` gives this name to the save dialog. The folder lives until the end of the test, after
    // the file's size has been read.
    excelFile = dir.filePath("cari.xlsx");
    open(rbCari, {}, [](TBaseRehberForm& form) {
        // The sixth column: five label/field pairs above it.
        auto* label = form.findChild<QLabel*>("LabelBAKIYE_R");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "  Bakiye");
        // Each label and field pair takes 44 pixels, so the sixth label sits at 40 + 220 = 260 and
        // its field at 58 + 220 = 278.
        EXPECT_EQ(label->geometry(), QRect(1, 40 + 44 * 5, 175, 22));
        EXPECT_EQ(filter(form, "BAKIYE_R")->geometry(), QRect(2, 58 + 44 * 5, 173, 25));
        EXPECT_EQ(form.fPos, 8);
        // Asserted first, because the lines below read the column at index 5.
        ASSERT_EQ(form.grid()->columns().size(), 8);
        EXPECT_EQ(form.grid()->columns().at(5).field, "BAKIYE_R");
        EXPECT_EQ(form.grid()->columns().at(5).caption, "Bakiye");
        EXPECT_EQ(form.grid()->view()->horizontalHeader()->sectionSize(5), 100);
        EXPECT_FALSE(form.grid()->view()->horizontalHeader()->sectionsMovable());

        type(filter(form, "cari_isim"), "dişli");
        QTest::keyClick(filter(form, "cari_isim"), Qt::Key_Return);
        auto* excel = form.grid()->findChild<QAction*>("ExceleAktar");
        ASSERT_NE(excel, nullptr);
        EXPECT_EQ(excel->text(), "Excel'e Aktar");
        // The save dialog opens inside this call and is answered by the same runner, so the export
        // is over when it returns.
        excel->trigger();
    });
    EXPECT_GT(QFileInfo(excelFile).size(), 0);
}

// Screen readers and GUI robots find every control by what the window shows for it.
TEST_F(RehberDialog, EveryControlOfEveryKindHasAName) {
    // No search is run here, so kinds left out of the filter test above can be opened as well.
    for (TRehberListType kind : {rbCari, rbStok, rbPlsAcikSepet, rbTumAcikSepet, rbMusteriAcikSepet, rbBekleyenSip,
                                 rbMusteriSiparis, rbMuadil, rbTamamlayici, rbMusteri, rbMarka}) {
        open(kind, {}, [kind](TBaseRehberForm& form) {
            EXPECT_EQ(unnamedControls(&form), QStringList{}) << "kind " << int(kind);
            // The grid has no caption of its own and takes the window's title as its name.
            EXPECT_EQ(form.grid()->view()->accessibleName(), form.windowTitle());
            // Each filter field by the caption above it.
            for (const TRehberKolon& c : form.Kolonlar)
                EXPECT_EQ(filter(form, c.field)->accessibleName(), c.caption) << "kind " << int(kind);
        });
    }
}

}  // namespace
