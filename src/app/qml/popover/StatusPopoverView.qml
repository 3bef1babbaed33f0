// Placeholder for the status popover: shows the state it is given and offers its five callbacks.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: root

    required property QtObject state

    signal openTab(string tab)
    signal requestPermission()
    signal importSound(string category)
    signal checkForUpdates()
    signal quit()

    color: "#1c1c1f"

    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: root.quit()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        Label {
            text: "Plinkhaven"
            font.pixelSize: 20
            font.bold: true
            color: "white"
        }
        Label {
            text: "Placeholder: quick controls are not built yet."
            color: "#a0a0a8"
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            text: "Sounds: " + (root.state.settings.enabled ? "on" : "off")
            color: "white"
        }
        Label {
            text: "Switch: " + root.state.settings.profileID
            color: "white"
        }
        Label {
            text: "Volume: " + Math.round(root.state.settings.volume * 100) + "%"
            color: "white"
        }
        Label {
            text: "Keyboard access: " + (root.state.permission ? "granted" : "not granted")
            color: "white"
        }
        Label {
            text: "Updates: " + (root.state.updates ? root.state.updates.notice : "")
            color: "white"
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Item {
            Layout.fillHeight: true
        }
        Button {
            text: "Settings…"
            Layout.fillWidth: true
            onClicked: root.openTab("Sound")
        }
        Button {
            text: "Keyboard Access Help"
            Layout.fillWidth: true
            onClicked: root.requestPermission()
        }
        Button {
            text: "Import Click Sound…"
            Layout.fillWidth: true
            onClicked: root.importSound("mouse")
        }
        Button {
            text: "Check for Updates…"
            Layout.fillWidth: true
            onClicked: root.checkForUpdates()
        }
        Button {
            text: "Quit Plinkhaven"
            Layout.fillWidth: true
            onClicked: root.quit()
        }
    }
}
