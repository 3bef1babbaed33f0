// A settings row with a slider and its value text. It shows `value` and emits edited() on every
// movement; the caller commits, and the slider keeps following `value`.
import QtQuick
import QtQuick.Layouts
import Plinkhaven.Ui

Item {
    id: root

    property string title
    property real value
    property real from: 0
    property real to: 1
    /// "percent", "keys", "seconds", "scale", or any other code for a whole number.
    property string format: "number"
    property string detail
    readonly property string formatted: SettingsFormat.value(value, format)
    readonly property alias control: slider

    signal edited(real value)

    Layout.fillWidth: true
    implicitWidth: column.implicitWidth + 32
    implicitHeight: Math.max(56, column.implicitHeight + 32)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Text {
                objectName: "title"
                text: root.title
                color: Style.primaryText
                font.family: Style.fontFamily
                font.pixelSize: 13
                font.weight: Font.Medium
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 12
            }
            RowLayout {
                spacing: 8

                SymbolIcon {
                    objectName: "speaker"
                    visible: root.title === "Volume"
                    name: "speaker.fill"
                    size: 10
                    color: Style.secondaryText
                }
                PSlider {
                    id: slider
                    objectName: "slider"
                    Layout.minimumWidth: 140
                    Layout.preferredWidth: 200
                    Layout.maximumWidth: 240
                    Layout.fillWidth: true
                    from: root.from
                    to: root.to
                    value: root.value
                    accessibleValue: root.formatted
                    Accessible.name: root.title
                    onEdited: (moved) => root.edited(moved)
                }
                SymbolIcon {
                    objectName: "speaker"
                    visible: root.title === "Volume"
                    name: "speaker.wave.2.fill"
                    size: 10
                    color: Style.secondaryText
                }
            }
            Text {
                objectName: "value"
                Layout.minimumWidth: 46
                horizontalAlignment: Text.AlignRight
                text: root.formatted
                color: Style.accent
                font.family: Style.fontFamily
                font.pixelSize: 11
                font.weight: Font.Medium
            }
        }
        SettingDetail {
            visible: root.detail !== ""
            text: root.detail
        }
    }
}
