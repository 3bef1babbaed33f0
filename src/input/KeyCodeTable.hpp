// Translation of Linux input codes (evdev KEY_*/BTN_*, X11 keycode − 8) into the macOS virtual key
// codes and mouse-button numbers that the rest of the program uses. Pure, constant tables; any thread.
#pragma once

#include <cstdint>
#include <optional>

/// The context-menu key's code. It has no place on the drawn keyboard, so the key map does not list
/// it and the key sounds with the "alpha" group.
inline constexpr uint16_t kContextMenu = 110;

/// The macOS virtual key code of an evdev KEY_* code; none for keys the program does not know.
std::optional<uint16_t> macKeyCode(uint32_t evdevCode);

/// The button number of an evdev BTN_* code (0 primary, 1 secondary, 2 middle, 3… extra buttons);
/// none for touch, tool and every other code.
std::optional<int> mouseButton(uint32_t evdevCode);
