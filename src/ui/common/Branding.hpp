// The brand mark as the tray icon and as small images (panel headers). Main thread (QIcon).
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>

namespace plinkhaven {

namespace Branding {

/// Light lavender: the tray icon is not tinted by the panel, and most panels are dark.
inline const QColor kTrayColour{0xF4, 0xEE, 0xF9};
/// The windows' dark background, outlining the mark so it stays legible on light panels too.
inline const QColor kTrayHalo{0x17, 0x15, 0x1D};
/// How far the outline reaches beyond the mark, in the mark's grid units.
inline constexpr double kTrayHaloUnits = 1.0;

/// The mark on a transparent square of `px` pixels.
QImage trayImage(int px, const QColor& color);

/// The tray icon at the sizes panels ask for (16, 22, 24, 32, 44 and 48 px): the light mark on its
/// dark outline.
QIcon trayIcon();

}  // namespace Branding

}  // namespace plinkhaven
