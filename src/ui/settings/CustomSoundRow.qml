// One imported sound of a custom sound group: its name field, play and remove, and its release
// sound; a divider closes it.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    id: row

    required property AppState state
    /// The page's model: the name field's paste check.
    required property SoundPageModel page
    /// "mouse" or "enter".
    required property string category
    required property string soundId
    required property int index
    required property string name
    required property string upFile
    readonly property string prefix: "custom." + row.category + "." + row.index + "."
    /// The failure this row's last action met, "" for none.
    property string error

    /// A play, a paste or an import that may fail: the failure is then shown here too.
    signal acted()

    Layout.fillWidth: true
    spacing: 0

    ColumnLayout {
        Layout.fillWidth: true
        Layout.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            TextField {
                id: field
                objectName: row.prefix + "name"
                Layout.fillWidth: true
                placeholderText: "Name"
                // Each key commits and the name comes back unchanged, so the text, cursor and focus stay.
                text: row.name
                validator: CustomSoundNameValidator {}
                color: Style.primaryText
                placeholderTextColor: Style.secondaryText
                font: Style.body
                selectByMouse: true
                Keys.onPressed: (event) => {
                    if (event.matches(StandardKey.Paste))
                        row.acted();
                    row.page.checkNamePaste(event.matches(StandardKey.Paste), field.text, field.selectedText);
                }
                onTextEdited: row.state.settings.renameCustomSound(row.soundId, field.text)

                background: Rectangle {
                    implicitHeight: 24
                    radius: 5
                    color: Style.raised
                    border.width: 1
                    border.color: field.activeFocus ? Style.accent : Style.border
                }
            }
            PButton {
                objectName: row.prefix + "play"
                bordered: true
                symbol: "play.fill"
                Accessible.name: "Play"
                onClicked: {
                    row.acted();
                    row.state.previews.previewEffect(row.soundId, row.category);
                }
            }
            PButton {
                id: remove
                objectName: row.prefix + "remove"
                bordered: true
                symbol: "minus.circle"
                hoverEnabled: true
                Accessible.name: "Remove custom sound"
                toolTip: "Remove custom sound"
                // The removal takes this row away: nothing may follow it.
                onClicked: row.state.imports.removeCustom(row.soundId)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Text {
                objectName: row.prefix + "info"
                text: row.upFile !== "" ? "Separate press and release" : "One sound on press"
                color: Style.secondaryText
                font: Style.caption
            }
            Item {
                Layout.fillWidth: true
            }
            PButton {
                objectName: row.prefix + "release"
                bordered: true
                text: row.upFile !== "" ? "Replace release sound" : "Add release sound"
                onClicked: {
                    row.acted();
                    row.state.imports.importSound(row.category, true, row.soundId);
                }
            }
        }
        RowError {
            objectName: row.prefix + "error"
            text: row.error
        }
    }
    SettingsDivider {}
}
