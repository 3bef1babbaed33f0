// An on/off switch bound to a value it does not own: user input emits edited(), and the switch
// keeps following `value` afterwards (Controls drop the binding when the user toggles).
import QtQuick
import QtQuick.Controls.Basic
import Plinkhaven.Ui

Switch {
    id: root

    property bool value
    /// "small" or "mini".
    property string controlSize: "small"
    property string accessibleValue: checked ? "on" : "off"
    /// Shown when the pointer rests on the switch.
    property string toolTip
    readonly property real trackWidth: controlSize === "mini" ? 26 : 32
    readonly property real trackHeight: controlSize === "mini" ? 15 : 18

    signal edited(bool value)

    checked: value
    padding: 0
    spacing: 6
    hoverEnabled: true
    Accessible.description: accessibleValue
    // Return and Enter flip the focused switch, as Space does.
    Keys.onReturnPressed: root.flip()
    Keys.onEnterPressed: root.flip()
    onToggled: {
        root.edited(checked);
        checked = Qt.binding(() => root.value);
    }

    function flip() {
        root.toggle();
        root.toggled();
    }

    indicator: Rectangle {
        implicitWidth: root.trackWidth
        implicitHeight: root.trackHeight
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        radius: height / 2
        color: {
            const fill = root.checked ? Style.accentStrong : Style.raised;
            return root.hovered && root.enabled ? Qt.lighter(fill, 1.15) : fill;
        }
        opacity: look.opacity
        border.width: 1
        border.color: Style.border

        Rectangle {
            x: root.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: parent.height - 4
            height: width
            radius: width / 2
            color: Style.popoverText
            Behavior on x {
                enabled: !MotionPreference.reduced
                NumberAnimation { duration: 120 }
            }
        }

        FocusRing {
            control: root
            radius: height / 2
        }
    }

    contentItem: Text {
        // The indicator sits in the content's left padding, so it counts in the switch's width.
        leftPadding: root.indicator.width + (root.text === "" ? 0 : root.spacing)
        text: root.text
        color: Style.primaryText
        font: root.controlSize === "mini" ? Style.caption : Style.body
        verticalAlignment: Text.AlignVCenter
        opacity: look.opacity
    }

    DisabledLook {
        id: look
        control: root
    }

    LazyToolTip {
        control: root
        text: root.toolTip
        shown: root.hovered
    }
}
