// A button that opens a menu of PMenuItem rows under itself, showing the current choice.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

Button {
    id: root

    default property alias items: menu.contentData
    property alias menu: menu

    implicitHeight: 24
    leftPadding: 8
    rightPadding: 6
    onClicked: menu.opened ? menu.close() : menu.popup(root, 0, root.height + 2)

    contentItem: Item {
        implicitWidth: label.implicitWidth + chevron.width + 6
        implicitHeight: label.implicitHeight

        Text {
            id: label
            anchors.left: parent.left
            anchors.right: chevron.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            elide: Text.ElideRight
            color: root.enabled ? Style.primaryText : Style.secondaryText
            font.family: Style.fontFamily
            font.pixelSize: 12
        }

        SymbolIcon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.up.chevron.down"
            size: 9
            color: Style.secondaryText
        }
    }

    background: Rectangle {
        radius: 5
        color: root.down || menu.opened ? Qt.lighter(Style.raised, 1.2) : Style.raised
        border.width: 1
        border.color: Style.border
    }

    Menu {
        id: menu
        padding: 4
        implicitWidth: Math.max(root.width, 180)

        background: Rectangle {
            implicitWidth: 180
            radius: 7
            color: Style.surface
            border.width: 1
            border.color: Style.border
        }

        delegate: PMenuItem {}
    }
}
