// The tone card's controls: four presets, the brightness and depth sliders and "Hear as you drag".
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

ColumnLayout {
    id: root

    required property PlaygroundModel studio

    spacing: 12
    opacity: enabled ? 1 : 0.5

    Text {
        text: "A LITTLE INSPIRATION"
        color: Style.muted
        font: Style.presetHeading
    }

    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: 6
        rowSpacing: 6

        Repeater {
            model: root.studio.tone.presets
            delegate: PAbstractButton {
                id: preset
                required property int index
                required property string name
                required property string symbol
                required property bool selected
                required property string label
                readonly property color ink: preset.selected ? Style.hex("291A37") : Style.accent

                objectName: "playground.preset." + preset.name
                radius: 7
                arrowColumns: 2
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                implicitHeight: 28
                Accessible.role: Accessible.Button
                Accessible.name: preset.label
                Accessible.selected: preset.selected
                onClicked: root.studio.applyPreset(preset.index) // qmllint disable unqualified

                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: preset.symbol
                            size: 10
                            color: preset.ink
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: preset.name
                            color: preset.ink
                            font: Style.captionMedium
                        }
                    }
                }
                background: Rectangle {
                    radius: 7
                    color: preset.selected ? Style.accent : Style.raised
                }
            }
        }
    }

    Repeater {
        model: root.studio.tone.sliders
        delegate: ColumnLayout {
            id: slider
            required property int axis
            required property string title
            required property real value
            required property string valueText
            required property string low
            required property string high
            required property string accessibleName
            required property string accessibleValue
            required property string sliderName

            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                Text {
                    id: title
                    Layout.fillWidth: true
                    text: slider.title
                    color: Style.primaryText
                    font: Style.smallMedium
                }
                // The row keeps its title's height: the readout is centred on it.
                Text {
                    Layout.preferredHeight: title.implicitHeight
                    verticalAlignment: Text.AlignVCenter
                    text: slider.valueText
                    color: Style.muted
                    font: Style.valueMedium
                }
            }
            PSlider {
                objectName: slider.sliderName
                Layout.fillWidth: true
                implicitHeight: 14
                value: slider.value
                accessibleValue: slider.accessibleValue
                Accessible.name: slider.accessibleName
                onEdited: (value) => root.studio.setAxis(slider.axis, value) // qmllint disable unqualified
            }
            RowLayout {
                Layout.fillWidth: true
                EndLabel {
                    Layout.fillWidth: true
                    text: slider.low
                }
                EndLabel {
                    text: slider.high
                }
            }
        }
    }

    PSwitch {
        objectName: "playground.hearWhileDragging"
        controlSize: "mini"
        text: "Hear as you drag"
        value: root.studio.hearWhileDragging
        onEdited: (value) => root.studio.setHearWhileDragging(value)
    }

    component EndLabel: Text {
        color: Style.muted
        font: Style.tiny
    }
}
