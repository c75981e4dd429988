#include "AccessibleNamesCheck.h"
#include "RecordingPrompter.h"
#include "ScopedLocalFiles.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "stock/TfrmKolonAyar.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

db::DataSet dealerRow(const QVariant& carpan = 1.35, const QVariant& iskcarpan = 1.0) {
    QStringList columns = {"cari_kod", "kl_baslik", "kl_carpan", "kl_iskcarpan"};
    QList<QVariant> row = {"120.001", "FİYATIM", carpan, iskcarpan};
    for (const stock::KolonFlag& f : stock::kolonFlaglari()) {
        columns << f.name;
        row << 1;
    }
    row[columns.indexOf("kl_resim")] = 0;
    row[columns.indexOf("kl_bakiye")] = 2;
    row[columns.indexOf("kl_arac")] = 5;
    return makeDataSet(columns, {row});
}

class TfrmKolonAyarTest : public ::testing::Test {
protected:
    TfrmKolonAyarTest() : data(properties, user) {
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        // The cast holds because the factory above makes nothing but ScriptedConnection, so the
        // factory has to be set first. The pointer is borrowed and must not be deleted here.
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        user.KullaniciKodu = "120.001";
        user.CariKodu = "120.001";
        for (QString* isk : {&properties.IskKolon1, &properties.IskKolon2, &properties.IskKolon3, &properties.IskKolon4,
                             &properties.IskKolon5, &properties.IskKolon6, &properties.IskKolon7})
            *isk = QString("İsk %1").arg(isk - &properties.IskKolon1 + 1);
        context = {&properties, &user, &data, nullptr};
        server->on("select * from tb_carisabit", dealerRow());
        server->on("UPDATE", 1);
    }
    std::unique_ptr<stock::TfrmKolonAyar> open() {
        // The callback stands in for refreshing the grid; counting its calls shows whether and how
        // often a save reached it.
        auto d = std::make_unique<stock::TfrmKolonAyar>(context, [this] { ++applied; });
        return d;
    }
    QCheckBox* row(stock::TfrmKolonAyar& d, const QString& flag) { return d.findChild<QCheckBox*>("chk" + flag); }
    // Returns the first recorded UPDATE, or null if none was sent. The pointer leads into the
    // server's own call list, so fetch it after the click and not before.
    const ScriptedConnection::Call* update() const {
        for (const auto& c : server->calls())
            if (c.sql.startsWith("UPDATE")) return &c;
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse: the local files are in place
    // before the properties, and properties and user exist before data, which receives both.
    ScopedLocalFiles files;
    ScopedPrompter messages;
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data;
    core::AppContext context;
    ScriptedConnection* server = nullptr;
    int applied = 0;
};

}  // namespace

TEST_F(TfrmKolonAyarTest, OffersTheUnlockedRowsWithTheirFlags) {
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "Ayarlar");
    EXPECT_EQ(server->calls().first().sql, "select * from tb_carisabit where cari_kod=:kodu");
    EXPECT_EQ(server->calls().first().params.value("kodu"), QVariant("120.001"));
    EXPECT_EQ(d->findChild<QLineEdit*>("edtCaption")->text(), "FİYATIM");
    EXPECT_DOUBLE_EQ(d->findChild<QDoubleSpinBox*>("numMultiplier")->value(), 1.35);
    // findChildren also returns hidden boxes, so locked flags are included in the 31.
    EXPECT_EQ(d->findChildren<QCheckBox*>().size(), 31);
    EXPECT_FALSE(row(*d, "kl_resim")->isChecked());
    // The dialog is not shown in this test, so isVisible() would be false for every box.
    // isHidden() is true only for a box that was hidden explicitly.
    EXPECT_FALSE(row(*d, "kl_resim")->isHidden());
    EXPECT_TRUE(row(*d, "kl_stok_adi")->isChecked());
    EXPECT_TRUE(row(*d, "kl_bakiye")->isHidden());
    // The caption comes from properties.IskKolon3, which the fixture filled, and not from a fixed
    // text.
    EXPECT_EQ(row(*d, "kl_isk3")->text(), "İsk 3");
    EXPECT_EQ(row(*d, "kl_tamamlayici")->text(), "Tamamlayıcı ");
    EXPECT_EQ(unnamedControls(d.get()), QStringList{});
}

TEST_F(TfrmKolonAyarTest, SaveKeepsLockedRowsAndWritesTheUsersChoices) {
    auto d = open();
    row(*d, "kl_resim")->setChecked(true);
    row(*d, "kl_stok_adi")->setChecked(false);
    d->findChild<QLineEdit*>("edtCaption")->setText("BENİM");
    d->findChild<QPushButton*>("btnKaydet")->click();
    const ScriptedConnection::Call* call = update();
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->sql.startsWith("UPDATE tb_carisabit SET "));
    // This column must stay out of the statement altogether, so that a save leaves its stored
    // value alone.
    EXPECT_FALSE(call->sql.contains("kl_TedarikciDurum"));
    EXPECT_EQ(call->params.value("kl_resim"), QVariant(1));
    EXPECT_EQ(call->params.value("kl_stok_adi"), QVariant(0));
    // The box was hidden, and the stored 2 goes back as it came instead of being turned into 0 or
    // 1 from the check state.
    EXPECT_EQ(call->params.value("kl_bakiye"), QVariant(2));
    // A value the dialog does not know stays offered at 2 and is saved as locked.
    EXPECT_EQ(call->params.value("kl_arac"), QVariant(2));
    EXPECT_EQ(call->params.value("kl_baslik"), QVariant("BENİM"));
    EXPECT_EQ(call->params.value("kl_carpan"), QVariant(1.35));
    EXPECT_EQ(call->params.value("kod"), QVariant("120.001"));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(TfrmKolonAyarTest, WithoutAFlagRowEveryRowStaysAtTwo) {
    // Takes the place of the fixture's answer, with no rows at all; it has to come before open(),
    // which does the reading.
    server->on("select * from tb_carisabit", makeDataSet({"cari_kod"}, {}));
    auto d = open();
    // A stored 2 hides this box, but a 2 that is only the default for a missing row does not.
    // Saving without a change still writes 2, as the last check shows.
    EXPECT_FALSE(row(*d, "kl_bakiye")->isHidden());
    d->findChild<QPushButton*>("btnKaydet")->click();
    ASSERT_NE(update(), nullptr);
    EXPECT_EQ(update()->params.value("kl_stok_kodu"), QVariant(2));
}

TEST_F(TfrmKolonAyarTest, CancelWritesNothing) {
    auto d = open();
    // A change is made first, so there is something that a wrong save would write.
    row(*d, "kl_resim")->setChecked(true);
    d->findChild<QPushButton*>("btnIptal")->click();
    EXPECT_EQ(update(), nullptr);
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(d->result(), QDialog::Rejected);
}

TEST_F(TfrmKolonAyarTest, AFailedSaveKeepsTheDialogOpenAndTheGridAsItWas) {
    QStringList errors;
    // The handler captures a local list by reference, so it is removed again below before that
    // list goes out of scope.
    core::setErrorHandler([&errors](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    server->on("UPDATE", db::DbError("kilitli"));
    auto d = open();
    // Needed for the last check: isVisible() is true only for a dialog that was shown and has not
    // closed since.
    d->show();
    d->findChild<QPushButton*>("btnKaydet")->click();
    core::setErrorHandler({});
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(TfrmKolonAyarTest, RepresentativesEditTheirOwnRow) {
    user.Plasiyermi = "E";
    // CariKodu is still 120.001 from the fixture, so a P01 in the parameters can only come from
    // KullaniciKodu.
    user.KullaniciKodu = "P01";
    server->on("select * from tb_plasiyer", makeDataSet({"plasiyer_giris_kodu"}, {}));
    auto d = open();
    EXPECT_EQ(server->calls().first().sql, "select * from tb_plasiyer where plasiyer_giris_kodu=:kodu");
    EXPECT_EQ(server->calls().first().params.value("kodu"), QVariant("P01"));
    d->findChild<QPushButton*>("btnKaydet")->click();
    ASSERT_NE(update(), nullptr);
    // The save must use the same table key as the read; a WHERE on cari_kod would miss the
    // representative's row.
    EXPECT_TRUE(update()->sql.endsWith(" WHERE plasiyer_giris_kodu=:kod"));
    EXPECT_EQ(update()->params.value("kod"), QVariant("P01"));
}

// The header fields write back what the row holds unless the user changed them: the
// two-decimal display never rounds a multiplier, and a NULL stays NULL (the search prices
// it as 1).
TEST_F(TfrmKolonAyarTest, UntouchedHeaderFieldsKeepTheStoredValues) {
    const db::DataSet stored = dealerRow(1.125, QVariant());
    const struct {
        const char* name;
        std::function<void(stock::TfrmKolonAyar&)> edit;
        QVariant carpan, iskcarpan, baslik;
    } cases[] = {
        {"nothing edited", [](stock::TfrmKolonAyar&) {}, 1.125, QVariant(), "FİYATIM"},
        {"multiplier edited",
         [](stock::TfrmKolonAyar& d) { d.findChild<QDoubleSpinBox*>("numMultiplier")->setValue(1.5); }, 1.5,
         QVariant(), "FİYATIM"},
        {"discount multiplier edited",
         [](stock::TfrmKolonAyar& d) { d.findChild<QDoubleSpinBox*>("numDiscountMultiplier")->setValue(0.9); }, 1.125,
         0.9, "FİYATIM"},
        {"caption typed, at most 30 characters",
         [](stock::TfrmKolonAyar& d) {
             auto* edit = d.findChild<QLineEdit*>("edtCaption");
             edit->clear();
             QTest::keyClicks(edit, QString(35, QChar('X')));
         },
         1.125, QVariant(), QString(30, QChar('X'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->clearCalls();
        server->on("select * from tb_carisabit", stored);
        auto d = open();
        // Shown with two decimals; the NULL as the 1 the search prices with.
        EXPECT_DOUBLE_EQ(d->findChild<QDoubleSpinBox*>("numMultiplier")->value(), 1.13);
        EXPECT_DOUBLE_EQ(d->findChild<QDoubleSpinBox*>("numDiscountMultiplier")->value(), 1.0);
        c.edit(*d);
        d->findChild<QPushButton*>("btnKaydet")->click();
        const ScriptedConnection::Call* call = update();
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->params.value("kl_carpan"), c.carpan);
        const QVariant isk = call->params.value("kl_iskcarpan");
        EXPECT_TRUE(call->params.contains("kl_iskcarpan"));
        EXPECT_EQ(isk.isNull(), c.iskcarpan.isNull());
        if (!c.iskcarpan.isNull()) {
            EXPECT_EQ(isk, c.iskcarpan);
        }
        EXPECT_EQ(call->params.value("kl_baslik"), c.baslik);
    }
}
