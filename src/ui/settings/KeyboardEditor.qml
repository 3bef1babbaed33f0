// Placeholder for the per-key keyboard editor, which has an issue of its own: it takes the editor's
// place and height on the Sound page.
import QtQuick
import Plinkhaven.App

Item {
    required property AppState state

    objectName: "settings.keyboardEditor"
    implicitHeight: 196
}
