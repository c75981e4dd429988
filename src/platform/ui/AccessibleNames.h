#pragma once

#include <QString>

class QWidget;

namespace ui {

// Gives every widget of the tree under `root` (root included) that has no accessible name
// the name the user knows it by, so that screen readers and GUI test robots find it by what
// the window shows: a button's text or its action's text (a text of signs only, like "…",
// counts as none), a group box's title, a tab's text for the tab's page, the text of the
// label whose buddy it is, a field's placeholder, and failing those its tooltip (the hint of
// an icon-only button). The inner field of a spin box or combo box takes its control's name.
// Names the screen set itself are kept. The names follow later changes of what the window
// shows: captions the widget reports itself are never copied, and the others are worked out
// again when the hint changes, when the widget is shown and at every later call. A window
// calls it once it is built, and again for controls it adds later.
void giveAccessibleNames(QWidget* root);

// True when the screen named this widget itself (not giveAccessibleNames).
bool hasOwnAccessibleName(const QWidget* widget);

// The name giveAccessibleNames would give this widget; empty when the window shows none.
QString visibleName(const QWidget* widget);

}  // namespace ui
