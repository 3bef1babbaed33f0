// The Sound page: volume, switch, output and headphones, spatial audio, feel, the imported mouse
// and Return sounds, and the keyboard editor.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    id: root

    required property AppState state
    readonly property SettingsFields settings: root.state.settings

    objectName: "settings.page.sound"
    spacing: 16

    SoundPageModel {
        id: pageModel
        seams: AppStateSeams {
            state: root.state
        }
    }

    SettingsCard {
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                Text {
                    text: "Find your sound in the Playground"
                    color: Style.primaryText
                    font: Style.bodyMedium
                }
                Text {
                    Layout.fillWidth: true
                    text: "Shape your tone, try a switch, and play the keyboard."
                    wrapMode: Text.Wrap
                    color: Style.secondaryText
                    font: Style.detail
                }
            }
            PButton {
                objectName: "settings.open-playground"
                bordered: true
                text: "Open Playground"
                symbol: "arrow.up.right"
                // Last: the write replaces this page, button included.
                onClicked: root.state.selectedTab = "Playground"
            }
        }
    }

    Loader {
        active: root.state.preparingSounds
        visible: active

        sourceComponent: RowLayout {
            objectName: "sound.preparing"
            spacing: 8

            BusyIndicator {
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                // Nothing animates while hidden.
                running: visible
            }
            Text {
                text: "Preparing custom sound\u2026"
                color: Style.primaryText
                font: Style.detail
            }
        }
    }

    SettingsCard {
        Layout.fillWidth: true

        SettingSlider {
            settings: root.settings
            field: "volume"
            title: "Volume"
        }
        SettingsDivider {}
        SettingRow {
            title: "Switch"
            titleFills: false
            spacing: 8
            padding: 0

            Item {
                Layout.fillWidth: true
            }
            ProfilePicker {
                objectName: "sound.profileID"
                profiles: root.state.profiles
                selection: root.state.settings.profileID
                onChosen: (id) => root.state.settings.profileID = id
            }
        }
        SettingChoice {
            settings: root.settings
            field: "outputUID"
            title: "Output"
            options: pageModel.outputOptions
        }
        SettingsDivider {}
        SettingToggle {
            settings: root.settings
            field: "allowLoud"
            title: "Allow extra-loud volume"
            detail: "By default 100% is capped at a comfortable level. Turn on for a bit more headroom."
            alignToTitle: true
        }
        SettingToggle {
            settings: root.settings
            field: "pauseOnHeadphones"
            title: "Pause on headphones"
            detail: pageModel.pauseOnHeadphonesDetail
            alignToTitle: true
        }
        Text {
            objectName: "sound.headphonesPaused"
            Layout.margins: 12
            visible: root.state.devices.headphonesPaused
            text: "Paused \u00B7 headphones connected"
            color: Style.systemOrange
            font: Style.detail
        }
        // Made only while shown: its menu is costly to build and seldom needed.
        Loader {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.minimumHeight: 56
            active: pageModel.showOverride
            visible: active

            sourceComponent: RowLayout {
                spacing: 8

                Text {
                    text: "Treat this output as"
                    color: Style.primaryText
                    font: Style.bodyMedium
                }
                Item {
                    Layout.fillWidth: true
                }
                MenuButton {
                    objectName: "sound.override"
                    text: pageModel.overrideLabel // qmllint disable unqualified
                    Accessible.name: "Treat this output as"

                    PMenuItem {
                        objectName: "sound.override.automatic"
                        text: "Automatic"
                        checkable: true
                        checked: pageModel.overrideShown === "automatic" // qmllint disable unqualified
                        onTriggered: pageModel.chooseOverride("automatic") // qmllint disable unqualified
                    }
                    PMenuItem {
                        objectName: "sound.override.headphones"
                        text: "Headphones"
                        checkable: true
                        checked: pageModel.overrideShown === "headphones" // qmllint disable unqualified
                        onTriggered: pageModel.chooseOverride("headphones") // qmllint disable unqualified
                    }
                    PMenuItem {
                        objectName: "sound.override.speakers"
                        text: "Speakers"
                        checkable: true
                        checked: pageModel.overrideShown === "speakers" // qmllint disable unqualified
                        onTriggered: pageModel.chooseOverride("speakers") // qmllint disable unqualified
                    }
                }
            }
        }
        Text {
            objectName: "sound.deviceName"
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 10
            visible: pageModel.showOverride
            text: root.state.devices.currentName
            color: Style.secondaryText
            font: Style.detail
        }
    }

    GroupTitle {
        Layout.fillWidth: true
        text: "Spatial Audio"
    }

    SettingsCard {
        Layout.fillWidth: true

        SettingToggle {
            settings: root.settings
            field: "spatial"
            title: "Enable"
            detail: "Real 3D HRTF positioning. Each key plays from its physical spot on the keyboard. Best on headphones."
            alignToTitle: true
        }
        SettingsDivider {}
        SettingToggle {
            settings: root.settings
            field: "headTracking"
            title: pageModel.headTrackingTitle
            // No headphones report their motion on this system (the motion source is never available).
            detail: pageModel.headTrackingDetail + "\nNot available on this system."
            alignToTitle: true
            enabled: false
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            visible: root.state.settings.headTracking
            spacing: 8

            Text {
                objectName: "sound.motionStatus"
                Layout.fillWidth: true
                text: root.state.headTracking.status
                wrapMode: Text.Wrap
                color: Style.secondaryText
                font: Style.detail
            }
            PButton {
                objectName: "sound.recenter"
                bordered: true
                text: "Recenter"
                onClicked: root.state.headTracking.recenter()
            }
        }
        SettingSlider {
            settings: root.settings
            field: "spatialWidth"
            title: "Spatial Width"
            enabled: root.state.settings.spatial
        }
        SettingsDivider {}
        SettingRow {
            title: "Far-side thump"
            detail: "Hear only the subtle thump that fills the opposite ear."
            titleRole: Style.body
            spacing: 8
            minimumHeight: 0

            PButton {
                objectName: "sound.previewFarSideThump"
                bordered: true
                text: "Preview"
                onClicked: root.state.previews.previewFarSideThump()
            }
        }
    }

    GroupTitle {
        Layout.fillWidth: true
        text: "Feel"
    }

    SettingsCard {
        Layout.fillWidth: true

        SettingToggle {
            settings: root.settings
            field: "perKeyFeel"
            title: "Per-Key Feel"
        }
        SettingSlider {
            settings: root.settings
            field: "homeRowSoftness"
            title: "Home Row Softness"
            enabled: root.state.settings.perKeyFeel
        }
        SettingsDivider {}
        SettingSlider {
            settings: root.settings
            field: "spacebarVolume"
            title: "Spacebar Volume"
        }
        SettingsDivider {}
        SettingToggle {
            settings: root.settings
            field: "muteModifiers"
            title: "Mute Modifier Keys"
        }
    }

    CustomSoundGroup {
        Layout.fillWidth: true
        state: root.state
        page: pageModel
        title: "Custom Mouse Clicks"
        category: "mouse"
    }

    CustomSoundGroup {
        Layout.fillWidth: true
        state: root.state
        page: pageModel
        title: "Custom Enter Sounds"
        category: "enter"
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 5

        GroupTitle {
            Layout.fillWidth: false
            text: "Your Keyboard"
        }
        Item {
            Layout.alignment: Qt.AlignBottom
            implicitWidth: info.box
            implicitHeight: info.box

            SymbolIcon {
                id: info
                objectName: "sound.keyboardInfo"
                name: "info.circle.fill"
                size: 12
                color: Style.secondaryText
            }
            HoverHandler {
                id: infoHover
            }
            PToolTip {
                text: "Click a key to customize its switch, tone and volume."
                shown: infoHover.hovered
            }
        }
        Item {
            Layout.fillWidth: true
        }
        PAbstractButton {
            id: resetAll
            objectName: "sound.clearKeyConfigs"
            Layout.rightMargin: 16
            Layout.alignment: Qt.AlignBottom
            visible: root.state.settings.editedKeys.length > 0
            text: "Reset all"
            onClicked: root.state.settings.clearKeyConfigs()

            contentItem: Text {
                text: resetAll.text
                color: Style.secondaryText
                font: Style.detail
            }
            background: Item {}
        }
    }

    // The costliest part of the page, and below the fold: made once the page is up, a piece per
    // frame, in its own height so that nothing moves when it arrives.
    Loader {
        id: editorLoader
        Layout.fillWidth: true
        Layout.preferredHeight: 196
        asynchronous: true
        active: false

        // Started from the page's first turn of the event loop, so that none of it delays the
        // page's first frame.
        Timer {
            interval: 0
            running: true
            onTriggered: editorLoader.active = true
        }

        sourceComponent: KeyboardEditor {
            state: root.state // qmllint disable unqualified
        }
    }

    Text {
        Layout.fillWidth: true
        text: "The diagram shows physical US key positions. Sounds follow key positions in every input language; ISO, Japanese and keypad keys are available under Additional keys."
        wrapMode: Text.Wrap
        color: Style.secondaryText
        font: Style.detail
    }
}
