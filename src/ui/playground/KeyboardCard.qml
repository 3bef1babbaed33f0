// The keyboard card of the key channel: the demonstration pattern, the on-screen keyboard, the
// note on per-key settings and the status line.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

StudioCard {
    id: root

    required property AppState state
    required property PlaygroundModel studio

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        RowLayout {
            Layout.fillWidth: true

            ColumnLayout {
                spacing: 3
                Text {
                    text: "Take it for a spin"
                    color: Style.primaryText
                    font: Style.cardTitle
                }
                Text {
                    text: "Click a key to hear your switch and tone."
                    color: Style.muted
                    font: Style.caption
                }
            }

            Item {
                Layout.fillWidth: true
            }

            PAbstractButton {
                id: pattern
                objectName: "playground.pattern"
                enabled: root.studio.keyboard.samplesReady
                text: root.studio.patternPlaying ? "Stop" : "Hear a pattern"
                horizontalPadding: 10
                verticalPadding: 4
                onClicked: root.studio.togglePattern()

                contentItem: Row {
                    spacing: 4
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.studio.patternPlaying ? "stop.fill" : "play.fill"
                        size: 9
                        color: Style.accent
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: pattern.text
                        color: Style.accent
                        font: Style.captionStrong
                    }
                }
                background: Rectangle {
                    radius: pattern.radius
                    color: Qt.rgba(Style.accent.r, Style.accent.g, Style.accent.b, pattern.down ? 0.28 : 0.16)
                    border.width: 1
                    border.color: Qt.rgba(Style.accent.r, Style.accent.g, Style.accent.b, 0.3)
                }
            }
        }

        StudioKeyboard {
            Layout.fillWidth: true
            Layout.preferredHeight: 164
            enabled: root.studio.keyboard.samplesReady
            state: root.state
            onPlay: (code) => root.studio.clickKey(code)
        }

        Text {
            objectName: "playground.perKeyNote"
            Layout.fillWidth: true
            visible: root.studio.keyboard.perKeyNote
            wrapMode: Text.Wrap
            text: "Preview uses this switch and tone. Your individual key customizations stay in Sound settings."
            color: Style.muted
            font: Style.small
        }

        Text {
            objectName: "playground.keyboardStatus"
            visible: text !== ""
            text: root.studio.keyboard.status
            color: root.studio.keyboard.statusEmphasized ? Style.accent : Style.muted
            font: Style.caption
        }
    }
}
