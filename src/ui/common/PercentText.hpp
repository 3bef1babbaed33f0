// The one way a fraction is shown as a percentage (volumes, tone values) in every view. Pure; any
// thread; independent of the locale.
#pragma once

#include <string>
#include <string_view>

/// Whole percent, truncated towards zero, with `suffix`: 0.58 → "57%", 0.999 → "99%", -0.001 →
/// "0%". The product is truncated as a double, so 0.29 shows "28%" as the stored value rounds below.
std::string percentText(double fraction, std::string_view suffix = "%");
