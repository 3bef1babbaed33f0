// The bezel panel's content: the glow of the held keys along the bottom of the main screen.
import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui

BezelItem {
    id: root

    required property AppState state

    objectName: "bezel"
    theme: root.state.settings.theme
    held: root.state.held
    lastKey: root.state.lastKey
    blend: root.state.settings.bezelBlend
}
