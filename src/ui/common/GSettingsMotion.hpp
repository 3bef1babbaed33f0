// The GNOME setting "enable-animations" read through GSettings, when its schema is installed.
// Main thread.
#pragma once

#include "ui/common/MotionRules.hpp"

/// True (reduce) when animations are off, false when on, none without the schema or key.
MotionAnswer gsettingsMotionAnswer();
