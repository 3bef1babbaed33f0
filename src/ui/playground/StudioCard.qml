// The chrome of the playground's cards: a rounded surface with a hairline border around its one
// child, which fills the card inside the padding.
import QtQuick
import Plinkhaven.Ui

Rectangle {
    id: root

    default property alias content: body.data
    property real padding: 16
    property real leftPadding: padding
    property real rightPadding: padding
    property real topPadding: padding
    property real bottomPadding: padding
    readonly property Item child: body.children.length > 0 ? body.children[0] : null

    implicitWidth: (child ? child.implicitWidth : 0) + leftPadding + rightPadding
    implicitHeight: (child ? child.implicitHeight : 0) + topPadding + bottomPadding
    radius: 16
    color: Style.surface
    border.width: 1
    border.color: Style.border

    Item {
        id: body
        anchors.fill: parent
        anchors.leftMargin: root.leftPadding
        anchors.rightMargin: root.rightPadding
        anchors.topMargin: root.topPadding
        anchors.bottomMargin: root.bottomPadding
    }
}
