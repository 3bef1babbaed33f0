#include "input/KeyCodeTable.hpp"

#include <linux/input-event-codes.h>

#include <array>
#include <utility>

namespace {

constexpr uint16_t kNone = 0xFFFF;

// (evdev, mac) pairs. Media keys share the function-row codes because the keyboard drawn for the
// user has only one key in each place.
constexpr std::pair<uint16_t, uint16_t> kPairs[] = {
    // Letters
    {KEY_A, 0}, {KEY_S, 1}, {KEY_D, 2}, {KEY_F, 3}, {KEY_H, 4}, {KEY_G, 5}, {KEY_Z, 6}, {KEY_X, 7},
    {KEY_C, 8}, {KEY_V, 9}, {KEY_B, 11}, {KEY_Q, 12}, {KEY_W, 13}, {KEY_E, 14}, {KEY_R, 15},
    {KEY_Y, 16}, {KEY_T, 17}, {KEY_O, 31}, {KEY_U, 32}, {KEY_I, 34}, {KEY_P, 35}, {KEY_L, 37},
    {KEY_J, 38}, {KEY_K, 40}, {KEY_N, 45}, {KEY_M, 46},
    // Digits and punctuation
    {KEY_1, 18}, {KEY_2, 19}, {KEY_3, 20}, {KEY_4, 21}, {KEY_5, 23}, {KEY_6, 22}, {KEY_7, 26},
    {KEY_8, 28}, {KEY_9, 25}, {KEY_0, 29}, {KEY_MINUS, 27}, {KEY_EQUAL, 24}, {KEY_LEFTBRACE, 33},
    {KEY_RIGHTBRACE, 30}, {KEY_BACKSLASH, 42}, {KEY_SEMICOLON, 41}, {KEY_APOSTROPHE, 39},
    {KEY_GRAVE, 50}, {KEY_COMMA, 43}, {KEY_DOT, 47}, {KEY_SLASH, 44},
    // Editing and navigation
    {KEY_ESC, 53}, {KEY_BACKSPACE, 51}, {KEY_TAB, 48}, {KEY_ENTER, 36}, {KEY_SPACE, 49},
    {KEY_CAPSLOCK, 57}, {KEY_DELETE, 117}, {KEY_INSERT, 114}, {KEY_HOME, 115}, {KEY_PAGEUP, 116},
    {KEY_END, 119}, {KEY_PAGEDOWN, 121}, {KEY_LEFT, 123}, {KEY_RIGHT, 124}, {KEY_DOWN, 125},
    {KEY_UP, 126}, {KEY_102ND, 10},
    // Modifiers
    {KEY_LEFTSHIFT, 56}, {KEY_RIGHTSHIFT, 60}, {KEY_LEFTCTRL, 59}, {KEY_RIGHTCTRL, 62},
    {KEY_LEFTALT, 58}, {KEY_RIGHTALT, 61}, {KEY_LEFTMETA, 55}, {KEY_RIGHTMETA, 54}, {KEY_FN, 63},
    // Function row
    {KEY_F1, 122}, {KEY_F2, 120}, {KEY_F3, 99}, {KEY_F4, 118}, {KEY_F5, 96}, {KEY_F6, 97},
    {KEY_F7, 98}, {KEY_F8, 100}, {KEY_F9, 101}, {KEY_F10, 109}, {KEY_F11, 103}, {KEY_F12, 111},
    // Media keys on the same row
    {KEY_BRIGHTNESSDOWN, 122}, {KEY_BRIGHTNESSUP, 120}, {KEY_SCALE, 99}, {KEY_SEARCH, 118},
    {KEY_MICMUTE, 96}, {KEY_PREVIOUSSONG, 98}, {KEY_PLAYPAUSE, 100}, {KEY_NEXTSONG, 101},
    {KEY_MUTE, 109}, {KEY_VOLUMEDOWN, 103}, {KEY_VOLUMEUP, 111},
    // F13–F20. The keys a PC keyboard has in their place (Print Screen, Scroll Lock, Pause) share the
    // codes of F13–F15, so they sound and light where the drawn keyboard has those keys.
    {KEY_F13, 105}, {KEY_F14, 107}, {KEY_F15, 113}, {KEY_F16, 106}, {KEY_F17, 64}, {KEY_F18, 79},
    {KEY_F19, 80}, {KEY_F20, 90}, {KEY_SYSRQ, 105}, {KEY_SCROLLLOCK, 107}, {KEY_PAUSE, 113},
    // The context-menu key: a code outside the drawn keyboard, so it plays the "alpha" group.
    {KEY_COMPOSE, kContextMenu}, {KEY_MENU, kContextMenu},
    // Keypad
    {KEY_KPDOT, 65}, {KEY_KPASTERISK, 67}, {KEY_KPPLUS, 69}, {KEY_NUMLOCK, 71}, {KEY_KPSLASH, 75},
    {KEY_KPENTER, 76}, {KEY_KPMINUS, 78}, {KEY_KPEQUAL, 81}, {KEY_KP0, 82}, {KEY_KP1, 83},
    {KEY_KP2, 84}, {KEY_KP3, 85}, {KEY_KP4, 86}, {KEY_KP5, 87}, {KEY_KP6, 88}, {KEY_KP7, 89},
    {KEY_KP8, 91}, {KEY_KP9, 92}, {KEY_KPCOMMA, 95},
    // Japanese and Korean
    {KEY_YEN, 93}, {KEY_RO, 94}, {KEY_MUHENKAN, 102}, {KEY_HANJA, 102}, {KEY_HENKAN, 104},
    {KEY_KATAKANAHIRAGANA, 104}, {KEY_HANGEUL, 104},
};

constexpr std::array<uint16_t, KEY_MAX + 1> kMacByEvdev = [] {
  std::array<uint16_t, KEY_MAX + 1> table{};
  table.fill(kNone);
  for (const auto& [evdev, mac] : kPairs) table[evdev] = mac;
  return table;
}();

}  // namespace

std::optional<uint16_t> macKeyCode(uint32_t evdevCode) {
  if (evdevCode > KEY_MAX || kMacByEvdev[evdevCode] == kNone) return std::nullopt;
  return kMacByEvdev[evdevCode];
}

std::optional<int> mouseButton(uint32_t evdevCode) {
  switch (evdevCode) {
    case BTN_LEFT: return 0;
    case BTN_RIGHT: return 1;
    case BTN_MIDDLE: return 2;
    case BTN_SIDE: return 3;
    case BTN_EXTRA: return 4;
    case BTN_FORWARD: return 5;
    case BTN_BACK: return 6;
    case BTN_TASK: return 7;
    default: return std::nullopt;
  }
}

