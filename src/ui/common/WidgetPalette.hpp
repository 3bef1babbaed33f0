// The palette of what Qt draws itself (the tray menu, message boxes, file dialogs), from the same
// colours as the views, so a menu highlights alike whoever draws it.
#pragma once

#include <QPalette>

namespace plinkhaven {

QPalette widgetPalette();

}  // namespace plinkhaven
