#pragma once

#include <QWidget>

namespace app {

// The wait window: borderless, always on top, centred on the main window.
class TfrmPreloader : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPreloader(QWidget* mainWindow);
    // Shows it centred on the main window and paints it at once (the caller is busy).
    void showCentred();

private:
    QWidget* m_main;
};

// The dimming window behind modal dialogs: borderless, black, maximised, 100/255 opaque.
class TFormArkaplan : public QWidget {
    Q_OBJECT
public:
    explicit TFormArkaplan(QWidget* mainWindow);
    void showDimmed();

private:
    QWidget* m_main;
};

}  // namespace app
