// A push button of the windows: the main action as an accent-filled pill, any other as plain text.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

Button {
    id: root

    /// The window's main action.
    property bool prominent: false

    flat: !root.prominent
    horizontalPadding: root.prominent ? 18 : 6
    verticalPadding: root.prominent ? 7 : 4

    contentItem: Text {
        text: root.text
        color: root.prominent ? "white" : Style.secondaryText
        font.family: Style.fontFamily
        font.pixelSize: 13
        font.weight: root.prominent ? Font.DemiBold : Font.Normal
    }
    background: Rectangle {
        visible: root.prominent
        radius: height / 2
        color: root.down ? Qt.darker(Style.accentStrong, 1.15) : Style.accentStrong
    }
}
