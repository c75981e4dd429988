// The invoice window, its printout, its web addresses and the return page.
#include "DemoSession.h"
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "core/AppContext.h"
#include "core/PageRegistry.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/util/TutarYazi.h"
#include "finance/BekleyenIrsaliyePanel.h"
#include "finance/FaturaQueries.h"
#include "finance/FinancePages.h"
#include "finance/FinanceQueries.h"
#include "finance/IadePage.h"
#include "finance/StokHareketQueries.h"
#include "finance/TFrmFaturaDetay.h"
#include "finance/TfrmKargoNerede.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

// Receives what would go to the system browser, whatever the scheme.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser() {
        for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~Browser() override {
        for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }

private:
    static constexpr const char* kSchemes[] = {"http", "https", "file", "ftp", "javascript", "mailto"};
};

TEST(FaturaRules, TheSubsystemAnswersItsOperationsAndFillsItsTabs) {
    core::PageRegistry registry;
    finance::registerPages(registry);
    EXPECT_TRUE(registry.operations().openInvoiceWindow);
    EXPECT_TRUE(registry.operations().CariBazdaStokHareket);
    EXPECT_TRUE(registry.operations().TumStokHareket);
    EXPECT_TRUE(registry.tabContent("tabPendingDispatches"));
    ASSERT_NE(registry.page("TabIade"), nullptr);
    EXPECT_TRUE(registry.page("TabIade")->build);
}

TEST(FaturaRules, TypeCodeGivesTheLineDirectionAndKind) {
    const struct {
        const char* ftirsip;
        const char* gcKod;
        const char* bgTip;
    } cases[] = {{"1", "C", "F"}, {"2", "G", "F"}, {"3", "C", "I"}, {"4", "G", "I"},
                 {"5", "", ""},   {"", "", ""},    {"11", "", ""},  {" 1", "", ""}};
    for (const auto& c : cases) {
        const finance::SatirFiltresi f = finance::satirFiltresi(c.ftirsip);
        EXPECT_EQ(f.gcKod, c.gcKod) << c.ftirsip;
        EXPECT_EQ(f.bgTip, c.bgTip) << c.ftirsip;
        EXPECT_FALSE(f.gcKod.isNull()) << "an empty text, not a null";
    }
}

TEST(FaturaRules, FirstDiscountIsScaledUpFromTheStoredRate) {
    const std::pair<double, double> cases[] = {{0.0001, 10}, {0, 0}, {0.000125, 12.5}, {0.001, 100}};
    for (const auto& [stored, shown] : cases) EXPECT_NEAR(finance::isk1(stored), shown, 1e-9) << stored;
}

TEST(FaturaRules, AddressesAreWebAddressesOnlyAndCarryValuesEncoded) {
    // Base addresses: only http and https ones open anything.
    const std::pair<const char*, bool> bases[] = {{"https://kargo.example/", true},
                                                  {"http://127.0.0.1:8765/", true},
                                                  {"file:///etc/", false},
                                                  {"\\\\sunucu\\pay\\", false},
                                                  {"C:\\x.exe", false},
                                                  {"javascript:alert(1)//", false},
                                                  {"", false}};
    for (const auto& [base, opens] : bases) {
        EXPECT_EQ(finance::kargoTakipAddress(base, "123456", "77").isValid(), opens) << base;
        EXPECT_EQ(finance::eBelgeAddress(base, "36", "U", "T").isValid(), opens) << base;
        EXPECT_EQ(finance::iadeAddress(base, 5).isValid(), opens) << base;
    }
    const QUrl kargo = finance::kargoTakipAddress("https://kargo.example/", "a b&c#d+ğ", "7 7");
    EXPECT_EQ(
        kargo.toString(QUrl::FullyEncoded),
        "https://kargo.example/iactive/mngkargo_gonderitakip.asp?txtSiparisNo=a%20b%26c%23d%2B%C4%9F&musterino=7%207");
    EXPECT_EQ(finance::eBelgeAddress("https://e.example/", "36", "u&1", "T#").toString(QUrl::FullyEncoded),
              "https://e.example/home/index?MusteriId=36&uuid=u%261&Tip=T%23");
    EXPECT_EQ(finance::iadeAddress("https://iade.example/form", 42).toString(QUrl::FullyEncoded),
              "https://iade.example/form?iadegirisid=42");
    // The shipment is known by the last six characters; a shorter number goes whole.
    EXPECT_EQ(finance::kargoTakipNo("FT26000001234"), "001234");
    EXPECT_EQ(finance::kargoTakipNo("FT001"), "FT001");
}

db::DataSet headerRow(const QString& ftirsip, double eBelge = 1, const QString& isim = "YILDIRIM OTO") {
    return makeDataSet(
        {"CARI_KOD",       "CARI_ISIM", "ADRES1",    "IL",         "EBELGEMI",  "ILCE",      "ARATOPLAM",
         "FATIRS_NO",      "TARIH",     "CARI_KODU", "FTIRSIP",    "SUBE_KODU", "TIPI",      "KDV_DAHILMI",
         "FATKALEM_ADEDI", "BRUTTUTAR", "SAT_ISKT",  "GEN_ISK1T",  "GEN_ISK2T", "GEN_ISK3T", "GEN_ISK1O",
         "GEN_ISK2O",      "GEN_ISK3O", "KDV",       "GENELTOPLAM"},
        {{"120.001",  isim,       "Sanayi Sitesi 4. Blok No: 12",
          "İSTANBUL", eBelge,     "ÜMRANİYE",
          1000.0,     "F2600103", QDateTime(QDate(2026, 3, 5), QTime()),
          "120.001",  ftirsip,    1,
          2,          "E",        3.0,
          1250.0,     150.0,      100.0,
          0.0,        0.0,        10.0,
          0.0,        0.0,        200.0,
          1200.0}});
}

db::DataSet lineRows() {
    return makeDataSet(
        {"STOK_KODU", "STOK_ADI", "URETICI_KODU", "STHAR_GCMIK", "STHAR_BF", "STHAR_NF", "STHAR_SATISK",
         "STHAR_SATISK2", "STRA_SATISK3", "STRA_SATISK4", "STRA_SATISK5", "STRA_SATISK6", "BRUT_TUTAR", "NETTUTAR"},
        {{"FLT-1001", "YAĞ FİLTRESİ", "W712", 2.0, 250.0, 225.0, 0.0001, 0.0, 0.0, 0.0, 0.0, 0.0, 500.0, 450.0},
         {"BRK-2002", "FREN BALATASI ÖN", "P85", 1.0, 750.0, 750.0, 0.0, 5.0, 0.0, 0.0, 0.0, 0.0, 750.0, 750.0}});
}

class FaturaDetayTest : public ::testing::Test {
protected:
    FaturaDetayTest() : data(settings, user) {
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        user.CariKodu = "120.001";
        settings.EBelgeUrl = "https://ebelge.example/";
        settings.KargoTakipUrl = "https://kargo.example/";
        settings.KargoMusteriNo = "9001";
        core::setModalRunner([this](QDialog& d) {
            shown << d.objectName();
            if (auto* kargo = qobject_cast<finance::TfrmKargoNerede*>(&d)) kargoUrl = kargo->address();
            return int(QDialog::Rejected);
        });
    }
    ~FaturaDetayTest() override { core::setModalRunner({}); }

    std::unique_ptr<finance::TFrmFaturaDetay> open(const QString& no = "F2600103") {
        return std::make_unique<finance::TFrmFaturaDetay>(context, no, "120.001", QDateTime(QDate(2026, 3, 5), QTime()),
                                                          "YILDIRIM OTO");
    }
    QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }

    core::TProperties settings;
    core::TProgramUser user;
    core::TDataListeModul data;
    ScriptedConnection* server = nullptr;
    core::AppContext context{&settings, &user, &data, nullptr, nullptr};
    ScopedPrompter messages;
    QStringList shown;
    QUrl kargoUrl;
};

TEST_F(FaturaDetayTest, OpeningSendsHeaderLinesAndExtrasWithTheHeadersKeys) {
    server->on("FROM TBLFATUIRS", headerRow("2"));
    server->on("FROM VW_LISTE", lineRows());
    auto w = open();
    ASSERT_EQ(server->calls().size(), 3);
    const auto& header = server->calls()[0];
    EXPECT_TRUE(header.sql.contains("dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM"));
    EXPECT_TRUE(header.sql.endsWith("AND TARIH =:TARIH"));
    EXPECT_EQ(header.params.value("NO"), "F2600103");
    EXPECT_EQ(header.params.value("KOD"), "120.001");
    EXPECT_EQ(header.params.value("TARIH").toDateTime(), QDateTime(QDate(2026, 3, 5), QTime()));
    const auto& lines = server->calls()[1];
    EXPECT_TRUE(lines.sql.contains("ORDER BY TBLSTHAR.SIRA"));
    EXPECT_EQ(lines.params.value("FTIRSIP"), "2");
    EXPECT_EQ(lines.params.value("GCKOD"), "G");
    EXPECT_EQ(lines.params.value("BGTIP"), "F");
    EXPECT_EQ(lines.params.value("FATIRS_NO"), "F2600103");
    EXPECT_EQ(lines.params.value("SUBEKODU").toInt(), 1);
    EXPECT_EQ(lines.params.value("CARIKOD"), "120.001");
    const auto& extras = server->calls()[2];
    EXPECT_TRUE(extras.sql.startsWith("SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK"));
    EXPECT_EQ(extras.params.value("FKOD"), "2");
    EXPECT_EQ(extras.params.value("CKOD"), "120.001");
    EXPECT_EQ(extras.params.value("SUBE_KODU").toInt(), 1);

    auto* grid = w->findChild<ui::DataGrid*>("grdFaturaDetay");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_NEAR(grid->value(0, "ISK1").toDouble(), 10, 1e-9);
    EXPECT_EQ(grid->displayText(0, "grdFaturaDetayISK1"), "10,00");
    EXPECT_EQ(w->findChild<QLineEdit*>("edtNumara")->text(), "F2600103");
    EXPECT_EQ(w->findChild<QLineEdit*>("edtAraToplam")->text(), "1.000,00");
    EXPECT_TRUE(button(*w, "btnEBelgeGetir")->isVisibleTo(w.get()));
    EXPECT_FALSE(button(*w, "btnKargomNerede")->isVisibleTo(w.get()));
}

TEST_F(FaturaDetayTest, UnknownTypeCodeSendsEmptyTexts) {
    server->on("FROM TBLFATUIRS", headerRow("9", 0));
    auto w = open();
    ASSERT_EQ(server->calls().size(), 3);
    EXPECT_EQ(server->calls()[1].params.value("GCKOD"), QString(""));
    EXPECT_EQ(server->calls()[1].params.value("BGTIP"), QString(""));
    EXPECT_FALSE(button(*w, "btnEBelgeGetir")->isVisibleTo(w.get()));
}

TEST_F(FaturaDetayTest, WithoutAHeaderNothingMoreIsAskedAndThePrintStillRuns) {
    auto w = open("YOK");
    EXPECT_EQ(server->calls().size(), 1);
    EXPECT_FALSE(button(*w, "btnEBelgeGetir")->isVisibleTo(w.get()));
    button(*w, "btnBasimYap")->click();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(messages.prompter.log.isEmpty()) << messages.prompter.log.join("|").toStdString();
    Browser browser;
    server->clearCalls();
    w->btnEBelgeGetirClick();
    EXPECT_TRUE(server->calls().isEmpty());
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(FaturaDetayTest, EDocumentOnlyForSalesInvoicesOnTheFirstRow) {
    Browser browser;
    server->on("ap_eBelgeBilgi", makeDataSet({"TIP", "UUID"}, {{"EFATURA", "u-1"}, {"EARSIV", "u-2"}}));
    for (const char* type : {"3", "2"}) {
        server->on("FROM TBLFATUIRS", headerRow(type));
        auto w = open();
        server->clearCalls();
        button(*w, "btnEBelgeGetir")->click();
        EXPECT_TRUE(server->calls().isEmpty()) << type;
    }
    EXPECT_TRUE(browser.opened.isEmpty());
    server->on("FROM TBLFATUIRS", headerRow("1"));
    auto w = open();
    server->clearCalls();
    button(*w, "btnEBelgeGetir")->click();
    ASSERT_EQ(server->calls().size(), 1);
    EXPECT_EQ(server->calls()[0].sql, "EXEC ap_eBelgeBilgi :BELGENO");
    EXPECT_EQ(server->calls()[0].params.value("BELGENO"), "F2600103");
    EXPECT_EQ(browser.opened, QStringList{"https://ebelge.example/home/index?MusteriId=36&uuid=u-1&Tip=EFATURA"});
    // No e-document row: nothing opens.
    server->on("ap_eBelgeBilgi", makeDataSet({"TIP", "UUID"}, {}));
    button(*w, "btnEBelgeGetir")->click();
    EXPECT_EQ(browser.opened.size(), 1);
    // An empty viewer setting opens nothing and says so.
    settings.EBelgeUrl.clear();
    server->on("ap_eBelgeBilgi", makeDataSet({"TIP", "UUID"}, {{"EFATURA", "u-1"}}));
    button(*w, "btnEBelgeGetir")->click();
    EXPECT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(messages.prompter.log.size(), 1);
}

TEST_F(FaturaDetayTest, CargoTrackingForHaldenOnlyWithTheLastSixCharacters) {
    settings.FCompanyBr = "Halden";
    server->on("FROM TBLFATUIRS", headerRow("1"));
    auto w = open();
    ASSERT_TRUE(button(*w, "btnKargomNerede")->isVisibleTo(w.get()));
    button(*w, "btnKargomNerede")->click();
    EXPECT_EQ(shown, QStringList{"frmKargoNerede"});
    EXPECT_EQ(kargoUrl.toString(QUrl::FullyEncoded),
              "https://kargo.example/iactive/mngkargo_gonderitakip.asp?txtSiparisNo=600103&musterino=9001");
}

TEST(FaturaPrint, ThePdfCarriesHeaderLinesTotalsAndWordsAsTheyStand) {
    QTemporaryDir dir;
    const QString file = dir.filePath("fatura.pdf");
    finance::exportFaturaPdf(
        headerRow("1", 1, "O'NE [X]"),
        [] {
            // The lines as the window holds them, ISK1 added.
            ScriptedConnection server;
            server.on("FROM VW_LISTE", lineRows());
            return finance::faturaSatirlari(server, headerRow("1"), "F2600103", "120.001");
        }(),
        file);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
    QString text;
    for (int p = 0; p < pdf.pageCount(); ++p) text += pdf.getAllText(p).text();
    for (const char* expected : {"120.001",    "O'NE [X]",         "Sanayi Sitesi 4. Blok No: 12",
                                 "ÜMRANİYE",   "İSTANBUL",         "F2600103",
                                 "05.03.2026", "FLT-1001",         "YAĞ FİLTRESİ",
                                 "BRK-2002",   "FREN BALATASI ÖN", "10,00",
                                 "1.250,00",   "1.000,00",         "200,00",
                                 "1.200,00",   "BRÜT TOPLAM",      "SATIR İSKONTO",
                                 "ARA TOPLAM", "K.D.V.",           "GENEL TOPLAM",
                                 "P09-FROI",   "Sayfa 1 / 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(text.contains("YALNIZ : " + TutarYazi(0, 1200.0).trimmed())) << text.toStdString();
    EXPECT_FALSE(text.contains("[X] ["));
}

TEST(FaturaPrint, WordsVariableIsTheTotalInWords) {
    EXPECT_EQ(finance::faturaVariables(1200.0).value("YaziIle").toString(), "YALNIZ : " + TutarYazi(0, 1200.0));
    EXPECT_EQ(finance::faturaVariables(0).value("YaziIle").toString(), "YALNIZ : " + TutarYazi(0, 0));
}

class IadeTest : public ::testing::Test, protected DemoSession {
protected:
    IadeTest() {
        settings.IadeUrl = "https://iade.example/form";
        user.CariKodu = "120.001";
        user.Cariisim = "YILDIRIM OTO";
        user.TerninalNo = 3;
        user.IadeYetki = "CARI";
        page.setObjectName("TabIade");
        iade = new finance::IadePage(page, context);
    }
    int requests() { return int(server.connection().query("SELECT COUNT(*) AS N FROM tb_iadeistek").integer(0, 0)); }
    void visit() {
        QShowEvent show;
        QCoreApplication::sendEvent(&page, &show);
    }

    ScopedPrompter messages;
    Browser browser;
    QWidget page;
    finance::IadePage* iade = nullptr;
};

TEST_F(IadeTest, CustomerAndRepresentativeParameters) {
    ScriptedConnection scripted;
    scripted.onProcedure("ap_IadeIstekKaydet", {}, {{"@IADENO", 7}});
    EXPECT_EQ(finance::iadeIstekKaydet(scripted, finance::iadeIstegi(user)), 7);
    const auto& call = scripted.calls().last();
    EXPECT_EQ(call.params.value("@CARIKOD"), "120.001");
    EXPECT_EQ(call.params.value("@ROLE"), "CARI");
    EXPECT_EQ(call.params.value("@KULLID"), "3");
    EXPECT_EQ(call.params.value("@KULLISIM"), "YILDIRIM OTO");
    EXPECT_EQ(call.params.value("@PLASIYERMI").toBool(), false);
    user.Plasiyermi = "E";
    user.PlasiyerKodu = "P01";
    finance::iadeIstekKaydet(scripted, finance::iadeIstegi(user));
    const auto& rep = scripted.calls().last();
    EXPECT_EQ(rep.params.value("@KULLID"), "P01");
    EXPECT_EQ(rep.params.value("@KULLISIM"), QString(""));
    EXPECT_EQ(rep.params.value("@PLASIYERMI").toBool(), true);
}

TEST_F(IadeTest, EachVisitRegistersARequestAndOpensItsForm) {
    const int before = requests();
    visit();
    visit();
    EXPECT_EQ(requests(), before + 2);
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_TRUE(browser.opened[0].startsWith("https://iade.example/form?iadegirisid="));
    EXPECT_NE(browser.opened[0], browser.opened[1]);
    const db::DataSet last = server.connection().query(
        "SELECT CARI_KODU, ROLE, KULL_ID, KULL_ISIM, PLASIYERMI FROM tb_iadeistek ORDER BY IADE_NO DESC");
    EXPECT_EQ(last.text(0, "CARI_KODU"), "120.001");
    EXPECT_EQ(last.text(0, "KULL_ID"), "3");
    EXPECT_EQ(last.text(0, "KULL_ISIM"), "YILDIRIM OTO");
    // A restore after minimising is no visit.
    QShowEvent restore;
    QSpontaneKeyEvent::setSpontaneous(&restore);
    // notify, not sendEvent: sendEvent would clear the flag.
    QCoreApplication::instance()->notify(&page, &restore);
    EXPECT_EQ(requests(), before + 2);
    EXPECT_EQ(browser.opened.size(), 2);
}

TEST_F(IadeTest, NoReturnRightOpensNothing) {
    user.CariKodu = "120.004";
    const int before = requests();
    visit();
    EXPECT_EQ(requests(), before);
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_TRUE(messages.prompter.log.isEmpty());
}

TEST_F(IadeTest, UnusableFormAddressRegistersNothing) {
    for (const char* base : {"", "file:///tmp/iade", "javascript:alert(1)"}) {
        settings.IadeUrl = base;
        const int before = requests();
        visit();
        EXPECT_EQ(requests(), before) << base;
    }
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_EQ(messages.prompter.log.size(), 3);
}

TEST(EBelgeServer, FunctionAndProcedureReadTheStatementsEDocument) {
    DemoSession demo;
    db::Connection& c = demo.server.connection();
    // 120.001's January invoice has an e-document, February's has none.
    const db::DataSet n = c.query(
        "SELECT dbo.af_EBelge('F2600101', '120.001') AS A, dbo.af_EBelge('F2600102', "
        "'120.001') AS B, dbo.af_EBelge('F2600101', '120.002') AS C");
    EXPECT_GT(n.integer(0, "A"), 0);
    EXPECT_EQ(n.integer(0, "B"), 0);
    EXPECT_EQ(n.integer(0, "C"), 0);
    const std::optional<finance::EBelge> belge = finance::eBelgeBilgi(c, "F2600101");
    ASSERT_TRUE(belge.has_value());
    EXPECT_EQ(belge->tip, "EFATURA");
    EXPECT_FALSE(belge->uuid.isEmpty());
    EXPECT_FALSE(finance::eBelgeBilgi(c, "F2600102").has_value());
}

TEST(BekleyenIrsaliye, RepresentativeParameter) {
    core::TProgramUser user;
    user.CariPlasiyerKodu = "P01";
    EXPECT_EQ(finance::plsIrsaliyeParametresi(user), std::optional<QVariant>(QVariant("P01")));
    user.PlasiyerCariKisit = {" AND PLASIYER_KODU='P01'"};
    EXPECT_EQ(finance::plsIrsaliyeParametresi(user), std::optional<QVariant>(QVariant("P01")));
    user.CariPlasiyerKodu.clear();
    EXPECT_FALSE(finance::plsIrsaliyeParametresi(user).has_value()) << "restricted without a code: no call";
    user.PlasiyerCariKisit.clear();
    const std::optional<QVariant> all = finance::plsIrsaliyeParametresi(user);
    ASSERT_TRUE(all.has_value());
    EXPECT_TRUE(all->isNull());
}

TEST_F(FaturaDetayTest, PendingNotesListAndOpenOne) {
    QWidget tab;
    auto* panel = new finance::BekleyenIrsaliyePanel(tab, context);
    // Not logged in: nothing is asked.
    panel->btnIrsaliyeYenileClick();
    EXPECT_TRUE(server->calls().isEmpty());
    user.KullaniciKodu = "P01";
    user.CariPlasiyerKodu = "P01";
    server->on(
        "ap_PlsIrsaliye",
        makeDataSet(
            {"TARIH", "FATIRS_NO", "ACIK4", "CARI_KODU", "CARI_ISIM", "ACIKLAMA", "FATKALEM_ADEDI", "GENELTOPLAM"},
            {{QDateTime(QDate(2026, 3, 9), QTime()), "IRS2600000012", "KARGO", "120.011", "ER OTO", "S1", 2, 1500.5},
             {QDateTime(QDate(2026, 3, 8), QTime()), "IRS2600011", "", "120.001", "YILDIRIM OTO", "S2", 1, 250.0}}));
    panel->btnIrsaliyeYenileClick();
    ASSERT_EQ(server->calls().size(), 1);
    EXPECT_EQ(server->calls()[0].sql, "EXEC ap_PlsIrsaliye :PLASIYERKODU");
    EXPECT_EQ(server->calls()[0].params.value("PLASIYERKODU"), "P01");
    EXPECT_EQ(panel->grid()->rowCount(), 2);
    EXPECT_EQ(tab.findChild<QLabel*>("lblIrsaliyeToplam")->text(), "Toplam: 1.750,5    Adet: 2");
    for (int c = 0; c < panel->grid()->model()->columnCount(); ++c)
        EXPECT_EQ(panel->grid()->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                  int(Qt::AlignCenter));
    server->clearCalls();
    panel->grdPendingDispatchesDblClick(0);
    EXPECT_EQ(shown, QStringList{"FrmFaturaDetay"});
    ASSERT_FALSE(server->calls().isEmpty());
    EXPECT_EQ(server->calls()[0].params.value("NO"), "IRS2600000012");
    EXPECT_EQ(server->calls()[0].params.value("KOD"), "120.011");
    EXPECT_EQ(server->calls()[0].params.value("TARIH").toDateTime(), QDateTime(QDate(2026, 3, 9), QTime()));
    server->clearCalls();
    panel->grdPendingDispatchesDblClick(5);
    EXPECT_TRUE(server->calls().isEmpty());
}

// The ERP documents of the demo database: the statement's invoices and returns, the pending
// dispatch notes and the movements of the stock that had another code.
class ErpBelgeleri : public ::testing::Test, protected DemoSession {
protected:
    ErpBelgeleri() {
        db::Connection& c = server.connection();
        eskiKodlu = c.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE ONCEKI_KOD LIKE 'ESK-%'").text(0, 0);
    }
    QString eskiKodlu;
};

TEST_F(ErpBelgeleri, EveryStatementDocumentHasItsHeaderLinesAndTotals) {
    db::Connection& c = server.connection();
    const db::DataSet belgeler = c.query(
        "SELECT BELGE_NO, CARI_KOD, TARIH, BORC + ALACAK AS TUTAR FROM TBLCAHAR WHERE CARI_KOD IN ('120.001', "
        "'120.011') ORDER BY INCKEYNO");
    int checked = 0;
    for (int r = 0; r < belgeler.rowCount(); ++r) {
        const QString no = belgeler.text(r, "BELGE_NO");
        if (!no.startsWith("F") && !no.startsWith("I26")) continue;
        SCOPED_TRACE(no.toStdString());
        const QString cari = belgeler.text(r, "CARI_KOD");
        const QDateTime tarih = belgeler.dateTime(r, "TARIH");
        const db::DataSet baslik = finance::faturaBaslik(c, no, cari, tarih);
        ASSERT_EQ(baslik.rowCount(), 1);
        EXPECT_EQ(baslik.text(0, "FTIRSIP"), no.startsWith("I26") ? "2" : "1");
        EXPECT_NEAR(baslik.real(0, "GENELTOPLAM"), belgeler.real(r, "TUTAR"), 1e-6);
        EXPECT_NEAR(baslik.real(0, "ARATOPLAM") + baslik.real(0, "KDV"), baslik.real(0, "GENELTOPLAM"), 1e-6);
        EXPECT_FALSE(baslik.text(0, "CARI_ISIM").isEmpty());
        EXPECT_TRUE(finance::faturaBaslik(c, no, cari, tarih.addDays(1)).isEmpty());
        const db::DataSet satirlar = finance::faturaSatirlari(c, baslik, no, cari);
        ASSERT_GE(satirlar.rowCount(), 1);
        EXPECT_EQ(satirlar.rowCount(), baslik.integer(0, "FATKALEM_ADEDI"));
        double brut = 0, net = 0;
        for (int l = 0; l < satirlar.rowCount(); ++l) {
            brut += satirlar.real(l, "BRUT_TUTAR");
            net += satirlar.real(l, "NETTUTAR");
            EXPECT_NEAR(satirlar.real(l, "ISK1"), satirlar.real(l, "STHAR_SATISK") > 0 ? 10 : 0, 1e-9);
        }
        EXPECT_NEAR(brut, baslik.real(0, "BRUTTUTAR"), 1e-6);
        EXPECT_NEAR(net, baslik.real(0, "ARATOPLAM"), 0.005);
        EXPECT_NEAR(brut - baslik.real(0, "SAT_ISKT"), net, 1e-6);
        EXPECT_EQ(finance::faturaEkBilgi(c, baslik, no, cari).rowCount(), 1);
        ++checked;
    }
    EXPECT_GT(checked, 24);
    // Retail invoices have no document.
    const db::DataSet perakende =
        c.query("SELECT BELGE_NO, TARIH FROM TBLCAHAR WHERE CARI_KOD = '120.021' AND BELGE_NO LIKE 'P26%' LIMIT 1");
    if (!perakende.isEmpty()) {
        EXPECT_TRUE(finance::faturaBaslik(c, perakende.text(0, 0), "120.021", perakende.dateTime(0, 1)).isEmpty());
    }
}

TEST_F(ErpBelgeleri, PendingNotesOfTheRepresentativesCustomers) {
    db::Connection& c = server.connection();
    const auto numbers = [&c](const QVariant& plasiyer) {
        QStringList list;
        const db::DataSet rows = finance::plsIrsaliye(c, plasiyer);
        for (int r = 0; r < rows.rowCount(); ++r) list << rows.text(r, "FATIRS_NO");
        return list;
    };
    const QStringList p01 = numbers("P01");
    const QStringList p02 = numbers("P02");
    EXPECT_TRUE(p01.contains("IRS2612000011"));
    EXPECT_FALSE(p02.isEmpty());
    for (const QString& no : p02) EXPECT_FALSE(p01.contains(no)) << no.toStdString();
    EXPECT_EQ(numbers(QVariant()).size(), p01.size() + p02.size() + numbers("P03").size());
    // A note whose invoice is written leaves the list.
    c.execute(
        "INSERT INTO TBLFATUIRS (FATIRS_NO, FTIRSIP, CARI_KODU, TARIH) VALUES ('IRS2612000011', '1', '120.011', "
        "'2026-12-31 00:00:00.000')");
    EXPECT_FALSE(numbers("P01").contains("IRS2612000011"));
    EXPECT_EQ(numbers("P01").size(), p01.size() - 1);
}

TEST_F(ErpBelgeleri, MovementProceduresByYearEntry) {
    db::Connection& c = server.connection();
    ASSERT_FALSE(eskiKodlu.isEmpty());
    const db::DataSet cari = finance::cariStokHareket(c, eskiKodlu, "120.001", "TESVIRA2026", QVariant());
    ASSERT_GE(cari.rowCount(), 1);
    EXPECT_NEAR(cari.real(0, "KDVLI"), cari.real(0, "STHAR_NF") * 1.2, 1e-6);
    EXPECT_TRUE(finance::cariStokHareket(c, eskiKodlu, "120.001", "2026", QVariant()).isEmpty())
        << "the year entry's company is sent, not the year";
    EXPECT_TRUE(finance::cariStokHareket(c, eskiKodlu, "120.001", "TESVIRA2026", "P02").isEmpty());
    EXPECT_EQ(finance::cariStokHareket(c, eskiKodlu, "120.001", "TESVIRA2026", "P01").rowCount(), cari.rowCount());
    // Last year's movements are under the previous code.
    const QString onceki = finance::oncekiKod(c, eskiKodlu);
    EXPECT_EQ(onceki, "ESK-" + eskiKodlu);
    EXPECT_TRUE(finance::cariStokHareket(c, eskiKodlu, "120.001", "TESVIRA2025", QVariant()).isEmpty());
    EXPECT_EQ(finance::cariStokHareket(c, onceki, "120.001", "TESVIRA2025", QVariant()).rowCount(), 3);
    EXPECT_EQ(finance::cariStokHareket(c, onceki, "120.002", "TESVIRA2025", QVariant()).rowCount(), 1);
    // Every movement: the supplier's receipts come in, the sales go out.
    const db::DataSet all = finance::tumStokHareket(c, eskiKodlu, "TESVIRA2026", QVariant());
    int receipts = 0;
    for (int r = 0; r < all.rowCount(); ++r) {
        if (all.text(r, "STHAR_GCKOD") != "G" || all.text(r, "STHAR_ACIKLAMA") != "320.001") continue;
        ++receipts;
        EXPECT_GT(all.real(r, "CLC_GIRIS_MIK"), 0);
        EXPECT_DOUBLE_EQ(all.real(r, "CLC_CIKIS_MIK"), 0);
    }
    EXPECT_EQ(receipts, 4);
    EXPECT_GT(all.rowCount(), receipts);
    const db::DataSet plasiyer = finance::tumStokHareket(c, eskiKodlu, "TESVIRA2026", "P02");
    EXPECT_LT(plasiyer.rowCount(), all.rowCount());
}

}  // namespace

#include "FaturaDetayTest.moc"
