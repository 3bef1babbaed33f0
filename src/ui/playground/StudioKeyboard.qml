// The on-screen keyboard: five rows of keycaps that fill the width they are given; a click plays
// the key, and a key is drawn pressed while the central state holds it.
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

    Repeater {
        model: keyboard.rows
        delegate: Item {
            id: row
            required property KeyRowList modelData

            anchors.fill: parent
            Accessible.role: Accessible.Grouping
            Accessible.name: row.modelData.title

            Repeater {
                model: row.modelData
                delegate: StudioKey {
                    id: key
                    required property real keyX
                    required property real keyY
                    required property real keyWidth
                    required property real keyHeight
                    required property string keyName

                    objectName: key.keyName
                    x: key.keyX
                    y: key.keyY
                    width: key.keyWidth
                    height: key.keyHeight
                    resources: root.state.resources // qmllint disable unqualified
                    onClicked: root.play(key.code) // qmllint disable unqualified
                }
            }
        }
    }
}
