// The panel of one key: its switch, tone and volume, and copying or removing its settings. Shows
// the settings as published, never a copy, so a change made elsewhere shows at once.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

Column {
    id: root

    required property AppState state
    required property int code
    readonly property KeyPopoverModel model: keyModel

    component SmallButton: PAbstractButton {
        id: small

        padding: 0
        Accessible.role: Accessible.Button
        Accessible.name: small.text
        contentItem: Text {
            text: small.text
            color: small.down ? Style.primaryText : Style.secondaryText
            font: Style.caption
        }
        background: Item {}
    }
    component AxisWord: Text {
        color: Style.muted
        font: Style.axisLabel
    }

    width: 202
    spacing: 12

    KeyPopoverModel {
        id: keyModel
        seams: AppStateSeams {
            state: root.state
        }
        code: root.code
    }

    RowLayout {
        width: root.width
        spacing: 8

        Text {
            objectName: "keyPopover.title"
            Layout.alignment: Qt.AlignVCenter
            Layout.fillWidth: true
            text: keyModel.title
            elide: Text.ElideRight
            color: Style.primaryText
            font: Style.keyTitle
        }
        Text {
            objectName: "keyPopover.kind"
            Layout.alignment: Qt.AlignVCenter
            text: keyModel.kind
            color: Style.secondaryText
            font: Style.body
        }
    }

    ProfilePicker {
        objectName: "keyPopover.picker"
        profiles: root.state.profiles
        selection: keyModel.shownProfileId
        onChosen: (id) => keyModel.pick(id)
    }

    Text {
        text: "Tone"
        color: Style.primaryText
        font: Style.body
    }

    // The pad with the playground pad's axis words; the side words turned to leave the pad its width.
    GridLayout {
        width: root.width
        columns: 3
        rowSpacing: 4
        columnSpacing: 4

        Item {}
        AxisWord {
            Layout.alignment: Qt.AlignHCenter
            text: "CRISP & LIGHT"
        }
        Item {}

        Item {
            implicitWidth: warm.implicitHeight
            implicitHeight: warm.implicitWidth
            Layout.fillHeight: true

            AxisWord {
                id: warm
                anchors.centerIn: parent
                rotation: -90
                text: "WARM"
            }
        }
        TonePad {
            objectName: "keyPopover.tonePad"
            Layout.fillWidth: true
            Layout.preferredHeight: width
            title: ""
            toneX: keyModel.toneX
            toneY: keyModel.toneY
            onEdited: (x, y) => keyModel.setTone(x, y)
            onPreview: keyModel.previewKey()
        }
        Item {
            implicitWidth: bright.implicitHeight
            implicitHeight: bright.implicitWidth
            Layout.fillHeight: true

            AxisWord {
                id: bright
                anchors.centerIn: parent
                rotation: 90
                text: "BRIGHT"
            }
        }

        Item {}
        AxisWord {
            Layout.alignment: Qt.AlignHCenter
            text: "DEEP & THOCKY"
        }
        Item {}
    }

    RowLayout {
        width: root.width
        spacing: 8

        Text {
            Layout.alignment: Qt.AlignVCenter
            text: "Volume"
            color: Style.secondaryText
            font: Style.body
        }
        PSlider {
            objectName: "keyPopover.volume"
            Layout.alignment: Qt.AlignVCenter
            Layout.fillWidth: true
            Layout.preferredWidth: 80
            value: keyModel.volume
            Accessible.name: "Volume"
            onEdited: (value) => keyModel.setVolume(value)
        }
        Text {
            objectName: "keyPopover.percent"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 36
            horizontalAlignment: Text.AlignRight
            text: keyModel.percent
            color: Style.secondaryText
            font: Style.value
        }
    }

    RowLayout {
        width: root.width

        SmallButton {
            objectName: "keyPopover.applyToLetters"
            visible: keyModel.isLetter
            text: "Apply to all letters"
            onClicked: keyModel.applyToLetters()
        }
        Item {
            Layout.fillWidth: true
        }
        SmallButton {
            objectName: "keyPopover.reset"
            enabled: keyModel.hasEntry
            text: "Reset key"
            onClicked: keyModel.resetKey()
        }
    }
}
