#include "notices/BannerPanel.h"

#include "core/AppContext.h"
#include "core/settings/TProperties.h"
#include "notices/ReklamYuzeyi.h"
#include "notices/YuruyenYazi.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace notices {

namespace {

QToolButton* arrow(QWidget* parent, const char* name, const char* text, Qt::ArrowType type) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(type);
    b->setToolTip(QString::fromUtf8(text));
    b->setAccessibleName(QString::fromUtf8(text));
    b->setAutoRaise(true);
    b->setFixedSize(22, 22);
    b->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255,255,255,190); border-radius: 11px; }"));
    return b;
}

ReklamResmi* picture(QWidget* parent, const char* name, const char* accessible) {
    auto* p = new ReklamResmi(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setAccessibleName(QString::fromUtf8(accessible));
    return p;
}

}  // namespace

BannerPanel::BannerPanel(core::AppContext& context, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bannerPanel"));
    m_pnlUstBanner = new QWidget(this);
    m_pnlUstBanner->setObjectName(QStringLiteral("pnlUstBanner"));
    ReklamResmi* leftPicture = picture(m_pnlUstBanner, "imgBannerLeft", "Sol banner");
    ReklamResmi* rightPicture = picture(m_pnlUstBanner, "imgBannerRight", "Sağ banner");
    for (ReklamResmi* p : {leftPicture, rightPicture}) p->setFixedSize(345, 152);
    auto* row = new QHBoxLayout(m_pnlUstBanner);
    row->setContentsMargins(0, 0, 0, 4);
    row->setSpacing(6);
    row->addWidget(leftPicture);
    row->addWidget(rightPicture);
    row->addStretch(1);
    m_btnIleri = arrow(m_pnlUstBanner, "btnBannerIleri", "İleri", Qt::RightArrow);
    m_btnGeri = arrow(m_pnlUstBanner, "btnBannerGeri", "Geri", Qt::LeftArrow);
    m_pnlUstBanner->installEventFilter(this);
    m_pnlUstBanner->hide();

    m_left = new ReklamYuzeyi(context, Yuzey::BannerLeft, leftPicture, this);
    m_right = new ReklamYuzeyi(context, Yuzey::BannerRight, rightPicture, this);
    m_ticker = new YuruyenYazi(context, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(4);
    layout->addWidget(m_pnlUstBanner);
    layout->addWidget(m_ticker);
    connect(m_btnIleri, &QToolButton::clicked, this, &BannerPanel::btnIleriClick);
    connect(m_btnGeri, &QToolButton::clicked, this, &BannerPanel::btnGeriClick);
}

void BannerPanel::configure(const core::TProperties& settings) {
    m_pnlUstBanner->setVisible(settings.UstBanner);
    if (settings.UstBanner) {
        m_right->configure(settings.BannerSure, settings.BannerRightTekrar);
        m_left->configure(settings.BannerSure, settings.BannerLeftTekrar);
    }
    m_ticker->configure(settings.YuruyenYazi);
}

void BannerPanel::btnIleriClick() {
    if (m_left->loading() || m_right->loading() || !m_left->list().isOpen() || !m_right->list().isOpen()) return;
    m_left->forward();
    m_right->forward();
}

void BannerPanel::btnGeriClick() {
    if (m_left->loading() || m_right->loading() || !m_left->list().isOpen() || !m_right->list().isOpen()) return;
    m_left->back();
    m_right->back();
}

void BannerPanel::stop() {
    m_left->stop();
    m_right->stop();
    m_ticker->timer()->stop();
}

bool BannerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pnlUstBanner && event->type() == QEvent::Resize) {
        // The arrows sit over the right banner's right edge.
        const int edge = m_pnlUstBanner->findChild<QWidget*>(QStringLiteral("imgBannerRight"))->geometry().right();
        const bool room = m_pnlUstBanner->width() >= 250;
        m_btnIleri->setVisible(room);
        m_btnGeri->setVisible(room);
        m_btnIleri->move(edge - 40 + 12, 8);
        m_btnGeri->move(edge - 64 + 12, 8);
    }
    return QWidget::eventFilter(watched, event);
}

FooterPanel::FooterPanel(core::AppContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("pnlAltBanner"));
    ReklamResmi* strip = picture(this, "imgFooter", "Alt banner");
    strip->setFixedHeight(54);
    strip->setStyleSheet(QStringLiteral("background: #17202a;"));
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, QColor(0x17, 0x20, 0x2a));
    strip->setPalette(pal);
    m_picture = strip;
    m_btnIleri = arrow(strip, "btnFooterIleri", "İleri", Qt::RightArrow);
    m_btnGeri = arrow(strip, "btnFooterGeri", "Geri", Qt::LeftArrow);
    strip->installEventFilter(this);
    m_footer = new ReklamYuzeyi(context, Yuzey::Footer, strip, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 4);
    layout->addWidget(strip);
    connect(m_btnIleri, &QToolButton::clicked, m_footer, &ReklamYuzeyi::forward);
    connect(m_btnGeri, &QToolButton::clicked, m_footer, &ReklamYuzeyi::back);
    hide();
}

void FooterPanel::configure(const core::TProperties& settings) {
    setVisible(settings.FooterIsActive);
    if (settings.FooterIsActive) m_footer->configure(settings.BannerSure, settings.FootherTekrar);
}

void FooterPanel::toggle() {
    if (m_context.properties->FooterIsActive) setVisible(!isVisible());
}

void FooterPanel::stop() { m_footer->stop(); }

bool FooterPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture && event->type() == QEvent::Resize) {
        const bool room = m_picture->width() >= 900;
        m_btnIleri->setVisible(room);
        m_btnGeri->setVisible(room);
        m_btnGeri->move(m_picture->width() - 64, (m_picture->height() - 22) / 2);
        m_btnIleri->move(m_picture->width() - 40, (m_picture->height() - 22) / 2);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace notices
