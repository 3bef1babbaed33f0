// The one disabled look: a control fades while it is disabled by itself, not while an ancestor
// is, since a group disabled on purpose carries its own look and a second fade would hide it.
import QtQuick
import Plinkhaven.Ui

QtObject {
    id: root

    /// The item whose own disabling decides the fade.
    property Item control
    readonly property bool fades: root.control !== null && !root.control.enabled
                                  && (root.control.parent === null || root.control.parent.enabled)
    readonly property real opacity: root.fades ? Style.disabledOpacity : 1
}
