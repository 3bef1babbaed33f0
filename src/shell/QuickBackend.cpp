#include "shell/QuickBackend.hpp"

#include "common/XdgFolders.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace plinkhaven {

namespace {

bool isSet(const std::optional<std::string>& value) { return value && !value->empty(); }

/// The GL driver's reading of a boolean variable: set and not one of its false words.
bool driverTrue(const std::optional<std::string>& value) {
  if (!isSet(value)) return false;
  std::string lower = *value;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 5> kFalse{"0", "n", "no", "f", "false"};
  return std::find(kFalse.begin(), kFalse.end(), lower) == kFalse.end();
}

}  // namespace

QuickBackendChoice chooseQuickBackend(const GraphicsSeen& seen) {
  if (isSet(seen.quickBackend)) {
    return {QuickBackend::Default, "Qt Quick backend left to QT_QUICK_BACKEND=" + *seen.quickBackend};
  }
  if (isSet(seen.rhiBackend)) {
    return {QuickBackend::Default, "Qt Quick backend left to QSG_RHI_BACKEND=" + *seen.rhiBackend};
  }
  if (driverTrue(seen.alwaysSoftware)) {
    return {QuickBackend::Software, "Qt Quick backend: software, since LIBGL_ALWAYS_SOFTWARE is set"};
  }
  if (!seen.renderNode) {
    return {QuickBackend::Software, "Qt Quick backend: software, since there is no GPU render node"};
  }
  return {QuickBackend::Default, "Qt Quick backend: Qt's default, on the GPU"};
}

bool renderNodePresent(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > 7 && name.starts_with("renderD")) return true;
  }
  return false;
}

GraphicsSeen graphicsSeen() {
  return {environmentValue("QT_QUICK_BACKEND"), environmentValue("QSG_RHI_BACKEND"),
          environmentValue("LIBGL_ALWAYS_SOFTWARE"), renderNodePresent("/dev/dri")};
}

}  // namespace plinkhaven
