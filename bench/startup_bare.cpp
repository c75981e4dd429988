// The bare programs the start-up benchmark compares with: Qt Widgets alone, nothing of the
// program linked. "--probe bare" shows a main window with a tool bar and a status bar,
// "--probe dialog" a login-sized dialog; each prints the clock at its first paint.
#include "StartupProbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    const bool dialog = argc >= 3 && std::strcmp(argv[2], "dialog") == 0;
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (dialog) {
        auto d = std::make_unique<QDialog>();
        auto* form = new QFormLayout(d.get());
        form->addRow(QStringLiteral("Kullanıcı Kodu"), new QLineEdit(d.get()));
        auto* password = new QLineEdit(d.get());
        password->setEchoMode(QLineEdit::Password);
        form->addRow(QStringLiteral("Şifre"), password);
        form->addRow(new QCheckBox(QStringLiteral("Şifremi Hatırla"), d.get()));
        form->addRow(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d.get()));
        d->setWindowTitle(QStringLiteral("Giriş"));
        window = std::move(d);
    } else {
        auto w = std::make_unique<QMainWindow>();
        w->addToolBar(QStringLiteral("Ana"))->addAction(QStringLiteral("Sepet"));
        w->setCentralWidget(new QLabel(QStringLiteral("Tesvira")));
        w->statusBar()->showMessage(QStringLiteral("Hazır"));
        w->resize(1280, 800);
        window = std::move(w);
    }
    FirstPaint spy;
    window->installEventFilter(&spy);
    window->show();
    while (!spy.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
    reportFirstPaint();
    return 0;
}
