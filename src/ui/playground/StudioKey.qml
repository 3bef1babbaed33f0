// One key of the on-screen keyboard: its keycap with the legend, a tool tip and its spoken name.
import QtQuick
import Plinkhaven.Ui

PAbstractButton {
    id: root

    required property int code
    required property bool held
    required property string label
    required property url resources

    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    toolTip: root.label

    // No content item: the window walks every item of its keys on each frame.
    background: KeycapItem {
        code: root.code
        pressed: root.held
        reducedMotion: MotionPreference.reduced
        resources: root.resources
        capWidth: root.width
        capHeight: root.height
        width: implicitWidth
        height: implicitHeight

        // The space bar's legend is the keycap's own clack mark.
        KeyGlyph {
            anchors.centerIn: parent
            // Centred on the cap, not on the shadow below it, and lowered with a pressed cap.
            anchors.verticalCenterOffset: (parent as KeycapItem).legendOffset - 1.5
            visible: root.code !== 49
            code: root.code
            size: root.height >= 20 ? 9 : 5
            color: root.held ? Style.hex("3E224E") : Qt.rgba(1, 1, 1, 0.85)
        }
    }
}
