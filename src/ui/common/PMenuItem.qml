// One row of a menu: check mark when checked, dimmed when disabled, shortcut text on the right.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

MenuItem {
    id: root

    property string shortcutText

    implicitHeight: 24
    leftPadding: 6
    rightPadding: 8
    indicator: null
    arrow: null

    contentItem: Item {
        implicitWidth: 20 + label.implicitWidth + (shortcut.text === "" ? 0 : shortcut.implicitWidth + 16)
        implicitHeight: label.implicitHeight

        SymbolIcon {
            objectName: "checkMark"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: root.checked
            name: "checkmark"
            size: 10
            color: label.color
        }

        Text {
            id: label
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.right: shortcut.left
            anchors.rightMargin: shortcut.text === "" ? 0 : 16
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            elide: Text.ElideRight
            color: !root.enabled ? Style.secondaryText : root.highlighted ? "white" : Style.primaryText
            font.family: Style.fontFamily
            font.pixelSize: 13
        }

        Text {
            id: shortcut
            objectName: "shortcutText"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.shortcutText
            color: Style.secondaryText
            font.family: Style.fontFamily
            font.pixelSize: 12
        }
    }

    background: Rectangle {
        implicitWidth: 160
        radius: 4
        color: root.highlighted && root.enabled ? Style.accentStrong : "transparent"
    }
}
