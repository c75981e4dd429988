#pragma once

// The shared routines, one header per group; include this one for all of them.
#include "core/settings/IniFile.h"
#include "core/util/ExcelExport.h"
#include "core/util/Media.h"
#include "core/util/NetChecks.h"
#include "core/util/TextCodes.h"
#include "core/util/TimeToMinute.h"
#include "core/util/TutarYazi.h"
#include "core/util/Version.h"
