#pragma once

#include <QStringList>

class QWidget;

// The widgets under `root` (root included, shown or hidden, enabled or not) that take the
// keyboard focus themselves (no focus proxy), and every button, but whose accessible name,
// as a screen reader or GUI test robot reads it, is empty; each as "objectName (class)".
// Any window can be checked:
//   EXPECT_EQ(unnamedControls(&window), QStringList{});
QStringList unnamedControls(QWidget* root);
