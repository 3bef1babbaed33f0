// A square pad that sets a key's tone: brightness left to right, depth top to bottom. Pointer,
// arrow keys and accessibility write through edited(); preview() asks the owner for an audition
// after a drag ends or a step. Holds nothing but focus: the handle follows `toneX`/`toneY`.
import QtQuick
import Plinkhaven.Ui

Item {
    id: root

    property real toneX: 0.5
    property real toneY: 0.5
    property string title
    readonly property point handleCentre: TonePadMath.handleCentre(width, height, toneX, toneY)

    signal edited(real x, real y)
    signal preview()

    function write(tone: point) {
        root.edited(tone.x, tone.y);
    }

    implicitWidth: 190
    implicitHeight: 190
    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: root.title + " tone"
    Accessible.description: TonePadMath.accessibilityValue(root.toneX, root.toneY)
    Accessible.focusable: true
    Accessible.onIncreaseAction: {
        root.write(TonePadMath.adjust(root.toneX, root.toneY, 1));
        root.preview();
    }
    Accessible.onDecreaseAction: {
        root.write(TonePadMath.adjust(root.toneX, root.toneY, -1));
        root.preview();
    }

    // Every arrow is taken, also at an edge, so none scrolls the page behind the popover.
    Keys.onPressed: (event) => {
        if (!TonePadMath.isArrow(event.key))
            return;
        event.accepted = true;
        root.write(TonePadMath.step(root.toneX, root.toneY, event.key));
        root.preview();
    }

    Rectangle {
        objectName: "tonePad.background"
        anchors.fill: parent
        radius: 17
        color: Qt.rgba(1, 1, 1, 0.10)

        FocusRing {
            shown: root.activeFocus
            spread: 0
            radius: 17
        }
    }

    // Painted once per size: a grid of items would cost hundreds of them.
    Canvas {
        id: grid
        objectName: "tonePad.dots"
        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.fillStyle = Qt.rgba(1, 1, 1, 0.12);
            const radius = 2.7 / 2;
            for (const dot of TonePadMath.dots(width, height)) {
                ctx.beginPath();
                ctx.arc(dot.x + radius, dot.y + radius, radius, 0, 2 * Math.PI);
                ctx.fill();
            }
        }
    }

    // Painted once and moved with the handle.
    Canvas {
        objectName: "tonePad.glow"
        x: root.handleCentre.x - 15.5
        y: root.handleCentre.y - 15.5
        width: 31
        height: 31
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const glow = ctx.createRadialGradient(15.5, 15.5, 0, 15.5, 15.5, 15.5);
            glow.addColorStop(0.2, Qt.rgba(1, 1, 1, 0.5));
            glow.addColorStop(1, Qt.rgba(1, 1, 1, 0));
            ctx.fillStyle = glow;
            ctx.beginPath();
            ctx.arc(15.5, 15.5, 15.5, 0, 2 * Math.PI);
            ctx.fill();
        }
    }

    Rectangle {
        objectName: "tonePad.handle"
        x: root.handleCentre.x - width / 2
        y: root.handleCentre.y - height / 2
        width: 13
        height: 13
        radius: width / 2
        color: "white"
    }

    // A press writes at once (a click counts); dragging never hands the pointer to a flickable.
    MouseArea {
        objectName: "tonePad.input"
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => {
            root.forceActiveFocus(Qt.MouseFocusReason);
            root.write(TonePadMath.toneAt(width, height, mouse.x, mouse.y));
        }
        onPositionChanged: (mouse) => root.write(TonePadMath.toneAt(width, height, mouse.x, mouse.y))
        onReleased: root.preview()
    }
}
