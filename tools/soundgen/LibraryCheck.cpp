#include "soundgen/LibraryCheck.hpp"

#include "soundgen/AudioFile.hpp"
#include "soundgen/KeySynth.hpp"
#include "soundgen/ParallelFor.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace soundgen {

namespace fs = std::filesystem;

namespace {

constexpr double kBankRate = 48000;
constexpr double kBudgetBytes = 64.0 * 1024 * 1024;

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

std::string fmt(double v) {
  std::ostringstream s;
  s.precision(3);
  s << v;
  return s.str();
}

struct Expected {
  int format;
  int rate;
  int channels;
};

Expected expected(FileFormat format) {
  switch (format) {
    case FileFormat::Wav48kMono16:
      return {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1};
    case FileFormat::Wav44kStereo16:
      return {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2};
    case FileFormat::Wav48kMono24:
      return {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 1};
    case FileFormat::Mp344kMono:
      return {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 1};
    case FileFormat::Text:
      break;
  }
  return {0, 0, 0};
}

std::vector<double> downmix(const Rendered& audio) {
  const auto channels = static_cast<size_t>(std::max(1, audio.channels));
  std::vector<double> mono(audio.samples.size() / channels, 0.0);
  for (size_t i = 0; i < mono.size(); ++i) {
    for (size_t c = 0; c < channels; ++c) mono[i] += audio.samples[i * channels + c];
    mono[i] /= static_cast<double>(channels);
  }
  return mono;
}

/// A measure must lie in [lo, hi]; NaN bounds are open.
void within(std::vector<std::string>& out, const char* what, double v, double lo, double hi) {
  if ((!std::isnan(lo) && v < lo) || (!std::isnan(hi) && v > hi))
    out.push_back(std::string(what) + " " + fmt(v) + " outside [" + (std::isnan(lo) ? "" : fmt(lo)) + ", " +
                  (std::isnan(hi) ? "" : fmt(hi)) + "]");
}

constexpr double kOpen = std::numeric_limits<double>::quiet_NaN();

const char* className(SwitchClass kind) {
  switch (kind) {
    case SwitchClass::Clicky:
      return "clicky";
    case SwitchClass::BucklingSpring:
      return "buckling spring";
    case SwitchClass::Tactile:
      return "tactile";
    case SwitchClass::Linear:
      return "linear";
    case SwitchClass::Thocky:
      return "thocky";
    case SwitchClass::RubberDome:
      return "rubber dome";
    case SwitchClass::Muted:
      return "muted";
    case SwitchClass::Novelty:
      return "novelty";
  }
  return "";
}

struct Loaded {
  bool present = false;
  std::vector<double> mono;
  double rate = 0;
  double peakDb = 0;
};

}  // namespace

ProfileMeasures ProfileMeasures::of(const std::vector<std::vector<double>>& presses,
                                    const std::vector<std::vector<double>>& releases, double rate) {
  ProfileMeasures p;
  auto medianOf = [&](const std::vector<std::vector<double>>& sounds,
                      double (*measure)(std::span<const double>, double)) {
    std::vector<double> values;
    for (const auto& x : sounds) values.push_back(measure(x, rate));
    return median(values);
  };
  p.pressFlatness = medianOf(presses, attackFlatness);
  p.pressLineDb = medianOf(presses, tailLineDb);
  p.pressFall20Ms = medianOf(presses, [](std::span<const double> x, double r) { return decayMs(x, r, 20); });
  p.releaseFlatness = medianOf(releases, attackFlatness);
  p.releaseLineDb = medianOf(releases, tailLineDb);
  std::vector<double> c, t30, k, l, r, onsets, gaps, lead, below, ringHz, ring, width, sweep;
  double peak = -std::numeric_limits<double>::infinity();
  for (const auto& x : presses) {
    const SoundMetrics m = SoundMetrics::measure(x, rate);
    peak = std::max(peak, m.peakDb);
    c.push_back(m.centroidHz);
    t30.push_back(m.t30Ms);
    k.push_back(m.clickShare);
    l.push_back(m.lowShare);
    r.push_back(m.riseMs);
    onsets.push_back(static_cast<double>(m.onsetsMs.size()));
    gaps.push_back(m.onsetsMs.size() >= 2 ? m.onsetsMs[1] - m.onsetsMs[0] : 0.0);
    lead.push_back(m.bump.leadMs);
    below.push_back(m.bump.belowPeakDb);
    const SpectralPeak peakLine = strongestPeak(x, rate, 20, 80);
    ringHz.push_back(peakLine.freqHz);
    ring.push_back(peakLine.prominenceDb);
    width.push_back(peakLine.widthHz);
    const double early = dominantHz(x, rate, 0, 15);
    sweep.push_back(early > 0 ? dominantHz(x, rate, 30, 45) / early : 0.0);
  }
  p.metrics.peakDb = peak;
  p.metrics.centroidHz = median(c);
  p.metrics.t30Ms = median(t30);
  p.metrics.clickShare = median(k);
  p.metrics.lowShare = median(l);
  p.metrics.riseMs = median(r);
  p.metrics.bump = {median(lead) > 0, median(lead), median(below)};
  p.onsetCount = median(onsets);
  p.onsetGapMs = median(gaps);
  p.ringHz = median(ringHz);
  p.ringProminenceDb = median(ring);
  p.ringWidthHz = median(width);
  p.sweepRatio = median(sweep);
  return p;
}

nlohmann::json ProfileMeasures::toJson() const {
  return {{"centroidHz", std::round(metrics.centroidHz)},
          {"t30Ms", std::round(metrics.t30Ms * 10) / 10},
          {"clickShare", std::round(metrics.clickShare * 1000) / 1000},
          {"lowShare", std::round(metrics.lowShare * 1000) / 1000},
          {"riseMs", std::round(metrics.riseMs * 100) / 100},
          {"peakDb", std::round(metrics.peakDb * 10) / 10},
          {"onsets", onsetCount},
          {"onsetGapMs", std::round(onsetGapMs * 10) / 10},
          {"bumpLeadMs", std::round(metrics.bump.leadMs * 10) / 10},
          {"bumpBelowPeakDb", std::round(metrics.bump.belowPeakDb * 10) / 10},
          {"ringHz", std::round(ringHz)},
          {"ringProminenceDb", std::round(ringProminenceDb * 10) / 10},
          {"ringWidthHz", std::round(ringWidthHz)},
          {"sweepRatio", std::round(sweepRatio * 100) / 100},
          {"pressFlatness", std::round(pressFlatness * 1000) / 1000},
          {"pressLineDb", std::round(pressLineDb * 10) / 10},
          {"pressFall20Ms", std::round(pressFall20Ms * 10) / 10},
          {"releaseFlatness", std::round(releaseFlatness * 1000) / 1000},
          {"releaseLineDb", std::round(releaseLineDb * 10) / 10}};
}

std::vector<std::string> LibraryCheck::classProblems(SwitchClass kind, const ProfileMeasures& p) {
  std::vector<std::string> out;
  const SoundMetrics& m = p.metrics;
  const double c = m.centroidHz / 1000.0;
  // Noisy strikes read higher on a magnitude-weighted centroid than ringing modes do: real
  // buckling-spring presses measure 3.6 kHz here. The centroid bounds are set for noisy strikes.
  switch (kind) {
    case SwitchClass::Clicky:
      within(out, "centroid kHz", c, 3.5, 6.5);
      within(out, "T30 ms", m.t30Ms, 35, 90);
      within(out, "click share", m.clickShare, 0.10, kOpen);
      within(out, "onsets", p.onsetCount, 2, 2);
      within(out, "click to bottom-out ms", p.onsetGapMs, 4, 12);
      break;
    case SwitchClass::BucklingSpring:
      within(out, "centroid kHz", c, 2.6, 4.8);
      within(out, "T30 ms", m.t30Ms, 35, 120);
      within(out, "spring ring prominence dB", p.ringProminenceDb, 15, kOpen);
      within(out, "spring ring width Hz", p.ringWidthHz, kOpen, 100);
      break;
    case SwitchClass::Tactile:
      within(out, "centroid kHz", c, 2.5, 4.5);
      within(out, "T30 ms", m.t30Ms, 25, 80);
      within(out, "click share", m.clickShare, kOpen, 0.25);
      within(out, "onsets", p.onsetCount, 2, kOpen);
      within(out, "bump lead ms", m.bump.leadMs, 4, 15);
      within(out, "bump below peak dB", m.bump.belowPeakDb, 10, 20);
      break;
    case SwitchClass::Linear:
      within(out, "centroid kHz", c, 1.7, 4.5);
      within(out, "T30 ms", m.t30Ms, 25, 90);
      within(out, "click share", m.clickShare, kOpen, 0.25);
      within(out, "onsets", p.onsetCount, 1, 1);
      break;
    case SwitchClass::Thocky:
      within(out, "centroid kHz", c, kOpen, 2.5);
      within(out, "T30 ms", m.t30Ms, 50, 110);
      within(out, "click share", m.clickShare, kOpen, 0.08);
      within(out, "low share", m.lowShare, 0.35, kOpen);
      break;
    case SwitchClass::RubberDome:
      within(out, "centroid kHz", c, 0.9, 3.5);
      within(out, "T30 ms", m.t30Ms, 20, 55);
      within(out, "click share", m.clickShare, kOpen, 0.05);
      within(out, "rise ms", m.riseMs, 2, kOpen);
      within(out, "low share", m.lowShare, 0.2, kOpen);
      break;
    case SwitchClass::Muted:
      within(out, "centroid kHz", c, kOpen, 3.5);
      within(out, "T30 ms", m.t30Ms, kOpen, 35);
      within(out, "click share", m.clickShare, kOpen, 0.05);
      within(out, "peak dBFS", m.peakDb, kOpen, -10);
      break;
    case SwitchClass::Novelty:
      within(out, "sweep ratio", p.sweepRatio, 2, kOpen);
      break;
  }
  return out;
}

std::vector<std::string> LibraryCheck::naturalnessProblems(SwitchClass kind, const ProfileMeasures& p) {
  std::vector<std::string> out;
  if (kind == SwitchClass::Novelty) return out;
  within(out, "press attack flatness", p.pressFlatness, 0.03, kOpen);
  within(out, "press tail line dB", p.pressLineDb, kOpen, 30);
  // A keyboard's case rings on however well its switch is damped: a press that falls 20 dB in
  // under 8 ms sounds cut off.
  within(out, "press fall 20 dB ms", p.pressFall20Ms, 8, kOpen);
  within(out, "release attack flatness", p.releaseFlatness, 0.03, kOpen);
  within(out, "release tail line dB", p.releaseLineDb, kOpen, 30);
  return out;
}

bool LibraryCheck::distinct(const SoundMetrics& a, const SoundMetrics& b) {
  auto apart = [](double x, double y, double share) { return std::abs(x - y) >= share * std::min(x, y); };
  return apart(a.centroidHz, b.centroidHz, 0.15) || apart(a.t30Ms, b.t30Ms, 0.20) ||
         std::abs(a.clickShare - b.clickShare) >= 0.08 || std::abs(a.lowShare - b.lowShare) >= 0.10;
}

std::vector<std::string> LibraryCheck::layoutProblems(const fs::path& root,
                                                      const std::vector<PlannedFile>& plan) {
  std::vector<std::string> out;
  std::set<std::string> wanted, wantedDirs;
  for (const auto& f : plan) {
    wanted.insert(f.path);
    for (fs::path dir = fs::path(f.path).parent_path(); !dir.empty(); dir = dir.parent_path())
      wantedDirs.insert(dir.generic_string());
  }
  std::set<std::string> found;
  std::error_code ec;
  if (fs::is_directory(root / "Sounds", ec)) {
    for (auto it = fs::recursive_directory_iterator(root / "Sounds", ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      const std::string rel = it->path().lexically_relative(root).generic_string();
      if (it->is_directory()) {
        if (!wantedDirs.contains(rel)) out.push_back("extra folder " + rel);
      } else if (!wanted.contains(rel)) {
        out.push_back("extra file " + rel);
      } else {
        found.insert(rel);
      }
    }
  }
  // Beside Sounds/, other generators keep their files; only sounds and our leftovers are ours.
  for (const auto& entry : fs::directory_iterator(root, ec)) {
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    const bool ours = ext == ".mp3" || ext == ".wav" || ext == ".tmp" || name.starts_with("Sounds.");
    if (name == "Sounds" || !ours) continue;
    if (wanted.contains(name))
      found.insert(name);
    else
      out.push_back("extra file " + name);
  }
  for (const auto& path : wanted)
    if (!found.contains(path)) out.push_back("missing " + path);
  return out;
}

std::vector<std::string> LibraryCheck::fileProblems(const PlannedFile& file, const Rendered& audio,
                                                    int storedFormat) {
  std::vector<std::string> out;
  const Expected want = expected(file.format);
  if ((storedFormat & (SF_FORMAT_TYPEMASK | SF_FORMAT_SUBMASK)) != want.format ||
      static_cast<int>(audio.rate) != want.rate || audio.channels != want.channels)
    out.push_back("stored as format 0x" +
                  [&] {
                    std::ostringstream s;
                    s << std::hex << storedFormat;
                    return s.str();
                  }() +
                  " at " + fmt(audio.rate) + " Hz, " + std::to_string(audio.channels) + " channels");
  const std::vector<double> mono = downmix(audio);
  const double rate = audio.rate > 0 ? audio.rate : kBankRate;
  const double peak = peakDb(audio.samples);
  const bool mp3 = file.format == FileFormat::Mp344kMono;
  if (peak < -30) out.push_back("nearly silent, peak " + fmt(peak) + " dBFS");
  if (mp3)
    within(out, "decoded peak", std::pow(10.0, peak / 20), kOpen, 0.9);
  else
    within(out, "peak dBFS", peak, kOpen, -1);
  within(out, "start ms", static_cast<double>(soundStart(mono)) * 1000 / rate, kOpen, mp3 ? 3 : 1);
  if (!mp3) {
    const auto tail = static_cast<size_t>(std::lround(rate * 0.002)) * static_cast<size_t>(audio.channels);
    if (audio.samples.size() < tail || std::any_of(audio.samples.end() - static_cast<std::ptrdiff_t>(tail),
                                                   audio.samples.end(), [](double v) { return v != 0; }))
      out.push_back("last 2 ms not silent");
  }
  if (file.kind == SoundKind::Key) {
    const double ms = static_cast<double>(mono.size()) * 1000 / rate;
    if (file.down)
      within(out, "press length ms", ms, 70, KeySynth::isLarge(file.category) ? 260 : 160);
    else
      within(out, "release length ms", ms, 40, 110);
    if (file.down && SwitchModel::of(file.profile).kind != SwitchClass::Muted)
      within(out, "press peak dBFS", peak, -7.5, -4.5);
  }
  return out;
}

CheckReport LibraryCheck::run(const fs::path& root, unsigned threads, const Decoder& engineDecoder) {
  CheckReport report;
  auto fail = [&](const std::string& where, const std::vector<std::string>& problems) {
    for (const auto& p : problems) report.failures.push_back(where + ": " + p);
  };
  const std::vector<PlannedFile> plan = SoundPlan::files();
  fail("layout", layoutProblems(root, plan));

  // Decode and check every file in parallel.
  std::vector<Loaded> loaded(plan.size());
  std::vector<std::vector<std::string>> problems(plan.size());
  std::vector<double> bankFrames(plan.size(), 0.0);
  parallelFor(plan.size(), threads, [&](size_t i) {
    const PlannedFile& f = plan[i];
    if (f.kind == SoundKind::Attribution || !fs::exists(root / f.path)) return;
    try {
      const AudioFileInfo info = inspectAudio(root / f.path);
      const Rendered audio = readAudio(root / f.path);
      problems[i] = fileProblems(f, audio, info.format);
      loaded[i] = {true, downmix(audio), audio.rate, peakDb(audio.samples)};
      bankFrames[i] = std::ceil(static_cast<double>(loaded[i].mono.size()) * kBankRate / audio.rate);
      if (engineDecoder) {
        const std::vector<float> decoded = engineDecoder(root / f.path);
        if (std::abs(static_cast<double>(decoded.size()) - bankFrames[i]) > 0.02 * bankFrames[i] + 2)
          problems[i].push_back("engine decodes " + std::to_string(decoded.size()) + " frames, expected " +
                                fmt(bankFrames[i]));
      }
    } catch (const std::exception& e) {
      problems[i].push_back(e.what());
    }
  });
  for (size_t i = 0; i < plan.size(); ++i) fail(plan[i].path, problems[i]);

  double budget = 0;
  for (double frames : bankFrames) budget += frames > 0 ? (frames + 32) * 4 : 0;
  if (budget > kBudgetBytes) report.failures.push_back("budget: " + fmt(budget / 1048576) + " MiB in memory");
  report.details["bankMiB"] = std::round(budget / 1048576 * 10) / 10;

  // Key files by profile, group and variant.
  std::map<std::string, std::map<std::string, std::vector<size_t>>> groups;
  for (size_t i = 0; i < plan.size(); ++i)
    if (plan[i].kind == SoundKind::Key && loaded[i].present)
      groups[plan[i].profile][plan[i].category + (plan[i].down ? "_down" : "_up")].push_back(i);
  auto samplesOf = [&](const std::vector<size_t>& indices) {
    std::vector<std::vector<double>> out;
    for (size_t i : indices) out.push_back(loaded[i].mono);
    return out;
  };

  std::map<std::string, ProfileMeasures> measures;
  for (const auto& id : SoundPlan::profileIds()) {
    const auto& byGroup = groups[id];
    if (!byGroup.contains("alpha_down")) continue;
    const auto releases =
        byGroup.contains("alpha_up") ? samplesOf(byGroup.at("alpha_up")) : std::vector<std::vector<double>>{};
    const ProfileMeasures p = ProfileMeasures::of(samplesOf(byGroup.at("alpha_down")), releases, kBankRate);
    measures[id] = p;
    const SwitchClass kind = SwitchModel::of(id).kind;
    fail(id, classProblems(kind, p));
    fail(id, naturalnessProblems(kind, p));
    report.details["profiles"][id] = p.toJson();
    report.details["profiles"][id]["class"] = className(kind);

    // Larger keys lower and longer, the function row higher.
    auto groupMeasures = [&](const char* group) {
      return byGroup.contains(group)
                 ? std::optional(ProfileMeasures::of(samplesOf(byGroup.at(group)), {}, kBankRate).metrics)
                 : std::nullopt;
    };
    std::vector<std::string> sizeProblems;
    if (const auto space = groupMeasures("space_down")) {
      within(sizeProblems, "space centroid / alpha", space->centroidHz / p.metrics.centroidHz, kOpen, 0.85);
      within(sizeProblems, "space T30 / alpha", space->t30Ms / p.metrics.t30Ms, 1.2, kOpen);
    }
    if (const auto function = groupMeasures("function_down"))
      within(sizeProblems, "function centroid / alpha", function->centroidHz / p.metrics.centroidHz, 1.1,
             kOpen);
    fail(id, sizeProblems);

    for (const auto& [group, indices] : byGroup) {
      // Variants of one key differ audibly, but stay the same switch.
      for (size_t a = 0; a < indices.size(); ++a) {
        for (size_t b = a + 1; b < indices.size(); ++b) {
          const double s = similarity(loaded[indices[a]].mono, loaded[indices[b]].mono, kBankRate);
          if (s >= 0.95)
            fail(id + "/" + group, {"variants " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
                                    " correlate " + fmt(s)});
        }
      }
      if (group == "alpha_down") {
        std::vector<double> centroids;
        for (size_t i : indices) centroids.push_back(centroidHz(loaded[i].mono, kBankRate));
        const double spread = (*std::max_element(centroids.begin(), centroids.end()) -
                               *std::min_element(centroids.begin(), centroids.end())) /
                              median(centroids);
        report.details["profiles"][id]["centroidSpread"] = std::round(spread * 1000) / 1000;
        // Noisy strikes move a 50 ms centroid from press to press; real buckling-spring keys of one
        // board spread 1.08 on this measure.
        if (spread > 0.65) fail(id + "/" + group, {"centroid spread " + fmt(spread)});
      }
      // A release is the same key coming back: softer than its press.
      const auto pressGroup = byGroup.find(group.substr(0, group.size() - 3) + "_down");
      if (group.ends_with("_up") && pressGroup != byGroup.end()) {
        const auto& presses = pressGroup->second;
        for (size_t v = 0; v < std::min(indices.size(), presses.size()); ++v)
          if (loaded[indices[v]].peakDb > loaded[presses[v]].peakDb - 3)
            fail(plan[indices[v]].path,
                 {"release only " + fmt(loaded[presses[v]].peakDb - loaded[indices[v]].peakDb) +
                  " dB below its press"});
      }
    }
  }

  for (auto a = measures.begin(); a != measures.end(); ++a)
    for (auto b = std::next(a); b != measures.end(); ++b)
      if (a->first != "lizard" && b->first != "lizard" && !distinct(a->second.metrics, b->second.metrics))
        report.failures.push_back("profiles " + a->first + " and " + b->first + " sound alike");

  // Mouse presets from brightest to darkest: crisp, clicky, hard, soft.
  std::vector<std::pair<std::string, double>> mouse;
  for (const char* name : {"03", "06", "01", "02"}) {
    for (size_t i = 0; i < plan.size(); ++i)
      if (plan[i].path == std::string("Sounds/mouse_down_") + name + ".wav" && loaded[i].present)
        mouse.emplace_back(name, centroidHz(loaded[i].mono, loaded[i].rate));
  }
  for (size_t i = 0; i + 1 < mouse.size(); ++i) {
    report.details["mouseCentroidHz"][mouse[i].first] = std::round(mouse[i].second);
    if (mouse[i].second < 1.15 * mouse[i + 1].second)
      report.failures.push_back("mouse preset " + mouse[i].first + " not 15 % brighter than " +
                                mouse[i + 1].first);
  }
  if (!mouse.empty()) report.details["mouseCentroidHz"][mouse.back().first] = std::round(mouse.back().second);

  report.details["failures"] = report.failures;
  report.details["ok"] = report.ok();
  return report;
}

}  // namespace soundgen
