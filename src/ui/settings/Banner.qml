// An orange notice above the page: the recovery notice, or the last failure with "Dismiss".
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Rectangle {
    id: root

    property string text
    property bool dismissable: false

    signal dismissed()

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 32
    radius: 12
    color: Qt.rgba(Style.systemOrange.r, Style.systemOrange.g, Style.systemOrange.b, 0.08)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Text {
            objectName: "text"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            text: root.text
            wrapMode: Text.Wrap
            color: Style.systemOrange
            font: Style.detail
        }
        PButton {
            objectName: "settings.dismiss"
            Layout.alignment: Qt.AlignTop
            visible: root.dismissable
            text: "Dismiss"
            onClicked: root.dismissed()
        }
    }
}
