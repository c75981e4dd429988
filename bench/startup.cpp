// Start-up: from creating the application object to the first paint of the first window,
// for the program's main window against a bare QMainWindow shown the same way. Each sample
// is a fresh process of this program in probe mode (the application object exists once per
// process), which reports its own time from before QApplication to the first paint; the
// process launch itself is outside the measurement.
#include "BenchRatio.h"
#include "app/TfrmListeMain.h"
#include "core/settings/Kurulum.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Stops the clock at the window's first paint.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

int probe(int argc, char** argv, bool mainWindow) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    std::unique_ptr<QMainWindow> window;
    if (mainWindow) {
        auto main = std::make_unique<app::TfrmListeMain>();
        main->BaslangicOtomatik = false;  // the login would follow the first paint
        window = std::move(main);
    } else {
        window = std::make_unique<QMainWindow>();
        window->addToolBar(QStringLiteral("Ana"))->addAction(QStringLiteral("Sepet"));
        window->setCentralWidget(new QLabel(QStringLiteral("Tesvira")));
        window->statusBar()->showMessage(QStringLiteral("Hazır"));
        window->resize(1280, 800);
    }
    FirstPaint spy;
    window->installEventFilter(&spy);
    window->show();
    while (!spy.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("%lld\n", static_cast<long long>(clock.nsecsElapsed()));
    std::fflush(stdout);
    return 0;
}

QString g_program;
QString g_configDir;

double runProbe(const char* mode) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TESVIRA_CONFIG_DIR"), g_configDir);
    if (env.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(g_program, {QStringLiteral("--probe"), QString::fromLatin1(mode)});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        throw std::runtime_error("start-up probe failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput().trimmed().toDouble() / 1e9;
}

void BM_BareMainWindowStart(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runProbe("bare"));
}

void BM_TfrmListeMainStart(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runProbe("main"));
}

}  // namespace

BENCHMARK(BM_BareMainWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TfrmListeMainStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0)
        return probe(argc, argv, std::strcmp(argv[2], "main") == 0);

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_configDir = dir.path();
    g_program = QCoreApplication::applicationFilePath();
    // A demo workstation's settings, as the program finds them at start.
    qputenv("TESVIRA_CONFIG_DIR", dir.path().toUtf8());
    core::demoKurulumHazirla(core::DemoIstasyon::Musteri);
    return runBenchmarksWithRatios(argc, argv,
                                   {{"startup", "BM_TfrmListeMainStart", "BM_BareMainWindowStart"}});
}
