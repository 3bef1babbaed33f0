// One key of the keyboard editor: a flat button lit while the key is down, with a cyan mark while
// the key has settings of its own.
import QtQuick
import Plinkhaven.Ui

PAbstractButton {
    id: root

    required property int code
    required property real glyphSize
    required property string accessibleName
    required property bool customised
    required property bool held

    objectName: "editor.key." + root.code
    padding: 0
    radius: 4
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName

    background: Rectangle {
        objectName: "keyCap.face"
        radius: 4
        color: Qt.rgba(1, 1, 1, root.held ? 0.18 : 0.075)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.10)
    }

    contentItem: Item {
        KeyGlyph {
            anchors.centerIn: parent
            code: root.code
            size: root.glyphSize
            color: Qt.rgba(1, 1, 1, 0.65)
        }

        Rectangle {
            objectName: "keyCap.mark"
            visible: root.customised
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 3
            anchors.rightMargin: 3
            width: 3
            height: 3
            radius: 1.5
            color: Style.systemCyan
        }
    }
}
