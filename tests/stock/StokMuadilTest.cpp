// The equivalents editor: drawing a group number and moving stocks in and out of groups.
#include "EmbeddedFixture.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "stock/StokMuadilQueries.h"
#include "stock/TamamlayiciQueries.h"
#include "stock/TfrmStokMuadil.h"
#include "stock/TfrmTamamlayici.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

QStringList firstStocks(EmbeddedFixture& server, int n) {
    const db::DataSet rows = server.query(QString("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY rowid LIMIT %1").arg(n));
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i) out << rows.text(i, 0);
    return out;
}

int groupOf(EmbeddedFixture& server, const QString& kod) {
    return int(
        server.query("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = :K", {{"K", kod}}).value(0, 0).toLongLong());
}

}  // namespace

TEST(EquivalentGroups, AllSelectedStocksLeaveTheirGroupsForOneNewNumber) {
    EmbeddedFixture server;
    const QStringList kodlar = firstStocks(server, 3);
    server.execute("UPDATE TB_STOKSABIT SET MUADILID = 7 WHERE STOK_KODU = :K", {{"K", kodlar[0]}});
    const int highest = int(server.query("SELECT MAX(MUADILID) FROM TB_STOKSABIT").value(0, 0).toLongLong());
    const stock::MuadilSonucu sonuc = stock::muadilYap(server.connection(), kodlar);
    EXPECT_TRUE(sonuc.ok());
    EXPECT_EQ(sonuc.muadilId, highest + 1);
    for (const QString& k : kodlar) EXPECT_EQ(groupOf(server, k), highest + 1) << k.toStdString();
    EXPECT_TRUE(stock::muadildenCikar(server.connection(), {kodlar[1]}).ok());
    EXPECT_EQ(groupOf(server, kodlar[1]), 0);
    EXPECT_EQ(groupOf(server, kodlar[2]), highest + 1);

    // With no group anywhere the first number is 1.
    server.execute("UPDATE TB_STOKSABIT SET MUADILID = 0");
    EXPECT_EQ(stock::muadilYap(server.connection(), kodlar.mid(0, 2)).muadilId, 1);
}

TEST(EquivalentGroups, AFailureOrAGoneStockLeavesEveryStockWhereItWas) {
    EmbeddedFixture server;
    const QStringList kodlar = firstStocks(server, 3);
    QList<int> before;
    for (const QString& k : kodlar) before << groupOf(server, k);
    // The second update fails.
    server.execute(QString("CREATE TRIGGER test_fail BEFORE UPDATE OF MUADILID ON TB_STOKSABIT "
                           "WHEN NEW.STOK_KODU = '%1' BEGIN SELECT RAISE(ABORT, 'kilitli'); END")
                       .arg(kodlar[1]));
    EXPECT_THROW(stock::muadilYap(server.connection(), kodlar), db::DbError);
    EXPECT_FALSE(server.connection().inTransaction());
    EXPECT_THROW(stock::muadildenCikar(server.connection(), kodlar), db::DbError);
    for (int i = 0; i < kodlar.size(); ++i) EXPECT_EQ(groupOf(server, kodlar[i]), before[i]) << i;
    server.execute("DROP TRIGGER test_fail");

    // A stock deleted meanwhile: nothing changes and the result names it.
    const stock::MuadilSonucu sonuc = stock::muadilYap(server.connection(), {kodlar[0], "SILINDI-1", kodlar[2]});
    EXPECT_FALSE(sonuc.ok());
    EXPECT_EQ(sonuc.bulunamayan, QStringList({"SILINDI-1"}));
    EXPECT_EQ(groupOf(server, kodlar[0]), before[0]);
    EXPECT_EQ(groupOf(server, kodlar[2]), before[2]);
}

TEST(EquivalentGroups, TwoWorkstationsDrawingAtOnceGetDifferentNumbers) {
    EmbeddedFixture server;
    const QStringList kodlar = firstStocks(server, 40);
    auto other = server.openAnother("ofis2");
    std::vector<int> a, b;
    auto draw = [&kodlar](db::Connection& connection, std::vector<int>& got, int from) {
        for (int i = 0; i < 20; ++i) got.push_back(stock::muadilYap(connection, {kodlar[from + i]}).muadilId);
    };
    std::thread second([&] { draw(*other, b, 20); });
    draw(server.connection(), a, 0);
    second.join();
    std::set<int> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), 40u);
    std::set<int> groups;
    for (const QString& k : kodlar) groups.insert(groupOf(server, k));
    EXPECT_EQ(groups.size(), 40u);  // no two stocks merged into one group
}

class StokMuadilDialogTest : public ::testing::Test {
protected:
    StokMuadilDialogTest() : data(properties, user) {
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        context = {&properties, &user, &data, nullptr};
        server->on("EXEC ap_Marka", makeDataSet({"MARKA"}, {{"ABC"}}));
        server->on("EXEC ap_HizliStok", makeDataSet({"STOK_KODU", "STOK_ADI", "MUADIL_KOD"},
                                                    {{"A1", "Bir", 0}, {"B2", "İki", 3}, {"C3", "Üç", 0}}));
        server->on("SELECT MAX(MUADILID)", makeDataSet({"X"}, {{12}}));
        server->on("UPDATE TB_STOKSABIT", 1);
    }
    ScopedPrompter messages;
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data;
    core::AppContext context;
    ScriptedConnection* server = nullptr;
};

TEST_F(StokMuadilDialogTest, OpensWithAnEmptySearchAndTakesOnlyDigitsAsGroup) {
    stock::TfrmStokMuadil dialog(context);
    ASSERT_EQ(server->calls().size(), 2);
    EXPECT_EQ(server->calls()[1].sql, "EXEC ap_HizliStok :METIN,:MARKA,:MUADILID");
    EXPECT_EQ(server->calls()[1].params.value("METIN"), QVariant(""));
    EXPECT_EQ(server->calls()[1].params.value("MUADILID"), QVariant(""));
    EXPECT_EQ(dialog.grid()->rowCount(), 3);
    auto* id = dialog.findChild<QLineEdit*>("edtMuadilId");
    QTest::keyClicks(id, "1a2;3");
    EXPECT_EQ(id->text(), "123");
    dialog.btnBulClick();
    EXPECT_EQ(server->calls().last().params.value("MUADILID"), QVariant("123"));
}

TEST_F(StokMuadilDialogTest, SelectedStocksJoinOnYesAndLeaveOnYes) {
    stock::TfrmStokMuadil dialog(context);
    QTableView* view = dialog.grid()->view();
    view->selectionModel()->select(dialog.grid()->model()->index(0, 1),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(dialog.grid()->model()->index(2, 1),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(dialog.selectedCodes(), QStringList({"A1", "C3"}));
    server->clearCalls();
    messages.prompter.answer = false;
    dialog.itemMuadilYapClick();
    EXPECT_TRUE(server->calls().isEmpty());
    messages.prompter.answer = true;
    dialog.itemMuadilYapClick();
    QStringList updates;
    for (const auto& c : server->calls())
        if (c.sql.startsWith("UPDATE"))
            updates << c.params.value("MUID").toString() + " " + c.params.value("KOD").toString();
    EXPECT_EQ(updates, QStringList({"12 A1", "12 C3"}));
    // One transaction: begin, the locked read, the updates, commit.
    ASSERT_GE(server->calls().size(), 5);
    EXPECT_EQ(server->calls()[0].kind, ScriptedConnection::Call::Begin);
    EXPECT_EQ(server->calls()[1].sql, "SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT WITH (UPDLOCK, HOLDLOCK)");
    EXPECT_EQ(server->calls()[2].sql, "UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD");
    EXPECT_EQ(server->calls()[4].kind, ScriptedConnection::Call::Commit);
    EXPECT_EQ(server->calls().last().sql, "EXEC ap_HizliStok :METIN,:MARKA,:MUADILID");  // searched again
    dialog.grid()->view()->selectionModel()->select(dialog.grid()->model()->index(1, 1),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    server->clearCalls();
    dialog.itemMuadildenCikarClick();
    EXPECT_EQ(server->calls().value(1).sql, "UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD");
    EXPECT_EQ(server->calls().value(1).params.value("KOD"), QVariant("B2"));
    EXPECT_EQ(
        messages.prompter.log,
        QStringList({"?Seçili stoklar muadil yapılacak eminmisiniz", "?Seçili stoklar muadil yapılacak eminmisiniz",
                     "0:Seçilen stoklar muadil yapıldı..", "?Seçili stoklar muadillikten çıkarılacak eminmisiniz",
                     "0:Seçilen stoklar muadillikten çıkarıldı.."}));
}

TEST(ComplementGroups, ADeletedGroupTakesItsMembersInOneTransaction) {
    EmbeddedFixture server;
    const QStringList kodlar = firstStocks(server, 3);
    ASSERT_TRUE(stock::tamamlayiciGrupEkle(server.connection(), "  Test seti "));
    EXPECT_FALSE(stock::tamamlayiciGrupEkle(server.connection(), "   "));  // a name is needed
    const int id = int(server.query("SELECT tamamlayici_id FROM tb_tamamlayici_urun WHERE aciklama = 'Test seti'")
                           .value(0, 0)
                           .toLongLong());
    ASSERT_GT(id, 0);
    for (const QString& k : kodlar) EXPECT_TRUE(stock::tamamlayiciUyeEkle(server.connection(), id, k));
    EXPECT_FALSE(stock::tamamlayiciUyeEkle(server.connection(), id, "YOK-STOK"));          // not a stock
    EXPECT_FALSE(stock::tamamlayiciUyeEkle(server.connection(), id + 100000, kodlar[0]));  // group gone
    const db::DataSet names = stock::tamamlayiciUyeAdlari(server.connection(), id);
    ASSERT_EQ(names.rowCount(), 3);
    EXPECT_FALSE(names.text(0, "Stok_adi").isEmpty());
    auto members = [&] {
        return server.query("SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = :i", {{"i", id}})
            .integer(0, 0);
    };

    // The group's delete fails: its members stay too.
    server.execute(QString("CREATE TRIGGER test_fail BEFORE DELETE ON tb_tamamlayici_urun WHEN OLD.tamamlayici_id = %1 "
                           "BEGIN SELECT RAISE(ABORT, 'kilitli'); END")
                       .arg(id));
    EXPECT_THROW(stock::tamamlayiciGrupSil(server.connection(), id), db::DbError);
    EXPECT_EQ(members(), 3);
    server.execute("DROP TRIGGER test_fail");
    EXPECT_TRUE(stock::tamamlayiciGrupSil(server.connection(), id));
    EXPECT_EQ(members(), 0);
    EXPECT_FALSE(stock::tamamlayiciGrupSil(server.connection(), id));  // already gone
}

TEST_F(StokMuadilDialogTest, ComplementEditorAsksForAGroupFirstAndConfirmsDeletes) {
    server->on("FROM tb_tamamlayici_urun ORDER BY", makeDataSet({"tamamlayici_id", "aciklama"}, {}));
    stock::TfrmTamamlayici empty(context);
    empty.findChild<QLineEdit*>("edtYeniUye")->setText("A1");
    server->clearCalls();
    empty.btnUyeEkleClick();
    EXPECT_TRUE(server->calls().isEmpty());
    EXPECT_EQ(messages.prompter.log, QStringList({"1:Tamamlayıcı Grubunu tanımlamalısınız..."}));

    server->on("FROM tb_tamamlayici_urun ORDER BY", makeDataSet({"tamamlayici_id", "aciklama"}, {{4, "Set"}}));
    server->on("Stok_adi", makeDataSet({"tamamlayici_id", "stok_kodu", "Stok_adi"}, {{4, "A1", "Bir"}}));
    stock::TfrmTamamlayici dialog(context);
    EXPECT_EQ(dialog.members()->rowCount(), 1);
    server->clearCalls();
    messages.prompter.log.clear();
    messages.prompter.answer = false;
    dialog.btnGrupSilClick();
    dialog.btnUyeSilClick();
    EXPECT_TRUE(server->calls().isEmpty());
    EXPECT_EQ(messages.prompter.log,
              QStringList({"?Kayıt silinecek eminmisiniz....", "?Kayıt silinecek eminmisiniz...."}));
    messages.prompter.answer = true;
    server->on("DELETE FROM", 1);
    dialog.btnUyeSilClick();
    ASSERT_FALSE(server->calls().isEmpty());
    EXPECT_EQ(server->calls()[1].params.value("stok_kodu"), QVariant("A1"));
}
