// What a key cap shows: a symbol of our own set for the special keys, else the key map's label.
// Constant table, pure lookups; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The symbol name for `code` (a key into our generated symbol set), or "" when the key shows text.
std::string_view keySymbol(uint16_t code);

/// The text of a key without a symbol: "" for the space bar, else KeyMap::label ("esc", "A",
/// "Key 52" outside the map).
std::string keyGlyphText(uint16_t code);
