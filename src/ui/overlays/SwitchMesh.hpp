// A placed mesh of the 3-D switch as the scene's part rows hand it to the geometry that draws it.
// Apart from the geometry so that the scene needs no 3-D library.
#pragma once

#include <QMetaType>

#include <memory>

#include "ui/overlays/SceneNode.hpp"

namespace plinkhaven::ui {

using SwitchMesh = std::shared_ptr<const ui::Mesh>;

}  // namespace plinkhaven::ui

Q_DECLARE_METATYPE(plinkhaven::ui::SwitchMesh)
