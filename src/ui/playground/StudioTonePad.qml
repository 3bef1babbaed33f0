// The tone pad: drag the dot or use the arrow keys; without a sound on the channel it invites
// the user to pick one and takes no input.
import QtQuick
import Plinkhaven.Ui

Item {
    id: root

    required property PlaygroundModel studio
    /// Where the drag was last seen: a cancelled drag ends there.
    property point last

    objectName: "playground.tonePad"
    activeFocusOnTab: root.studio.tone.hasSound
    Accessible.role: Accessible.Graphic
    Accessible.name: root.studio.tone.padName
    Accessible.description: root.studio.tone.padValue
    Keys.onPressed: (event) => { event.accepted = root.studio.padKey(event.key); }

    TonePadItem {
        objectName: "playground.tonePadPaint"
        anchors.fill: parent
        toneX: root.studio.tone.toneX
        toneY: root.studio.tone.toneY
        hasSound: root.studio.tone.hasSound
        dragging: root.studio.dragging
    }

    FocusRing {
        shown: root.activeFocus
        spread: 0
        radius: 15
    }

    Text {
        objectName: "playground.padInvitation"
        anchors.centerIn: parent
        visible: !root.studio.tone.hasSound
        horizontalAlignment: Text.AlignHCenter
        text: "Pick a sound to\nmake it yours"
        color: Qt.rgba(1, 1, 1, 0.75)
        font: Style.bodyMedium
    }

    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPressed: (mouse) => {
            root.last = Qt.point(mouse.x, mouse.y);
            if (root.studio.padDrag(mouse.x, mouse.y, width, height))
                root.forceActiveFocus();
        }
        onPositionChanged: (mouse) => {
            root.last = Qt.point(mouse.x, mouse.y);
            root.studio.padDrag(mouse.x, mouse.y, width, height);
        }
        onReleased: (mouse) => root.studio.padRelease(mouse.x, mouse.y, width, height)
        onCanceled: root.studio.padRelease(root.last.x, root.last.y, width, height)
    }
}
