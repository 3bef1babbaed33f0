// The sound playground, the settings window's first page: the sound selection row, the tone card,
// the keyboard card (key sounds) or the effect card (mouse clicks, Return) and a footer. Built
// afresh by the page switch; its model stops every preview it started when it goes away.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

Item {
    id: root

    required property AppState state
    readonly property PlaygroundModel model: playground

    objectName: "settings.page.playground"
    implicitWidth: 735
    implicitHeight: column.implicitHeight

    PlaygroundModel {
        id: playground
        seams: AppStateSeams {
            state: root.state
        }
    }

    Component {
        id: keyboardCard
        KeyboardCard {
            state: root.state // qmllint disable unqualified
            studio: playground // qmllint disable unqualified
        }
    }

    Component {
        id: effectCard
        EffectCard {
            settings: root.state.settings // qmllint disable unqualified
            studio: playground // qmllint disable unqualified
        }
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: 14

        SoundSelectionRow {
            Layout.fillWidth: true
            state: root.state
            studio: playground
        }

        ToneCard {
            Layout.fillWidth: true
            studio: playground
        }

        // The keyboard card exists only on the key channel, the effect card on the other two.
        Loader {
            Layout.fillWidth: true
            sourceComponent: playground.keyboardChannel ? keyboardCard : effectCard
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 3
            Layout.rightMargin: 3
            spacing: 6

            SymbolIcon {
                name: "checkmark.circle.fill"
                size: 11
                color: Style.accent
            }
            Text {
                Layout.fillWidth: true
                text: "Changes apply to your sounds and save automatically."
                color: Style.muted
                font: Style.caption
            }
        }
    }
}
