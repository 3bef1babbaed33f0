// The visualizer's switch, its mode selector and the notch overlay switch.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

ColumnLayout {
    id: root

    required property AppState state
    required property PopoverModel model

    spacing: 8

    RowLayout {
        Layout.fillWidth: true

        SectionTitle {
            title: "Visualizer"
        }
        Item {
            Layout.fillWidth: true
        }
        PSwitch {
            objectName: "popover.visualizer.show"
            controlSize: "mini"
            value: root.state.settings.showVisualizer
            Accessible.name: "Show visualizer"
            onEdited: (value) => root.state.settings.commit("showVisualizer", value)
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: modes.implicitHeight + 6
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.045)
        border.width: 1
        border.color: Style.border

        RowLayout {
            id: modes
            anchors.fill: parent
            anchors.margins: 3
            spacing: 3

            Repeater {
                model: root.model.modes

                PAbstractButton {
                    id: modeButton
                    required property string mode
                    required property string title
                    required property bool selected

                    objectName: "popover.mode." + modeButton.mode
                    radius: height / 2
                    arrowRow: true
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 29
                    Accessible.role: Accessible.Button
                    Accessible.name: modeButton.title + " visualizer"
                    Accessible.selected: modeButton.selected
                    onClicked: root.model.chooseMode(modeButton.mode) // qmllint disable unqualified

                    contentItem: Text {
                        text: modeButton.title
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: modeButton.selected ? Style.gradientTop : Style.muted
                        font: modeButton.selected ? Style.captionStrong : Style.captionMedium
                    }
                    background: Rectangle {
                        objectName: "capsule"
                        radius: height / 2
                        color: modeButton.selected ? Style.modeFill : "transparent"
                    }
                }
            }
        }
    }

    PasswordNote {
        objectName: "popover.passwordNote"
        Layout.fillWidth: true
        Layout.leftMargin: 4
        state: root.state
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 2

        Text {
            text: "Notch overlay"
            color: Style.muted
            font: Style.detail
        }
        Item {
            Layout.fillWidth: true
        }
        PSwitch {
            objectName: "popover.notch"
            controlSize: "mini"
            value: root.state.settings.showNotch
            Accessible.name: "Notch overlay"
            onEdited: (value) => root.state.settings.commit("showNotch", value)
        }
    }
}
