// Where the keyboard editor's key panel opens so that its key stays in sight, and where its arrow
// points. Qt-free and pure; any thread. Logical pixels, top-left origin, y down.
#pragma once

#include "ui/common/Geometry.hpp"

namespace plinkhaven::ui {

/// The side of the key the panel opens on.
enum class PanelSide { Below, Above, Right, Left };

struct PanelPlace {
  PanelSide side = PanelSide::Below;
  /// The panel's top-left corner.
  PointD origin;
  /// Where the arrow leaves the edge that faces the key, in the panel's coordinates: across from
  /// the key's centre, kept `kArrowInset` from the corners.
  PointD arrow;
  bool operator==(const PanelPlace&) const = default;
};

/// The space left between key and panel; the arrow fills it.
inline constexpr double kPanelGap = 8;
/// The arrow keeps this far from the panel's corners.
inline constexpr double kArrowInset = 16;

/// The panel of `panel` size for the key at `key`, inside `area` (the window less its margins):
/// below the key when it fits there, else above, else beside it on the right, else on the left,
/// each centred on the key and kept inside the area along that side. Where no side has the room,
/// the roomiest side, kept inside the area even if it covers part of the key.
PanelPlace placeKeyPanel(const RectD& key, SizeD panel, const RectD& area);

}  // namespace plinkhaven::ui
