#pragma once

#include <QString>

// Amount of Turkish lira in words, upper case, no blanks between words.
// mode 0: lira and kuruş, 1: lira only, 2: kuruş only. Throws std::invalid_argument for a
// negative amount or one of 10^18 or more.
QString TutarYazi(int mode, double amount);
