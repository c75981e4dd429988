#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace ui {

// The desktop alert: a small frameless window at the bottom right of the screen that fades
// in, stays a few seconds and fades out, then frees itself. It never takes the focus. A
// click on it runs its action and closes it.
class PopupMessage : public QWidget {
    Q_OBJECT
public:
    // Header "Uyari (countText)", the message under it.
    PopupMessage(const QString& message, const QString& countText, const QPixmap& picture = {},
                 std::function<void()> onClick = {});

    // Creates and shows an alert on the screen of `near` (or the primary screen).
    static PopupMessage* show(QWidget* near, const QString& message, const QString& countText,
                              const QPixmap& picture = {}, std::function<void()> onClick = {});

    QString header() const;
    QString message() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void place(QWidget* near);
    void step();

    QLabel* m_header = nullptr;
    QLabel* m_message = nullptr;
    std::function<void()> m_onClick;
    QTimer* m_timer = nullptr;
    int m_step = 0;  // 0..9 fading in, 10 staying, 11..20 fading out
};

}  // namespace ui
