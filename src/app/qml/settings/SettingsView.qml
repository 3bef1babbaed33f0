// Placeholder for the settings window: shows what it is given and offers its two callbacks.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: root

    required property QtObject state

    signal close()
    signal showWelcome()

    color: "#1c1c1f"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 12

        Label {
            text: "Plinkhaven settings"
            font.pixelSize: 26
            font.bold: true
            color: "white"
        }
        Label {
            text: "Placeholder: the settings pages are not built yet."
            color: "#a0a0a8"
        }
        Label {
            text: "Page: " + root.state.selectedTab
            color: "white"
        }
        Label {
            text: "Sounds: " + (root.state.settings.enabled ? "on" : "off") + " · switch " + root.state.settings.profileID
                  + " · volume " + Math.round(root.state.settings.volume * 100) + "%"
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
        Label {
            visible: root.state.error !== ""
            text: "Error: " + root.state.error
            color: "#ff8a80"
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 12
            Button {
                text: "Show Welcome"
                onClicked: root.showWelcome()
            }
            Button {
                text: "Close"
                onClicked: root.close()
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
