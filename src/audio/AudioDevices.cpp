#include "audio/AudioDevices.hpp"

#include <algorithm>
#include <array>
#include <clocale>
#include <cwchar>
#include <cwctype>
#include <locale>
#include <memory>
#include <string_view>

#include <locale.h>

namespace {

constexpr uint32_t kPortHeadphones = 3;
constexpr uint32_t kPortHeadset = 6;

std::string lowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Lower-cased wide text, decoded as UTF-8 whatever the process locale is; an invalid byte is kept
// as its own code so that distinct names stay distinct.
std::wstring fold(const std::string& text, locale_t utf8) {
  std::wstring out;
  const locale_t previous = uselocale(utf8);
  std::mbstate_t state{};
  for (size_t i = 0; i < text.size();) {
    wchar_t c = 0;
    const size_t n = std::mbrtowc(&c, text.data() + i, text.size() - i, &state);
    if (n == 0 || n > text.size() - i) {
      c = static_cast<unsigned char>(text[i]);
      state = {};
      i += 1;
    } else {
      i += n;
    }
    out.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))));
  }
  uselocale(previous);
  return out;
}

}  // namespace

namespace AudioDevices {

Collate defaultCollate() {
  std::shared_ptr<std::remove_pointer_t<locale_t>> utf8(newlocale(LC_ALL_MASK, "C.UTF-8", nullptr),
                                                        [](locale_t l) {
                                                          if (l != nullptr) freelocale(l);
                                                        });
  std::shared_ptr<const std::locale> user;
  try {
    user = std::make_shared<const std::locale>("");
  } catch (const std::exception&) {
    // LANG names a locale that was never generated: plain code points then.
  }
  return [utf8, user](const std::string& a, const std::string& b) {
    if (!utf8) {
      return lowerAscii(a) < lowerAscii(b);
    }
    const std::wstring fa = fold(a, utf8.get()), fb = fold(b, utf8.get());
    if (user) {
      const auto& collate = std::use_facet<std::collate<wchar_t>>(*user);
      return collate.compare(fa.data(), fa.data() + fa.size(), fb.data(), fb.data() + fb.size()) < 0;
    }
    return fa < fb;
  };
}

// The names are matched, never shown; they stay as the product has always matched them.
bool isHeadphone(const std::string& name, uint32_t dataSource) {
  if (dataSource == kHeadphonesDataSource) {
    return true;
  }
  static constexpr std::array<std::string_view, 8> kNames{
      "headphone", "headset", "airpods", "earbuds", "powerbeats", "beats fit", "beats studio buds", "beats solo"};
  const std::string lower = lowerAscii(name);
  return std::any_of(kNames.begin(), kNames.end(), [&](std::string_view n) { return contains(lower, n); });
}

uint32_t dataSource(const SinkInfo& sink) {
  const std::string port = lowerAscii(sink.activePortName);
  const std::string form = lowerAscii(sink.formFactor);
  const bool headphones =
      sink.activePortType == kPortHeadphones || sink.activePortType == kPortHeadset || contains(port, "headphone") ||
      contains(port, "headset") || form == "headphone" || form == "headset" ||
      (lowerAscii(sink.bus) == "bluetooth" && (form == "headphone" || form == "headset" || form == "hands-free"));
  return headphones ? kHeadphonesDataSource : 0;
}

std::vector<OutputDevice> toOutputDevices(const std::vector<SinkInfo>& sinks, const Collate& collate) {
  std::vector<OutputDevice> devices;
  devices.reserve(sinks.size());
  for (const SinkInfo& sink : sinks) {
    devices.push_back({sink.index, sink.name, sink.description, isHeadphone(sink.description, dataSource(sink))});
  }
  std::stable_sort(devices.begin(), devices.end(),
                   [&](const OutputDevice& a, const OutputDevice& b) { return collate(a.name, b.name); });
  return devices;
}

ChosenOutput chosenOutput(const std::string& outputUID, const std::vector<OutputDevice>& devices) {
  if (outputUID.empty()) return ChosenOutput::SystemDefault;
  if (devices.empty()) return ChosenOutput::Unknown;
  const bool listed =
      std::any_of(devices.begin(), devices.end(), [&](const OutputDevice& d) { return d.uid == outputUID; });
  return listed ? ChosenOutput::Present : ChosenOutput::Absent;
}

bool needsReroute(ChosenOutput before, ChosenOutput after) {
  // A changed choice and a returning server are routed by the engine itself.
  return (before == ChosenOutput::Absent && after == ChosenOutput::Present) ||
         (before == ChosenOutput::Present && after == ChosenOutput::Absent);
}

}  // namespace AudioDevices
