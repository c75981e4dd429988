#include "HataOrtami.h"
#include "core/AppVersion.h"
#include "core/errors/HataRaporu.h"
#include "core/errors/HataYakalayici.h"
#include "core/errors/UygulamaHatasi.h"
#include "platform/db/DbError.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <stdexcept>

namespace {

const QString kYenilendi =
    QStringLiteral("1:Sunucu bağlantısı yenilendi. Son işleminiz tamamlanamadı, lütfen tekrarlayınız.");
const QString kKoptu = QStringLiteral("1:Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz");

// Reduces the recorded calls to their kinds, so a sequence can be compared without the texts.
QList<ScriptedConnection::Call::Kind> kinds(const ScriptedConnection& c) {
    QList<ScriptedConnection::Call::Kind> out;
    for (const auto& call : c.calls()) out.append(call.kind);
    return out;
}

}  // namespace

class UygulamaHatasi : public HataOrtami {
protected:
    void SetUp() override {
        // The base goes first, because it fills the context that the handler receives.
        HataOrtami::SetUp();
        yakalayici = std::make_unique<core::HataYakalayici>(context);
        button.setObjectName(QStringLiteral("btnBul"));
    }
    void TearDown() override {
        // Reverse order of SetUp(): the handler goes while the session, the shell and the hooks it
        // was built for still exist.
        yakalayici.reset();
        HataOrtami::TearDown();
    }
    static QStringList logSatirlari() {
        QFile file(core::HataYakalayici::logDosyasi());
        // A log that does not exist yet gives an empty list, so tests can count lines before the
        // first error.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Lets the rows of a table share one fixture. The log file and shell.kapatma are not reset, so
    // tests compare the log with its earlier length and expect kapatma to stay 0.
    void temizle() {
        prompter.log.clear();
        raporlar.clear();
        connection->clearCalls();
        shell.preloader.clear();
    }

    std::unique_ptr<core::HataYakalayici> yakalayici;
    QPushButton button;
};

TEST_F(UygulamaHatasi, LostConnectionWithTheServerBackIsReopenedAndNeitherLoggedNorReported) {
    struct Case {
        const char* what;
        std::function<void()> raise;
    };
    auto db = [this](const QString& message, bool flagged = false) {
        // Captures by value, since the returned function runs after the parameters of db are gone.
        return [this, message, flagged] { core::handleError(&button, db::DbError(message, 0, flagged)); };
    };
    // Most rows are recognised by their text alone, with the flag left false. "Communication link
    // failure" is the one row with the flag set, and the last row shows that the type of the
    // exception does not matter.
    const QList<Case> cases = {
        {"reset by the server", db("[DBNETLIB][ConnectionRead (recv()).] Socket Error # 10054 ")},
        {"aborted locally", db("Socket Error # 10053 Software caused connection abort.")},
        {"network library", db("[DBNETLIB][ConnectionWrite (send()).]General network error.")},
        {"Turkish provider", db("İletişim bağlantısı: Bağlantı başarısız oldu")},
        {"rejected parameter", db("Parametre nesnesi hatalı tanımlanmış. Tutarsız ya da eksik bilgi sağlandı.")},
        {"closed dataset", db("Operation cannot perform this operation on a closed dataset")},
        {"backend's own connection error", db("Communication link failure", true)},
        {"not a database error",
         [this] { core::handleError(&button, std::runtime_error("read: Socket Error # 10054")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        temizle();
        c.raise();
        // Exactly one Close followed by one Open: the old connection is dropped before the new
        // attempt, and there is no second try.
        EXPECT_EQ(kinds(*connection), (QList{ScriptedConnection::Call::Close, ScriptedConnection::Call::Open}));
        ASSERT_EQ(connection->calls().size(), 2);
        // For an Open call, sql holds the connection string. The code in it is the one passed to
        // openMain() at login.
        EXPECT_TRUE(connection->calls().at(1).sql.contains("Application Name=120.001.t"));
        EXPECT_TRUE(data->isConnected());
        EXPECT_EQ(prompter.log, QStringList{kYenilendi});
        EXPECT_TRUE(raporlar.isEmpty());
        // One call with false: the preloader is taken down, and nothing turns it on again.
        EXPECT_EQ(shell.preloader, QList<bool>{false});
        EXPECT_EQ(shell.kapatma, 0);
        EXPECT_FALSE(QFile::exists(core::HataYakalayici::logDosyasi()));
    }
}

TEST_F(UygulamaHatasi, LostConnectionWithTheServerStillDownEndsTheProgramWithoutTheExitQuestion) {
    // Makes the reopening fail. The session from SetUp() is already open, so this affects just the
    // attempt made by the handler.
    connection->openError =
        db::DbError("[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied.", 17, true);
    core::handleError(&button, db::DbError("[DBNETLIB][ConnectionRead (recv()).] Socket Error # 10054 "));

    EXPECT_EQ(prompter.log, QStringList{kKoptu});
    // Counts closeWithoutQuestion(), the way out that does not ask the user.
    EXPECT_EQ(shell.kapatma, 1);
    EXPECT_FALSE(data->isConnected());
    EXPECT_TRUE(raporlar.isEmpty());
    EXPECT_FALSE(QFile::exists(core::HataYakalayici::logDosyasi()));
}

TEST_F(UygulamaHatasi, ADatabaseBusyWithAnotherWorkIsToldNotReportedNorReconnected) {
    const QString mesgul =
        QStringLiteral("1:Veritabanı şu anda başka bir işlem tarafından kullanılıyor, birazdan tekrar deneyiniz.");
    const QList<db::DbError> cases = {
        db::DbError("database is locked", 5).markBusy(),
        db::DbError("[FreeTDS][SQL Server]Lock request time out period exceeded.", 1222).markBusy(),
    };
    for (const db::DbError& e : cases) {
        SCOPED_TRACE(e.message().toStdString());
        temizle();
        const qsizetype before = logSatirlari().size();
        core::handleError(&button, e);
        EXPECT_EQ(prompter.log, QStringList{mesgul});
        EXPECT_TRUE(raporlar.isEmpty());
        EXPECT_TRUE(connection->calls().isEmpty());
        EXPECT_EQ(shell.kapatma, 0);
        EXPECT_EQ(shell.preloader, QList<bool>{false});
        // The log keeps the reason.
        const QStringList lines = logSatirlari();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_TRUE(lines.last().endsWith(" : db::DbError : " + e.message())) << lines.last().toStdString();
    }
}

TEST_F(UygulamaHatasi, AnyOtherErrorWritesOneLogLineAndOpensTheReport) {
    struct Case {
        const char* what;
        // Null is allowed and gives an empty sender name in the report.
        QObject* sender;
        std::function<void(QObject*)> raise;
        QString sinif;
        QString mesaj;
        QString gonderen;
    };
    const QList<Case> cases = {
        {"database error", &button,
         [](QObject* s) { core::handleError(s, db::DbError("Invalid column name 'STOK_ADI2'.", 207)); },
         "db::DbError", "Invalid column name 'STOK_ADI2'.", "QPushButton"},
        {"other error, no sender", nullptr,
         [](QObject* s) { core::handleError(s, std::out_of_range("index 7 of 3")); }, "std::out_of_range",
         "index 7 of 3", ""},
        {"a message of two lines stays one log line", &shell.window,
         [](QObject* s) { core::handleError(s, std::runtime_error("birinci\r\nikinci")); }, "std::runtime_error",
         "birinci\r\nikinci", "QMainWindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        temizle();
        // The log grows from row to row, so each row checks for one more line than before.
        const qsizetype before = logSatirlari().size();
        const QDateTime from = QDateTime::currentDateTime();
        c.raise(c.sender);
        const QDateTime to = QDateTime::currentDateTime();

        const QStringList lines = logSatirlari();
        ASSERT_EQ(lines.size(), before + 1);
        QString flat = c.mesaj;
        // In the log a line break of the message becomes one blank, "birinci\r\nikinci" turning
        // into "birinci ikinci"; the report keeps the break.
        flat.replace("\r\n", " ");
        // The log fields are time, window, an empty field, class and message. These tests activate
        // no window, so the main window's object name stands in the second.
        const QString tail = " : frmListeMain :  : " + c.sinif + " : " + flat;
        ASSERT_TRUE(lines.last().endsWith(tail)) << lines.last().toStdString();
        const QString stamp = lines.last().chopped(tail.size());
        bool stampFits = false;
        // Tries each second between the two readings. Starting on a whole second matters: from
        // 14:03:22.900 to 14:03:23.100 the loop tests :22 and :23, while steps from .900 would go
        // to 23.900, past the end, and miss :23.
        for (QDateTime t = from.addMSecs(-from.time().msec()); t <= to && !stampFits; t = t.addSecs(1))
            stampFits = stamp == core::tarihSaatMetni(t);
        EXPECT_TRUE(stampFits) << stamp.toStdString();

        ASSERT_EQ(raporlar.size(), 1);
        const RaporGorunumu& r = raporlar.first();
        const QString hata = "DİKKAT! Hata Algılandı!\r\nTespit Edilen hata türü : \r\n" + c.mesaj;
        EXPECT_EQ(r.fHata, hata);
        EXPECT_EQ(r.fClassName, c.sinif);
        EXPECT_EQ(r.fSenderClassName, c.gonderen);
        EXPECT_EQ(r.fCaption, "Tesvira B2B - TARVIN");
        EXPECT_EQ(r.fVersion, core::programVersion());
        EXPECT_EQ(r.sinif, c.sinif);
        EXPECT_EQ(r.gonderen, c.gonderen);
        EXPECT_EQ(r.baslik, "Tesvira B2B - TARVIN");
        EXPECT_EQ(r.versiyon, core::programVersion());
        // toPlainText() separates lines with "\n", so the "\r\n" of the stored text has to be
        // converted before comparing.
        EXPECT_EQ(r.aciklama, QString(hata).replace("\r\n", "\n"));
        EXPECT_EQ(r.parent, &shell.window);
        EXPECT_EQ(shell.preloader, QList<bool>{false});
        // No reconnect, no message box and no exit: the report is the sole reaction the user sees.
        EXPECT_TRUE(connection->calls().isEmpty());
        EXPECT_TRUE(prompter.log.isEmpty());
        EXPECT_EQ(shell.kapatma, 0);
    }
}

TEST_F(UygulamaHatasi, TheLogLineNamesTheActiveWindow) {
    QDialog named;
    named.setObjectName(QStringLiteral("frmSepet"));
    // Has no object name on purpose, so the log must fall back to the class name, "QDialog".
    QDialog unnamed;
    for (QDialog* window : {&named, &unnamed}) {
        window->show();
        window->activateWindow();
        // Activation is asynchronous; without waiting, the error could be raised while another
        // window or none is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        core::handleError(&button, std::runtime_error("x"));
        // Hidden again so that it does not compete with the next window for activation.
        window->hide();
    }
    const QStringList lines = logSatirlari();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).endsWith(" : frmSepet :  : std::runtime_error : x")) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(1).endsWith(" : QDialog :  : std::runtime_error : x")) << lines.at(1).toStdString();
}

TEST_F(UygulamaHatasi, ALogThatCannotBeWrittenStillLeadsToTheReport) {
    // A folder where the log file should be: opening it for writing fails, even for root.
    ASSERT_TRUE(QDir().mkpath(core::HataYakalayici::logDosyasi()));
    core::handleError(&button, std::runtime_error("disk dolu"));
    ASSERT_EQ(raporlar.size(), 1);
    EXPECT_TRUE(raporlar.first().fHata.endsWith("disk dolu"));
}

TEST_F(UygulamaHatasi, AnErrorWhileTheReportIsOpenIsLoggedAndToldButOpensNoSecondReport) {
    // Runs inside the modal runner while the first report is open, so both calls reach the handler
    // nested in its own work.
    raporda = [](QDialog& d) {
        core::handleError(&d, std::runtime_error("ikinci hata"));
        core::handleError(&d, db::DbError("Socket Error # 10054"));
        tikla(d, "btnDevam");
    };
    core::handleError(&button, std::runtime_error("birinci hata"));

    EXPECT_EQ(raporlar.size(), 1);
    // Both nested errors are told by message, even the lost connection, which at this point causes
    // neither a reconnect nor a log line.
    EXPECT_EQ(prompter.log, (QStringList{"1:Hata : ikinci hata", "1:Hata : Socket Error # 10054"}));
    EXPECT_TRUE(connection->calls().isEmpty());
    const QStringList lines = logSatirlari();
    ASSERT_EQ(lines.size(), 2);
    // The first error comes first in the file, so its line is written before the report opens. The
    // socket error is absent, which leaves two lines for three errors.
    EXPECT_TRUE(lines.at(0).endsWith(" : std::runtime_error : birinci hata"));
    EXPECT_TRUE(lines.at(1).endsWith(" : std::runtime_error : ikinci hata"));

    // Once the report is closed, the next error gets a report of its own.
    raporda = [](QDialog& d) { tikla(d, "btnDevam"); };
    core::handleError(&button, std::runtime_error("üçüncü hata"));
    // The list was not cleared: one report from before plus this one.
    EXPECT_EQ(raporlar.size(), 2);
}

TEST_F(UygulamaHatasi, NothingEscapesTheHandler) {
    // Throws out of the modal runner, in the middle of the handler's work.
    raporda = [](QDialog&) { throw std::runtime_error("the report itself failed"); };
    EXPECT_NO_THROW(core::handleError(&button, std::runtime_error("x")));
    // The handler is usable again afterwards.
    raporda = [](QDialog& d) { tikla(d, "btnDevam"); };
    core::handleError(&button, std::runtime_error("y"));
    // The failed report was recorded before its callback threw, and "y" adds the second. If the
    // handler still took the first report for open, "y" would only be told by message and the
    // count would stay at 1.
    EXPECT_EQ(raporlar.size(), 2);
}
