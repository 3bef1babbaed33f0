// A slider bound to a value it does not own: dragging emits edited(), and the slider keeps
// following `value` afterwards (Controls drop the binding on user input). The arrows move it by
// `stepSize`, Page Up and Page Down by ten steps, Home and End to the ends.
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

Item {
    id: root

    property real value
    property real from: 0
    property real to: 1
    /// One press of an arrow key; 0 for a hundredth of the range.
    property real stepSize: 0
    property string accessibleValue: Format.percentSpoken((value - from) / (to - from))
    readonly property bool pressed: slider.pressed

    signal edited(real value)

    implicitWidth: 160
    implicitHeight: 18
    Accessible.role: Accessible.Slider
    Accessible.description: accessibleValue

    DisabledLook {
        id: look
        control: root
    }

    Slider {
        id: slider
        objectName: "slider"
        anchors.fill: parent
        padding: 0
        from: root.from
        to: root.to
        stepSize: root.stepSize > 0 ? root.stepSize : (root.to - root.from) / 100
        value: root.value
        enabled: root.enabled
        hoverEnabled: true
        onMoved: {
            root.edited(value);
            value = Qt.binding(() => root.value);
        }
        // Every key lands on the step grid, so a run of presses never drifts between steps.
        Keys.onPressed: (event) => {
            const step = slider.stepSize;
            const steps = {
                [Qt.Key_Left]: -1, [Qt.Key_Down]: -1, [Qt.Key_Right]: 1, [Qt.Key_Up]: 1,
                [Qt.Key_PageDown]: -10, [Qt.Key_PageUp]: 10
            };
            let target;
            if (event.key === Qt.Key_Home)
                target = slider.from;
            else if (event.key === Qt.Key_End)
                target = slider.to;
            else if (steps[event.key] !== undefined && step > 0)
                target = slider.from + Math.round((slider.value - slider.from) / step + steps[event.key]) * step;
            else
                return;
            event.accepted = true;
            target = Math.max(slider.from, Math.min(slider.to, target));
            if (target === slider.value)
                return;
            slider.value = target;
            slider.moved();
        }

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: Style.raised
            opacity: look.opacity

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
            color: slider.pressed ? Style.accent : slider.hovered && slider.enabled ? Qt.darker(Style.popoverText, 1.1) : Style.popoverText
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.3)
            opacity: look.opacity

            FocusRing {
                control: slider
                radius: height / 2
            }
        }
    }
}
