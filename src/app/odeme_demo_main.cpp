// The demo web POS on the loopback address: scripts/run starts it beside the program so
// the payment tab shows a page. Usage: tesvira-odeme-demo [port]
#include "app/DemoOdemeSayfasi.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool ok = true;
    const quint16 port = args.size() > 1 ? quint16(args[1].toUInt(&ok)) : quint16(8765);
    app::DemoOdemeSayfasi sayfa;
    if (!ok || !sayfa.listen(port)) {
        std::fprintf(stderr, "tesvira-odeme-demo: cannot listen on 127.0.0.1:%s\n", qPrintable(args.value(1, "8765")));
        return 1;
    }
    std::printf("%s\n", qPrintable(sayfa.baseUrl().toString()));
    std::fflush(stdout);
    return application.exec();
}
