// A vertical list with the overlay scroll bar; never moves sideways.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

ListView {
    id: root

    /// The scroll bar shows while scrolling (ScrollBar.AsNeeded) or always (ScrollBar.AlwaysOn).
    property int scrollBarPolicy: ScrollBar.AsNeeded

    clip: true
    contentWidth: width
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: PScrollBar {
        objectName: "verticalBar"
        policy: root.scrollBarPolicy
    }
}
