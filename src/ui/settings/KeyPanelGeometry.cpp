#include "ui/settings/KeyPanelGeometry.hpp"

#include "ui/settings/KeyPopoverPlacement.hpp"

#include <array>

namespace plinkhaven::ui {

QVariantMap KeyPanelGeometry::place(const QRectF& key, const QSizeF& panel, const QRectF& area) {
  static constexpr std::array<const char*, 4> kSides{"below", "above", "right", "left"};
  const PanelPlace place =
      placeKeyPanel({key.x(), key.y(), key.width(), key.height()}, {panel.width(), panel.height()},
                    {area.x(), area.y(), area.width(), area.height()});
  return {{QStringLiteral("side"), QString::fromLatin1(kSides.at(static_cast<size_t>(place.side)))},
          {QStringLiteral("x"), place.origin.x},
          {QStringLiteral("y"), place.origin.y},
          {QStringLiteral("arrowX"), place.arrow.x},
          {QStringLiteral("arrowY"), place.arrow.y}};
}

}  // namespace plinkhaven::ui
