// The Extras page: three playful switches and a note. Each switch writes its own field; the
// settings commit's validation changes what depends on it.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    id: root

    required property AppState state
    readonly property SettingsFields settings: root.state.settings

    objectName: "settings.page.extras"
    spacing: 16

    SettingsCard {
        SettingToggle {
            settings: root.settings
            field: "showLizard"
            Layout.topMargin: 0.5
            Layout.bottomMargin: 0.5
            title: "Lizard Switch"
            detail: "Gecko chirp keyboard profile \u00B7 for the lols"
            alignToTitle: true
        }
        SettingsDivider {}
        SettingToggle {
            settings: root.settings
            field: "eightD"
            Layout.topMargin: 0.5
            Layout.bottomMargin: 0.5
            title: "8D Sound"
            detail: "Keystrokes orbit your head \u00B7 headphones on"
            alignToTitle: true
        }
        SettingToggle {
            settings: root.settings
            field: "showFaah"
            Layout.topMargin: 0.5
            Layout.bottomMargin: 0.5
            title: "Faah Enter Sound"
            detail: "Loud whooshy \u201Cfaah\u201D on Return"
            alignToTitle: true
        }
    }

    SettingsCard {
        RowLayout {
            objectName: "extras.note"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 13.5
            Layout.bottomMargin: 13.5
            spacing: 8

            SymbolIcon {
                name: "sparkles"
                color: Style.secondaryText
            }
            Text {
                Layout.fillWidth: true
                text: "More silly extras might land here. Bug us if you have ideas."
                wrapMode: Text.Wrap
                color: Style.secondaryText
                font: Style.body
            }
        }
    }
}
