#include "settings/KeyMap.hpp"

#include <algorithm>

#include "common/PlatformWording.hpp"

namespace plinkhaven {

namespace {

// Escapes keep look-alike characters out of the labels; the compiler's execution charset is UTF-8.
static_assert(std::string_view("\u2212").size() == 3);

struct RawKey {
  uint16_t code;
  std::string_view label;
  double width;
};

// The function row shows F1 to F12, as a PC keyboard prints it; the codes are the key-code table's.
constexpr std::array<RawKey, 14> kRow0{{
    {53, "esc", 1},
    {122, "F1", 1},
    {120, "F2", 1},
    {99, "F3", 1},
    {118, "F4", 1},
    {96, "F5", 1},
    {97, "F6", 1},
    {98, "F7", 1},
    {100, "F8", 1},
    {101, "F9", 1},
    {109, "F10", 1},
    {103, "F11", 1},
    {111, "F12", 1},
    {117, "\u2326", 1},
}};

constexpr std::array<RawKey, 14> kRow1{{
    {50, "`", 1},
    {18, "1", 1},
    {19, "2", 1},
    {20, "3", 1},
    {21, "4", 1},
    {23, "5", 1},
    {22, "6", 1},
    {26, "7", 1},
    {28, "8", 1},
    {25, "9", 1},
    {29, "0", 1},
    {27, "\u2212", 1},
    {24, "=", 1},
    {51, "\u232B", 2},
}};

constexpr std::array<RawKey, 14> kRow2{{
    {48, "\u21E5", 1.5},
    {12, "Q", 1},
    {13, "W", 1},
    {14, "E", 1},
    {15, "R", 1},
    {17, "T", 1},
    {16, "Y", 1},
    {32, "U", 1},
    {34, "I", 1},
    {31, "O", 1},
    {35, "P", 1},
    {33, "[", 1},
    {30, "]", 1},
    {42, "\\", 1.5},
}};

constexpr std::array<RawKey, 13> kRow3{{
    {57, "\u21EA", 1.75},
    {0, "A", 1},
    {1, "S", 1},
    {2, "D", 1},
    {3, "F", 1},
    {5, "G", 1},
    {4, "H", 1},
    {38, "J", 1},
    {40, "K", 1},
    {37, "L", 1},
    {41, ";", 1},
    {39, "'", 1},
    {36, "\u21A9", 2.25},
}};

constexpr std::array<RawKey, 12> kRow4{{
    {56, "\u21E7", 2.25},
    {6, "Z", 1},
    {7, "X", 1},
    {8, "C", 1},
    {9, "V", 1},
    {11, "B", 1},
    {45, "N", 1},
    {46, "M", 1},
    {43, ",", 1},
    {47, ".", 1},
    {44, "/", 1},
    {60, "\u21E7", 2.75},
}};

constexpr std::array<RawKey, 10> kRow5{{
    {63, "Fn", 1},
    {59, PlatformWording::reworded("\u2303"), 1},
    {58, PlatformWording::reworded("\u2325"), 1},
    {55, PlatformWording::reworded("\u2318"), 1.25},
    {49, "", 5.5},
    {54, PlatformWording::reworded("\u2318"), 1.25},
    {61, PlatformWording::reworded("\u2325"), 1},
    {123, "\u2190", 1},
    {125, "\u2193", 1},
    {124, "\u2192", 1},
}};

constexpr KeySpec kUpArrow{.code = 126, .label = "\u2191", .width = 1, .row = 5, .x = 13};

struct AdditionalKey {
  uint16_t code;
  std::string_view label;
};

constexpr std::array<AdditionalKey, 38> kAdditional{{
    {10, "ISO key"},       {93, "\u00A5"},        {94, "\u308D"},        {102, "\u82F1\u6570"},
    {104, "\u304B\u306A"}, {65, "Keypad ."},      {67, "Keypad \u00D7"}, {69, "Keypad +"},
    {71, "Clear"},         {75, "Keypad \u00F7"}, {76, "Keypad Enter"},  {78, "Keypad \u2212"},
    {81, "Keypad ="},      {82, "Keypad 0"},      {83, "Keypad 1"},      {84, "Keypad 2"},
    {85, "Keypad 3"},      {86, "Keypad 4"},      {87, "Keypad 5"},      {88, "Keypad 6"},
    {89, "Keypad 7"},      {91, "Keypad 8"},      {92, "Keypad 9"},      {95, "Keypad ,"},
    {62, "Right Control"}, {114, "Help"},         {115, "Home"},         {116, "Page Up"},
    {119, "End"},          {121, "Page Down"},    {105, "F13"},          {107, "F14"},
    {113, "F15"},          {106, "F16"},          {64, "F17"},           {79, "F18"},
    {80, "F19"},           {90, "F20"},
}};

constexpr size_t kDrawnCount = 14 + 14 + 14 + 13 + 12 + 10;
constexpr size_t kAllCount = kDrawnCount + 1 + kAdditional.size();
static_assert(kAllCount == 116);
constexpr std::array<size_t, KeyMap::kRowCount + 1> kRowStart{0, 14, 28, 42, 55, 67, 77};
constexpr size_t kAdditionalStart = kDrawnCount + 1;

template <size_t N>
constexpr double rowWidth(const std::array<RawKey, N>& row) {
  double width = 0;
  for (const RawKey& key : row) width += key.width;
  return width;
}
static_assert(rowWidth(kRow0) == 14);
static_assert(rowWidth(kRow1) == 15 && rowWidth(kRow2) == 15 && rowWidth(kRow3) == 15);
static_assert(rowWidth(kRow4) == 15 && rowWidth(kRow5) == 15);

template <size_t N>
constexpr void appendRow(std::array<KeySpec, kAllCount>& all, size_t& next, const std::array<RawKey, N>& row,
                         int64_t rowIndex) {
  double x = 0;
  for (const RawKey& key : row) {
    all[next++] = KeySpec{.code = key.code, .label = key.label, .width = key.width, .row = rowIndex, .x = x};
    x += key.width;
  }
}

constexpr std::array<KeySpec, kAllCount> buildAll() {
  std::array<KeySpec, kAllCount> all{};
  size_t next = 0;
  appendRow(all, next, kRow0, 0);
  appendRow(all, next, kRow1, 1);
  appendRow(all, next, kRow2, 2);
  appendRow(all, next, kRow3, 3);
  appendRow(all, next, kRow4, 4);
  appendRow(all, next, kRow5, 5);
  all[next++] = kUpArrow;
  for (const AdditionalKey& key : kAdditional) {
    const bool iso = key.code == 10;
    all[next++] =
        KeySpec{.code = key.code, .label = key.label, .width = 1, .row = iso ? 4 : 2, .x = iso ? 1.0 : 14.0};
  }
  return all;
}

constexpr std::array<KeySpec, kAllCount> kAll = buildAll();

// Every code of the map is below 128; the index turns the first-match rule into one array read.
constexpr size_t kIndexSize = 128;

constexpr std::array<int16_t, kIndexSize> buildIndex() {
  std::array<int16_t, kIndexSize> index{};
  index.fill(-1);
  for (size_t i = 0; i < kAll.size(); ++i) {
    if (kAll[i].code >= kIndexSize) throw "key code outside the index";
    if (index[kAll[i].code] != -1) throw "key code listed twice";
    index[kAll[i].code] = static_cast<int16_t>(i);
  }
  return index;
}

constexpr std::array<int16_t, kIndexSize> kIndex = buildIndex();

constexpr std::array<uint16_t, 26> kLetters{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13,
                                            14, 15, 16, 17, 31, 32, 34, 35, 37, 38, 40, 45, 46};
constexpr std::array<uint16_t, 10> kModifiers{54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
constexpr std::array<uint16_t, 8> kHome{0, 1, 2, 3, 38, 40, 37, 41};

struct SpokenName {
  uint16_t code;
  std::string_view name;
};

constexpr std::array<SpokenName, 20> kSpokenNames{{
    {53, "Escape"},
    {117, "Forward Delete"},
    {51, "Delete"},
    {48, "Tab"},
    {57, "Caps Lock"},
    {36, "Return"},
    {56, "Left Shift"},
    {60, "Right Shift"},
    {63, "Function"},
    {59, "Left Control"},
    {62, "Right Control"},
    {58, PlatformWording::reworded("Left Option")},
    {61, PlatformWording::reworded("Right Option")},
    {55, PlatformWording::reworded("Left Command")},
    {54, PlatformWording::reworded("Right Command")},
    {123, "Left arrow"},
    {124, "Right arrow"},
    {125, "Down arrow"},
    {126, "Up arrow"},
    {49, "Space"},
}};

const KeySpec* findKey(uint16_t code) {
  if (code >= kIndexSize || kIndex[code] < 0) return nullptr;
  return &kAll[static_cast<size_t>(kIndex[code])];
}

template <size_t N>
bool inList(const std::array<uint16_t, N>& codes, uint16_t code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

namespace KeyMap {

std::span<const KeySpec> all() { return kAll; }

std::span<const KeySpec> row(size_t index) {
  if (index >= kRowCount) return {};
  return std::span<const KeySpec>(kAll).subspan(kRowStart[index], kRowStart[index + 1] - kRowStart[index]);
}

std::array<std::span<const KeySpec>, kRowCount> rows() {
  return {row(0), row(1), row(2), row(3), row(4), row(5)};
}

std::span<const KeySpec> additional() { return std::span<const KeySpec>(kAll).subspan(kAdditionalStart); }

std::span<const uint16_t> letters() { return kLetters; }
std::span<const uint16_t> modifiers() { return kModifiers; }
std::span<const uint16_t> home() { return kHome; }
bool contains(uint16_t code) { return findKey(code) != nullptr; }
bool isModifier(uint16_t code) { return inList(kModifiers, code); }
bool isHome(uint16_t code) { return inList(kHome, code); }

std::pair<double, double> position(uint16_t code) {
  const KeySpec* key = findKey(code);
  if (key == nullptr) return {0.0, 0.0};
  return {(key->x + key->width * 0.5 - 7.5) / 7.5, (static_cast<double>(key->row) - 2.5) / 5};
}

std::string_view category(uint16_t code) {
  switch (code) {
    case 36:
    case 76:
      return "enter";
    case 48:
      return "tab";
    case 49:
      return "space";
    case 51:
    case 117:
      return "backspace";
    case 53:
      return "escape";
    case 54:
    case 55:
      return "command";
    case 56:
    case 60:
      return "shift";
    case 57:
      return "caps_lock";
    case 58:
    case 61:
      return "option";
    case 59:
    case 62:
      return "control";
    case 63:
      return "fn";
    case 64:
    case 79:
    case 80:
    case 90:
    case 96:
    case 97:
    case 98:
    case 99:
    case 100:
    case 101:
    case 103:
    case 105:
    case 106:
    case 107:
    case 109:
    case 111:
    case 113:
    case 118:
    case 120:
    case 122:
      return "function";
    case 123:
    case 124:
    case 125:
    case 126:
      return "arrow";
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 25:
    case 26:
    case 28:
    case 29:
    case 82:
    case 83:
    case 84:
    case 85:
    case 86:
    case 87:
    case 88:
    case 89:
    case 91:
    case 92:
      return "number";
    default:
      return "alpha";
  }
}

std::string label(uint16_t code) {
  const KeySpec* key = findKey(code);
  if (key == nullptr) return "Key " + std::to_string(code);
  if (key->label.empty()) return "Space";
  return std::string(key->label);
}

std::string accessibleLabel(uint16_t code) {
  const auto it = std::find_if(kSpokenNames.begin(), kSpokenNames.end(),
                               [code](const SpokenName& entry) { return entry.code == code; });
  if (it != kSpokenNames.end()) return std::string(it->name);
  return label(code);
}

}  // namespace KeyMap

}  // namespace plinkhaven
