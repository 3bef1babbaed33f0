#include "ui/common/WidgetPalette.hpp"

#include "ui/common/Style.hpp"

#include <QVariant>

namespace plinkhaven {

namespace {

/// `colour` (which may be translucent) as it shows over `under`: widget styles draw text opaque.
QColor shownOver(const QColor& colour, const QColor& under) {
  const float a = colour.alphaF();
  return QColor::fromRgbF(colour.redF() * a + under.redF() * (1 - a),
                          colour.greenF() * a + under.greenF() * (1 - a),
                          colour.blueF() * a + under.blueF() * (1 - a));
}

}  // namespace

QPalette widgetPalette() {
  const Style style;
  const auto colour = [&style](const char* name) { return style.property(name).value<QColor>(); };
  const QColor window = colour("surface");
  const QColor base = colour("background");
  const QColor text = shownOver(colour("primaryText"), window);
  const QColor dimmed = shownOver(colour("secondaryText"), window);
  QPalette palette;
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, window);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, colour("raised"));
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, colour("accentStrong"));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::PlaceholderText, dimmed);
  // The separator colour over the window, where styles draw lines and frames.
  palette.setColor(QPalette::Mid, shownOver(colour("border"), window));
  for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
    palette.setColor(QPalette::Disabled, role, dimmed);
  }
  // Styles etch disabled text with the light colour; flat here.
  palette.setColor(QPalette::Disabled, QPalette::Light, window);
  return palette;
}

}  // namespace plinkhaven
