// The effect card of the mouse and Return channels: hear the chosen effect with its tone, set its
// own volume, and read why nothing can be heard when that is so.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

StudioCard {
    id: root

    required property SettingsFields settings
    required property PlaygroundModel studio

    padding: 18

    RowLayout {
        anchors.fill: parent
        spacing: 20

        PAbstractButton {
            id: preview
            objectName: "playground.previewButton"
            radius: 14
            implicitWidth: 94
            implicitHeight: 78
            enabled: root.studio.effect.canPreview
            Accessible.role: Accessible.Button
            Accessible.name: root.studio.effect.previewLabel
            onClicked: root.studio.requestPreview()

            contentItem: Item {
                SymbolIcon {
                    anchors.centerIn: parent
                    name: root.studio.effect.previewSymbol
                    size: 30
                    color: Style.accent
                }
            }
            background: Rectangle {
                radius: 14
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.lighter(Style.raised, preview.down ? 1.0 : 1.18) }
                    GradientStop { position: 1; color: Style.raised }
                }
                border.width: 1
                border.color: Qt.rgba(Style.accent.r, Style.accent.g, Style.accent.b, 0.2)
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 7

            Text {
                text: root.studio.effect.title
                color: Style.primaryText
                font: Style.effectTitle
            }
            Text {
                objectName: "playground.effectSubtitle"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.studio.effect.subtitle
                color: Style.muted
                font: Style.detail
            }
            PAbstractButton {
                id: hear
                objectName: "playground.hear"
                enabled: root.studio.effect.canPreview
                text: "Hear this sound"
                horizontalPadding: 10
                verticalPadding: 4
                onClicked: root.studio.requestPreview()

                contentItem: Text {
                    text: hear.text
                    color: Style.accent
                    font: Style.captionMedium
                }
                background: Rectangle {
                    radius: hear.radius
                    color: Qt.rgba(Style.accent.r, Style.accent.g, Style.accent.b, hear.down ? 0.28 : 0.16)
                    border.width: 1
                    border.color: Qt.rgba(Style.accent.r, Style.accent.g, Style.accent.b, 0.3)
                }
            }
            RowLayout {
                enabled: root.studio.effect.hasSound
                opacity: enabled ? 1 : 0.5
                spacing: 8

                Text {
                    id: volumeTitle
                    objectName: "playground.effectVolumeTitle"
                    text: root.studio.channel + " volume"
                    color: Style.muted
                    font: Style.caption
                }
                FieldSlider {
                    id: volume
                    objectName: "playground.effectVolume"
                    implicitWidth: 100
                    implicitHeight: 14
                    settings: root.settings
                    field: root.studio.effect.volumeField
                    Accessible.name: volumeTitle.text
                }
                Text {
                    objectName: "playground.effectVolumeText"
                    text: Format.percent(volume.value)
                    color: Style.muted
                    font: Style.value
                }
            }
            Text {
                objectName: "playground.effectStatus"
                visible: text !== ""
                text: root.studio.effect.status
                color: root.studio.effect.statusEmphasized ? Style.accent : Style.muted
                font: Style.caption
            }
        }
    }
}
