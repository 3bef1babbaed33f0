// A control's tooltip, made only while the pointer is on the control and there is a text to show:
// most controls never show theirs, and each tooltip is a popup, costly to make with every page.
// Not an item itself, so a control keeps its count of items, which a window walks every frame.
import QtQuick
import Plinkhaven.Ui

Instantiator {
    id: root

    /// The control the tooltip stands at.
    property Item control
    property string text
    /// The pointer rests on the control; the tooltip still waits its delay.
    property bool shown: false

    active: root.shown && root.text !== ""

    delegate: PToolTip {
        parent: root.control // qmllint disable unqualified
        text: root.text // qmllint disable unqualified
        shown: true
    }
}
