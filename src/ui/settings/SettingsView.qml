// Placeholder for the settings window: shows what it is given and offers its two callbacks.
import QtQuick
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

        Line {
            text: "Plinkhaven settings"
            font.pixelSize: 26
            font.bold: true
        }
        Line {
            text: "Placeholder: the settings pages are not built yet."
            color: Style.secondaryText
        }
        Line {
            text: "Page: " + root.state.selectedTab
        }
        Line {
            text: "Sounds: " + (root.state.settings.enabled ? "on" : "off") + " · switch " + root.state.settings.profileID
                  + " · volume " + Format.percent(root.state.settings.volume)
        }
        Line {
            text: "Keyboard access: " + (root.state.permission ? "granted" : "not granted")
        }
        Line {
            text: "Updates: " + (root.state.updates ? root.state.updates.notice : "")
        }
        Line {
            visible: root.state.error !== ""
            text: "Error: " + root.state.error
            color: Style.systemRed
        }
        RowLayout {
            spacing: 12
            PButton {
                text: "Show Welcome"
                onClicked: root.showWelcome()
            }
            PButton {
                prominent: true
                text: "Close"
                onClicked: root.close()
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }

    component Line: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        color: Style.primaryText
        font.family: Style.fontFamily
        font.pixelSize: 13
    }
}
