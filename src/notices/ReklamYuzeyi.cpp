#include "notices/ReklamYuzeyi.h"

#include "core/AppContext.h"
#include "core/Shell.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/util/WebLinks.h"
#include "notices/ReklamYukleyici.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace notices {

ReklamResmi::ReklamResmi(QWidget* parent) : QLabel(parent) {
    setToolTip(QStringLiteral("Detaylar için çift tıklayınız.."));
    setCursor(Qt::PointingHandCursor);
}

void ReklamResmi::setImage(const QImage& image) {
    m_image = image;
    update();
}

void ReklamResmi::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked();
}

void ReklamResmi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (m_image.isNull()) return;
    const QSize size = m_image.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, m_image);
}

ReklamYuzeyi::ReklamYuzeyi(core::AppContext& context, Yuzey yuzey, ReklamResmi* picture, QObject* parent)
    : QObject(parent), m_context(context), m_yuzey(yuzey), m_picture(picture), m_timer(new QTimer(this)) {
    m_timer->setObjectName(yuzey == Yuzey::BannerLeft    ? QStringLiteral("tmrBannerLeft")
                           : yuzey == Yuzey::BannerRight ? QStringLiteral("tmrBannerRight")
                                                         : QStringLiteral("tmrFooter"));
    connect(m_timer, &QTimer::timeout, this, &ReklamYuzeyi::tick);
    connect(m_picture, &ReklamResmi::doubleClicked, this, &ReklamYuzeyi::doubleClick);
}

ReklamYuzeyi::~ReklamYuzeyi() { stop(); }

QString ReklamYuzeyi::errorPrefix() const {
    return m_yuzey == Yuzey::BannerLeft    ? QStringLiteral("Hata L: ")
           : m_yuzey == Yuzey::BannerRight ? QStringLiteral("Hata R: ")
                                           : QStringLiteral("Hata : ");
}

void ReklamYuzeyi::configure(int seconds, int limit) {
    m_donus = ReklamDonusu(limit);
    m_timer->stop();
    // A 0 interval leaves the timer stopped: never a timer that fires without pause.
    if (seconds > 0) {
        m_timer->setInterval(seconds * 1000);
        m_timer->start();
    } else {
        m_timer->setInterval(0);
    }
    tick();
}

void ReklamYuzeyi::restartTimer() {
    if (m_timer->interval() > 0) m_timer->start();
}

void ReklamYuzeyi::tick() {
    if (loading()) return;
    try {
        if (m_donus.tick(m_list) == ReklamDonusu::Adim::Yukle)
            startLoad();
        else
            show();
    } catch (const db::DbError& e) {
        UyariGoster(errorPrefix() + e.message(), core::MessageKind::Attention);
    } catch (const std::exception& e) {
        UyariGoster(errorPrefix() + QString::fromUtf8(e.what()), core::MessageKind::Attention);
    }
}

void ReklamYuzeyi::startLoad() {
    m_timer->stop();
    m_list.close();
    m_picture->setImage({});
    // Both are made here: they read the window's settings. The loader opens, uses and
    // destroys the connection on its own thread.
    std::unique_ptr<db::Connection> connection = m_context.data->newConnection();
    QString connectionString = m_context.data->BannerConnection();
    auto* loader = new ReklamYukleyici(std::move(connection), std::move(connectionString), m_yuzey);
    connect(loader, &ReklamYukleyici::loaded, this, &ReklamYuzeyi::onLoaded, Qt::QueuedConnection);
    m_loader = loader;
    loader->start();
}

void ReklamYuzeyi::onLoaded(const QList<ReklamSatiri>& rows) {
    // A list posted just before the surface stopped waiting for its loader is not taken.
    if (!m_loader || sender() != m_loader.data()) return;
    m_loader.clear();
    m_list.setRows(rows);
    m_donus.loaded(m_list);
    show();
    restartTimer();
    emit listLoaded();
}

void ReklamYuzeyi::show() {
    const ReklamSatiri* row = m_list.current();
    m_picture->setImage(row ? row->resim : QImage());
}

void ReklamYuzeyi::doubleClick() {
    // While the list loads there is nothing to act on, and no timer to restart.
    if (loading()) return;
    m_timer->stop();
    const CiftTiklama what = ciftTiklama(m_list.current(), m_yuzey);
    try {
        core::Shell* shell = m_context.shell;
        if (what.search && shell) shell->searchFor(what.text, what.brand);
        if (what.open.isValid()) core::openInBrowser(what.open, QStringLiteral("Bağlantı"));
        if (what.clearAfter && shell) shell->clearQuickSearch();
    } catch (...) {
        restartTimer();
        throw;
    }
    restartTimer();
}

void ReklamYuzeyi::forward() {
    if (loading() || !m_list.isOpen()) return;
    m_list.advance();
    show();
}

void ReklamYuzeyi::back() {
    if (loading() || !m_list.isOpen()) return;
    m_list.prior();
    show();
}

void ReklamYuzeyi::stop() {
    m_timer->stop();
    if (ReklamYukleyici* loader = m_loader.data()) {
        m_loader.clear();
        // Nothing it sends reaches this surface any more; after the wait it frees itself.
        disconnect(loader, nullptr, this, nullptr);
        loader->requestStop();
        loader->wait(kBeklemeMs);
    }
}

}  // namespace notices
