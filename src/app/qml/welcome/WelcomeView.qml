// Placeholder for the welcome window: shows its first page and offers "Get Started".
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: root

    required property QtObject state
    required property int initialPage

    signal finish()

    color: "#1c1c1f"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 12

        Label {
            text: "Welcome to Plinkhaven"
            font.pixelSize: 26
            font.bold: true
            color: "white"
        }
        Label {
            text: "Placeholder: the welcome pages are not built yet."
            color: "#a0a0a8"
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            text: "Page " + (root.initialPage + 1) + " of 3"
            color: "white"
        }
        Label {
            text: "Keyboard access: " + (root.state.permission ? "granted" : "not granted")
            color: "white"
        }
        Item {
            Layout.fillHeight: true
        }
        Button {
            text: "Get Started"
            Layout.alignment: Qt.AlignHCenter
            onClicked: root.finish()
        }
    }
}
