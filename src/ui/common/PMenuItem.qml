// One row of a menu: check mark when checked, dimmed when disabled, shortcut text on the right.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

MenuItem {
    id: root

    property string shortcutText
    readonly property color textColor: !enabled ? Style.secondaryText : highlighted ? "white" : Style.primaryText
    readonly property real checkWidth: 20
    readonly property real shortcutWidth: shortcutText === "" ? 0 : shortcutMetrics.advanceWidth + 16

    implicitHeight: 24
    leftPadding: 6
    rightPadding: 8
    indicator: null
    arrow: null

    TextMetrics {
        id: labelMetrics
        font: Style.body
        text: root.text
    }

    TextMetrics {
        id: shortcutMetrics
        font: Style.detail
        text: root.shortcutText
    }

    contentItem: Item {
        implicitWidth: root.checkWidth + labelMetrics.advanceWidth + root.shortcutWidth
        implicitHeight: 16

        SymbolIcon {
            objectName: "checkMark"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            visible: root.checked
            name: "checkmark"
            size: 10
            color: root.textColor
        }

        Text {
            objectName: "label"
            anchors.left: parent.left
            anchors.leftMargin: root.checkWidth
            anchors.right: parent.right
            anchors.rightMargin: root.shortcutWidth
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            elide: Text.ElideRight
            color: root.textColor
            font: Style.body
        }

        Text {
            objectName: "shortcutText"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.shortcutText
            color: Style.secondaryText
            font: Style.detail
        }
    }

    background: Rectangle {
        implicitWidth: 160
        radius: 4
        color: root.highlighted && root.enabled ? Style.accentStrong : "transparent"
    }
}
