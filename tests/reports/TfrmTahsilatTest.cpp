// The visit and collection form on a scripted server: what it refuses, the statements it
// sends, the day figures and the visit row written on closing.
#include "AccessibleNamesCheck.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "StubShell.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberBox.h"
#include "reports/TfrmTahsilat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Drives the visit and collection form through its widgets on a scripted connection and checks the
// statements it sends. A test scripts the rows it wants, opens the form so that FormShow() reads
// them, then clicks or closes and looks at the writes, the prompter's log and the widgets. Rows
// have to be scripted before opening, because the form loads them at that moment. Saving writes a
// collection and reads the list again, while closing decides whether the visit row is inserted,
// updated or left alone.
const QStringList kTahsilatKolonlari{"TL_INCKEYNO", "TL_CARIKOD", "TL_TARIH", "TL_TAHSILATSEKLI",
                                     "TL_VADE",     "TL_MIKTAR",  "TL_NOT",   "TL_KAYDEDEN"};
const QStringList kZiyaretKolonlari{"cari_kod", "tarih", "giristarih", "cikistarih", "notlar"};

// Values stand in the order of kTahsilatKolonlari; the note is null and only key, due date and
// amount vary.
QList<QVariant> tahsilat(int key, const QDate& vade, double miktar) {
    return {key, "120.001", QDate::currentDate(), "Nakit", vade, miktar, QVariant(), "P01"};
}

// The constructor scripts no visit and no collections, so a form opened without further scripting
// treats the visit as new. A test that needs rows calls on() again with the same key, and its
// answer then takes the place of the empty one.
class TfrmTahsilatTest : public ::testing::Test {
protected:
    TfrmTahsilatTest() {
        user.PlasiyerKodu = "P01";
        user.KullaniciKodu = "P01";
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        server->on("FROM TB_ZIYARET", makeDataSet(kZiyaretKolonlari, {}));
        server->on("FROM TB_TAHSILATLISTESI", makeDataSet(kTahsilatKolonlari, {}));
    }
    // Customer and day must be set before FormShow(), which loads by them. The load's own
    // statements are cleared, so tests count only what happens afterwards.
    void open(const QDate& day = QDate::currentDate()) {
        form.fCariKod = "120.001";
        form.fCariIsim = "YILDIRIM OTO";
        form.fdate = day;
        form.FormShow();
        server->clearCalls();
    }
    // Leaves out reads, such as the reload after a save. It returns a snapshot, so it has to be
    // called again after a further action.
    QList<ScriptedConnection::Call> writes() const {
        QList<ScriptedConnection::Call> out;
        for (const auto& call : server->calls())
            if (call.kind == ScriptedConnection::Call::Execute) out << call;
        return out;
    }
    // Both name and type must match, as findChild() returns null otherwise.
    template <typename T>
    T* child(const char* name) {
        return form.findChild<T*>(name);
    }

    core::TProperties settings;
    core::TProgramUser user;
    core::TDataListeModul data{settings, user};
    ScriptedConnection* server = nullptr;
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
    reports::TfrmTahsilat form{context};
    ScopedPrompter messages;
};

TEST_F(TfrmTahsilatTest, AZeroAmountIsRefusedSilentlyAndWritesNothing) {
    open();
    // Not the first entry, so that a reset of the entry line would be seen below.
    child<QComboBox>("cmbTahsilatSekli")->setCurrentIndex(1);
    child<QLineEdit>("edtNotlar")->setText("boş");
    child<ui::NumberBox>("edtTahsilatMiktari")->setValue(0);
    child<QPushButton>("btnKaydet")->click();
    EXPECT_TRUE(server->calls().isEmpty());
    EXPECT_TRUE(messages.prompter.log.isEmpty());
    // What was typed stays for the user to correct.
    EXPECT_EQ(child<QLineEdit>("edtNotlar")->text(), "boş");
    EXPECT_EQ(child<QComboBox>("cmbTahsilatSekli")->currentIndex(), 1);
}

TEST_F(TfrmTahsilatTest, ACollectionIsDatedTodayAndRecordedByTheRepresentativeWhateverDayIsShown) {
    const QDate earlier = QDate::currentDate().addDays(-6);
    // An earlier day on screen separates the two dates: the row gets today's, the reload below
    // asks for this one.
    open(earlier);
    const QDate due = QDate::currentDate().addDays(30);
    child<QComboBox>("cmbTahsilatSekli")->setCurrentIndex(1);  // Çek: the due date is free
    ASSERT_TRUE(child<QDateEdit>("edtVade")->isEnabled());
    child<QDateEdit>("edtVade")->setDate(due);
    child<ui::NumberBox>("edtTahsilatMiktari")->setValue(-150.5);  // a refund is accepted
    child<QLineEdit>("edtNotlar")->setText("iade");
    child<QPushButton>("btnKaydet")->click();

    ASSERT_EQ(writes().size(), 1);
    const auto insert = writes().first();
    EXPECT_EQ(
        insert.sql,
        "INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,TL_KAYDEDEN)\n"
        "VALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)");
    EXPECT_EQ(insert.params.value("CARIKOD"), QVariant("120.001"));
    EXPECT_EQ(insert.params.value("TARIH"), QVariant(QDate::currentDate()));
    EXPECT_EQ(insert.params.value("TAHSILATSEKLI"), QVariant("Çek"));
    EXPECT_EQ(insert.params.value("VADE"), QVariant(due));
    EXPECT_EQ(insert.params.value("MIKTAR").toDouble(), -150.5);
    EXPECT_EQ(insert.params.value("NOT"), QVariant("iade"));
    EXPECT_EQ(insert.params.value("KAYDEDEN"), QVariant("P01"));

    // The list shown is read again for the day on screen; the entry line starts over.
    const auto& reload = server->calls().last();
    EXPECT_EQ(reload.sql, "SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH");
    EXPECT_EQ(reload.params.value("TARIH"), QVariant(earlier));
    EXPECT_EQ(child<QComboBox>("cmbTahsilatSekli")->currentText(), "Nakit");
    EXPECT_FALSE(child<QDateEdit>("edtVade")->isEnabled());
    EXPECT_EQ(child<QDateEdit>("edtVade")->date(), QDate::currentDate());
    EXPECT_EQ(child<ui::NumberBox>("edtTahsilatMiktari")->value(), 0);
    EXPECT_EQ(child<QLineEdit>("edtNotlar")->text(), "");
}

TEST_F(TfrmTahsilatTest, OnlyChequesNotesAndNoMethodLeaveTheDueDateFree) {
    open();
    auto* sekil = child<QComboBox>("cmbTahsilatSekli");
    auto* vade = child<QDateEdit>("edtVade");
    // By index in the combo box; entries 1 and 2 leave the date free, the other five lock it.
    const QList<bool> serbest{false, true, true, false, false, false, false};
    ASSERT_EQ(sekil->count(), serbest.size());
    for (int i = 0; i < sekil->count(); ++i) {
        // Each round starts from a free method with a date nine days ahead, so a locking method
        // has to set the date back to today itself.
        sekil->setCurrentIndex(1);
        vade->setDate(QDate::currentDate().addDays(9));
        sekil->setCurrentIndex(i);
        EXPECT_EQ(vade->isEnabled(), serbest[i]) << sekil->itemText(i).toStdString();
        EXPECT_EQ(vade->date() == QDate::currentDate(), !serbest[i]) << i;
    }
    // The loop ended on a locking method, so the field must be enabled again when nothing is
    // selected.
    sekil->setCurrentIndex(-1);
    EXPECT_TRUE(vade->isEnabled());
}

TEST_F(TfrmTahsilatTest, AFailedWriteKeepsWhatWasTyped) {
    open();
    server->on("INSERT INTO TB_TAHSILATLISTESI", db::DbError("bağlantı koptu"));
    child<ui::NumberBox>("edtTahsilatMiktari")->setValue(250);
    child<QLineEdit>("edtNotlar")->setText("ay sonu");
    child<QPushButton>("btnKaydet")->click();
    EXPECT_EQ(child<ui::NumberBox>("edtTahsilatMiktari")->value(), 250);
    EXPECT_EQ(child<QLineEdit>("edtNotlar")->text(), "ay sonu");
    EXPECT_EQ(server->calls().size(), 1);  // no reload after the failure
}

TEST_F(TfrmTahsilatTest, DayFiguresCountSumAndAverageTheDueDates) {
    const QDate today = QDate::currentDate();
    // 10 and 30 days ahead on 1,000 and 3,000: 100,000 / 4,000 = 25 days.
    server->on("FROM TB_TAHSILATLISTESI", makeDataSet(kTahsilatKolonlari, {tahsilat(1, today.addDays(10), 1000),
                                                                           tahsilat(2, today.addDays(30), 3000)}));
    open();
    EXPECT_EQ(child<QLabel>("lblBelgeAdedi")->text(), "2");
    EXPECT_EQ(child<QLabel>("lblToplam")->text(), "4000");
    EXPECT_EQ(child<QLabel>("lblOrtalamaVade")->text(), today.addDays(25).toString("dd.MM.yyyy"));
}

TEST_F(TfrmTahsilatTest, AmountsThatCancelOutShowNoAverageDueDate) {
    const QDate today = QDate::currentDate();
    server->on("FROM TB_TAHSILATLISTESI",
               makeDataSet(kTahsilatKolonlari, {tahsilat(1, today.addDays(10), 0.1),
                                                tahsilat(2, today.addDays(40), 0.2), tahsilat(3, today, -0.3)}));
    open();
    EXPECT_EQ(child<QLabel>("lblBelgeAdedi")->text(), "3");
    // The doubles leave a tiny remainder instead of 0; the form must treat it as zero, leave the
    // average blank and still count three documents.
    EXPECT_EQ(child<QLabel>("lblOrtalamaVade")->text(), "");
    EXPECT_FALSE(child<QLabel>("lblToplam")->text().contains("nan", Qt::CaseInsensitive));
}

TEST_F(TfrmTahsilatTest, DeletingAsksFirstAndRemovesTheSelectedRow) {
    const QDate today = QDate::currentDate();
    server->on("FROM TB_TAHSILATLISTESI",
               makeDataSet(kTahsilatKolonlari, {tahsilat(41, today, 100), tahsilat(42, today, 200)}));
    open();
    // The second row, so key 42 in the delete shows that the key is taken from the selection and
    // not from the first row.
    form.grid()->setCurrentRow(1);
    form.itemKayitSilClick();
    EXPECT_EQ(messages.prompter.log, QStringList{"?Kayıt silinecek eminmisiniz.."});
    // The prompter's first answer is no; that declined question must leave the server alone.
    EXPECT_TRUE(writes().isEmpty());
    messages.prompter.answer = true;
    form.itemKayitSilClick();
    ASSERT_EQ(writes().size(), 1);
    EXPECT_EQ(writes().first().sql, "delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno");
    EXPECT_EQ(writes().first().params.value("inckeyno").toLongLong(), 42);
}

TEST_F(TfrmTahsilatTest, ANewVisitWithoutCollectionsIsWrittenOnlyWhenTheRepresentativeSaysSo) {
    // Both answers need a form of their own, since accept() closes it; server and prompter are
    // shared, so their logs are cleared in each pass.
    for (const bool answer : {false, true}) {
        reports::TfrmTahsilat visit(context);
        visit.fCariKod = "120.004";
        visit.fdate = QDate::currentDate().addDays(-2);
        visit.FormShow();
        server->clearCalls();
        messages.prompter.log.clear();
        messages.prompter.answer = answer;
        visit.findChild<QPlainTextEdit*>("memNotlar")->setPlainText("kapalıydı");
        // Shown first, as isVisible() would be false anyway on a form that never appeared.
        visit.show();
        visit.accept();
        EXPECT_FALSE(visit.isVisible());
        EXPECT_EQ(messages.prompter.log, QStringList{"?Ziyaret kaydı oluşturulsun mu?"});
        // The question comes in both passes, but only yes leads to an insert.
        ASSERT_EQ(writes().size(), answer ? 1 : 0);
        if (!answer) continue;
        const auto insert = writes().first();
        EXPECT_TRUE(insert.sql.startsWith("INSERT INTO TB_ZIYARET")) << insert.sql.toStdString();
        EXPECT_EQ(insert.params.value("cari_kod"), QVariant("120.004"));
        // A new visit is today's, even when an earlier day is shown.
        EXPECT_EQ(insert.params.value("tarih"), QVariant(QDate::currentDate()));
        EXPECT_EQ(insert.params.value("notlar"), QVariant("kapalıydı"));
    }
}

// One collection on the day is enough: the visit row is written at once and the prompter's log
// stays empty. In the test above the same closing asks first, because the list is empty.
TEST_F(TfrmTahsilatTest, ANewVisitWithCollectionsIsWrittenWithoutAsking) {
    server->on("FROM TB_TAHSILATLISTESI", makeDataSet(kTahsilatKolonlari, {tahsilat(1, QDate::currentDate(), 500)}));
    open();
    form.accept();
    EXPECT_TRUE(messages.prompter.log.isEmpty());
    ASSERT_EQ(writes().size(), 1);
    EXPECT_TRUE(writes().first().sql.startsWith("INSERT INTO TB_ZIYARET"));
}

TEST_F(TfrmTahsilatTest, AnExistingVisitIsUpdatedOnlyWhenChanged) {
    const QDate day = QDate::currentDate().addDays(-1);
    const QDateTime giris(day, QTime(9, 30));
    server->on("FROM TB_ZIYARET",
               makeDataSet(kZiyaretKolonlari, {{"120.001", day, giris, QDateTime(day, QTime(10, 0)), "ilk"}}));
    open(day);
    EXPECT_FALSE(form.ziyaretYeni());
    form.FormClose();
    EXPECT_TRUE(writes().isEmpty());

    server->on("UPDATE TB_ZIYARET", 1);
    child<QPlainTextEdit>("memNotlar")->setPlainText("ikinci");
    form.accept();
    EXPECT_TRUE(messages.prompter.log.isEmpty());
    ASSERT_EQ(writes().size(), 1);
    const auto update = writes().first();
    EXPECT_EQ(update.sql,
              "UPDATE TB_ZIYARET SET cikistarih=:cikistarih,notlar=:notlar "
              "WHERE cari_kod=:cari_kod AND tarih=:tarih "
              "AND (giristarih=:giristarih OR (giristarih IS NULL AND :giristarih IS NULL))");
    EXPECT_EQ(update.params.value("notlar"), QVariant("ikinci"));
    EXPECT_EQ(update.params.value("tarih"), QVariant(day));
    EXPECT_EQ(update.params.value("giristarih"), QVariant(giris));
}

// The visit row went away (or another workstation changed its entry time) while the form was
// open: the exit time and notes found nothing to change, and the representative is told so.
TEST_F(TfrmTahsilatTest, AVisitUpdateThatChangedNothingIsTold) {
    const QDate day = QDate::currentDate();
    server->on("FROM TB_ZIYARET",
               makeDataSet(kZiyaretKolonlari, {{"120.001", day, QVariant(), QVariant(), "başka programdan"}}));
    open(day);
    server->on("UPDATE TB_ZIYARET", 0);
    child<QPlainTextEdit>("memNotlar")->setPlainText("çıkışta");
    form.show();
    form.accept();
    ASSERT_EQ(writes().size(), 1);
    EXPECT_TRUE(writes().first().params.value("giristarih").toDateTime().isNull());
    EXPECT_EQ(messages.prompter.log,
              QStringList{"1:Ziyaret kaydı bu arada silinmiş ya da değiştirilmiş; çıkış tarihi ve notlar "
                          "kaydedilemedi."});
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TfrmTahsilatTest, AFailedVisitWriteKeepsTheFormOpen) {
    server->on("FROM TB_TAHSILATLISTESI", makeDataSet(kTahsilatKolonlari, {tahsilat(1, QDate::currentDate(), 500)}));
    open();
    // The last argument limits the failure to one call, so the second accept() succeeds.
    server->on("INSERT INTO TB_ZIYARET", db::DbError("kilitli"), 1);
    child<QPlainTextEdit>("memNotlar")->setPlainText("not");
    form.show();
    form.accept();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(child<QPlainTextEdit>("memNotlar")->toPlainText(), "not");
    form.accept();  // the second try goes through
    EXPECT_FALSE(form.isVisible());
    // The failed insert is recorded as well: one refused and one accepted make 2.
    EXPECT_EQ(writes().size(), 2);
}

// Keeps the customers whose aging report was asked for.
class AgingShell : public StubShell {
public:
    void YaslandirmaRaporu(const QString& cariKodu) override { printed << cariKodu; }
    QStringList printed;
};

TEST_F(TfrmTahsilatTest, YaslandirmaPrintsTheHeadersCustomer) {
    AgingShell shell;
    context.shell = &shell;
    // The shell is put into the context before this form is built, and the form is declared after
    // the shell, so it is destroyed first.
    reports::TfrmTahsilat visit(context);
    visit.fCariKod = "120.005";
    visit.fdate = QDate::currentDate().addDays(-3);
    visit.FormShow();
    visit.findChild<QPushButton*>("btnYaslandirma")->click();
    EXPECT_EQ(shell.printed, QStringList{"120.005"});
}

TEST_F(TfrmTahsilatTest, EveryControlHasAName) {
    open();
    EXPECT_EQ(unnamedControls(&form), QStringList{});
}

}  // namespace
