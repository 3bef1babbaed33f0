// The About page: the brand, the facts of the running program, replaying the onboarding, the
// notices and the updater's licence, and the update card when there is an update controller.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    id: root

    required property AppState state

    signal showWelcome()
    signal checkForUpdates()

    objectName: "settings.page.about"
    spacing: 16

    AboutModel {
        id: about
        // A hidden window counts no keys; shown again, it reads the count.
        seams: AppStateSeams {
            state: !root.Window.window || root.Window.visibility !== Window.Hidden ? root.state : null
        }
    }

    SettingsCard {
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12

            BrandIcon {
                Layout.preferredWidth: 46
                Layout.preferredHeight: 46
                resources: root.state.resources
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3

                Text {
                    text: "Plinkhaven"
                    color: "white"
                    font: Style.aboutTitle
                }
                Text {
                    Layout.fillWidth: true
                    text: "Spatial mechanical keyboard sounds"
                    wrapMode: Text.Wrap
                    color: Style.secondaryText
                    font: Style.detail
                }
            }
        }
    }

    GroupTitle {
        text: "App"
    }

    SettingsCard {
        FactRow {
            objectName: "about.version"
            label: "Version"
            value: about.version
        }
        SettingsDivider {}
        FactRow {
            objectName: "about.developer"
            label: "Developer"
            value: about.developer
        }
        SettingsDivider {}
        FactRow {
            objectName: "about.privacy"
            label: "Typing privacy"
            value: "Typed text is never read or stored"
        }
        SettingsDivider {}
        FactRow {
            objectName: "about.library"
            label: "Sound library"
            value: about.library
        }
        SettingsDivider {}
        FactRow {
            objectName: "about.input"
            label: about.inputLabel
            value: about.inputValue
        }
        SettingsDivider {}
        FactRow {
            objectName: "about.build"
            label: "Build"
            value: about.build
        }
    }

    SettingsCard {
        ActionRow {
            label: "Onboarding"
            buttonName: "about.replay"
            buttonText: "Replay"
            onTriggered: root.showWelcome()
        }
        SettingsDivider {}
        ActionRow {
            label: "Asset attribution"
            buttonName: "about.notices"
            buttonText: "View notices"
            onTriggered: about.openNotices()
        }
        SettingsDivider {}
        ActionRow {
            label: "Software attribution"
            buttonName: "about.license"
            buttonText: about.licenseTitle
            onTriggered: about.openLicense()
        }
    }

    SettingsCard {
        visible: root.state.updates !== null

        UpdateCard {
            updates: root.state.updates
            onCheckForUpdates: root.checkForUpdates()
        }
    }

    component FactRow: RowLayout {
        id: fact

        property string label
        property string value

        Layout.fillWidth: true
        Layout.margins: 16

        Text {
            text: fact.label
            color: Style.primaryText
            font: Style.body
        }
        Text {
            objectName: "value"
            Layout.fillWidth: true
            text: fact.value
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            color: Style.secondaryText
            font: Style.body
        }
    }

    component ActionRow: RowLayout {
        id: action

        property string label
        property string buttonName
        property string buttonText

        signal triggered()

        Layout.fillWidth: true
        Layout.margins: 16

        Text {
            Layout.fillWidth: true
            text: action.label
            wrapMode: Text.Wrap
            color: Style.primaryText
            font: Style.body
        }
        PButton {
            objectName: action.buttonName
            bordered: true
            text: action.buttonText
            onClicked: action.triggered()
        }
    }
}
