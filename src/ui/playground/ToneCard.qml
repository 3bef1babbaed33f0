// The tone card: the channel picker, the tone pad with its axis labels, the presets, the two tone
// sliders, "Hear as you drag", and the tone's description with "Reset to original".
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

StudioCard {
    id: root

    required property PlaygroundModel studio

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ColumnLayout {
                spacing: 4
                Text {
                    text: "Find your sweet spot"
                    color: Style.primaryText
                    font: Style.padTitle
                }
                Text {
                    text: "Drag the dot. Hear the difference."
                    color: Style.muted
                    font: Style.caption
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 4
            }

            ChannelPicker {
                Layout.preferredWidth: 218
                studio: root.studio
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 20

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 8

                AxisLabel {
                    Layout.alignment: Qt.AlignHCenter
                    text: "CRISP & LIGHT"
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 7

                    AxisLabel {
                        Layout.preferredWidth: 35
                        horizontalAlignment: Text.AlignHCenter
                        text: "WARM"
                    }
                    StudioTonePad {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 178
                        studio: root.studio
                    }
                    AxisLabel {
                        Layout.preferredWidth: 40
                        horizontalAlignment: Text.AlignHCenter
                        text: "BRIGHT"
                    }
                }

                AxisLabel {
                    Layout.alignment: Qt.AlignHCenter
                    text: "DEEP & THOCKY"
                }
            }

            ToneControls {
                // A layout fills by default: this column keeps its width.
                Layout.fillWidth: false
                Layout.preferredWidth: 157
                Layout.alignment: Qt.AlignTop
                enabled: root.studio.tone.hasSound
                studio: root.studio
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Rectangle {
                implicitWidth: 5
                implicitHeight: 5
                radius: 2.5
                color: root.studio.tone.hasSound ? Style.accent : Style.muted
            }
            Text {
                objectName: "playground.toneStatus"
                Layout.fillWidth: true
                text: root.studio.tone.status
                color: Style.muted
                font: Style.captionMedium
            }
            PAbstractButton {
                id: reset
                objectName: "playground.reset"
                enabled: root.studio.tone.canReset
                text: "Reset to original"
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: root.studio.resetTone()

                contentItem: Text {
                    text: reset.text
                    color: Style.accent
                    font: Style.captionMedium
                }
                background: Item {}
            }
        }
    }

    component AxisLabel: Text {
        color: Style.muted
        font: Style.axisLabel
    }
}
