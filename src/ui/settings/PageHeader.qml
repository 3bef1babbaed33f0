// The settings page's title (the selected tab, verbatim) and subtitle, fixed above the scrolling area.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Item {
    id: root

    property string title
    property string subtitle

    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        spacing: 6

        Text {
            objectName: "settings.title"
            Layout.fillWidth: true
            text: root.title
            elide: Text.ElideRight
            color: "white"
            font: Style.pageTitle
        }
        Text {
            objectName: "settings.subtitle"
            Layout.fillWidth: true
            text: root.subtitle
            wrapMode: Text.Wrap
            color: Style.secondaryText
            font: Style.body
        }
    }
}
