// Logging in on a large catalogue: from pressing "Giriş" to the main window's paint after
// the start-up sequence, each sample a fresh process (the first open of the database in a
// run is the one that may check it). The candidate finds the database as the last program
// left it closed; the baseline has its close record removed first, so the open checks the
// whole file as it would after an unclean end.
//
// The database is built once with the demo generator and kept for later runs:
// TESVIRA_BENCH_STOCK_ROWS stocks (1,000,000 unless set) in TESVIRA_BENCH_DATABASE
// (/tmp/tesvira-bench-<rows>.db unless set). Building a million stocks takes a while.
#include "BenchRatio.h"
#include "StartupProbe.h"
#include "app/TfrmListeMain.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/settings/Kurulum.h"
#include "platform/db/embedded/DatabaseCreator.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Messages of the start-up (warnings, announcements) are taken as read.
class QuietPrompter : public core::Prompter {
public:
    void warn(const QString&, core::MessageKind) override {}
    bool confirm(const QString&) override { return false; }
};

QString databaseFile() {
    const QString rows = qEnvironmentVariable("TESVIRA_BENCH_STOCK_ROWS", QStringLiteral("1000000"));
    return qEnvironmentVariable("TESVIRA_BENCH_DATABASE", QStringLiteral("/tmp/tesvira-bench-%1.db").arg(rows));
}

// One login: prints the nanoseconds from "Giriş" to the main window's paint after the
// start-up sequence, and the integrity checks it ran on stderr.
int loginProbe(int argc, char** argv) {
    QApplication app(argc, argv);
    QuietPrompter quiet;
    core::setPrompter(&quiet);
    long long pressed = 0;
    core::setModalRunner([&pressed](QDialog& dialog) {
        if (dialog.objectName() == QLatin1String("frmGirisEkrani")) {
            dialog.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"))->setText(QStringLiteral("120.001"));
            dialog.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))->setText(QStringLiteral("demo"));
            pressed = monotonicNanoseconds();
            dialog.findChild<QPushButton*>(QStringLiteral("btnGiris"))->click();
        }
        return dialog.result();  // any other dialog is closed unanswered
    });
    const QString file = databaseFile();
    int checks = 0;
    {
        app::TfrmListeMain window;
        window.data().setConnectionFactory(
            [file] { return std::make_unique<db::EmbeddedConnection>(db::EmbeddedOptions{file, 0}); });
        window.BaslangicOtomatik = false;
        FirstPaint frame;
        window.installEventFilter(&frame);
        window.show();
        while (!frame.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
        window.FormShow();
        if (!window.loggedIn()) {
            std::fprintf(stderr, "the login failed\n");
            return 1;
        }
        FirstPaint after;
        window.installEventFilter(&after);
        window.update();
        while (!after.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
        std::printf("%lld\n", monotonicNanoseconds() - pressed);
        checks = db::embeddedIntegrityChecks();
        window.ProgramClose();  // closes the connection cleanly, as the program's end does
    }
    std::fprintf(stderr, "integrity checks: %d\n", checks);
    std::fflush(stdout);
    return 0;
}

QString g_program;
QString g_configDir;

double runLogin(bool removeCloseRecord) {
    if (removeCloseRecord) QFile::remove(databaseFile() + QStringLiteral(".closed"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESVIRA_CONFIG_DIR"), g_configDir);
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(g_program, {QStringLiteral("--probe"), QStringLiteral("giris")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        throw std::runtime_error("login probe failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput().trimmed().toDouble() / 1e9;
}

void BM_LoginAfterCleanClose(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runLogin(false));
}

void BM_LoginWithIntegrityCheck(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runLogin(true));
}

}  // namespace

BENCHMARK(BM_LoginAfterCleanClose)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoginWithIntegrityCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0) return loginProbe(argc, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_configDir = dir.path();
    g_program = QCoreApplication::applicationFilePath();
    qputenv("TESVIRA_CONFIG_DIR", dir.path().toUtf8());
    core::demoKurulumHazirla(core::DemoIstasyon::Musteri);

    const QString file = databaseFile();
    const int rows = qEnvironmentVariableIntValue("TESVIRA_BENCH_STOCK_ROWS") > 0
                         ? qEnvironmentVariableIntValue("TESVIRA_BENCH_STOCK_ROWS")
                         : 1000000;
    try {
        if (!QFileInfo::exists(file)) {
            QElapsedTimer timer;
            timer.start();
            db::createDatabase(file, rows);
            std::printf("demo database with %d stock rows built in %lld ms: %s\n", rows,
                        static_cast<long long>(timer.elapsed()), qPrintable(file));
        } else {
            std::printf("demo database %s (%lld MB), built before\n", qPrintable(file),
                        static_cast<long long>(QFileInfo(file).size() >> 20));
        }
        runLogin(true);  // one warm-up login, which also leaves the record of a clean close
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return runBenchmarksWithRatios(argc, argv,
                                   {{"login_1m", "BM_LoginAfterCleanClose", "BM_LoginWithIntegrityCheck"}});
}
