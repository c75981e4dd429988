// The demo web POS on the loopback address: scripts/run starts it beside the program so
// the payment tab shows a page. Usage: tesvira-odeme-demo [port]
#include "app/DemoOdemeSayfasi.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString portText = args.value(1, QStringLiteral("8765"));
    const std::optional<quint16> port = app::DemoOdemeSayfasi::portNumarasi(portText);
    if (!port) {
        std::fprintf(stderr, "tesvira-odeme-demo: geçersiz port \"%s\": 1 ile 65535 arasında bir sayı olmalı\n",
                     qPrintable(portText));
        return 1;
    }
    app::DemoOdemeSayfasi sayfa;
    if (!sayfa.listen(*port)) {
        std::fprintf(stderr, "tesvira-odeme-demo: 127.0.0.1:%u dinlenemiyor (port kullanımda olabilir)\n",
                     unsigned(*port));
        return 1;
    }
    std::printf("%s\n", qPrintable(sayfa.baseUrl().toString()));
    std::fflush(stdout);
    return application.exec();
}
