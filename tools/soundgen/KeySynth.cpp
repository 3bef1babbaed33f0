#include "soundgen/KeySynth.hpp"

#include "soundgen/Random.hpp"
#include "soundgen/SoundBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

/// How a key's size and row change the alpha model: bigger keycaps and longer stabilised keys
/// have lower, slower modes and more case; the function row's short caps are higher and drier.
struct KeySize {
  std::string_view category;
  double freq;
  double decay;
  double low;
  bool stabilised;
};

constexpr std::array<KeySize, 16> kSizes = {{
    {"alpha", 1.00, 1.00, 1.00, false},
    {"number", 1.03, 0.97, 1.00, false},
    {"function", 1.25, 0.75, 0.80, false},
    {"escape", 1.10, 0.88, 0.90, false},
    {"arrow", 1.05, 0.94, 1.00, false},
    {"tab", 0.93, 1.08, 1.10, false},
    {"caps_lock", 0.91, 1.10, 1.15, false},
    {"shift", 0.86, 1.20, 1.20, true},
    {"enter", 0.84, 1.22, 1.25, true},
    {"backspace", 0.87, 1.18, 1.20, true},
    {"space", 0.64, 1.50, 1.70, true},
    {"control", 0.96, 1.04, 1.05, false},
    {"option", 0.97, 1.03, 1.05, false},
    {"command", 0.95, 1.05, 1.05, false},
    {"fn", 1.00, 1.00, 1.00, false},
    {"modifier", 0.92, 1.08, 1.10, false},
}};

const KeySize& sizeOf(std::string_view category) {
  for (const auto& size : kSizes)
    if (size.category == category) return size;
  return kSizes[0];
}

constexpr double kPi = std::numbers::pi;

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

constexpr int kModes = 6;
// Inharmonic partials of a keycap on a stem: roughly those of a clamped plate.
constexpr std::array<double, kModes> kRatios = {1.0, 1.52, 2.37, 3.41, 4.63, 6.1};
constexpr std::array<double, kModes> kWeights = {1.0, 0.75, 0.55, 0.40, 0.30, 0.22};
constexpr std::array<double, kModes> kDecays = {1.0, 0.6, 0.42, 0.3, 0.23, 0.18};
// The housing, stem and plate around the cap add a denser set of weaker modes.
constexpr std::array<double, 8> kHousing = {1.27, 1.83, 2.71, 3.13, 3.92, 5.37, 6.8, 8.6};

/// What varies from one key instance to the next: no two strikes are the same.
struct Variation {
  double pitch = 1;
  double gainDb = 0;
  double leadMs = 0;
  double contact = 1;  ///< a faster or slower finger
  double sweep = 1;
  std::array<double, kModes + 2> detune{};
  std::array<double, kModes + 2> level{};
  std::array<double, kModes + 2> phase{};
};

Variation vary(const KeyInstance& key) {
  Random r(key.instanceSeed);
  Variation v;
  // Spread the variants evenly over +-3 % pitch (in a shuffled order) so no two land together.
  const int n = std::max(1, key.variantCount);
  const int slot = (key.variant - 1) * 5 % n;
  const double spread = n > 1 ? 2.0 * slot / (n - 1) - 1.0 : 0.0;
  v.pitch = 1.0 + 0.026 * spread + 0.004 * r.bipolar();
  v.gainDb = 1.2 * r.bipolar();
  v.leadMs = 0.5 * r.bipolar();
  v.contact = 1.0 + 0.04 * r.bipolar();
  v.sweep = 1.0 + 0.12 * r.bipolar();
  for (auto& d : v.detune) d = 1.0 + 0.015 * r.bipolar();
  // Each variant is another key of its group, sitting elsewhere on the plate: the plate and case
  // modes it excites move more than its own cap's.
  v.detune[kModes] = 1.0 + 0.04 * r.bipolar();
  // The case mode is spread evenly too, in another order than the pitch.
  const int caseSlot = (key.variant - 1) * 3 % n;
  v.detune[kModes + 1] = 1.0 + 0.06 * (n > 1 ? 2.0 * caseSlot / (n - 1) - 1.0 : 0.0) + 0.01 * r.bipolar();
  for (auto& l : v.level) l = dbToGain(0.6 * r.bipolar());
  // A strike starts every mode at once; where the finger lands on the cap decides each mode's
  // sign at the listener (which side of a nodal line it is on).
  for (auto& p : v.phase) p = r.unit() < 0.5 ? 0.5 * kPi : 1.5 * kPi;
  return v;
}

/// One impact of the stem: keycap/housing modes, the plate pair, the case, impact texture, tick.
struct Strike {
  double bodyHz, tauMs, bright, ring, clackMs, low, lowHz, contactMs, tick, amp;
};

void strike(SoundBuilder& b, Random& noise, double t0, const Strike& s, const Variation& v) {
  for (int k = 0; k < kModes; ++k) {
    const double weight = k == 0 ? s.ring : s.bright * kWeights[k];
    const double tau = k > 0 && s.clackMs > 0 ? s.clackMs * kDecays[k] / kDecays[1] : s.tauMs * kDecays[k];
    b.mode(t0, s.bodyHz * kRatios[k] * v.detune[k], s.amp * weight * v.level[k], tau, s.contactMs,
           v.phase[k]);
  }
  for (size_t j = 0; j < kHousing.size(); ++j) {
    const double tau = s.clackMs > 0 ? s.clackMs : s.tauMs * 0.35 / (1.0 + 0.15 * j);
    b.mode(t0, s.bodyHz * kHousing[j] * v.detune[j % kModes], s.amp * s.bright * 0.3 / (1.0 + 0.3 * j), tau,
           s.contactMs, v.phase[(j + 3) % v.phase.size()]);
  }
  // Two nearly equal plate modes beat slowly, as a real plate does.
  b.mode(t0, s.bodyHz * 0.61 * v.detune[kModes], s.amp * s.ring * 0.35, s.tauMs * 0.8, s.contactMs,
         v.phase[kModes]);
  b.mode(t0, s.bodyHz * 0.618 * v.detune[kModes], s.amp * s.ring * 0.25, s.tauMs * 0.8, s.contactMs,
         v.phase[kModes] + 0.7);
  b.mode(t0, s.lowHz * v.detune[kModes + 1], s.amp * s.low * v.level[kModes], s.tauMs * 1.1, s.contactMs,
         v.phase[kModes + 1]);
  b.noise(noise, t0, s.bodyHz * 2.3, 0.9, s.amp * 0.6 * s.bright, s.contactMs, 1.0);
  // The desk and the room answer faintly for a while after the strike.
  b.noise(noise, t0 + 1.0, std::min(1800.0, 1.2 * s.bodyHz), 0.6, s.amp * 0.05, 3.0, s.tauMs * 0.8);
  // The stem's hard tick on the housing floor: a few stiff, very short modes.
  if (s.tick > 0) {
    b.mode(t0, 5200 * v.detune[1], s.amp * s.tick * 1.2, 0.35, 0.05, v.phase[1]);
    b.mode(t0, 7100 * v.detune[2], s.amp * s.tick * 1.0, 0.3, 0.05, v.phase[2]);
    b.mode(t0, 9300 * v.detune[3], s.amp * s.tick * 0.8, 0.25, 0.05, v.phase[3]);
  }
}

/// A click leaf or jacket snapping: a bright burst with a few very short metal-plastic modes.
void click(SoundBuilder& b, Random& noise, double t0, double hz, double level) {
  b.noise(noise, t0, hz, 1.2, 1.6 * level, 0.04, 0.5);
  b.mode(t0, hz, 0.5 * level, 0.9, 0.05);
  b.mode(t0, hz * 1.41, 0.35 * level, 0.6, 0.05, 0.9);
  b.mode(t0, hz * 0.45, 0.2 * level, 1.2, 0.08, 0.3);
}

/// A tactile leaf: the stem's legs scrape over its bump, ringing the leaf until the key lands.
void bump(SoundBuilder& b, Random& noise, double t0, double hz, double level) {
  b.mode(t0, hz, level, 5.0, 0.1);
  b.noise(noise, t0, hz * 0.8, 1.0, 0.25 * level, 0.3, 5.0);
}

/// Stabiliser wires knocking in their housings after a long key lands; every key's wire sits a
/// little differently, so `scale` carries the key's own detuning.
void rattle(SoundBuilder& b, Random& noise, double t0, double scale, double level, bool down) {
  for (int i = 0; i < 3; ++i)
    b.noise(noise, t0 + 2.5 + 2.2 * i + 0.4 * noise.bipolar(), 4200 * scale, 3.0, level * (0.5 - 0.12 * i),
            0.05, 0.4);
  b.mode(t0 + 0.5, 1900 * scale, 0.4 * level, 20, 0.1);
  // On the way up the wire slaps its housing: a dull, noisy thwack.
  if (!down) b.noise(noise, t0 + 1.0 + 2.0 * noise.unit(), 1200 * scale, 0.8, 2.5 * level, 0.3, 3.0);
}

}  // namespace

bool KeySynth::isLarge(std::string_view category) { return sizeOf(category).stabilised; }

std::vector<double> KeySynth::render(const SwitchModel& m, std::string_view category, bool down,
                                     const KeyInstance& key) {
  const KeySize& size = sizeOf(category);
  Variation v = vary(key);
  // A tactile stem lands square after its bump: every mode starts in step, so the clack stands
  // well above the leaf's ring.
  if (m.kind == SwitchClass::Tactile) v.phase.fill(0.5 * kPi);
  Random noise(key.fileSeed);
  const bool large = size.stabilised;

  Strike s{m.bodyHz * size.freq * v.pitch,
           m.tauMs * size.decay,
           m.bright,
           m.ring,
           m.clackMs * size.decay,
           m.low * size.low,
           m.lowHz * size.freq * v.pitch,
           m.contactMs * v.contact,
           m.tick,
           1.0};
  const double start = 0.1;
  double lead = m.leadMs > 0 ? m.leadMs + v.leadMs : 0.0;
  double peakDb = m.peakDb + v.gainDb;
  double lengthMs = 0;

  if (down) {
    lengthMs = std::clamp(lead + 6.5 * s.tauMs + 10, 70.0, large ? 260.0 : 160.0);
  } else {
    // The stem returning to the top of its housing: a lighter, higher, shorter knock.
    s.bodyHz *= 1.22;
    s.tauMs *= 0.5;
    s.clackMs *= 0.7;
    s.low *= 0.2;
    s.contactMs *= 0.7;
    s.tick *= 0.5;
    lead = m.leadMs > 0 ? 3.0 + v.leadMs * 0.5 : 0.0;
    // At least 3 dB below its own press, whatever the variant's level.
    peakDb -= 3.0 + 0.8 * Random(key.fileSeed ^ 0x5EEDULL).unit();
    lengthMs = std::clamp(4.0 * s.tauMs + lead + 15, 40.0, 110.0);
  }
  SoundBuilder b(kRate, lengthMs);
  const double pitch = v.pitch * std::sqrt(size.freq);

  switch (m.kind) {
    case SwitchClass::Clicky:
      click(b, noise, start, m.eventHz * pitch, m.eventLevel * (down ? 1.0 : 0.45));
      strike(b, noise, start + lead, s, v);
      break;
    case SwitchClass::Tactile:
      bump(b, noise, start, m.eventHz * pitch, m.eventLevel * (down ? 1.0 : 0.5));
      strike(b, noise, start + lead, s, v);
      break;
    case SwitchClass::BucklingSpring:
      // The buckling spring fires the hammer; the key barrel lands a moment later, and the spring
      // keeps ringing in its barrel.
      strike(b, noise, start, s, v);
      if (down) {
        Strike barrel = s;
        barrel.amp = 0.3;
        barrel.bodyHz *= 0.8;
        strike(b, noise, start + 3.5, barrel, v);
      }
      b.mode(start + 0.3, m.eventHz * pitch, m.eventLevel * (down ? 1.0 : 0.8), 40, 0.1);
      b.mode(start + 0.3, m.eventHz * pitch * 2.76, m.eventLevel * 0.3, 18, 0.1, 0.4);
      break;
    case SwitchClass::RubberDome:
      // The dome collapses before the slider lands, so the sound swells rather than snaps.
      b.noise(noise, start, 700 * pitch, 0.8, 0.9, 2.2, 3.0);
      strike(b, noise, start + (down ? 2.0 : 1.0), s, v);
      break;
    case SwitchClass::Novelty:
      if (down) {
        const double sweepMs = 40 * v.sweep;
        b.chirp(start, 600 * pitch, 2400 * pitch, sweepMs, 1.0, 2.0, 45);
        b.chirp(start, 1200 * pitch, 4800 * pitch, sweepMs, 0.15 * v.level[0], 2.0, 30);
      } else {
        b.chirp(start, 1800 * pitch, 900 * pitch, 25 * v.sweep, 1.0, 1.5, 18);
        b.noise(noise, start, 1400 * pitch, 2.0, 2.0, 2.0, 8.0);  // a breathy squeak
      }
      s.amp = 0.25;
      strike(b, noise, start, s, v);
      break;
    case SwitchClass::Muted:
      // Silicone and foam have a dense, irregular set of low modes; each strike finds its own.
      for (int i = 0; i < 6; ++i)
        b.mode(start, s.bodyHz * (0.45 + 0.3 * noise.unit()), 0.25, 3.0 + 3.0 * noise.unit(), s.contactMs,
               noise.unit() < 0.5 ? 0.5 * kPi : 1.5 * kPi);
      strike(b, noise, start, s, v);
      break;
    case SwitchClass::Linear:
    case SwitchClass::Thocky:
      strike(b, noise, start, s, v);
      break;
  }
  if (!down && m.kind != SwitchClass::Novelty) {
    // A returning stem rarely meets the top of its housing squarely: its second rail lands a
    // moment after the first, and the far end of a long stabilised key later still.
    Strike rail = s;
    rail.amp = 0.5;
    strike(b, noise, start + lead + 0.3 + (large ? 2.5 : 1.2) * noise.unit(), rail, v);
  }
  if (large) rattle(b, noise, start + lead, size.freq * v.detune[kModes], down ? 0.3 : 0.25, down);

  b.normalize(peakDb);
  b.finish(down ? 12.0 : 8.0);
  return b.take();
}

}  // namespace soundgen
