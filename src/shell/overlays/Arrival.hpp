// How a moved visualizer panel arrives, and the damped spring behind "bounce" and "pulse".
// Pure; any thread.
#pragma once

#include <string_view>

namespace plinkhaven::overlays {

enum class Arrival {
  None,    // the frame is set at once
  Jump,    // "pop": the frame is set at once as the arrival
  Slide,   // the frame moves over kSlideSeconds
  Bounce,  // the frame is set, the content springs from 0.6
  Pulse,   // the frame is set, the content springs from 0.85
};

inline constexpr double kSlideSeconds = 0.25;

/// `moves`: the frame changes (a reposition, or a new size). Only a key down (`animate`) that moves
/// a panel already on screen with the random pin arrives,
/// and never while reduced motion is asked for.
Arrival arrivalFor(bool moves, bool animate, bool onScreen, std::string_view pin, std::string_view motion,
                   bool reduced);

/// The spring's scale at `seconds` after it starts: its start scale at 0, settling on 1.
/// `kind` is Bounce or Pulse (any other kind is 1 at once).
double springValue(double seconds, Arrival kind);
/// The time the spring needs to come to rest (within 0.001 of its end).
double springDuration(Arrival kind);
/// The spring's start scale.
double springStart(Arrival kind);
/// The spring's progress from 0 to 1 (overshooting), the easing of the scale animation.
double springProgress(double seconds, Arrival kind);

}  // namespace plinkhaven::overlays
