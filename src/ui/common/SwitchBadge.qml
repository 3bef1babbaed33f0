// The small coloured square of a switch profile: its colour in a soft gradient, a dark plus sign,
// a faint light outline. Radius 3 at every size.
import QtQuick
import Plinkhaven.Ui

Item {
    id: root

    /// The profile's colour as stored: six hex digits.
    property string profileColor
    property real size: 12
    readonly property color fill: Style.hex(profileColor)

    width: size
    height: size
    Accessible.ignored: true

    Rectangle {
        objectName: "badgeFill"
        anchors.fill: parent
        radius: 3
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(root.fill, 1.12) }
            GradientStop { position: 1; color: root.fill }
        }
    }

    Text {
        objectName: "badgePlus"
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "+"
        color: Qt.rgba(0, 0, 0, 0.38)
        font: Style.sized(Style.captionBold, root.size * 0.8)
    }

    Rectangle {
        anchors.fill: parent
        radius: 3
        color: "transparent"
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.13)
    }
}
