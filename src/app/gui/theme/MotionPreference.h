#pragma once

#include <optional>

// Whether the person asked for less motion. QUORVANE_REDUCE_MOTION ("1" or "0") decides when set;
// otherwise the desktop's "enable-animations" setting, where its schema is installed, is followed.
namespace MotionPreference {

bool reduceMotion();

// The desktop's "enable-animations" setting; empty where the schema or the key is not installed.
std::optional<bool> desktopAnimationsEnabled();

} // namespace MotionPreference
