// The on-screen keyboard: five rows of keycaps that fill the width they are given; a click plays
// the key, and a key is drawn pressed while the central state holds it. The caps are one item;
// the hover layer, the focus ring and the tool tip follow the key they are on.
import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui

Rectangle {
    id: root

    required property AppState state

    signal play(int code)

    objectName: "playground.keyboard"
    opacity: enabled ? 1 : 0.55
    radius: 12
    color: Style.hex("19161F")
    border.width: 1
    border.color: Style.border

    StudioKeyboardModel {
        id: keyboard
        // A hidden window follows no keys; shown again, it reads which are down.
        seams: AppStateSeams {
            state: !root.Window.window || root.Window.visibility !== Window.Hidden ? root.state : null
        }
        width: root.width
        height: root.height
    }

    StudioKeyboardItem {
        id: keys
        objectName: "playground.keys"
        anchors.fill: parent
        keyboard: keyboard
        resources: root.state.resources
        reducedMotion: MotionPreference.reduced
        Accessible.role: Accessible.Grouping
        onPlay: (code) => root.play(code)

        Item {
            x: keys.hoveredRect.x
            y: keys.hoveredRect.y
            width: keys.hoveredRect.width
            height: keys.hoveredRect.height

            Rectangle {
                objectName: "hoverLayer"
                anchors.fill: parent
                radius: 6
                visible: keys.hoveredKey >= 0 && keys.enabled
                color: Style.hover
            }

            PToolTip {
                text: keys.hoveredLabel
                shown: keys.hoveredKey >= 0
            }
        }

        Item {
            x: keys.focusedRect.x
            y: keys.focusedRect.y
            width: keys.focusedRect.width
            height: keys.focusedRect.height

            FocusRing {
                radius: 8
                shown: keys.visualFocus
            }
        }
    }
}
