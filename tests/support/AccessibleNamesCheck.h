#pragma once

#include <QStringList>

class QWidget;

// The widgets under `root` (root included, shown or hidden, enabled or not) that take the
// keyboard focus themselves (no focus proxy), and every button, but whose accessible name,
// as a screen reader or GUI test robot reads it, is empty; each as "objectName (class)".
// Any window can be checked:
//   EXPECT_EQ(unnamedControls(&window), QStringList{});
QStringList unnamedControls(QWidget* root);

// The same controls that a robot could not tell apart: the same role and name within one
// group box, tab page or window, both shown there; each as "name: objectName (class), ...".
QStringList duplicateNames(QWidget* root);

// The same controls whose name on the bus is not what the window shows for them now (a
// caption changed and the name stayed); names a screen set itself are not compared. Each as
// "objectName (class): 'name on the bus' is shown as 'caption'".
QStringList staleNames(QWidget* root);

// The tabs under `root` that are switched off but not reported invisible on the bus, each as
// "objectName of the tab widget: tab text".
QStringList hiddenTabsShown(QWidget* root);

// All four, each line starting with "unnamed ", "duplicate ", "stale " or "hidden tab shown ".
QStringList accessibilityProblems(QWidget* root);
