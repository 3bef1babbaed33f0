// A slider bound to a value it does not own: dragging emits edited(), and the slider keeps
// following `value` afterwards (Controls drop the binding on user input).
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

Item {
    id: root

    property real value
    property real from: 0
    property real to: 1
    property real stepSize: 0
    property string accessibleValue: Format.percentSpoken((value - from) / (to - from))
    readonly property bool pressed: slider.pressed

    signal edited(real value)

    implicitWidth: 160
    implicitHeight: 18
    Accessible.role: Accessible.Slider
    Accessible.description: accessibleValue

    Slider {
        id: slider
        objectName: "slider"
        anchors.fill: parent
        padding: 0
        from: root.from
        to: root.to
        stepSize: root.stepSize
        value: root.value
        enabled: root.enabled
        onMoved: {
            root.edited(value);
            value = Qt.binding(() => root.value);
        }

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: Style.raised

            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: Style.accent
            }
        }

        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: 14
            height: 14
            radius: 7
            color: slider.pressed ? Style.accent : Style.popoverText
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.3)
        }
    }
}
