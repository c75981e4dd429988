#include "app/DemoOdemeSayfasi.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace app {

namespace {

// Limit in bytes, 16384, for a request head that has not ended yet; past it the connection is
// dropped without a reply.
constexpr qsizetype kMaxRequest = 16 * 1024;

QString html(const QString& text) { return text.toHtmlEscaped(); }

// Title and header are escaped here, but the body goes in as markup, so a caller must escape any
// request text in it first, as row() does. The three-argument arg() fills the places in one pass,
// so a "%1" inside a value is left as it is.
QByteArray document(const QString& title, const QString& body, const QString& header = QStringLiteral("Tesvira Sanal POS")) {
    return QStringLiteral(
               "<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>%1</title><style>"
               "body{font-family:'DejaVu Sans',Arial,sans-serif;background:#eef2f6;margin:0;color:#1f2933}"
               "header{background:#2a5d8f;color:#fff;padding:14px 24px;font-size:18px;font-weight:bold}"
               "main{max-width:520px;margin:28px auto;background:#fff;border:1px solid #c9d3dd;padding:22px 28px}"
               "h1{font-size:20px;margin:0 0 14px}dl{display:grid;grid-template-columns:150px 1fr;gap:8px 10px}"
               "dt{font-weight:bold}label{display:block;margin:12px 0 4px;font-weight:bold}"
               "input{width:100%;box-sizing:border-box;padding:7px;border:1px solid #c9d3dd;background:#f4f6f8}"
               "button{margin-top:18px;padding:9px 22px;background:#9aa5b1;color:#fff;border:0}"
               "p.note{font-size:12px;color:#52606d;margin-top:18px}</style></head><body>"
               "<header>%3</header><main>%2</main></body></html>")
        .arg(html(title), body, html(header))
        .toUtf8();
}

// The id is the first three letters of the label in lower case, so "Cari Kod" gives "car" and
// "Kullanıcı" gives "kul"; two labels on one page that start alike would share an id.
QString row(const QString& name, const QString& value) {
    return QStringLiteral("<dt>%1</dt><dd id=\"%2\">%3</dd>").arg(html(name), html(name.left(3).toLower()), html(value));
}

QString cardForm() {
    return QStringLiteral(
        "<label>Kart Numarası</label><input disabled placeholder=\"•••• •••• •••• ••••\">"
        "<label>Son Kullanma / CVV</label><input disabled placeholder=\"AA/YY  •••\">"
        "<button disabled>Ödemeyi Tamamla</button>"
        "<p class=\"note\">Bu sayfa demo içindir: kart bilgisi alınmaz, ödeme yapılmaz.</p>");
}

}  // namespace

DemoOdemeSayfasi::DemoOdemeSayfasi(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // A client that never finishes its request would hold the connection for ever.
            QTimer::singleShot(m_requestTimeout, socket, [socket] {
                if (socket->property("answered").toBool()) return;
                socket->abort();
                socket->deleteLater();
            });
        }
    });
}

bool DemoOdemeSayfasi::listen(quint16 port) { return m_server->listen(QHostAddress::LocalHost, port); }

std::optional<quint16> DemoOdemeSayfasi::portNumarasi(const QString& text) {
    if (text.isEmpty() || text.size() > 5) return std::nullopt;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int port = text.toInt();
    if (port < 1 || port > 65535) return std::nullopt;
    return quint16(port);
}

// Needs a successful listen() first: with port 0 the system picks the number, and it is read back
// from the server here.
QUrl DemoOdemeSayfasi::baseUrl() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server->serverPort()));
}

std::pair<int, QByteArray> DemoOdemeSayfasi::page(const QString& target) {
    const QUrl url(target);
    const QUrlQuery query(url);
    const auto value = [&query](const char* key) {
        return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    const QString path = url.path();
    if (path.compare(QLatin1String("/Home/IndexNewLite"), Qt::CaseInsensitive) == 0) {
        const QString no = value("SiparisOnNo");
        return {200, document(QStringLiteral("Ödeme No %1").arg(no),
                              QStringLiteral("<h1>Kredi Kartı ile Ödeme</h1><dl>%1</dl>%2")
                                  .arg(row(QStringLiteral("Ödeme No"), no), cardForm()))};
    }
    if (path.compare(QLatin1String("/sanalpos3"), Qt::CaseInsensitive) == 0) {
        return {200, document(QStringLiteral("Sanal Pos 2"),
                              QStringLiteral("<h1>Cari Ödeme</h1><dl>%1%2</dl>%3")
                                  .arg(row(QStringLiteral("Cari Kod"), value("CariKod")),
                                       row(QStringLiteral("Kullanıcı"), value("KullId")), cardForm()))};
    }
    if (path.compare(QLatin1String("/katalog"), Qt::CaseInsensitive) == 0) {
        QString groups;
        for (const char* g : {"Fren Sistemleri", "Filtreler", "Süspansiyon ve Direksiyon", "Motor Parçaları",
                              "Elektrik ve Aydınlatma", "Debriyaj ve Şanzıman"})
            groups += QStringLiteral("<li>%1</li>").arg(html(QString::fromUtf8(g)));
        return {200, document(QStringLiteral("e-Katalog"),
                              QStringLiteral("<h1>e-Katalog</h1><p>Ürün grupları:</p><ul>%1</ul>"
                                             "<p class=\"note\">Demo katalog sayfası.</p>")
                                  .arg(groups),
                              QStringLiteral("Tesvira e-Katalog"))};
    }
    if (path.compare(QLatin1String("/home/index"), Qt::CaseInsensitive) == 0) {
        const QString tip = value("Tip");
        return {200, document(QStringLiteral("e-Belge %1").arg(value("uuid")),
                              QStringLiteral("<h1>%1</h1><dl>%2%3%4</dl><p class=\"note\">Demo e-belge görüntüleyici: "
                                             "belgenin kendisi gösterilmez.</p>")
                                  .arg(html(tip.compare(QLatin1String("EARSIV"), Qt::CaseInsensitive) == 0
                                                ? QStringLiteral("e-Arşiv Fatura")
                                                : QStringLiteral("e-Fatura")),
                                       row(QStringLiteral("Belge Türü"), tip), row(QStringLiteral("ETTN"), value("uuid")),
                                       row(QStringLiteral("Müşteri No"), value("MusteriId"))),
                              QStringLiteral("Tesvira e-Belge"))};
    }
    if (path.compare(QLatin1String("/kargotakip"), Qt::CaseInsensitive) == 0) {
        return {200, document(QStringLiteral("Kargo Takip"),
                              QStringLiteral("<h1>Gönderi Takibi</h1><dl>%1%2</dl>"
                                             "<p class=\"note\">Demo kargo takip sayfası.</p>")
                                  .arg(row(QStringLiteral("Gönderi No"), value("gonderi")),
                                       row(QStringLiteral("Durum"), QStringLiteral("Teslim edildi"))),
                              QStringLiteral("Tesvira Kargo Takip"))};
    }
    if (path.compare(QLatin1String("/iactive/mngkargo_gonderitakip.asp"), Qt::CaseInsensitive) == 0) {
        return {200, document(QStringLiteral("Kargom Nerede"),
                              QStringLiteral("<h1>Gönderi Takibi</h1><dl>%1%2</dl>"
                                             "<p class=\"note\">Demo kargo takip sayfası.</p>")
                                  .arg(row(QStringLiteral("Sipariş No"), value("txtSiparisNo")),
                                       row(QStringLiteral("Müşteri No"), value("musterino"))),
                              QStringLiteral("Tesvira Kargo Takip"))};
    }
    if (path.compare(QLatin1String("/iade"), Qt::CaseInsensitive) == 0) {
        return {200, document(QStringLiteral("İade %1").arg(value("iadegirisid")),
                              QStringLiteral("<h1>Ürün İadesi</h1><dl>%1</dl>"
                                             "<p class=\"note\">Demo iade formu.</p>")
                                  .arg(row(QStringLiteral("İade No"), value("iadegirisid"))),
                              QStringLiteral("Tesvira İade"))};
    }
    return {404, document(QStringLiteral("Sayfa bulunamadı"), QStringLiteral("<h1>Sayfa bulunamadı</h1>"))};
}

void DemoOdemeSayfasi::answer(QTcpSocket* socket) {
    // The request so far lives on the socket until its head is complete.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0) {
        if (request.size() > kMaxRequest) socket->disconnectFromHost();
        else socket->setProperty("request", request);
        return;
    }
    socket->setProperty("answered", true);
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    int status = 405;
    QByteArray body;
    if (line.size() == 3 && line[0] == "GET") {
        const QString target = QString::fromLatin1(line[1]);
        std::tie(status, body) = page(target);
        if (status == 200) m_served << QUrl(target).path();
    }
    const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Method Not Allowed";
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                  "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

}  // namespace app
