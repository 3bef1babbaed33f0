// Placeholder for the settings window: shows what it is given and offers its two callbacks.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

Rectangle {
    id: root

    required property AppState state

    signal close()
    signal showWelcome()

    color: Style.background

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 12

        Label {
            text: "Plinkhaven settings"
            font.pixelSize: 26
            font.bold: true
            color: Style.primaryText
        }
        Label {
            text: "Placeholder: the settings pages are not built yet."
            color: Style.secondaryText
        }
        Label {
            text: "Page: " + root.state.selectedTab
            color: Style.primaryText
        }
        Label {
            text: "Sounds: " + (root.state.settings.enabled ? "on" : "off") + " · switch " + root.state.settings.profileID
                  + " · volume " + Format.percent(root.state.settings.volume)
            color: Style.primaryText
        }
        Label {
            text: "Keyboard access: " + (root.state.permission ? "granted" : "not granted")
            color: Style.primaryText
        }
        Label {
            text: "Updates: " + (root.state.updates ? root.state.updates.notice : "")
            color: Style.primaryText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            visible: root.state.error !== ""
            text: "Error: " + root.state.error
            color: Style.systemRed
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
