#pragma once

#include <QWidget>

class QToolButton;

namespace core {
struct AppContext;
class TProperties;
}  // namespace core

namespace notices {

class ReklamYuzeyi;
class YuruyenYazi;

// Above the search criteria: the left and right banners with their arrows, and the ticker.
class BannerPanel : public QWidget {
    Q_OBJECT
public:
    BannerPanel(core::AppContext& context, QWidget* parent = nullptr);

    // The settings load: each part shown and started when its switch is on (right side first).
    void configure(const core::TProperties& settings);
    // Both lists move together, and only when both are loaded.
    void btnIleriClick();
    void btnGeriClick();
    void stop();

    ReklamYuzeyi* left() const { return m_left; }
    ReklamYuzeyi* right() const { return m_right; }
    YuruyenYazi* ticker() const { return m_ticker; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_pnlUstBanner;
    QToolButton* m_btnIleri;
    QToolButton* m_btnGeri;
    ReklamYuzeyi* m_left;
    ReklamYuzeyi* m_right;
    YuruyenYazi* m_ticker;
};

// The picture strip under the work area with its arrows; F11 shows and hides it while the
// footer is switched on.
class FooterPanel : public QWidget {
    Q_OBJECT
public:
    FooterPanel(core::AppContext& context, QWidget* parent = nullptr);

    void configure(const core::TProperties& settings);
    void toggle();
    void stop();
    ReklamYuzeyi* footer() const { return m_footer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::AppContext& m_context;
    QWidget* m_picture;
    QToolButton* m_btnIleri;
    QToolButton* m_btnGeri;
    ReklamYuzeyi* m_footer;
};

}  // namespace notices
