// A hairline between the rows of a card.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Rectangle {
    objectName: "divider"
    Layout.fillWidth: true
    implicitHeight: 1
    color: Style.border
}
