#include "soundgen/KeySynth.hpp"

#include "soundgen/Random.hpp"
#include "soundgen/SoundBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>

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
    {"function", 1.50, 0.75, 0.80, false},
    {"escape", 1.10, 0.88, 0.90, false},
    {"arrow", 1.05, 0.94, 1.00, false},
    {"tab", 0.93, 1.08, 1.10, false},
    {"caps_lock", 0.91, 1.10, 1.15, false},
    {"shift", 0.86, 1.20, 1.20, true},
    {"enter", 0.84, 1.22, 1.25, true},
    {"backspace", 0.87, 1.18, 1.20, true},
    {"space", 0.50, 2.30, 1.70, true},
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

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

/// Rayleigh-distributed with mean square 2: the amplitude of a mode struck at a random spot.
double rayleigh(Random& r) { return std::sqrt(-2.0 * std::log(1.0 - r.unit())); }

/// What differs from one press of a key to the next: the finger's speed and angle.
struct Press {
  double gainDb;
  double leadMs;   ///< click or bump timing
  double contact;  ///< a faster or slower finger
  double pitch;    ///< where on the cap it lands shifts the modes slightly
  double railMs;   ///< how unevenly the stem's rails meet the housing
  double sweep;    ///< the novelty voice's pace
};

Press pressOf(const KeyInstance& key) {
  Random r(key.instanceSeed);
  Press p{};
  p.gainDb = 1.2 * r.bipolar();
  p.leadMs = 0.5 * r.bipolar();
  p.contact = 1.0 + 0.1 * r.bipolar();
  // Spread the variants evenly (in a shuffled order) so no two land together.
  const int n = std::max(1, key.variantCount);
  const int slot = (key.variant - 1) * 5 % n;
  p.pitch = 1.0 + 0.012 * (n > 1 ? 2.0 * slot / (n - 1) - 1.0 : 0.0) + 0.003 * r.bipolar();
  p.railMs = r.unit();
  p.sweep = 1.0 + 0.1 * r.unit();
  return p;
}

/// A body's modes: `count` frequencies over [loHz, hiHz] with a density rising with frequency,
/// strongest around `peakHz` and falling above it with `tilt`, damped more the higher they are.
/// The key's own seed fixes the body; the press jitters each mode's level and, slightly, its pitch.
void addModes(std::vector<Mode>& out, Random& body, Random& press, int count, double loHz, double hiHz,
              double peakHz, double tauMs, double tilt, double level) {
  const double norm = level / std::sqrt(static_cast<double>(count));
  for (int i = 0; i < count; ++i) {
    const double u = body.unit();
    const double f =
        std::sqrt(loHz * loHz + u * (hiHz * hiHz - loHz * loHz)) * (1.0 + 0.01 * press.bipolar());
    const double rel = f / peakHz;
    const double shape = rel < 1 ? rel : std::pow(rel, -tilt);
    // Where the finger lands decides which side of a mode's nodal lines it is on.
    const double sign = (body.unit() < 0.5) == (press.unit() < 0.15) ? -1.0 : 1.0;
    const double amp = norm * shape * rayleigh(body) * dbToGain(4.0 * press.bipolar()) * sign;
    out.push_back({f, amp, std::clamp(tauMs * std::pow(rel, -0.8), 0.25, 2.5 * tauMs)});
  }
}

/// The noisy decay of the keycap, housing and case: octave bands from 250 Hz to 16 kHz (the case
/// below them answers with its modes). Bands below twice the alpha case frequency `caseHz` carry
/// the case's long decay, however large the key.
std::vector<Band> decayBands(double bodyHz, double tauMs, double tilt, double low, double lowHz,
                             double caseHz, double lowTauMs, double level) {
  std::vector<Band> bands;
  for (double f = 250; f <= 16000; f *= 2) {
    const double rel = f / bodyHz;
    const double body = rel < 1 ? rel : std::pow(rel, -tilt - 1.0);
    const double caseRel = f / lowHz;
    const double box = low * (caseRel < 1 ? caseRel * caseRel : 1.0 / (caseRel * caseRel));
    const double tau = f < 2 * caseHz ? std::max(lowTauMs, tauMs) : tauMs * std::pow(rel, -0.6);
    bands.push_back({f, level * std::sqrt(body * body + box * box), std::clamp(tau, 0.5, lowTauMs)});
  }
  return bands;
}

/// Everything one key sound is drawn into: the sound, the forces on the key, and its bodies.
class Key {
 public:
  Key(const SwitchModel& m, const KeySize& size, const KeyInstance& key, const Press& press, bool down,
      double lengthMs)
      : m_(m),
        size_(size),
        down_(down),
        press_(press),
        noise_(key.fileSeed),
        jitter_(key.instanceSeed ^ 0x9E3779B97F4A7C15ULL),
        out_(KeySynth::kRate, lengthMs),
        force_(KeySynth::kRate, lengthMs),
        eventForce_(KeySynth::kRate, lengthMs) {
    Random body(key.bodySeed);
    // A release is the stem meeting the top of its housing: higher, lighter, less case.
    const double up = down ? 1.0 : 1.2;
    bodyHz_ = m.bodyHz * size.freq * press.pitch * up;
    tauMs_ = m.tauMs * size.decay * (down ? 1.0 : 0.7);
    // A returning stem or hammer meets its stop with little mass behind it: real releases are as
    // bright as their presses, so their modes fall off less steeply above the body peak.
    tilt_ = 2.8 - 1.6 * m.bright - (down ? 0.0 : 0.8);
    low_ = m.low * size.low * (down ? 1.0 : 0.35);
    lowHz_ = m.lowHz * size.freq * press.pitch;
    caseHz_ = m.lowHz * press.pitch;
    lowTauMs_ = m.lowTauMs * size.decay * (down ? 1.0 : 0.6);
    addModes(cap_, body, jitter_, 90, 0.35 * bodyHz_, std::min(19000.0, 6.0 * bodyHz_), bodyHz_, tauMs_,
             tilt_, 1.0);
    addModes(plate_, body, jitter_, 40, 0.5 * lowHz_, 6.0 * lowHz_, lowHz_, lowTauMs_ * 0.6, 1.5, low_);
  }

  Random& noise() { return noise_; }
  SoundBuilder& out() { return out_; }

  /// The stem, cap or hammer landing: a rough contact, a little friction and rattle after it, and
  /// the noisy decay of everything it shook.
  void impact(double t0, double contactMs, double amp) {
    force_.pulse(noise_, t0, contactMs, amp, 0.7);
    out_.noise(noise_, t0, std::min(3000.0 * size_.freq, 1.5 * bodyHz_), 0.5, amp * m_.scrape, 2.0,
               2.5 + noise_.unit());
    const auto bands = decayBands(bodyHz_, tauMs_, tilt_, low_, lowHz_, caseHz_, lowTauMs_, amp * 0.4);
    out_.bandNoise(noise_, t0, contactMs, bands);
  }

  /// A click leaf or jacket snapping: a very short metal-plastic contact that rings its own small,
  /// stiff modes and knocks the housing.
  void click(double t0, double hz, double level) {
    eventForce_.pulse(noise_, t0, 0.04, level, 0.9);
    eventForce_.noise(noise_, t0, hz, 0.7, 0.05 * level, 0.1, 0.6);
    force_.pulse(noise_, t0, 0.06, 0.6 * level, 0.9);
    out_.noise(noise_, t0, 2000, 0.4, 0.35 * level, 0.3, 1.5);
    addModes(event_, jitter_, jitter_, 48, 0.25 * hz, 4.0 * hz, hz, 0.7, 1.0, 1.0);
  }

  /// A tactile leaf: the stem's legs scrape over the bump, a soft push ending in a small knock.
  void bump(double t0, double hz, double level) {
    eventForce_.noise(noise_, t0, hz, 0.7, 0.02 * level, 0.3, 1.5);
    eventForce_.pulse(noise_, t0 + 0.2, 0.15, level, 0.6);
    addModes(event_, jitter_, jitter_, 24, 0.4 * hz, 2.0 * hz, hz, 1.5, 1.5, 1.0);
  }

  /// A hard part meeting its stop, or a spring letting go: a crack far shorter than a millisecond
  /// whose noise reaches the top of the audible range, centred on `hz`.
  void snap(double t0, double hz, double level) { out_.noise(noise_, t0, hz, 0.4, level, 0.05, 0.5); }

  /// A buckling spring's coils: a few narrow, long-lived lines, the strongest at `hz`.
  void spring(double t0, double hz, double level) {
    eventForce_.pulse(noise_, t0, 0.1, level, 0.5);
    for (const auto& [ratio, share, tau] : std::array<std::array<double, 3>, 5>{
             {{1.0, 1.0, 14}, {0.43, 0.1, 10}, {2.31, 0.25, 10}, {7.1, 0.15, 8}, {9.2, 0.2, 8}}})
      event_.push_back({hz * ratio * press_.pitch, share * (0.8 + 0.4 * jitter_.unit()), tau});
  }

  /// Sums the bodies' answers to everything that struck them.
  std::vector<double> finish(double peakDb) {
    out_.resonate(force_.samples(), cap_);
    out_.resonate(force_.samples(), plate_);
    out_.radiate(force_.samples(), 0.15);
    out_.resonate(eventForce_.samples(), event_);
    out_.radiate(eventForce_.samples(), 0.3);
    out_.normalize(peakDb);
    out_.finish(down_ ? 12.0 : 8.0);
    return out_.take();
  }

 private:
  const SwitchModel& m_;
  const KeySize& size_;
  bool down_;
  Press press_;
  Random noise_, jitter_;
  SoundBuilder out_, force_, eventForce_;
  std::vector<Mode> cap_, plate_, event_;
  double bodyHz_, tauMs_, tilt_, low_, lowHz_, caseHz_, lowTauMs_;
};

/// Stabiliser wires knocking in their housings after a long key lands, and on the way up the
/// wire slapping its housing.
void rattle(Key& key, double t0, double level, bool down) {
  Random& r = key.noise();
  for (int i = 0; i < 3; ++i)
    key.impact(t0 + 2.0 + 2.2 * i + 0.6 * r.bipolar(), 0.3, level * (0.5 - 0.12 * i));
  if (!down) key.impact(t0 + 1.0 + 2.0 * r.unit(), 0.5, 2.0 * level);
}

}  // namespace

bool KeySynth::isLarge(std::string_view category) { return sizeOf(category).stabilised; }

std::vector<double> KeySynth::render(const SwitchModel& m, std::string_view category, bool down,
                                     const KeyInstance& instance) {
  const KeySize& size = sizeOf(category);
  const Press press = pressOf(instance);
  const bool large = size.stabilised;
  const double tauMs = std::max(m.tauMs, m.lowTauMs) * size.decay;
  double lead = m.leadMs > 0 ? m.leadMs + press.leadMs : 0.0;
  double peakDb = m.peakDb + press.gainDb;
  double lengthMs = 0;
  if (down) {
    lengthMs = std::clamp(lead + 4.5 * tauMs + 10, 70.0, large ? 260.0 : 160.0);
  } else {
    lead = m.leadMs > 0 ? 3.0 + press.leadMs * 0.5 : 0.0;
    // At least 3 dB below its own press, whatever the variant's level.
    peakDb -= 3.0 + 0.8 * Random(instance.fileSeed ^ 0x5EEDULL).unit();
    lengthMs = std::clamp(3.0 * tauMs + lead + 15, 40.0, 110.0);
  }
  Key key(m, size, instance, press, down, lengthMs);
  const double start = 0.1;
  const double contact = m.contactMs * press.contact * (down ? 1.0 : 0.7);
  const double pitch = press.pitch * std::sqrt(size.freq);

  switch (m.kind) {
    case SwitchClass::Clicky:
      key.click(start, m.eventHz * pitch, m.eventLevel * (down ? 1.0 : 0.45));
      key.impact(start + lead, contact, 1.0);
      break;
    case SwitchClass::Tactile:
      key.bump(start, m.eventHz * pitch, m.eventLevel);
      key.impact(start + lead, contact, 1.0);
      break;
    case SwitchClass::BucklingSpring:
      // The spring buckles and snaps the hammer down; it lands a few ms later, and the spring
      // keeps singing in its barrel. On the way up the spring straightens in one snap.
      key.spring(start, m.eventHz * pitch, m.eventLevel * (down ? 1.0 : 0.85));
      if (down) {
        key.impact(start, 0.1, 0.35);
        key.impact(start + 3.5 + press.leadMs * 2, contact, 1.0);
        key.snap(start + 3.5 + press.leadMs * 2, 5000, 1.3);
      } else {
        key.impact(start, contact * 0.5, 1.0);
        key.snap(start, 10000, 1.0);
        // The hammer flung back up rocks the heavy keyboard on the desk: a dull, short thump.
        key.out().mode(start, 90, 0.05, 3, 1.0);
      }
      // The steel backplate and the heavy case ring on faintly long after the strike; the
      // release, which barely loads them, rings them less.
      key.out().bandNoise(key.noise(), start, 3.0,
                          std::array<Band, 2>{{{700 * pitch, down ? 0.2 : 0.09, 36 * size.decay},
                                               {1400 * pitch, down ? 0.12 : 0.06, 30 * size.decay}}});
      break;
    case SwitchClass::RubberDome:
      // The dome collapses before the slider lands, so the sound swells rather than snaps.
      key.out().noise(key.noise(), start, 700 * pitch, 0.8, 0.3, 1.5, 3.0);
      key.impact(start + (down ? 2.0 : 1.0), contact, 1.0);
      break;
    case SwitchClass::Novelty:
      if (down) {
        const double sweepMs = 40 * press.sweep;
        key.out().chirp(start, 600 * pitch, 2400 * pitch, sweepMs, 0.05, 2.0, 45);
        key.out().chirp(start, 1200 * pitch, 4800 * pitch, sweepMs, 0.008, 2.0, 30);
      } else {
        key.out().chirp(start, 1800 * pitch, 900 * pitch, 25, 0.05, 1.5, 18);
        key.out().noise(key.noise(), start, 1400 * pitch, 2.0, 0.1, 2.0, 8.0);  // a breathy squeak
      }
      key.impact(start, contact, 0.25);
      break;
    case SwitchClass::Muted:
    case SwitchClass::Linear:
    case SwitchClass::Thocky:
      key.impact(start, contact, 1.0);
      break;
  }
  if (!down && m.kind != SwitchClass::Novelty) {
    // A returning stem rarely meets the top of its housing squarely: its second rail lands a
    // moment after the first, and the far end of a long stabilised key later still.
    key.impact(start + lead + 0.3 + (large ? 2.5 : 1.2) * press.railMs, contact, 0.5);
    // The stem stops against the top of its housing with little mass behind it, so a release
    // cracks up to the top of the audible range as real releases do; the harder the plastic, the
    // louder. The buckling spring's metal snap is drawn with its strike.
    if (m.kind != SwitchClass::BucklingSpring) key.snap(start + lead, 10000, 1.5 * m.bright);
  }
  if (large) rattle(key, start + lead, down ? 0.3 : 0.25, down);
  return key.finish(peakDb);
}

}  // namespace soundgen
