// "Sipariş Gönder" on a scripted server: the rules in their order, the payment-first path,
// the shipping dialog's answer and the exact statements of the payment request and the order.
#include "ScopedLocalFiles.h"
#include "ScriptedConnection.h"
#include "basket/OrderRules.h"
#include "basket/SiparisGonder.h"
#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/errors/HataYakalayici.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/stockinfo/TStokBilgi.h"
#include "platform/db/DbError.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Everything the submission touches writes one line into the same trace, so a case states
// what happened in which order.
struct Trace {
    QStringList lines;
};

// Writes into the shared trace, a warning as its kind and text and a question with a leading "?".
// Questions are answered with "yes" unless a case says otherwise, so an accepted question leaves
// its line and the submission goes on.
class TracingPrompter : public core::Prompter {
public:
    explicit TracingPrompter(Trace& t) : trace(t) {}
    void warn(const QString& text, core::MessageKind kind) override {
        trace.lines << QString("%1:%2").arg(int(kind)).arg(text);
    }
    bool confirm(const QString& text) override {
        trace.lines << "?" + text;
        return answer;
    }
    Trace& trace;
    bool answer = true;
};

// Records the shell calls whose order matters. The address for the built-in browser gets a line of
// its own, which sets it apart from one given to the system browser.
class TracingShell : public core::Shell {
public:
    explicit TracingShell(Trace& t) : trace(t) {}
    QWidget* mainWindow() override { return nullptr; }
    void MusteriYukle(const QString& cariKodu) override { trace.lines << "MusteriYukle " + cariKodu; }
    void closeWithoutQuestion() override {}
    void showPreloader(bool) override {}
    int SepetSatirSayisi() override { return 0; }
    void VadeKontrol() override { trace.lines << "VadeKontrol"; }
    void openPaymentPage() override { trace.lines << "openPaymentPage"; }
    void loadPaymentAddress(const QUrl& address) override { trace.lines << "loadPaymentAddress " + address.toString(); }
    Trace& trace;
};

// Stands in for the basket page. Methods that act write a line into the trace; those that only
// report a value do not, so the number of times the submission asks for the total is not fixed by
// these tests.
class FakeSepet : public basket::SiparisSepeti {
public:
    explicit FakeSepet(Trace& t) : trace(t) {}
    double genelToplam() const override { return toplam; }
    bool tumSepet() const override { return tum; }
    QString siparisNotu() const override { return not_; }
    void siparisNotunuTemizle() override {
        trace.lines << "siparisNotunuTemizle";
        // The note is really emptied, because the rules test looks at it afterwards to tell an
        // order that was written from one that was not.
        not_.clear();
    }
    void onayKaydet() override { trace.lines << "onayKaydet"; }
    void sepetiAc() override { trace.lines << "sepetiAc"; }
    bool sepetAcikVeDolu() const override { return dolu; }
    // The pointer refers into the optional below and holds until the branch is changed or reset.
    // Null stands for a basket without a selected branch.
    const core::SubeSecenek* sevkiyatYeri() const override { return sube ? &*sube : nullptr; }

    Trace& trace;
    double toplam = 1000;
    bool tum = true;
    QString not_ = "Öğleden önce";
    bool dolu = true;
    std::optional<core::SubeSecenek> sube;
};

// Receives what would go to the system browser.
class BrowserCatcher : public QObject {
    Q_OBJECT
public:
    explicit BrowserCatcher(Trace& t) : trace(t) {
        // Qt calls the handler by its name, so open must stay a slot and the class needs Q_OBJECT,
        // which is why the moc file is included at the end. Both schemes are taken over, so a case
        // with a web address starts no real browser.
        QDesktopServices::setUrlHandler("https", this, "open");
        QDesktopServices::setUrlHandler("http", this, "open");
    }
    ~BrowserCatcher() override {
        // The registration belongs to the whole process and refers to this object, so it has to
        // end with it.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
    }
public slots:
    void open(const QUrl& url) { trace.lines << "browser " + url.toString(); }

private:
    Trace& trace;
};

// One submission on a scripted server: a dealer whose rules all pass, the shipping dialog
// answered with its second row, no payment required.
class Submission {
public:
    Submission() : prompter(trace), shell(trace), sepet(trace), data(properties, user), browser(trace) {
        data.setConnectionFactory([] { return std::make_unique<ScriptedConnection>(); });
        server = static_cast<ScriptedConnection*>(&data.dbSirket());
        // A customer working for himself has the same code in both places; representative() below
        // separates them.
        user.KullaniciKodu = user.CariKodu = "120.001";
        user.TerninalNo = 2;
        user.SiparisGecebilme = true;
        properties.SanalPosUrl = "https://odeme.example/";
        // The texts and amounts are filled in, but the switches that put the rules into force stay
        // off. A case turns on the one it is about and finds its limit ready: 500 for the minimum
        // order and 2500 for the freight.
        properties.KargoLimitMesaj = "Kargo ücreti eklenecek, devam edilsin mi?";
        properties.KargoLimitTutar = 2500;
        properties.SiparisLimitMesaj = "En az 500 TL";
        properties.SiparisLimitTutar = 500;
        properties.FaturaMesaj = "Fatura kilitli";
        properties.TumMesaj = "Hesap kilitli";
        context = {&properties, &user, &data, &shell, &stokBilgi};
        // No payment is required by default, so the submission goes on to the shipping dialog.
        server->on("ap_OdemeyeYonlendir", makeDataSet({"ODEME", "TUTAR"}, {{false, 0.0}}));
        server->on("ap_CariSepetSevkTipiGetir",
                   makeDataSet({"SEVK_TIPI", "SEVK_ACIKLAMA", "SEVK_DETAY"},
                               {{"SEÇİNİZ", "", ""}, {"KARGO", "Adrese teslim", "KARGO (01.12.2026)"}}));
        server->on("ap_SiparisKaydetDepo", 1);
        core::setPrompter(&prompter);
        // Plays the user of the shipping dialog. It writes the dialog's name into the trace first,
        // so a dialog that is closed without an answer is still seen. The index 1 passes over the
        // first row and picks KARGO.
        core::setModalRunner([this](QDialog& d) {
            trace.lines << "dialog " + d.objectName();
            if (!acceptDialog) return int(QDialog::Rejected);
            d.findChild<QComboBox*>("cmbSevkSekli")->setCurrentIndex(1);
            d.findChild<QPushButton*>("btnTamam")->click();
            return d.result();
        });
        core::setErrorHandler([this](QObject*, const std::exception& e) { trace.lines << "error " + QString(e.what()); });
    }
    ~Submission() {
        // The prompter, the runner and the handler refer to members of this object and are held
        // outside it. For the same reason two Submissions must not exist side by side: the second
        // would take over the functions of the first.
        core::setPrompter(nullptr);
        core::setModalRunner({});
        core::setErrorHandler({});
    }

    void representative() {
        user.Plasiyermi = "E";
        user.PlasiyerKodu = user.KullaniciKodu = "P01";
    }
    void paymentFirst(int odemeNo) {
        // The amount returned, 1180, differs from the basket's 1000, so a test can see which of
        // the two the payment request carries. The request number is the output of the second
        // procedure, and 0 means that none was given.
        server->on("ap_OdemeyeYonlendir", makeDataSet({"ODEME", "TUTAR"}, {{true, 1180.0}}));
        server->onProcedure("ap_OdemeIstekKaydet", {}, {{"@ODEMENO", odemeNo}});
    }
    // The trace after the steps every submission starts with.
    QStringList run() {
        // The first three steps are the same in every submission and come before the rules. They
        // are checked here once and cut off, so the expected traces of the cases begin at the
        // fourth step.
        basket::actHemenSiparisExecute(context, sepet);
        const QStringList start = {"onayKaydet", "MusteriYukle 120.001", "sepetiAc"};
        EXPECT_EQ(trace.lines.mid(0, 3), start);
        return trace.lines.mid(3);
    }
    // The procedures the server was asked for, by name.
    QStringList sent() const {
        QStringList names;
        // Statements come as "EXEC name :A,:B" and procedure calls as the bare name. Dropping the
        // five characters of "EXEC " and taking the text up to the next blank gives the name in
        // both forms.
        for (const QString& s : server->statements())
            names << (s.startsWith("EXEC ") ? s.mid(5).section(' ', 0, 0) : s);
        return names;
    }
    // Returns the first call whose text contains the needle, or null. The pointer refers into the
    // server's own list, so it is used only while the Submission lives and sends nothing further.
    const ScriptedConnection::Call* call(const QString& needle) const {
        for (const auto& c : server->calls())
            if (c.sql.contains(needle)) return &c;
        return nullptr;
    }

    ScopedLocalFiles files;  // the error log goes here
    // Declared first because the prompter, the shell, the basket and the browser catcher keep a
    // reference to it and must be destroyed before it.
    Trace trace;
    TracingPrompter prompter;
    TracingShell shell;
    FakeSepet sepet;
    core::TProperties properties;
    core::TProgramUser user;
    core::TDataListeModul data;
    core::TStokBilgi stokBilgi;
    core::AppContext context;
    BrowserCatcher browser;
    ScriptedConnection* server = nullptr;
    bool acceptDialog = true;
};

// What a successful order leaves after the common start. The marks are saved and the due dates
// checked before the dialog opens, and the note is cleared and the basket read again only after
// the success message.
const QStringList kOrdered = {"onayKaydet", "VadeKontrol", "dialog frmSiparisBilgi", "0:Sipariş Başarıyla Kaydedildi",
                              "siparisNotunuTemizle", "sepetiAc"};
const QStringList kOrderCalls = {"ap_OdemeyeYonlendir", "ap_CariSepetSevkTipiGetir", "ap_SiparisKaydetDepo"};

// One situation, stated as a change to a submission that would otherwise succeed. trace says what
// the user met and in which order, and calls says how far the submission got at the server.
struct Case {
    const char* name;
    std::function<void(Submission&)> arrange;
    QStringList trace;   // after the first three steps
    QStringList calls;   // procedures sent, in order
};

}  // namespace

TEST(SiparisGonder, RulesDecideInTheirOrderWhatIsAskedShownAndSent) {
    const QStringList noRight = {"1:Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır.."};
    const QStringList freight = {"?Kargo ücreti eklenecek, devam edilsin mi?"};
    const QList<Case> cases = {
        {"all rules pass", [](Submission&) {}, kOrdered, kOrderCalls},
        {"no right to order", [](Submission& s) { s.user.SiparisGecebilme = false; }, noRight, {}},
        {"customer below the minimum",
         [](Submission& s) {
             s.properties.SiparisLimitAktif = true;
             s.sepet.toplam = 499.99;
         },
         {"1:En az 500 TL"}, {}},
        {"representative is not held by the minimum",
         [](Submission& s) {
             s.representative();
             s.properties.SiparisLimitAktif = true;
             s.sepet.toplam = 100;
         },
         kOrdered, kOrderCalls},
        {"below the freight threshold, declined",
         [](Submission& s) {
             s.user.KargoLimitAktif = true;
             s.prompter.answer = false;
         },
         freight, {}},
        {"below the freight threshold, accepted", [](Submission& s) { s.user.KargoLimitAktif = true; },
         freight + kOrdered, kOrderCalls},
        {"representative is held by the freight threshold",
         [](Submission& s) {
             s.representative();
             s.user.KargoLimitAktif = true;
             s.prompter.answer = false;
         },
         freight, {}},
        {"freight threshold met asks nothing",
         [](Submission& s) {
             s.user.KargoLimitAktif = true;
             s.sepet.toplam = 2500;
         },
         kOrdered, kOrderCalls},
        {"branch not confirmed",
         [](Submission& s) {
             s.properties.IsCokluSube = true;
             s.sepet.sube = core::SubeSecenek{"Ankara Şube", "220", 20};
             s.prompter.answer = false;
         },
         {"?Sipariş Ankara Şube geçilecek eminmisiniz?"}, {}},
        {"several branches and none selected",
         [](Submission& s) { s.properties.IsCokluSube = true; },
         {"1:Sevkiyat yeri seçilmemiş. Lütfen siparişin çıkacağı şubeyi seçiniz..."}, {}},
        {"single branch without a branch row orders",
         [](Submission& s) { s.sepet.sube.reset(); }, kOrdered, kOrderCalls},
        {"locked for invoices",
         [](Submission& s) {
             s.properties.FaturaKilit = true;
             s.user.Durumu = "B";
         },
         {"onayKaydet", "VadeKontrol", "1:Fatura kilitli"}, {}},
        {"locked for everything",
         [](Submission& s) {
             s.properties.FaturaKilit = s.properties.TumKilit = true;
             s.user.Durumu = "C";
         },
         {"onayKaydet", "VadeKontrol", "1:Hesap kilitli"}, {}},
        {"an invoice lock that is switched off",
         [](Submission& s) { s.user.Durumu = "B"; }, kOrdered, kOrderCalls},
        {"nothing marked is told before the payment check",
         [](Submission& s) { s.sepet.toplam = 0; },
         {"onayKaydet", "VadeKontrol", "1:Sipariş geçmek için en az bir tane stok işaretlemelisiniz..."}, {}},
        {"payment first without a request number",
         [](Submission& s) { s.paymentFirst(0); },
         {"onayKaydet", "VadeKontrol", "openPaymentPage"}, {"ap_OdemeyeYonlendir", "ap_OdemeIstekKaydet"}},
        {"payment first in the built-in browser",
         [](Submission& s) { s.paymentFirst(42); },
         {"onayKaydet", "VadeKontrol", "openPaymentPage", "0:Ödeme için Sanal pos'a yönlendiriliyorsunuz.",
          "loadPaymentAddress https://odeme.example/Home/IndexNewLite?SiparisOnNo=42"},
         {"ap_OdemeyeYonlendir", "ap_OdemeIstekKaydet"}},
        {"payment first in the system browser",
         [](Submission& s) {
             s.paymentFirst(43);
             s.properties.PosExternal = true;
         },
         {"onayKaydet", "VadeKontrol", "openPaymentPage", "0:Ödeme için Sanal pos'a yönlendiriliyorsunuz.",
          "browser https://odeme.example/Home/IndexNewLite?SiparisOnNo=43"},
         {"ap_OdemeyeYonlendir", "ap_OdemeIstekKaydet"}},
        // An address the POS cannot open leaves no request behind and says why.
        {"payment address that is no web address",
         [](Submission& s) {
             s.paymentFirst(44);
             s.properties.SanalPosUrl = "file:///tmp/";
         },
         {"onayKaydet", "VadeKontrol",
          "1:Siparişten önce ödeme gerekiyor, fakat ödeme sayfası açılamıyor: Sanal Pos adresi geçerli bir web "
          "adresi değil. Sipariş gönderilmedi; lütfen firmanızla görüşünüz."},
         {"ap_OdemeyeYonlendir"}},
        {"payment address not set",
         [](Submission& s) {
             s.paymentFirst(45);
             s.properties.SanalPosUrl.clear();
         },
         {"onayKaydet", "VadeKontrol",
          "1:Siparişten önce ödeme gerekiyor, fakat ödeme sayfası açılamıyor: Sanal Pos adresi tanımlanmamış. "
          "Sipariş gönderilmedi; lütfen firmanızla görüşünüz."},
         {"ap_OdemeyeYonlendir"}},
        {"payment check fails",
         [](Submission& s) { s.server->on("ap_OdemeyeYonlendir", db::DbError("Bağlantı koptu")); },
         {"onayKaydet", "VadeKontrol", "error Bağlantı koptu"}, {"ap_OdemeyeYonlendir"}},
        {"payment request fails",
         [](Submission& s) {
             s.paymentFirst(1);
             s.server->on("ap_OdemeIstekKaydet", db::DbError("İstek yazılamadı"));
         },
         {"onayKaydet", "VadeKontrol", "openPaymentPage", "error İstek yazılamadı"},
         {"ap_OdemeyeYonlendir", "ap_OdemeIstekKaydet"}},
        {"basket not open or empty", [](Submission& s) { s.sepet.dolu = false; },
         {"onayKaydet", "VadeKontrol"}, {"ap_OdemeyeYonlendir"}},
        {"shipping dialog closed", [](Submission& s) { s.acceptDialog = false; },
         {"onayKaydet", "VadeKontrol", "dialog frmSiparisBilgi"}, {"ap_OdemeyeYonlendir", "ap_CariSepetSevkTipiGetir"}},
        {"order procedure fails",
         [](Submission& s) { s.server->on("ap_SiparisKaydetDepo", db::DbError("Sepette siparişe işaretlenmiş ürün yok")); },
         {"onayKaydet", "VadeKontrol", "dialog frmSiparisBilgi",
          "1:Sipariş Kaydedilemedi\nHata : Sepette siparişe işaretlenmiş ürün yok"},
         kOrderCalls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Submission s;
        c.arrange(s);
        EXPECT_EQ(s.run(), c.trace);
        EXPECT_EQ(s.sent(), c.calls);
        // The note goes only with an order that was written.
        EXPECT_EQ(s.sepet.not_.isEmpty(), c.trace.contains("0:Sipariş Başarıyla Kaydedildi"));
    }
}

// The order the server refused: the reason is in the log, and in the notice where the user
// can act on it. The basket and the note stay.
TEST(SiparisGonder, AFailedOrderLogsItsReasonAndTellsWhatTheUserCanDo) {
    const QString title = "1:Sipariş Kaydedilemedi\n";
    struct Failure {
        const char* name;
        db::DbError error;
        QString notice;
    };
    const QList<Failure> cases = {
        {"the server's own refusal", db::DbError("Cari hesap kapalı, sipariş alınamaz", 50000),
         title + "Hata : Cari hesap kapalı, sipariş alınamaz"},
        {"a lock another session holds", db::DbError("database is locked", 5).markBusy(),
         title + "Veritabanı şu anda başka bir işlem tarafından kullanılıyor, birazdan tekrar deneyiniz."},
        {"SQL Server's lock time-out", db::DbError("Lock request time out period exceeded.", 1222).markBusy(),
         title + "Veritabanı şu anda başka bir işlem tarafından kullanılıyor, birazdan tekrar deneyiniz."},
        {"a dropped connection", db::DbError("[FreeTDS][SQL Server]Unable to connect: 10.0.0.5:1433", 20009, true),
         title + "Sunucu ile bağlantı koptu. Sipariş sunucuya ulaşmış olabilir; tekrar göndermeden önce "
                 "siparişlerinizi kontrol ediniz."},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.name);
        Submission s;
        s.server->on("ap_SiparisKaydetDepo", c.error);
        EXPECT_EQ(s.run(), QStringList({"onayKaydet", "VadeKontrol", "dialog frmSiparisBilgi", c.notice}));
        EXPECT_EQ(s.sepet.not_, "Öğleden önce");
        QFile log(core::HataYakalayici::logDosyasi());
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(text.contains("db::DbError : " + c.error.message())) << text.toStdString();
        EXPECT_EQ(text.count('\n'), 1);
    }
}

TEST(SiparisGonder, OrderStatementCarriesTheBasketTheSessionAndTheShippingChoice) {
    struct Expect {
        const char* name;
        std::function<void(Submission&)> arrange;
        QVariantList values;  // in the statement's order
    };
    const QList<Expect> cases = {
        {"dealer, single branch, balances not tracked",
         [](Submission& s) { s.sepet.sube = core::SubeSecenek{"Merkez Depo", "110", 10}; },
         {"120.001", "H", "", 2, true, "Öğleden önce", "", "KARGO", "120.001", false, "1", 10}},
        {"representative, his own basket, branch 1 + 05, freight, balances tracked",
         [](Submission& s) {
             // As a representative the order carries "E", the code P01 and P01 as sender, while
             // CARIKOD remains the customer.
             s.representative();
             s.sepet.tum = false;
             s.sepet.sube = core::SubeSecenek{"Merkez", "105", 5};
             // The total of 1000 lies below the threshold of 2500, so the freight question is
             // asked and answered with "yes". The order then goes on with NAKLIYE true.
             s.user.KargoLimitAktif = true;
             // Tracking balances is what turns SEVKTIPI from an empty text into "BVAR".
             s.properties.BakiyeTakibi = true;
         },
         {"120.001", "E", "P01", 2, false, "Öğleden önce", "BVAR", "KARGO", "P01", true, "1", 5}},
        {"no branch row", [](Submission&) {}, {"120.001", "H", "", 2, true, "Öğleden önce", "", "KARGO", "120.001", false, "", 0}},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.name);
        Submission s;
        c.arrange(s);
        s.run();
        const ScriptedConnection::Call* order = s.call("ap_SiparisKaydetDepo");
        ASSERT_TRUE(order);
        EXPECT_EQ(order->kind, ScriptedConnection::Call::Execute);
        EXPECT_EQ(order->sql, "EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU,:SIPARISNOT,\n"
                              ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU");
        const QStringList names = {"CARIKOD", "PLASIYERMI", "PLASIYERKODU", "TERMINALNO", "TUMU", "SIPARISNOT",
                                   "SEVKTIPI", "SEVKFIRMA", "GONDERENID", "NAKLIYE", "SUBEKODU", "DEPOKODU"};
        // Stops the test on a different number of parameters, because the loop below reads both
        // lists by index.
        ASSERT_EQ(order->params.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            EXPECT_EQ(order->params.nameAt(i), names[i]);
            // QVariant compares numbers of different types by their value, so true and 1 would
            // pass for each other. The types of NAKLIYE and DEPOKODU are therefore checked
            // separately.
            EXPECT_EQ(order->params.valueAt(i), c.values[i]) << names[i].toStdString();
        }
        // NAKLIYE is a flag and DEPOKODU a number here, unlike in the payment request.
        EXPECT_EQ(order->params.value("NAKLIYE").typeId(), QMetaType::Bool);
        EXPECT_EQ(order->params.value("DEPOKODU").typeId(), QMetaType::Int);
    }
}

TEST(SiparisGonder, PaymentRequestTakesItsParametersInOrderWithTheCheckedAmount) {
    Submission s;
    s.representative();
    s.user.KargoLimitAktif = true;
    s.sepet.sube = core::SubeSecenek{"Merkez", "105", 5};
    // Requires payment and returns request number 7, so the submission ends at the payment page
    // and no shipping dialog is opened.
    s.paymentFirst(7);
    s.run();

    const ScriptedConnection::Call* check = s.call("ap_OdemeyeYonlendir");
    ASSERT_TRUE(check);
    EXPECT_EQ(check->sql, "EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI");
    // The check is sent the basket's total of 1000 and answers with 1180, and that answer is the
    // @TUTAR expected in the request below. PLASIYERMI is a flag here, while the request carries
    // the letter "E".
    EXPECT_EQ(check->params.value("TUTAR"), QVariant(1000.0));
    EXPECT_EQ(check->params.value("NAKLIYE"), QVariant(true));
    EXPECT_EQ(check->params.value("PLASIYERMI"), QVariant(true));

    const ScriptedConnection::Call* request = s.call("ap_OdemeIstekKaydet");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->kind, ScriptedConnection::Call::Procedure);
    const QStringList names = {"@CARIKOD", "@PLASIYERMI", "@PLASIYERKODU", "@TERMINALNO", "@TUMU",
                               "@SIPARISNOT", "@SEVKTIPI", "@SEVKFIRMA", "@GONDERENID", "@NAKLIYE",
                               "@SUBEKODU", "@DEPOKODU", "@TUTAR"};
    // SEVKFIRMA is empty because the choice in the shipping dialog is never reached on this path.
    // The freight appears as the number 1.0 and the warehouse as the text "5".
    const QVariantList values = {"120.001", "E", "P01", 2, true, "Öğleden önce", "", "", "P01", 1.0, "1", "5", 1180.0};
    ASSERT_EQ(request->params.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(request->params.nameAt(i), names[i]);
        EXPECT_EQ(request->params.valueAt(i), values[i]) << names[i].toStdString();
    }
}

TEST(SiparisGonder, BranchValueGivesItsFirstCharacterAndItsWarehouseTag) {
    // The value joins the branch "1" and "05" into "105", and the number 5 is given separately as
    // the tag.
    const core::SubeSecenek sube{"Merkez", "1" + QString("05"), 5};
    const basket::SubeDegerleri d = basket::subeDegerleri(&sube);
    EXPECT_EQ(d.subeKodu, "1");
    EXPECT_EQ(d.depoKodu, 5);
    EXPECT_TRUE(d.secili);
    // The warehouse is the tag, not what follows the first character of the value.
    const core::SubeSecenek ikiHaneli{"Kadıköy", "125", 5};
    EXPECT_EQ(basket::subeDegerleri(&ikiHaneli).subeKodu, "1");
    // Reading the warehouse from the rest of "125" would give 25; the tag says 5.
    EXPECT_EQ(basket::subeDegerleri(&ikiHaneli).depoKodu, 5);
    // A missing branch is a valid input and gives a result marked as not selected, which is the
    // case of a basket without a branch row.
    EXPECT_FALSE(basket::subeDegerleri(nullptr).secili);
    EXPECT_EQ(basket::odemeAdresi("https://pos.example/b2b/", 12).toString(),
              "https://pos.example/b2b/Home/IndexNewLite?SiparisOnNo=12");
    // Any scheme other than a web one, and an empty setting as well, must give an invalid address.
    // The caller can then decide by isValid() whether there is something to open.
    EXPECT_FALSE(basket::odemeAdresi("javascript:alert(1)//", 12).isValid());
    EXPECT_FALSE(basket::odemeAdresi("", 12).isValid());
}

#include "SiparisGonderTest.moc"
