#include "soundgen/EffectSynth.hpp"

#include "soundgen/Biquad.hpp"
#include "soundgen/Random.hpp"
#include "soundgen/SoundBuilder.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundgen {
namespace {

constexpr double kPi = std::numbers::pi;

/// A mouse micro-switch: the metal dome snaps (bright), the shell answers (body mode).
struct MouseSwitch {
  double snapHz, snapTauMs, shellHz, shellTauMs, contactMs, shellLevel;
};

MouseSwitch mouseSwitch(int preset) {
  switch (preset) {
    case 2:
      return {2200, 0.5, 650, 7.0, 0.9, 1.2};  // soft: damped dome in a thick shell
    case 3:
      return {9000, 0.25, 4200, 2.5, 0.08, 0.45};  // crisp: thin shell, hard dome
    case 6:
      return {6200, 0.4, 2600, 3.5, 0.15, 0.6};  // clicky
    default:
      return {4600, 0.35, 1700, 4.5, 0.25, 0.8};  // hard
  }
}

void mouseClick(SoundBuilder& b, Random& r, double t0, const MouseSwitch& m, double pitch, bool down) {
  const double level = down ? 1.0 : 0.7;
  b.noise(r, t0, m.snapHz * pitch, 1.1, 1.8 * level, 0.04, m.snapTauMs);
  b.mode(t0, m.snapHz * 0.8 * pitch, 0.4 * level, m.snapTauMs * 2.5, 0.05);
  b.mode(t0, m.shellHz * pitch, m.shellLevel * level, m.shellTauMs * (down ? 1.0 : 0.7), m.contactMs);
  b.mode(t0, m.shellHz * 1.63 * pitch, 0.5 * m.shellLevel * level, m.shellTauMs * 0.6, m.contactMs, 0.8);
}

Rendered mono(SoundBuilder&& b, double peakDb, double fadeMs) {
  b.normalize(peakDb);
  b.finish(fadeMs);
  return {b.rate(), 1, b.take()};
}

Rendered mouse(const PlannedFile& f, Random& r) {
  SoundBuilder b(48000, f.down ? 60 : 45);
  mouseClick(b, r, 0.1, mouseSwitch(f.number), 1.0 + 0.01 * r.bipolar(), f.down);
  return mono(std::move(b), f.down ? -7 : -10, 6);
}

/// Left button of a light gaming mouse, recorded by a near stereo pair: each side hears its own
/// noise and the right one a fraction of a millisecond later.
Rendered snappy(const PlannedFile& f, Random& r) {
  const double rate = 44100;
  const MouseSwitch m{5400 * (1 + 0.04 * r.bipolar()), 0.3, 2100 * (1 + 0.04 * r.bipolar()), 3.0, 0.15, 0.7};
  const double pitch = 1.0 + 0.02 * r.bipolar();
  const double peakDb = (f.down ? -7.0 : -10.0) + r.bipolar();
  Rendered out{rate, 2, {}};
  std::vector<double> sides[2];
  for (int c = 0; c < 2; ++c) {
    SoundBuilder b(rate, f.down ? 55 : 40);
    Random side(r.next());
    mouseClick(b, side, 0.1 + 0.15 * c, m, pitch, f.down);
    b.normalize(peakDb - 1.0 * c);
    b.finish(6);
    sides[c] = b.take();
  }
  for (size_t i = 0; i < sides[0].size(); ++i) {
    out.samples.push_back(sides[0][i]);
    out.samples.push_back(sides[1][i]);
  }
  return out;
}

Rendered tick(const PlannedFile&, Random& r) {
  SoundBuilder b(48000, 30);
  const double pitch = 1.0 + 0.05 * r.bipolar();
  b.noise(r, 0.1, 6500 * pitch, 1.5, 1.5, 0.03, 0.3);
  b.mode(0.1, 3100 * pitch, 0.5, 1.6, 0.08);
  b.mode(0.1, 5200 * pitch, 0.3, 0.9, 0.08, 0.5);
  return mono(std::move(b), -8 + r.bipolar(), 5);
}

/// A struck bell: inharmonic partials with long, partial-dependent decays.
void bell(SoundBuilder& b, double t0, double hz, double amp, double tauMs) {
  b.mode(t0, hz, amp, tauMs, 0.1);
  b.mode(t0, hz * 2.0, 0.5 * amp, tauMs * 0.6, 0.1, 0.4);
  b.mode(t0, hz * 2.76, 0.35 * amp, tauMs * 0.45, 0.1, 1.1);
  b.mode(t0, hz * 5.4, 0.2 * amp, tauMs * 0.2, 0.1, 2.0);
  b.mode(t0, hz * 1.003, 0.3 * amp, tauMs, 0.1, 0.2);  // a slightly split partial shimmers
}

/// A typebar slug hitting the platen, then the carriage thunking home.
void typebar(SoundBuilder& b, Random& r, double t0, double amp) {
  b.noise(r, t0, 3600, 1.0, 1.8 * amp, 0.05, 0.8);
  b.mode(t0, 1150, 0.8 * amp, 9, 0.3);
  b.mode(t0, 2950, 0.5 * amp, 5, 0.3, 0.6);
  b.mode(t0, 420, 0.5 * amp, 14, 0.6);
}

/// The vowel "aah" after an "f": smooth glottal pulses through three formants.
void faahh(SoundBuilder& b, Random& r) {
  const double rate = b.rate();
  b.noise(r, 0, 5200, 0.8, 0.12, 3, 30);  // the "f"
  Biquad formants[3] = {{rate, 780, 6}, {rate, 1180, 8}, {rate, 2600, 12}};
  const double gains[3] = {1.0, 0.6, 0.25};
  auto& x = b.samples();
  double phase = 0, flow = 0, tilt = 0;
  const auto vowelStart = static_cast<size_t>(0.09 * rate);
  const double length = static_cast<double>(x.size() - vowelStart) / rate;
  for (size_t i = vowelStart; i < x.size(); ++i) {
    const double t = static_cast<double>(i - vowelStart) / rate;
    const double f0 = 185 - 45 * t / length + 3 * std::sin(2 * kPi * 5.5 * t);
    phase += f0 / rate;
    if (phase >= 1) phase -= 1;
    // Glottal flow opens and closes smoothly over 60 % of the period; the voice is its slope,
    // tilted down as a real larynx is, with a breath of turbulence.
    const double open = phase < 0.6 ? std::sin(kPi * phase / 0.6) : 0.0;
    const double next = open * open;
    tilt += 0.2 * ((next - flow) * 40 - tilt);
    flow = next;
    const double source = tilt + 0.02 * r.bipolar();
    const double envelope = std::min(1.0, t / 0.06) * std::min(1.0, (length - t) / 0.35);
    double y = 0;
    for (int k = 0; k < 3; ++k) y += gains[k] * formants[k](source);
    x[i] += envelope * y;
  }
}

Rendered effect(const PlannedFile& f, Random& r) {
  const double rate = 44100;
  // MP3 encoders overshoot; stay well below full scale so decoded peaks remain under 0.9.
  const double peakDb = -4.0;
  if (f.name == "typewriter-enter") {
    SoundBuilder b(rate, 350);
    typebar(b, r, 0.1, 1.0);
    b.noise(r, 70, 900, 1.2, 0.5, 4, 25);  // carriage return lever
    b.mode(72, 160, 0.7, 40, 2.0);
    b.mode(72, 310, 0.4, 30, 2.0, 0.5);
    return mono(std::move(b), peakDb, 60);
  }
  if (f.name == "typewriter-ding") {
    SoundBuilder b(rate, 1400);
    // The carriage slides back: an escapement ratcheting ever faster, then the bell.
    double t = 0.1;
    for (int i = 0; i < 14; ++i) {
      b.noise(r, t, 3000 + 400 * r.bipolar(), 2.0, 0.45, 0.05, 0.6);
      b.mode(t, 1500 + 100 * r.bipolar(), 0.15, 3, 0.2);
      t += 34 - 1.5 * i;
    }
    b.noise(r, 0.1, 1200, 0.7, 0.06, 80, 200);
    bell(b, t + 15, 2150, 1.0, 420);
    return mono(std::move(b), peakDb, 120);
  }
  if (f.name == "toaster-ding") {
    SoundBuilder b(rate, 1200);
    b.noise(r, 0.1, 500, 0.9, 1.2, 1.0, 12);  // the lever pops up
    b.mode(0.1, 180, 0.8, 30, 1.5);
    bell(b, 40, 3150, 0.9, 330);
    return mono(std::move(b), peakDb, 120);
  }
  if (f.name == "faahh-enter") {
    SoundBuilder b(rate, 1000);
    faahh(b, r);
    return mono(std::move(b), peakDb, 60);
  }
  if (f.name == "pindle-enable" || f.name == "pindle-disable") {
    // Two-note chime, a fifth apart: rising switches on, falling switches off.
    const bool rising = f.name == "pindle-enable";
    SoundBuilder b(rate, 250);
    bell(b, 0.1, rising ? 880 : 1318.5, 0.8, 70);
    bell(b, 85, rising ? 1318.5 : 880, 1.0, 60);
    return mono(std::move(b), peakDb, 40);
  }
  throw std::invalid_argument("unknown effect " + f.name);
}

}  // namespace

Rendered EffectSynth::render(const PlannedFile& file, uint64_t seed) {
  Random r(seed);
  switch (file.kind) {
    case SoundKind::Mouse:
      return mouse(file, r);
    case SoundKind::Snappy:
      return snappy(file, r);
    case SoundKind::Tick:
      return tick(file, r);
    case SoundKind::Effect:
      return effect(file, r);
    default:
      throw std::invalid_argument("not an effect: " + file.path);
  }
}

}  // namespace soundgen
