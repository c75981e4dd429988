// Start-up, two probes, each a fresh process timed from its launch (loading the program
// and its libraries included) to a window's first paint. The main window: the program's
// frame against a bare QMainWindow. The login: the program's own start (app::run) to the
// login window, against a bare program showing a dialog. The bare ones are a program of
// their own (bench_startup_bare), linking Qt Widgets alone.
#include "BenchRatio.h"
#include "StartupProbe.h"
#include "app/Startup.h"
#include "app/TfrmListeMain.h"
#include "core/settings/Kurulum.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// The program's main window as the frame builds it, painted without the login.
int mainWindowProbe(int argc, char** argv) {
    QApplication app(argc, argv);
    app::TfrmListeMain window;
    window.BaslangicOtomatik = false;  // the login would follow the first paint
    FirstPaint spy;
    window.installEventFilter(&spy);
    window.show();
    while (!spy.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
    reportFirstPaint();
    return 0;
}

// The program's own start (app::run); the login window's first paint reports and ends the
// process there (the program would wait for the user).
bool g_loginProbe = false;

class LoginPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("frmGirisEkrani")) {
            reportFirstPaint();
            std::_Exit(0);
        }
        return QObject::eventFilter(watched, event);
    }
};

void watchForLogin() {
    if (g_loginProbe) qApp->installEventFilter(new LoginPaint);
}
Q_COREAPP_STARTUP_FUNCTION(watchForLogin)

int loginProbe(int argc, char** argv) {
    g_loginProbe = true;
    app::run(argc, argv);
    std::fprintf(stderr, "the program ended without showing the login window\n");
    return 1;
}

QString g_program;
QString g_bareProgram;
QString g_configDir;

// One sample: from just before the launch to the first paint the probe reports.
double runProbe(const QString& program, const char* mode) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESVIRA_CONFIG_DIR"), g_configDir);
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    const long long launched = monotonicNanoseconds();
    process.start(program, {QStringLiteral("--probe"), QString::fromLatin1(mode)});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        throw std::runtime_error(std::string("start-up probe ") + mode +
                                 " failed: " + process.readAllStandardError().toStdString());
    const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    return double(lines.last().trimmed().toLongLong() - launched) / 1e9;
}

void BM_BareMainWindowStart(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runProbe(g_bareProgram, "bare"));
}

void BM_TfrmListeMainStart(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runProbe(g_program, "main"));
}

void BM_BareDialogStart(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runProbe(g_bareProgram, "dialog"));
}

void BM_LoginWindowStart(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runProbe(g_program, "login"));
}

}  // namespace

BENCHMARK(BM_BareMainWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TfrmListeMainStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareDialogStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoginWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0) {
        if (std::strcmp(argv[2], "login") == 0) return loginProbe(argc, argv);
        return mainWindowProbe(argc, argv);
    }

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_configDir = dir.path();
    g_program = QCoreApplication::applicationFilePath();
    g_bareProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_bare");
    // A demo workstation's settings, as the program finds them at start.
    qputenv("TESVIRA_CONFIG_DIR", dir.path().toUtf8());
    core::demoKurulumHazirla(core::DemoIstasyon::Musteri);
    return runBenchmarksWithRatios(argc, argv,
                                   {{"startup", "BM_TfrmListeMainStart", "BM_BareMainWindowStart"},
                                    {"startup_login", "BM_LoginWindowStart", "BM_BareDialogStart"}});
}
