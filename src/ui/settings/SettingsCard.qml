// A card of settings rows: one column without spacing on the surface colour, outlined above its
// content. Rows fill its width.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Item {
    id: root

    default property alias content: column.data

    Layout.fillWidth: true
    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Style.surface
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: 0
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: "transparent"
        border.width: 1
        border.color: Style.border
    }
}
