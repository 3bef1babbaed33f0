// Tone shaping: brightness (x) sets a one-pole low-pass below 0.5 and an emphasis of what it
// removes above 0.5; depth (y) resamples by up to ±7.2 semitones, changing the length with it.
// Pure functions; any thread (the engine queue for key sounds, the preparation queue for custom ones).
#pragma once

#include "audio/Pcm.hpp"
#include "settings/AppSettings.hpp"

#include <string>
#include <string_view>

namespace plinkhaven {

namespace ToneDSP {

/// A non-finite axis becomes 0.5; the rest is clamped to 0…1.
double clampAxis(double value);

/// path + "|" + the decimal bit pattern of clamped x + "|" + the same for clamped y, so two tones
/// share a key exactly when they clamp to the same pair.
std::string cacheKey(std::string_view path, const Tone& tone);

/// The shaped sound: `source` itself within ±0.02 of the neutral tone, for an empty buffer or one
/// without sample data; else a new buffer of ⌊length ÷ r⌋ frames (at least 1). Never fails.
PcmPtr render(const PcmPtr& source, const Tone& tone);

}  // namespace ToneDSP

}  // namespace plinkhaven
