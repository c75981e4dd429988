/*
 * Turns the colours in the settings into one Qt style sheet for the main window, its tool bars,
 * name bar, tables, input fields and status bar. The text is built by appending one group of rules
 * after another, and the settings are only read, so a changed colour needs a new call. Rules find
 * their widgets by class and by object names such as tbYan and grpTemsilci, so renaming a widget
 * leaves its rule without effect.
 */
#include "Gorunum.h"

#include "core/settings/TProperties.h"

#include <QColor>

namespace app {

namespace {
// Gives "#rrggbb" without the alpha part: QColor(0, 128, 115) becomes "#008073".
QString c(const QColor& color) { return color.name(QColor::HexRgb); }
}  // namespace

QString gorunumStilleri(const core::TProperties& p) {
    QString css;
    css += QStringLiteral("QMainWindow#frmListeMain, QWidget#centralArea { background: %1; color: %2; }\n")
               .arg(c(p.FP_FormColor), c(p.FP_FormTextColor));
    css += QStringLiteral(
               "QToolBar { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2);"
               " color: %3; border: none; spacing: 4px; padding: 3px; }\n")
               .arg(c(p.FP_TopBarColorStart), c(p.FP_TopBarColorStop), c(p.FP_TopBarTextColor));
    // The side bar runs top to bottom, so its gradient does too.
    css += QStringLiteral(
               "QToolBar#tbYan { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
               " border-radius: 6px; padding: 6px 4px; }\n"
               "QToolBar#tbYan QToolButton { text-align: left; padding: 5px 8px; }\n")
               .arg(c(p.FP_TopBarColorStart), c(p.FP_TopBarColorStop));
    // The pressed and checked state swaps %1 and %2, which turns the gradient over. On the side
    // bar the padding of 5px 8px set above still wins over the 4px 9px here, since a selector with
    // an object name outranks one without, whatever their order.
    css += QStringLiteral(
               "QToolBar QToolButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
               " color: #2b2b2b; border: 1px solid rgba(0,0,0,40); border-radius: 4px; padding: 4px 9px; }\n"
               "QToolBar QToolButton:hover { border: 1px solid rgba(0,0,0,110); }\n"
               "QToolBar QToolButton:pressed, QToolBar QToolButton:checked {"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %1); }\n"
               "QToolBar QToolButton:disabled { color: #8a8a8a; }\n")
               .arg(c(p.FP_TopBarButtonColorStart), c(p.FP_TopBarButtonColorStop));
    css += QStringLiteral(
               "QLabel#pnlMusteriAdi { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2);"
               " color: %3; font-weight: bold; padding: 5px 10px; }\n")
               .arg(c(p.FP_NameBarColorStar), c(p.FP_NameBarColorStop), c(p.FP_NameBarTextColor));
    css += QStringLiteral(
               "QTableView { background: %1; alternate-background-color: %2; selection-background-color: %3;"
               " selection-color: %4; gridline-color: #e3dfd4; }\n"
               "QHeaderView::section { color: %5; background: #f3f1ea; border: none;"
               " border-right: 1px solid #dcd7ca; border-bottom: 1px solid #dcd7ca; padding: 4px 6px; }\n")
               .arg(c(p.FP_GridFirstColor), c(p.FP_GridNextColor), c(p.FP_GridActiveColor),
                    c(p.FP_GridActiveTextColor), c(p.FP_HeaderTextColor));
    css += QStringLiteral(
               "QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus, QDateEdit:focus,"
               " QPlainTextEdit:focus, QTextEdit:focus { background: %1; }\n")
               .arg(c(p.FP_ComponentsFocusColor));
    // These colours are fixed and do not follow the settings, so the text has no places to fill
    // and takes no arg().
    css += QStringLiteral(
        "QStatusBar { background: #f3f1ea; border-top: 1px solid #d8d3c6; }\n"
        "QStatusBar QLabel { padding: 0 8px; border-right: 1px solid #d8d3c6; }\n"
        "QGroupBox#grpTemsilci { border: 1px solid #d8d3c6; border-radius: 6px; margin-top: 14px;"
        " background: #ffffff; }\n"
        "QGroupBox#grpTemsilci::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }\n");
    return css;
}

}  // namespace app
