// What the welcome window shows and does on each page: the page kinds, the primary button and the
// texts that carry platform words. Qt-free; any thread.
#pragma once

#include <array>
#include <string_view>

#include "common/PlatformWording.hpp"

namespace plinkhaven::ui {

enum class WelcomePage { Intro, Permission, Done };

/// 0 is the intro, 1 the keyboard-access page; every other index is the done page.
WelcomePage welcomePage(int page);

enum class WelcomeAction { Next, OpenHelp, Finish };

struct WelcomePrimary {
  std::string_view label;
  WelcomeAction action;
};

/// The primary button's label and action for `page`, read with the permission of that moment.
WelcomePrimary welcomePrimary(int page, bool permission);

struct WelcomeFeature {
  std::string_view symbol;
  std::string_view title;
};

inline constexpr std::array<WelcomeFeature, 3> kIntroFeatures{
    WelcomeFeature{"waveform", "Spatial Audio"},
    WelcomeFeature{"sparkle", "Visualizer"},
    WelcomeFeature{"sun.max", "Profiles"},
};

inline constexpr std::array<WelcomeFeature, 3> kDoneFeatures{
    WelcomeFeature{"menubar.rectangle", PlatformWording::reworded("Menu Bar")},
    WelcomeFeature{"power", "Enable"},
    WelcomeFeature{"gearshape", "Settings"},
};

inline constexpr std::string_view kWelcomeSubtitle =
    PlatformWording::reworded("Spatial mechanical keyboard\nsounds for your Mac.");
inline constexpr std::string_view kPermissionTitle = PlatformWording::reworded("Input Monitoring");
inline constexpr std::array<std::string_view, 3> kPermissionSteps{
    "Click \u201CEnable\u201D below",
    PlatformWording::reworded("Click \u201COpen System Settings\u201D in the prompt"),
    PlatformWording::reworded("Turn on the toggle next to Plinkhaven"),
};
inline constexpr std::string_view kDoneText = PlatformWording::reworded(
    "Plinkhaven lives in your menu bar.\nUse the menu to enable sounds and open settings.");

}  // namespace plinkhaven::ui
