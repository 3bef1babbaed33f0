// Mute button, volume slider and the volume in percent.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.App
import Plinkhaven.Ui

RowLayout {
    id: root

    required property AppState state
    required property PopoverModel model

    spacing: 10
    Layout.preferredHeight: 24

    PAbstractButton {
        objectName: "popover.mute"
        Layout.preferredWidth: 18
        Layout.preferredHeight: 24
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: root.model.muteLabel
        toolTip: root.model.muteLabel
        onClicked: root.model.toggleMute()

        contentItem: Item {
            SymbolIcon {
                objectName: "popover.muteSymbol"
                anchors.centerIn: parent
                name: root.model.muteSymbol
                size: 12
                color: Style.muted
            }
        }
        background: Item {}
    }

    PSlider {
        objectName: "popover.volume"
        Layout.fillWidth: true
        value: root.state.settings.volume
        accessibleValue: Format.percentSpoken(value)
        Accessible.name: "Volume"
        onEdited: (value) => root.state.settings.commit("volume", value)
    }

    Text {
        objectName: "popover.percent"
        Layout.preferredWidth: 34
        horizontalAlignment: Text.AlignRight
        text: Format.percent(root.state.settings.volume)
        color: Style.muted
        font: Style.value
    }
}
