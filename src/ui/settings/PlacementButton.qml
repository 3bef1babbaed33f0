// One place of the Visualizer page's placement: a symbol, and a title for "Random", on a rounded
// box that is tinted while the place is the chosen one.
import QtQuick
import Plinkhaven.Ui

PAbstractButton {
    id: root
    radius: 5

    property string symbol
    property bool chosen: false

    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: root.chosen

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 5

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbol
                size: 13
                color: Style.primaryText
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.text !== ""
                text: root.text
                color: Style.primaryText
                font: Style.body
            }
        }
    }
    background: Rectangle {
        radius: 5
        color: root.chosen ? Qt.rgba(Style.accentStrong.r, Style.accentStrong.g, Style.accentStrong.b, 0.7) : Qt.rgba(1, 1, 1, 0.045)
    }
}
