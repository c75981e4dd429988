// The closing screens and the request list on the embedded demo server with the SQL ERP
// kernel: which lines they list, what "Siparişleri Kapat" asks and closes, what a failure
// shows, and the request list's double click and "İşlemleri Kapat".

#include "DemoSession.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "StubShell.h"
#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "erp/SiparisBakiyeIslemPanel.h"
#include "erp/TfrmMarkaSiparisKapatma.h"
#include "erp/TfrmSiparisKapatma.h"
#include "platform/erp/SqlKernel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Stands in for the shell so that a merge leaves an entry in calls, such as "birlestir 120.002",
// which the request list test compares.
class MergeShell : public StubShell {
public:
    void SiparisBirlestir(const QString& cari) override { calls << "birlestir " + cari; }
    QStringList calls;
};

// gtest builds a new fixture for each test, so closed lines, added branches and recorded messages
// do not carry over. DemoSession is a base class and is therefore ready before the members and the
// constructor body that use it.
class SiparisKapatmaEkranTest : public ::testing::Test, protected DemoSession {
protected:
    SiparisKapatmaEkranTest() {
        useKernel({});
        user.KullaniciKodu = user.PlasiyerKodu = "D01";
        user.Plasiyermi = "E";
        user.KullaniciTipi = 2;
        user.TicarisetUser = "NETSIS";
        context.shell = &shell;
        // Collects the error texts instead of showing them. A test can then tell a failure that
        // reached this handler from a caution that went to the prompter.
        core::setErrorHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        // Takes the place of the modal loop: the dialog's name is noted, answer plays the user
        // while the dialog is still alive, and the dialog's own result goes back to the caller.
        // Without an answer the dialog returns untouched.
        core::setModalRunner([this](QDialog& d) {
            opened << d.objectName();
            if (answer) answer(d);
            return d.result();
        });
        // Questions are answered with yes unless a test changes this.
        messages.prompter.answer = true;
    }
    // Both handlers hold the address of this fixture, so they are replaced with empty ones before
    // its members are destroyed.
    ~SiparisKapatmaEkranTest() override {
        core::setErrorHandler({});
        core::setModalRunner({});
    }
    // Replaces the factory that makes the ERP kernel. The options are captured by value, so a test
    // must fill them in first and call this before the screen asks for a kernel. The count rises
    // before the possible throw, so a failed attempt counts as well.
    void useKernel(erp::SqlKernelOptions options) {
        data.setErpKernelFactory([this, options]() -> std::unique_ptr<erp::Kernel> {
            ++kernels;
            // A failure of this step has to be played here, because no SqlKernel exists yet that
            // could raise it. Faults of other steps travel to the kernel in the options.
            if (options.faults.step == erp::Step::Kernel) throw erp::Error(options.faults.text);
            return std::make_unique<erp::SqlKernel>(data.dbSirket(), options);
        });
    }
    // Replaces the current selection with the given rows. The index names column 0 alone, and the
    // Rows flag widens it to the whole row; Select adds to what is there, so {2, 0} ends with two
    // selected rows.
    static void select(ui::DataGrid* grid, const QList<int>& rows) {
        QItemSelectionModel* s = grid->view()->selectionModel();
        s->clearSelection();
        for (int r : rows)
            s->select(grid->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList open(const QString& fis) {
        QStringList out;
        const db::DataSet d = server.query(
            "SELECT STRA_SIPKONT FROM TBLSIPATRA WHERE FISNO = :f AND STHAR_HTUR = 'H' ORDER BY STRA_SIPKONT",
            {{"f", fis}});
        for (int r = 0; r < d.rowCount(); ++r) out << d.text(r, 0);
        return out;
    }
    // Joins the closing marks of the order's stock movements without a separator: one closed
    // movement gives "K", one open movement "-". GROUP_CONCAT skips NULL, so without IFNULL an
    // open movement would vanish from the result.
    QString closedMovements(const QString& fis) {
        return server.query("SELECT GROUP_CONCAT(IFNULL(STHAR_SIP_TURU, '-'), '') FROM TBLSTHAR WHERE STHAR_SIPNUM = :f",
                            {{"f", fis}})
            .text(0, 0);
    }

    // Its log keeps what the user would have seen, in order: questions begin with "?", cautions in
    // these tests with "1:" and completion messages with "0:".
    ScopedPrompter messages;
    MergeShell shell;
    QStringList errors;
    QStringList opened;
    // Set by a test that has to act inside an opened dialog; it runs before the call that opened
    // the dialog returns.
    std::function<void(QDialog&)> answer;
    // Counts requests for a kernel, so zero shows that the action ended before it turned to the
    // ERP.
    int kernels = 0;
};

TEST_F(SiparisKapatmaEkranTest, TheOrderNumberWinsOverTheCustomerAndNothingIsSelectedAtFirst) {
    erp::TfrmSiparisKapatma frm(context);
    // The order belongs to 120.004 while the customer field gets 120.002, so the customer code in
    // the listed rows shows which of the two filters was used.
    frm.findChild<QLineEdit*>("edtBelgeNo")->setText("SIP000000000302");
    frm.setCariKodu("120.002");
    frm.btnStokGetirClick();
    ASSERT_EQ(frm.grid()->rowCount(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(frm.grid()->value(r, "STHAR_ACIKLAMA").toString(), "120.004");
    EXPECT_FALSE(frm.grid()->view()->selectionModel()->hasSelection());

    // Nothing selected: the caution, and no ERP session.
    frm.findChild<QPushButton*>("btnEvet")->click();
    EXPECT_EQ(messages.prompter.log, QStringList{"1:İrsaliye'ye çevirilecek satırları seçmelisiniz..."});
    EXPECT_EQ(kernels, 0);

    // The customer alone: all his open lines; with the check box, those of his cancellations.
    frm.findChild<QLineEdit*>("edtBelgeNo")->clear();
    frm.btnStokGetirClick();
    EXPECT_EQ(frm.grid()->rowCount(), 3);
    // Switches to the customer's cancellation requests. Of the three open lines of 120.002 one has
    // such a request, and its row carries the request's key in INC_KEY_NO.
    frm.setSiparisBakiyeIslem(true);
    frm.btnStokGetirClick();
    EXPECT_EQ(frm.grid()->rowCount(), 1);
    EXPECT_FALSE(frm.grid()->value(0, "INC_KEY_NO").isNull());
}

TEST_F(SiparisKapatmaEkranTest, SelectedLinesAreClosedInTheErpAfterTheQuestion) {
    erp::TfrmSiparisKapatma frm(context);
    frm.findChild<QLineEdit*>("edtBelgeNo")->setText("SIP000000000302");
    frm.btnStokGetirClick();
    select(frm.grid(), {2, 0});

    // A refusal must end the action before a kernel is made, so the question has to come first.
    messages.prompter.answer = false;
    frm.findChild<QPushButton*>("btnEvet")->click();
    EXPECT_EQ(messages.prompter.log, QStringList{"?Siparişler Kapatılacak. Eminmisiniz"});
    EXPECT_EQ(kernels, 0);

    messages.prompter.answer = true;
    // The log grows over the whole test; without this the refused question would still be in it.
    messages.prompter.log.clear();
    frm.findChild<QPushButton*>("btnEvet")->click();
    EXPECT_EQ(messages.prompter.log,
              QStringList({"?Siparişler Kapatılacak. Eminmisiniz", "0:Siparişler Kapatıldı"}));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(open("SIP000000000302"), QStringList{"2"});
    EXPECT_EQ(closedMovements("SIP000000000302"), "K");  // the delivered first line's movement
    EXPECT_EQ(frm.grid()->rowCount(), 0);
    EXPECT_TRUE(frm.findChild<QLineEdit*>("edtBelgeNo")->text().isEmpty());
}

TEST_F(SiparisKapatmaEkranTest, AFailureIsReportedWithTheLinesClosedBeforeItAndTheScreenKeepsItsLines) {
    erp::SqlKernelOptions options;
    options.faults.step = erp::Step::Execute;
    // The first line gets through and the second is refused, so the run stops with one line closed
    // and two open.
    options.faults.occurrence = 2;
    options.faults.text = "Satır kilitli";
    // Overrides the factory from the constructor; the kernel is requested at the button click, so
    // this is early enough.
    useKernel(options);
    erp::TfrmSiparisKapatma frm(context);
    frm.findChild<QLineEdit*>("edtBelgeNo")->setText("SIP000000000302");
    frm.btnStokGetirClick();
    select(frm.grid(), {0, 1, 2});
    frm.findChild<QPushButton*>("btnEvet")->click();
    // Must be an ASSERT, since the next checks read errors[0].
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Netsis Uyari Mesajı: Satır kilitli")) << qPrintable(errors[0]);
    // A line is named as order/line, a blank and the stock code. The blank after the 1 keeps a
    // line such as 10 or 11 from matching.
    EXPECT_TRUE(errors[0].contains("SIP000000000302/1 ")) << qPrintable(errors[0]);
    EXPECT_EQ(open("SIP000000000302"), QStringList({"2", "3"}));
    EXPECT_EQ(frm.grid()->rowCount(), 3);
    // The completion message must be absent; the failure itself went to the error handler.
    EXPECT_EQ(messages.prompter.log, QStringList{"?Siparişler Kapatılacak. Eminmisiniz"});
}

// Unlike a failure while closing, a kernel that cannot be made is told through the prompter, with
// the reason appended to a fixed text, and the error handler stays unused. The question has
// already been asked by then.
TEST_F(SiparisKapatmaEkranTest, AKernelThatCannotBeMadeIsToldAndTheActionEnds) {
    erp::SqlKernelOptions options;
    options.faults.step = erp::Step::Kernel;
    options.faults.text = "yok";
    useKernel(options);
    erp::TfrmSiparisKapatma frm(context);
    frm.findChild<QLineEdit*>("edtBelgeNo")->setText("SIP000000000302");
    frm.btnStokGetirClick();
    select(frm.grid(), {0});
    frm.findChild<QPushButton*>("btnEvet")->click();
    EXPECT_EQ(messages.prompter.log,
              QStringList({"?Siparişler Kapatılacak. Eminmisiniz", "1:NetopenX ayarları bulunamıyor...yok"}));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(open("SIP000000000302").size(), 3);
    EXPECT_EQ(frm.grid()->rowCount(), 3);
}

// Lines listed on a branch, then a branch chosen that is no number: nothing is asked and no
// ERP session is opened on branch 0.
TEST_F(SiparisKapatmaEkranTest, ClosingOnABranchThatIsNoNumberIsRefused) {
    erp::TfrmSiparisKapatma frm(context);
    frm.findChild<QLineEdit*>("edtBelgeNo")->setText("SIP000000000302");
    frm.btnStokGetirClick();
    ASSERT_EQ(frm.grid()->rowCount(), 3);
    auto* sube = frm.findChild<QComboBox*>("cmbSubeKodu");
    sube->addItem("");
    sube->setCurrentIndex(sube->count() - 1);
    select(frm.grid(), {0});
    frm.findChild<QPushButton*>("btnEvet")->click();
    EXPECT_EQ(messages.prompter.log, QStringList{"1:Şube Kodu seçilmemiş. Lütfen bir şube seçiniz."});
    EXPECT_EQ(kernels, 0);
    EXPECT_EQ(open("SIP000000000302").size(), 3);
}

TEST_F(SiparisKapatmaEkranTest, BrandClosingListsBranchZeroOnlyAndClosesWhatIsSelected) {
    // Takes a brand and a line to close from the demo data: outgoing, open, on branch 0, with a
    // quantity above FIRMA_DOVTUT. The sort before LIMIT 1 makes the choice repeatable.
    const db::DataSet pick = server.query(
        "SELECT v.MARKA, t.FISNO, t.STRA_SIPKONT FROM TBLSIPATRA t JOIN vw_liste v ON v.STOK_KODU = t.STOK_KODU "
        "WHERE t.SUBE_KODU = 0 AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT "
        "ORDER BY t.FISNO, t.STRA_SIPKONT LIMIT 1");
    const QString marka = pick.text(0, "MARKA");
    {
        // The installation's branch is 1: nothing of the brand is listed there.
        erp::TfrmMarkaSiparisKapatma frm(context);
        frm.findChild<QLineEdit*>("edtMarka")->setText(marka);
        frm.btnStokGetirClick();
        EXPECT_EQ(frm.grid()->rowCount(), 0);
        frm.findChild<QPushButton*>("btnEvet")->click();  // an empty result only brings the focus back
        EXPECT_TRUE(messages.prompter.log.isEmpty());
    }
    // A multi-branch installation with a branch 0 lists its lines.
    server.execute("INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES ('0', 0, 'Genel')");
    // The flag and the new branch row are both in place before the second screen is constructed.
    settings.IsCokluSube = true;
    erp::TfrmMarkaSiparisKapatma frm(context);
    frm.findChild<QLineEdit*>("edtMarka")->setText(marka);
    frm.btnStokGetirClick();
    ui::DataGrid* grid = frm.grid();
    // With no rows the loop below would check nothing and still succeed.
    ASSERT_GT(grid->rowCount(), 0);
    for (int r = 0; r < grid->rowCount(); ++r) EXPECT_EQ(grid->value(r, "SUBE_KODU").toInt(), 0);
    frm.findChild<QPushButton*>("btnEvet")->click();
    EXPECT_EQ(messages.prompter.log, QStringList{"1:Kapatılacak satırları seçmelisiniz..."});
    // The grid need not be sorted like the query above, so the picked line is searched for by
    // order and line number; -1 means it is not listed.
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->value(r, "FISNO") == pick.value(0, "FISNO") && grid->value(r, "STRA_SIPKONT") == pick.value(0, "STRA_SIPKONT"))
            row = r;
    ASSERT_GE(row, 0);
    select(grid, {row});
    frm.findChild<QPushButton*>("btnEvet")->click();
    // The earlier caution and the question are still in the log, so the newest entry alone is
    // compared.
    EXPECT_EQ(messages.prompter.log.last(), "0:Siparişler Kapatıldı");
    EXPECT_FALSE(open(pick.text(0, "FISNO")).contains(pick.text(0, "STRA_SIPKONT")));
    EXPECT_TRUE(frm.findChild<QLineEdit*>("edtMarka")->text().isEmpty());
}

TEST_F(SiparisKapatmaEkranTest, RequestListOpensTheClosingOnCancellationsAndTheMergingOnShipping) {
    QWidget tab;
    erp::SiparisBakiyeIslemPanel panel(tab, context);
    panel.btnBakiyeIslemClick();
    ui::DataGrid* grid = panel.grid();
    ASSERT_EQ(grid->rowCount(), 2);
    // The order of the two requests is not assumed. If the cancellation is in row 1, iptal is 1
    // and the shipping request is in row 1 - 1 = 0.
    int iptal = grid->value(0, "islem").toString() == "IPTAL" ? 0 : 1;
    EXPECT_EQ(grid->displayText(iptal, "grdSiparisBakiyeIslemislem_adi"), "İptal Et");
    EXPECT_EQ(grid->displayText(1 - iptal, "grdSiparisBakiyeIslemislem_adi"), "Sevk Et");

    // The cancellation: the closing screen on the customer's request lines; closing them
    // closes the request too.
    int listed = -1;
    // Plays the user in the closing screen. The locals are captured by reference, which holds
    // because satirAc runs this before it returns.
    answer = [&](QDialog& d) {
        auto& frm = static_cast<erp::TfrmSiparisKapatma&>(d);
        EXPECT_TRUE(frm.findChild<QCheckBox*>("chkSiparisBakiyeIslem")->isChecked());
        EXPECT_EQ(frm.findChild<QLineEdit*>("edtCariKodu")->text(), "120.002");
        // The lines are there without a press of the list button, so the panel has filled in the
        // customer and loaded the screen before showing it.
        listed = frm.grid()->rowCount();
        select(frm.grid(), {0});
        frm.findChild<QPushButton*>("btnEvet")->click();
    };
    panel.satirAc(iptal);
    EXPECT_EQ(opened, QStringList{"frmSiparisKapatma"});
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(open("SIP000000000301"), QStringList({"2", "3"}));
    ASSERT_EQ(grid->rowCount(), 1);  // reloaded: the cancellation is closed
    EXPECT_EQ(server.query("SELECT kapatan_kullanici FROM tb_siparisbakiyeislem WHERE islem = 'IPTAL'").text(0, 0),
              "D01");

    // The shipping request goes to the merging screen.
    panel.satirAc(0);
    EXPECT_EQ(shell.calls, QStringList{"birlestir 120.002"});

    // "İşlemleri Kapat" closes what is listed, shipping requests too, and leaves the ERP alone.
    messages.prompter.log.clear();
    panel.btnIslemKapatClick();
    EXPECT_EQ(messages.prompter.log, QStringList({"?Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz..",
                                                  "0:İşlemler tamamlandı.."}));
    EXPECT_EQ(grid->rowCount(), 0);
    // Read from the table as well, because an empty grid alone would not prove that the requests
    // were closed.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE durum = 'A'").integer(0, 0), 0);
    EXPECT_EQ(open("SIP000000000301"), QStringList({"2", "3"}));
}

}  // namespace

namespace {

// The closing screens on a scripted connection, the SQL Server way: the exact statements and
// values they send, and what they refuse to send.
class KapatmaScripted : public ::testing::Test {
protected:
    explicit KapatmaScripted(const QString& sube = QStringLiteral("1")) {
        data.setConnectionFactory([this, sube] {
            auto c = std::make_unique<ScriptedConnection>();
            c->on("FROM TB_AYARLAR", makeDataSet({"SUBE_KODU"}, {{sube}}));
            c->on("FROM TBLSIPAMAS WHERE FATIRS_NO LIKE", makeDataSet({"CARI_KODU"}, {{"120.002"}}));
            script = c.get();
            return std::unique_ptr<db::Connection>(std::move(c));
        });
        data.setErpKernelFactory([this]() -> std::unique_ptr<erp::Kernel> {
            ++kernels;
            return nullptr;
        });
    }
    // The statements after the screen was made (the branch list).
    QStringList sent() const { return script->statements().mid(1); }

    core::TProperties settings;
    core::TProgramUser user;
    core::TDataListeModul data{settings, user};
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
    ScriptedConnection* script = nullptr;
    ScopedPrompter messages;
    int kernels = 0;
};

}  // namespace

// The typed order number is a LIKE pattern: its '%' and '_' stay wildcards, a '[' is written
// so that SQL Server reads it as a letter.
TEST_F(KapatmaScripted, TheOrderNumberCheckTakesABracketLiterally) {
    erp::TfrmSiparisKapatma frm(context);
    auto* belgeNo = frm.findChild<QLineEdit*>("edtBelgeNo");
    belgeNo->setText("SIP[1]_%");
    emit belgeNo->editingFinished();
    ASSERT_EQ(sent(), QStringList{"SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"});
    EXPECT_EQ(script->calls().last().params.value("BELGENO"), QVariant("SIP[[]1]_%"));
}

// A branch the ERP's integer SUBE_KODU cannot take is refused before any statement: an
// empty code would list branch 0's lines on SQL Server, a non-numeric one stop the query.
TEST_F(KapatmaScripted, AnEmptyOrNonNumericBranchIsRefusedBeforeQuerying) {
    const struct {
        QString sube;
        QString told;
    } cases[] = {
        {"", "1:Şube Kodu seçilmemiş. Lütfen bir şube seçiniz."},
        {"A1", "1:Şube Kodu \"A1\" geçersiz: şube kodu bir sayı olmalıdır."},
        {"1 ", "1:Şube Kodu \"1 \" geçersiz: şube kodu bir sayı olmalıdır."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sube.toStdString());
        erp::TfrmSiparisKapatma frm(context);
        auto* sube = frm.findChild<QComboBox*>("cmbSubeKodu");
        sube->clear();
        sube->addItem(c.sube);
        script->clearCalls();
        messages.prompter.log.clear();
        frm.findChild<QLineEdit*>("edtBelgeNo")->setText("SIP000000000302");
        frm.btnStokGetirClick();
        frm.findChild<QLineEdit*>("edtBelgeNo")->clear();
        frm.setCariKodu("120.002");
        frm.btnStokGetirClick();
        frm.setSiparisBakiyeIslem(true);
        frm.btnStokGetirClick();
        EXPECT_TRUE(script->statements().isEmpty()) << script->statements().join("\n").toStdString();
        EXPECT_EQ(messages.prompter.log, QStringList(3, c.told));

        erp::TfrmMarkaSiparisKapatma marka(context);
        auto* markaSube = marka.findChild<QComboBox*>("cmbSubeKodu");
        markaSube->clear();
        markaSube->addItem(c.sube);
        script->clearCalls();
        messages.prompter.log.clear();
        marka.findChild<QLineEdit*>("edtMarka")->setText("FRENKO");
        marka.btnStokGetirClick();
        EXPECT_TRUE(script->statements().isEmpty());
        EXPECT_EQ(messages.prompter.log, QStringList{c.told});
    }
    EXPECT_EQ(kernels, 0);
}

// A numeric branch goes to the queries as the text it is, as ever.
TEST_F(KapatmaScripted, ANumericBranchIsSentAsItsText) {
    erp::TfrmSiparisKapatma frm(context);
    frm.findChild<QLineEdit*>("edtBelgeNo")->setText("SIP000000000302");
    frm.btnStokGetirClick();
    ASSERT_EQ(sent().size(), 1);
    EXPECT_TRUE(sent().first().contains("(TBLSIPATRA.SUBE_KODU =:SUBE_KODU)"));
    EXPECT_EQ(script->calls().last().params.value("SUBE_KODU"), QVariant("1"));
    EXPECT_EQ(script->calls().last().params.value("FISNO"), QVariant("SIP000000000302"));
    EXPECT_TRUE(messages.prompter.log.isEmpty());
}

// A line whose gross price the ERP left empty shows "0" in both closing grids; a price of 0
// keeps its two decimals.
TEST_F(KapatmaScripted, AnEmptyGrossPriceShowsAsZero) {
    const db::DataSet lines =
        makeDataSet({"FISNO", "STRA_SIPKONT", "STOK_KODU", "STHAR_BF", "STHAR_ACIKLAMA"},
                    {{"SIP1", 1, "S1", QVariant()}, {"SIP1", 2, "S2", 0.0}, {"SIP1", 3, "S3", 1234.5}});
    erp::TfrmSiparisKapatma frm(context);
    script->on("(TBLSIPATRA.FISNO=:FISNO)", lines);
    frm.findChild<QLineEdit*>("edtBelgeNo")->setText("SIP1");
    frm.btnStokGetirClick();
    ASSERT_EQ(frm.grid()->rowCount(), 3);
    EXPECT_EQ(frm.grid()->displayText(0, "grdSiparisKapatmaSTHAR_BF"), "0");
    EXPECT_EQ(frm.grid()->displayText(1, "grdSiparisKapatmaSTHAR_BF"), "0,00");
    EXPECT_EQ(frm.grid()->displayText(2, "grdSiparisKapatmaSTHAR_BF"), "1.234,50");

    erp::TfrmMarkaSiparisKapatma marka(context);
    script->on("(MARKA =:MKOD)", lines);
    script->on("FROM VW_MARKA", makeDataSet({"MARKA"}, {{"FRENKO"}}));
    marka.findChild<QLineEdit*>("edtMarka")->setText("FRENKO");
    marka.btnStokGetirClick();
    ASSERT_EQ(marka.grid()->rowCount(), 3);
    EXPECT_EQ(marka.grid()->displayText(0, "grdMarkaSiparisKapatmaSTHAR_BF"), "0");
}
