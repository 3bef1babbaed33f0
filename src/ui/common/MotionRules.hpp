// Whether the desktop asks for reduced motion: the answers of the desktop's settings sources, read
// in order of trust, and the reading of KDE's settings file. Pure; any thread.
#pragma once

#include <optional>
#include <span>
#include <string_view>

/// One source's answer: true = reduce motion, false = animate, none = the source said nothing.
using MotionAnswer = std::optional<bool>;

/// The first source that answered decides; with no answer at all, views animate.
bool reduceMotion(std::span<const MotionAnswer> answersInOrder);

/// KDE's `[KDE] AnimationDurationFactor` from the text of a kdeglobals file: a factor of 0 asks for
/// reduced motion, any other number for animation; none when the key is missing or not a number.
MotionAnswer kdeglobalsAnswer(std::string_view fileText);
