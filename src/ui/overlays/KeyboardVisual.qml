// The keyboard visual: the theme's plate, outlined, with every cap on it; held keys glow.
import QtQuick
import Plinkhaven.Ui

Rectangle {
    id: root

    property string theme
    property list<int> held
    property url resources
    /// How much the visual is scaled up where it is shown, so it is drawn sharp.
    property real renderScale: 1

    implicitWidth: keys.implicitWidth
    implicitHeight: keys.implicitHeight
    radius: 14
    color: keys.plateColor
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.2)
    Accessible.role: Accessible.Graphic
    Accessible.name: "Keyboard visualizer"

    KeyboardVisualItem {
        id: keys
        objectName: "visualizer.keys"
        anchors.fill: parent
        theme: root.theme
        held: root.held
        resources: root.resources
        renderScale: root.renderScale
    }
}
