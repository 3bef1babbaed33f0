// Which scene-graph backend Qt Quick draws the windows with, decided before the first window from
// what the machine offers. Without a GPU, Qt Quick's OpenGL backend runs on a software rasteriser
// that redraws and reads back the whole window on every frame; its own software renderer repaints
// only what changed and is many times cheaper per key. Pure apart from the reads in graphicsSeen().
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plinkhaven {

/// What the choice depends on. Environment values: empty counts as unset.
struct GraphicsSeen {
  std::optional<std::string> quickBackend;    ///< QT_QUICK_BACKEND
  std::optional<std::string> rhiBackend;      ///< QSG_RHI_BACKEND
  std::optional<std::string> alwaysSoftware;  ///< LIBGL_ALWAYS_SOFTWARE
  bool renderNode = false;                    ///< a DRI render node (a GPU that renders) exists
  std::optional<std::string> renderLoop;      ///< QSG_RENDER_LOOP
};

enum class QuickBackend {
  Default,  ///< leave Qt's own choice alone
  Software,
};

struct QuickBackendChoice {
  QuickBackend backend = QuickBackend::Default;
  /// Every window drawn on the main thread in turn instead of each on a thread of its own.
  bool basicRenderLoop = false;
  /// One line for the log: the choice and why.
  std::string reason;
};

/// A backend the user named is kept. Otherwise software when there is no render node, or when
/// LIBGL_ALWAYS_SOFTWARE holds a true value as the GL driver reads it (anything but 0, n, no, f,
/// false); else Qt's default. Where OpenGL is kept on the software rasteriser (the user asked for
/// it), the windows draw on the main thread unless the user named a render loop: that driver
/// crashes now and then with several windows drawing on threads of their own.
QuickBackendChoice chooseQuickBackend(const GraphicsSeen& seen);

/// Whether `folder` (normally /dev/dri) holds a render node, "renderD<n>".
bool renderNodePresent(const std::filesystem::path& folder);

/// The environment and /dev/dri of this process.
GraphicsSeen graphicsSeen();

}  // namespace plinkhaven
