#include "shell/QuickBackend.hpp"

#include "common/XdgFolders.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace plinkhaven {

namespace {

bool isSet(const std::optional<std::string>& value) { return value && !value->empty(); }

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// The GL driver's reading of a boolean variable: set and not one of its false words.
bool driverTrue(const std::optional<std::string>& value) {
  if (!isSet(value)) return false;
  const std::string lower = lowered(*value);
  constexpr std::array<std::string_view, 5> kFalse{"0", "n", "no", "f", "false"};
  return std::find(kFalse.begin(), kFalse.end(), lower) == kFalse.end();
}

/// Qt Quick left to itself draws with OpenGL: on Linux its default, unless another API is named.
bool drawsWithOpenGL(const GraphicsSeen& seen) {
  if (isSet(seen.quickBackend) && lowered(*seen.quickBackend) != "rhi" &&
      lowered(*seen.quickBackend) != "opengl")
    return false;
  return !isSet(seen.rhiBackend) || lowered(*seen.rhiBackend) == "opengl" ||
         lowered(*seen.rhiBackend) == "gl";
}

/// Qt's own choice, kept, with the render loop for its driver.
QuickBackendChoice leftToUser(const GraphicsSeen& seen, std::string reason) {
  const bool softwareRasteriser = !seen.renderNode || driverTrue(seen.alwaysSoftware);
  if (!drawsWithOpenGL(seen) || !softwareRasteriser || isSet(seen.renderLoop)) {
    return {QuickBackend::Default, false, std::move(reason)};
  }
  return {QuickBackend::Default, true,
          reason +
              "; render loop: basic, since OpenGL runs on the software rasteriser, which crashes with "
              "several windows drawing on threads of their own"};
}

}  // namespace

QuickBackendChoice chooseQuickBackend(const GraphicsSeen& seen) {
  if (isSet(seen.quickBackend)) {
    return leftToUser(seen, "Qt Quick backend left to QT_QUICK_BACKEND=" + *seen.quickBackend);
  }
  if (isSet(seen.rhiBackend)) {
    return leftToUser(seen, "Qt Quick backend left to QSG_RHI_BACKEND=" + *seen.rhiBackend);
  }
  if (driverTrue(seen.alwaysSoftware)) {
    return {QuickBackend::Software, false, "Qt Quick backend: software, since LIBGL_ALWAYS_SOFTWARE is set"};
  }
  if (!seen.renderNode) {
    return {QuickBackend::Software, false, "Qt Quick backend: software, since there is no GPU render node"};
  }
  return {QuickBackend::Default, false, "Qt Quick backend: Qt's default, on the GPU"};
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
          environmentValue("LIBGL_ALWAYS_SOFTWARE"), renderNodePresent("/dev/dri"),
          environmentValue("QSG_RENDER_LOOP")};
}

}  // namespace plinkhaven
