// The imported sounds of one category: each can be renamed, auditioned, removed and given a
// release sound of its own; a last row imports a new one.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    id: root

    required property AppState state
    /// The page's model: the name field's paste check.
    required property SoundPageModel page
    required property string title
    /// "mouse" or "enter".
    required property string category

    objectName: "custom." + root.category
    spacing: 8

    GroupTitle {
        Layout.fillWidth: true
        text: root.title
    }

    SettingsCard {
        Layout.fillWidth: true

        Repeater {
            model: CustomSoundFilter {
                sounds: root.state.customSounds
                category: root.category
            }

            delegate: CustomSoundRow {
                required property var model

                state: root.state // qmllint disable unqualified
                page: root.page // qmllint disable unqualified
                category: root.category // qmllint disable unqualified
                soundId: model.id
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16

            AbstractButton {
                objectName: "custom." + root.category + ".add"
                text: "Add custom sound"
                onClicked: root.state.imports.importSound(root.category, false, "")

                contentItem: Row {
                    spacing: 6

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "plus.circle.fill"
                        size: 13
                        color: Style.accent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Add custom sound"
                        color: Style.accent
                        font.family: Style.fontFamily
                        font.pixelSize: 13
                    }
                }
                background: Item {}
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
}
