/*
 * Shows a parentless alert window whose whole life is driven by one timer. The static show()
 * creates it, sizes it, places it and makes it visible; from then on each timeout calls step(),
 * which counts m_step up and sets the opacity or the next interval from it. Both the last step and
 * a left click end in close(), and the delete-on-close attribute then frees the window. A caller
 * that keeps the returned pointer must therefore expect the object to disappear.
 */
#include "platform/ui/PopupMessage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {
// Ten steps in, a stay, ten steps out (ms).
constexpr int kFadeInStep = 25;
constexpr int kStay = 3000;
constexpr int kFadeOutStep = 50;
}  // namespace

PopupMessage::PopupMessage(const QString& message, const QString& countText, const QPixmap& picture,
                           std::function<void()> onClick)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_onClick(std::move(onClick)) {
    setObjectName(QStringLiteral("PopupMessage"));
    // There is no parent to delete the window, so closing it has to.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::PointingHandCursor);
    // In a Qt style sheet the "::" of a class in a namespace is written "--", so ui--PopupMessage
    // selects ui::PopupMessage. The label rules match the object names set below.
    setStyleSheet(
        QStringLiteral("ui--PopupMessage { background: #ffffff; border: 1px solid #2a5d8f; }"
                       "QLabel#lblPopupBaslik { background: #2a5d8f; color: #ffffff; font-weight: bold;"
                       " padding: 5px 8px; }"
                       "QLabel#lblPopupMesaj { color: #1f2933; padding: 8px 10px 10px 4px; }"));
    // A plain QWidget subclass paints the background and border of its style sheet only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(1, 1, 1, 1);
    root->setSpacing(0);
    m_header = new QLabel(QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), countText), this);
    m_header->setObjectName(QStringLiteral("lblPopupBaslik"));
    root->addWidget(m_header);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 6, 0, 0);
    if (!picture.isNull()) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("imgPopup"));
        icon->setPixmap(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        icon->setAlignment(Qt::AlignTop);
        body->addWidget(icon);
    }
    m_message = new QLabel(message, this);
    m_message->setObjectName(QStringLiteral("lblPopupMesaj"));
    m_message->setTextFormat(Qt::PlainText);  // the server's text is shown, never interpreted
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(260);
    m_message->setMaximumWidth(380);
    body->addWidget(m_message, 1);
    root->addLayout(body);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &PopupMessage::step);
    // Starts fully transparent, so that the window does not flash up before the first step.
    setWindowOpacity(0.0);
    m_timer->start(kFadeInStep);
}

PopupMessage* PopupMessage::show(QWidget* near, const QString& message, const QString& countText,
                                 const QPixmap& picture, std::function<void()> onClick) {
    auto* popup = new PopupMessage(message, countText, picture, std::move(onClick));
    // place() computes the corner from the width and height, so the size has to be settled first.
    popup->adjustSize();
    popup->place(near);
    // The static show() of this class hides the inherited one, hence the qualified call.
    popup->QWidget::show();
    return popup;
}

QString PopupMessage::header() const { return m_header->text(); }
QString PopupMessage::message() const { return m_message->text(); }

void PopupMessage::place(QWidget* near) {
    QScreen* screen = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The available area leaves out task bars and docks. With an area of 1920 x 1040 at the
    // origin, a popup of 300 x 100 goes to x = 1919 - 300 - 12 = 1607 and y = 1039 - 100 - 12 =
    // 927.
    const QRect area = screen->availableGeometry();
    move(area.right() - width() - 12, area.bottom() - height() - 12);
}

// Restarting the timer with another interval changes the pace between phases. Step 10 comes after
// 10 x 25 = 250 ms at full opacity, step 11 follows 3000 ms later with 0.9, and steps 12 to 20
// come 50 ms apart, so the window closes about 3.7 seconds after it was created.
void PopupMessage::step() {
    ++m_step;
    if (m_step < 10) {
        setWindowOpacity(m_step / 10.0);
    } else if (m_step == 10) {
        setWindowOpacity(1.0);
        m_timer->start(kStay);
    } else if (m_step == 11) {
        m_timer->start(kFadeOutStep);
        setWindowOpacity(0.9);
    } else if (m_step < 20) {
        setWindowOpacity((20 - m_step) / 10.0);
    } else {
        m_timer->stop();
        close();
    }
}

void PopupMessage::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // The local copy keeps the action independent of the popup, which is closed first so that it
    // is off the screen while the action runs.
    const auto onClick = m_onClick;
    close();
    if (onClick) onClick();
}

}  // namespace ui
