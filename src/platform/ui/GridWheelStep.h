#pragma once

#include <QObject>

namespace ui {

// Installed on the application: one row per wheel notch over any grid, whatever the
// platform's scroll setting.
class GridWheelStep : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
