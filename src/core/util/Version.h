#pragma once

#include <QString>

// The program's four-part version "major.minor.release.build"; empty for an executable
// that is not this program and carries no version.
QString VersiyonAl(const QString& exePath);
