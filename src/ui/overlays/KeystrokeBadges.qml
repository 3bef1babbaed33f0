// The last keystrokes as keycap badges, oldest first, in a row or a column 5 apart. A badge shows
// the pressed cap while its key is held; masked keys show "•".
pragma ComponentBehavior: Bound

import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui

Grid {
    id: root

    required property AppState state
    required property VisualizerModel visualizer

    columns: visualizer.column ? 1 : 8
    spacing: 5

    Repeater {
        // No badges are made while another visual shows.
        model: root.visible ? root.state.activity : null

        Item {
            id: badge

            required property int index
            required property int code
            readonly property bool pressed: root.visualizer.pressed[badge.index] === true
            readonly property bool masked: root.visualizer.masks[badge.index] === true

            objectName: "badge." + badge.index
            width: 52
            height: 52
            Accessible.role: Accessible.StaticText
            Accessible.name: badge.masked ? "•" : root.visualizer.accessibleLabel(badge.code)

            AssetImage {
                objectName: "badge.cap"
                anchors.fill: parent
                resources: root.state.resources
                name: badge.pressed ? "keycap-pressed.png" : "keycap-unpressed.png"
            }

            Text {
                anchors.centerIn: parent
                visible: badge.masked || badge.code === 49
                text: badge.masked ? "•" : "␣"
                color: Style.primaryText
                font: Style.keystroke
            }

            KeyGlyph {
                anchors.centerIn: parent
                visible: !badge.masked && badge.code !== 49
                code: badge.code
                size: 21
            }
        }
    }
}
