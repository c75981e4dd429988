#pragma once

#include <QTime>

// Minutes since midnight; seconds are ignored.
int TimeToMinute(const QTime& time);
