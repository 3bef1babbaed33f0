// Colours the playground's painted items share. Pure; any thread.
#pragma once

#include "app/QtText.hpp"
#include "ui/common/Style.hpp"
#include "ui/playground/PlaygroundRules.hpp"

#include <QColor>

namespace plinkhaven::ui {

inline QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

/// Style.accent, for painting outside QML.
inline QColor accentColor() { return Style::hex(qtText(kAccentHex)); }

}  // namespace plinkhaven::ui
