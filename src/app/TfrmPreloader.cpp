/*
 * Two borderless top-level windows, a wait message and a dark backdrop, that are shown without
 * taking the focus. They keep the main window only as a pointer for placing themselves, not as a
 * Qt parent, so their creator must delete them.
 */
#include "TfrmPreloader.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace app {

TfrmPreloader::TfrmPreloader(QWidget* mainWindow)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool), m_main(mainWindow) {
    setObjectName(QStringLiteral("frmPreloader"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(28, 18, 28, 18);
    auto* label = new QLabel(QStringLiteral("Lütfen Bekleyin..."), this);
    label->setObjectName(QStringLiteral("lblBekleyin"));
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.25);
    f.setBold(true);
    label->setFont(f);
    layout->addWidget(label);
    setStyleSheet(QStringLiteral("#frmPreloader { background: #ffffff; border: 1px solid #b8b2a6; }"
                                 "#lblBekleyin { color: #303030; }"));
}

void TfrmPreloader::showCentred() {
    // The size must be final before the centre is worked out.
    adjustSize();
    const QRect area = m_main && m_main->isVisible() ? m_main->frameGeometry()
                                                     : QApplication::primaryScreen()->availableGeometry();
    // A 200 by 60 window over a 1000 by 600 frame at 0,0 moves to 499-99, 299-29, that is 400,270.
    move(area.center() - rect().center());
    show();
    raise();
    repaint();
}

TFormArkaplan::TFormArkaplan(QWidget* mainWindow)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool), m_main(mainWindow) {
    setObjectName(QStringLiteral("FormArkaplan"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setWindowOpacity(100.0 / 255.0);
}

void TFormArkaplan::showDimmed() {
    QScreen* screen = m_main && m_main->screen() ? m_main->screen() : QApplication::primaryScreen();
    // Placing it first picks the screen it is then maximised on.
    setGeometry(screen->geometry());
    showMaximized();
}

}  // namespace app
