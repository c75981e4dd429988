// Start-up, two probes. The main window: from creating the application object to the first
// paint of the program's main window, against a bare QMainWindow shown the same way. The
// login: from the start of main to the first paint of the login window, through the
// program's own start (app::run), against a bare program showing a dialog. Each sample is a
// fresh process of this program in probe mode (the application object exists once per
// process), which reports its own time; the process launch itself is outside the measurement.
#include "BenchRatio.h"
#include "app/Startup.h"
#include "app/TfrmListeMain.h"
#include "core/settings/Kurulum.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <cstdio>
#include <cstdlib>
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

// The login probe: the clock runs from the start of main; the login window's first paint
// prints it and ends the process there (the program would wait for the user).
QElapsedTimer g_loginClock;
bool g_loginProbe = false;

class LoginPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("frmGirisEkrani")) {
            std::printf("%lld\n", static_cast<long long>(g_loginClock.nsecsElapsed()));
            std::fflush(stdout);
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
    g_loginClock.start();
    g_loginProbe = true;
    app::run(argc, argv);
    std::fprintf(stderr, "the program ended without showing the login window\n");
    return 1;
}

// A bare program's login dialog: the same kinds of fields and buttons.
int bareDialogProbe(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QDialog dialog;
    auto* form = new QFormLayout(&dialog);
    form->addRow(QStringLiteral("Kullanıcı Kodu"), new QLineEdit(&dialog));
    auto* password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Şifre"), password);
    form->addRow(new QCheckBox(QStringLiteral("Şifremi Hatırla"), &dialog));
    form->addRow(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog));
    dialog.setWindowTitle(QStringLiteral("Giriş"));
    FirstPaint spy;
    dialog.installEventFilter(&spy);
    dialog.show();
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

void BM_BareDialogStart(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runProbe("dialog"));
}

void BM_LoginWindowStart(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(runProbe("login"));
}

}  // namespace

BENCHMARK(BM_BareMainWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TfrmListeMainStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareDialogStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LoginWindowStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0) {
        if (std::strcmp(argv[2], "login") == 0) return loginProbe(argc, argv);
        if (std::strcmp(argv[2], "dialog") == 0) return bareDialogProbe(argc, argv);
        return probe(argc, argv, std::strcmp(argv[2], "main") == 0);
    }

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_configDir = dir.path();
    g_program = QCoreApplication::applicationFilePath();
    // A demo workstation's settings, as the program finds them at start.
    qputenv("TESVIRA_CONFIG_DIR", dir.path().toUtf8());
    core::demoKurulumHazirla(core::DemoIstasyon::Musteri);
    return runBenchmarksWithRatios(argc, argv,
                                   {{"startup", "BM_TfrmListeMainStart", "BM_BareMainWindowStart"},
                                    {"startup_login", "BM_LoginWindowStart", "BM_BareDialogStart"}});
}
