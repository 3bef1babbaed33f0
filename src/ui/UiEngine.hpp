// Makes a QML engine ready for the Plinkhaven.Ui module: its import path and the asset and symbol
// image providers, and the reduced-motion answer. Main thread, once per engine.
#pragma once

class QQmlEngine;

namespace ui {

/// Adds qrc:/qt/qml to the import path, image://asset and image://symbol, and creates the
/// reduced-motion source on the session bus unless one was set before.
void installEngine(QQmlEngine& engine);

}  // namespace ui
