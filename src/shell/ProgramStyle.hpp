// How the program's windows look wherever they come from: Qt Quick Controls' Basic style under our
// views, Fusion for what Qt draws itself (the tray menu, message boxes, file dialogs) and the
// views' palette for both. Main thread.
#pragma once

class QApplication;

namespace plinkhaven {

/// Before the first QML that imports Qt Quick Controls loads.
void applyProgramStyle(QApplication& app);

}  // namespace plinkhaven
