// Reads a binary glTF 2.0 model (the 3-D switch) into a SceneNode tree. Every offset and count is
// checked against the file before it is used, so a damaged file fails with a reason instead of
// reading past a buffer. Qt-free.
#pragma once

#include <string>
#include <string_view>

#include "common/Result.hpp"
#include "ui/overlays/SceneNode.hpp"

namespace plinkhaven::ui {

/// The default scene's nodes as the children of an unnamed root, or the reason it cannot be read.
Result<SceneNode, std::string> readGlb(std::string_view bytes);

}  // namespace plinkhaven::ui
