/*
 * Converts a time of day to minutes, 01:30 to 90, and an invalid time to -1.
 */
#include "core/util/TimeToMinute.h"

int TimeToMinute(const QTime& time) {
    return time.isValid() ? time.hour() * 60 + time.minute() : -1;
}
