// The tray icon's image: a keycap drawn at run time, light on a transparent ground so it reads on
// dark and light panels. Main thread (QPainter on a QPixmap needs the GUI thread).
#pragma once

#include <QIcon>

namespace plinkhaven {

class Branding {
 public:
  /// Drawn at 16 to 64 pixels.
  static QIcon menuBarImage();
};

}  // namespace plinkhaven
