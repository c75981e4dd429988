/*
 * Checks whether two TCP ports of one host accept a connection and shows a picture for each.
 * Showing the window starts both probes, which run side by side in the event loop without blocking
 * it. Each probe ends once, by connecting, failing or running out of time, and reports through
 * sonuc. The shared count m_bekleyen falls with each result, and kontrolBitti is emitted when it
 * reaches zero.
 */
#include "core/errors/TfrmTransfer.h"

#include "core/settings/TProperties.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/MessageIcons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>

namespace core {

namespace {

constexpr int kProbeTimeoutMs = 2000;
constexpr int kPictureSize = 24;
// One property name with two uses: on a picture label it holds the result as text, on a socket it
// marks the probe as decided.
const char* const kDurum = "durum";

QLabel* picture(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // The size is fixed, four pixels larger than the picture, so the layout does not move when a
    // label goes from empty to filled.
    label->setFixedSize(kPictureSize + 4, kPictureSize + 4);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TfrmTransfer::TfrmTransfer(const TProperties& properties, QWidget* parent)
    : TfrmTransfer(properties.GetHostName(), kVelmarPort, properties.GetPort(), parent) {}

// The host is trimmed so that a name made of blanks counts as empty and fails at once instead of
// being looked up.
TfrmTransfer::TfrmTransfer(const QString& host, int velmarPort, int sqlPort, QWidget* parent)
    : QDialog(parent), m_host(host.trimmed()), m_velmarPort(velmarPort), m_sqlPort(sqlPort) {
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Port Kontrol"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    m_lblVelmarPort = new QLabel(QStringLiteral("Velmar Port"), this);
    m_lblVelmarPort->setObjectName(QStringLiteral("lblVelmarPort"));
    m_lblSqlPort = new QLabel(QStringLiteral("SQL Port"), this);
    m_lblSqlPort->setObjectName(QStringLiteral("lblSqlPort"));
    m_imgVelmarPort = picture(this, "imgVelmarPort");
    m_imgSqlPort = picture(this, "imgSqlPort");
    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnTamam->setDefault(true);
    m_btnTamam->setMinimumWidth(96);
    connect(m_btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    grid->addWidget(m_imgVelmarPort, 0, 0);
    grid->addWidget(m_lblVelmarPort, 0, 1);
    grid->addWidget(m_imgSqlPort, 1, 0);
    grid->addWidget(m_lblSqlPort, 1, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnTamam);
    buttons->addStretch();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 20, 24, 14);
    root->setSpacing(16);
    root->addLayout(grid);
    root->addLayout(buttons);
    setMinimumWidth(240);
    ui::giveAccessibleNames(this);
}

// Gives "on" or "off", or an empty string while no result has come in yet.
QString TfrmTransfer::velmarDurumu() const { return m_imgVelmarPort->property(kDurum).toString(); }
QString TfrmTransfer::sqlDurumu() const { return m_imgSqlPort->property(kDurum).toString(); }

void TfrmTransfer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance on restoring a minimized
    // window, and starts no new check. A count above zero means that probes are still running;
    // starting more would upset it.
    if (event->spontaneous() || m_bekleyen > 0) return;
    // Set to the full number before the first probe, because a probe can finish inside its own
    // call. With an empty host the count goes 2, 1, 0 and the signal comes once, before showEvent
    // returns; counting up per probe would emit it twice.
    m_bekleyen = 2;
    PortKontrol(m_imgVelmarPort, m_velmarPort);
    PortKontrol(m_imgSqlPort, m_sqlPort);
}

void TfrmTransfer::PortKontrol(QLabel* picture, int port) {
    picture->setProperty(kDurum, QString());
    picture->clear();
    // The upper limit also protects the cast to quint16 below, where 65536 would wrap to 0.
    if (m_host.isEmpty() || port <= 0 || port > 65535) {
        sonuc(picture, false);
        return;
    }
    auto* socket = new QTcpSocket(this);
    // The timer is a child of the socket and goes with it, while the socket belongs to the window.
    // Closing and destroying the window therefore ends a running probe.
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    // Whichever comes first decides; the socket goes once it has.
    auto finish = [this, picture, socket](bool open) {
        // The mark is set before abort, so a signal or timeout that still arrives afterwards is
        // ignored and the count drops once per probe. The socket is removed with deleteLater
        // because this code may be running inside one of its own signals.
        if (socket->property(kDurum).toBool()) return;
        socket->setProperty(kDurum, true);
        socket->abort();
        socket->deleteLater();
        sonuc(picture, open);
    };
    connect(socket, &QTcpSocket::connected, this, [finish] { finish(true); });
    connect(socket, &QTcpSocket::errorOccurred, this, [finish] { finish(false); });
    connect(timer, &QTimer::timeout, this, [finish] { finish(false); });
    // The time limit covers the host name lookup as well as the connection, since it starts before
    // both.
    timer->start(kProbeTimeoutMs);
    socket->connectToHost(m_host, quint16(port));
}

void TfrmTransfer::sonuc(QLabel* picture, bool open) {
    picture->setProperty(kDurum, open ? QStringLiteral("on") : QStringLiteral("off"));
    picture->setPixmap(ui::messageIcon(open ? ui::MessageIcon::Success : ui::MessageIcon::Warning, kPictureSize));
    picture->setToolTip(open ? QStringLiteral("on") : QStringLiteral("off"));
    // The result is stored before the signal goes out, so a receiver can read both states at once.
    if (--m_bekleyen == 0) emit kontrolBitti();
}

}  // namespace core
