// The General page: login, task bar and tray icon, keyboard access, the on/off shortcut,
// performance, the install location and, with an updater, the update card.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    id: root

    required property AppState state
    readonly property SettingsFields settings: root.state.settings

    signal checkForUpdates()

    objectName: "settings.page.general"
    spacing: 16

    GeneralModel {
        id: pageModel
        seams: AppStateSeams {
            state: root.state
        }
    }

    SettingsCard {
        Layout.fillWidth: true

        SettingToggle {
            objectName: "general.login"
            title: "Open at login"
            detail: pageModel.loginDetail
            value: root.state.loginItemRegistered
            onEdited: (value) => root.state.setLogin(value)
        }
        SettingsDivider {}
        SettingToggle {
            objectName: "general.taskbar"
            settings: root.settings
            field: "showInDock"
            title: pageModel.taskbarTitle
            detail: "Quit and reopen Plinkhaven to apply this change."
        }
        SettingsDivider {}
        SettingToggle {
            objectName: "general.trayIcon"
            settings: root.settings
            field: "hideMenuBarIcon"
            title: pageModel.trayIconTitle
            detail: pageModel.trayIconDetail
            alignToTitle: true
        }
        SettingsDivider {}

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 14
            Layout.bottomMargin: 14
            spacing: 8

            Text {
                text: pageModel.inputTitle
                color: Style.primaryText
                font: Style.body
            }
            Item {
                Layout.fillWidth: true
            }
            Rectangle {
                objectName: "general.inputDot"
                implicitWidth: 6
                implicitHeight: 6
                radius: 3
                color: pageModel.inputDotGreen ? Style.systemGreen : Style.systemOrange
            }
            Text {
                objectName: "general.inputStatus"
                text: pageModel.inputStatus
                color: Style.secondaryText
                font: Style.detail
            }
            PButton {
                objectName: "general.enable"
                bordered: true
                visible: pageModel.showEnable
                text: "Enable"
                onClicked: root.state.openPermissionSettings()
            }
            PButton {
                objectName: "general.retry"
                bordered: true
                visible: pageModel.showRetry
                text: "Retry"
                onClicked: root.state.restartInput()
            }
        }

        SettingRow {
            title: "Enable / Disable"
            titleRole: Style.body
            titleFills: false
            spacing: 8
            padding: 12
            minimumHeight: 0

            Item {
                Layout.fillWidth: true
            }
            PAbstractButton {
                objectName: "general.shortcut"
                radius: 5
                // Wide enough for the longest shortcut, so no modifier is cut.
                Layout.preferredWidth: Math.max(120, Math.ceil(pageModel.widestShortcutWidth(Style.captionStrong)) + 12)
                Layout.preferredHeight: 24
                // Space or Return must reach the recording, not end it.
                keysPress: !root.state.recordingShortcut
                Accessible.role: Accessible.Button
                Accessible.name: pageModel.shortcutLabel
                onClicked: root.state.recordingShortcut = !root.state.recordingShortcut

                contentItem: Text {
                    text: pageModel.shortcutText
                    elide: Text.ElideMiddle
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Style.primaryText
                    font: Style.captionStrong
                }
                background: Rectangle {
                    radius: 5
                    color: Style.raised
                    border.width: 1
                    border.color: Style.border
                }
            }
            PButton {
                objectName: "general.tapsDown"
                bordered: true
                text: "\u2212"
                enabled: pageModel.canLowerTaps
                onClicked: pageModel.setTaps(-1)
            }
            Text {
                objectName: "general.taps"
                text: pageModel.tapsText
                color: Style.primaryText
                font: Style.captionBold
            }
            PButton {
                objectName: "general.tapsUp"
                bordered: true
                text: "+"
                enabled: pageModel.canRaiseTaps
                onClicked: pageModel.setTaps(1)
            }
            PAbstractButton {
                objectName: "general.resetShortcut"
                implicitWidth: 20
                implicitHeight: 20
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: pageModel.resetHelp
                toolTip: pageModel.resetHelp
                onClicked: root.state.settings.resetShortcut()

                contentItem: Item {
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "arrow.counterclockwise"
                        size: 12
                        color: Style.secondaryText
                    }
                }
                background: Item {}
            }
        }

        Text {
            objectName: "general.secureNote"
            Layout.fillWidth: true
            Layout.margins: 12
            visible: root.state.secureInput
            text: pageModel.secureNote
            wrapMode: Text.Wrap
            color: Style.systemOrange
            font: Style.detail
        }
    }

    GroupTitle {
        Layout.fillWidth: true
        text: "Performance"
    }

    SettingsCard {
        Layout.fillWidth: true

        SettingToggle {
            settings: root.settings
            field: "spatialHighQuality"
            title: "High-quality spatial audio"
            detail: "Uses the highest-quality 3D rendering. Turn off to reduce CPU use while typing."
            alignToTitle: true
        }
        SettingsDivider {}
        SettingToggle {
            settings: root.settings
            field: "matchRefresh"
            title: "Match display refresh rate"
            detail: pageModel.refreshDetail
            alignToTitle: true
        }
    }

    GroupTitle {
        Layout.fillWidth: true
        text: "Install Location"
    }

    SettingsCard {
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8

            Text {
                text: "Current Folder"
                color: Style.primaryText
                font: Style.body
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "general.location"
                Layout.maximumWidth: 420
                text: pageModel.installLocation
                elide: Text.ElideMiddle
                color: Style.secondaryText
                font: Style.body
            }
        }
    }

    SettingsCard {
        visible: root.state.updates !== null

        UpdateCard {
            updates: root.state.updates
            onCheckForUpdates: root.checkForUpdates()
        }
    }
}
