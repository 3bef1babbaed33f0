// The tray icon's image: a light keycap on a dark rounded ground, drawn at run time, so it reads
// on dark and light panels. Main thread (QPainter on a QPixmap needs the GUI thread).
#pragma once

#include <QIcon>

namespace plinkhaven {

class Branding {
 public:
  /// Drawn at 16 to 64 pixels.
  static QIcon menuBarImage();
};

}  // namespace plinkhaven
