#include "shell/FrontEnd.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

namespace plinkhaven {

namespace {

bool isSet(const std::optional<std::string>& value) { return value && !value->empty(); }

std::vector<std::string> platformList(const std::string& value) {
  std::vector<std::string> entries;
  std::string_view rest = value;
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    if (std::string_view entry = rest.substr(0, end); !entry.empty()) entries.emplace_back(entry);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return entries;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

class Candidates {
 public:
  Candidates(const DisplayEnvironment& environment, const DisplayProbes& probes)
      : display_(environment.display.value_or("")),
        waylandDisplay_(environment.waylandDisplay.value_or("")),
        probes_(probes) {}

  /// Whether the platform `entry` names can start; says why not in failures(). The server is asked
  /// first: without it the plugin does not matter.
  bool usable(const std::string& entry) {
    const std::string plugin = entry.substr(0, entry.find(':'));
    if (plugin == "xcb" && !probes_.xServerAnswers(display_)) {
      fail("no X server answers at DISPLAY=" + display_);
      return false;
    }
    if (plugin.starts_with("wayland") && !probes_.waylandAnswers(waylandDisplay_)) {
      fail("no Wayland compositor answers at WAYLAND_DISPLAY=" + waylandDisplay_);
      return false;
    }
    if (const std::string problem = probes_.pluginProblem(plugin); !problem.empty()) {
      fail("the Qt platform plugin '" + plugin + "' cannot be loaded (" + problem + ")");
      return false;
    }
    return true;
  }

  const std::vector<std::string>& failures() const { return failures_; }

 private:
  void fail(std::string why) {
    if (std::find(failures_.begin(), failures_.end(), why) == failures_.end())
      failures_.push_back(std::move(why));
  }

  std::string display_;
  std::string waylandDisplay_;
  const DisplayProbes& probes_;
  std::vector<std::string> failures_;
};

}  // namespace

FrontEndChoice chooseFrontEnd(const DisplayEnvironment& environment, const DisplayProbes& probes) {
  const bool x11 = isSet(environment.display);
  const bool wayland = isSet(environment.waylandDisplay);
  if (!isSet(environment.qpaPlatform) && !x11 && !wayland) {
    return {
        FrontEnd::Headless,
        {},
        "no display: neither DISPLAY, WAYLAND_DISPLAY nor QT_QPA_PLATFORM is set, running without tray or "
        "windows",
        {}};
  }
  Candidates candidates(environment, probes);
  if (isSet(environment.qpaPlatform)) {
    const std::vector<std::string> asked = platformList(*environment.qpaPlatform);
    for (std::size_t i = 0; i < asked.size(); ++i) {
      // The first entry is what Qt would take anyway; a later one is set alone, as Qt would not
      // pass over an entry that loads but cannot start.
      if (candidates.usable(asked[i])) {
        return {FrontEnd::Windowed, i == 0 ? std::string() : asked[i], {}, joined(candidates.failures())};
      }
    }
  }
  if (x11 && candidates.usable("xcb")) return {FrontEnd::Windowed, "xcb", {}, joined(candidates.failures())};
  if (wayland && candidates.usable("wayland")) {
    return {FrontEnd::Windowed, "wayland", {}, joined(candidates.failures())};
  }
  return {FrontEnd::Headless,
          {},
          "no display: " + joined(candidates.failures()) + ", running without tray or windows",
          {}};
}

}  // namespace plinkhaven
