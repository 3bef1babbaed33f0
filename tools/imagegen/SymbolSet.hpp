// Our symbol set: every symbol a view names, drawn from primitives. One table; a view that needs a
// new symbol adds a row here. Pure; any thread.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace imagegen {

/// Every symbol name, in table order.
std::span<const std::string_view> symbolNames();

/// The SVG document of `name`; empty for a name outside the set.
std::string symbolSvg(std::string_view name);

}  // namespace imagegen
