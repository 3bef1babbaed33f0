// The software-update block: channel, the manual check, and the two automatic-update switches,
// which show the update controller's mirrors, never the last gesture. No background of its own.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    id: root

    required property UpdateController updates
    readonly property bool hasNotice: root.updates !== null && root.updates.notice !== ""

    signal checkForUpdates()

    objectName: "updates.card"
    Layout.fillWidth: true
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 16
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                Layout.fillWidth: true
                text: "Software Updates"
                wrapMode: Text.Wrap
                color: Style.primaryText
                font: Style.body
            }
            Text {
                objectName: "updates.subline"
                Layout.fillWidth: true
                text: SettingsFormat.updateSubline(root.updates !== null ? root.updates.channel : "")
                wrapMode: Text.Wrap
                color: Style.secondaryText
                font: Style.caption
            }
        }
        PButton {
            objectName: "updates.check"
            bordered: true
            text: "Check for Updates\u2026"
            enabled: root.updates !== null && root.updates.canCheck
            onClicked: {
                // The state can have changed since the button was drawn.
                if (root.updates !== null && root.updates.canCheck)
                    root.checkForUpdates();
            }
        }
    }

    Text {
        objectName: "updates.notice"
        Layout.fillWidth: true
        Layout.margins: 16
        visible: root.hasNotice
        text: root.updates !== null ? root.updates.notice : ""
        wrapMode: Text.Wrap
        color: Style.secondaryText
        font: Style.caption
    }

    SettingsDivider {
        visible: !root.hasNotice
    }
    SettingToggle {
        objectName: "updates.automatic"
        visible: !root.hasNotice
        title: "Check automatically"
        detail: "Check once a day for signed Plinkhaven updates."
        value: root.updates !== null && root.updates.automaticChecks
        onEdited: (on) => {
            if (root.updates !== null)
                root.updates.automaticChecks = on;
        }
    }
    SettingsDivider {
        visible: !root.hasNotice
    }
    SettingToggle {
        objectName: "updates.downloads"
        visible: !root.hasNotice
        enabled: root.updates !== null && root.updates.automaticChecks
        title: "Download and install automatically"
        detail: "Download updates in the background and ask before installing them."
        value: root.updates !== null && root.updates.automaticDownloads
        onEdited: (on) => {
            if (root.updates !== null)
                root.updates.automaticDownloads = on;
        }
    }
}
