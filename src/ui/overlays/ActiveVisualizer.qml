// The visualizer panel's content: the combo counter, the keystroke badges or the keyboard, drawn
// at the panel's scale and centred in it. One root for the life of the panel: its properties
// change per key, the content is never loaded again.
import QtQuick
import Plinkhaven.App
import Plinkhaven.Ui

Item {
    id: root

    required property AppState state
    /// The scale the panel chose; 0: the user's scale.
    property real presentationScale: 0
    /// Without a compositor nothing is translucent: the panel draws an opaque backing instead.
    property bool opaqueBacking: false
    /// The arrival's spring scales the whole visual about its centre.
    property real arrivalScale: 1

    implicitWidth: visualizer.baseWidth * visualizer.scale
    implicitHeight: visualizer.baseHeight * visualizer.scale

    VisualizerModel {
        id: visualizer
        seams: AppStateSeams {
            state: root.state
        }
        presentationScale: root.presentationScale
    }

    Rectangle {
        objectName: "visualizer.backing"
        anchors.fill: parent
        visible: root.opaqueBacking
        color: Style.background
    }

    Item {
        id: box
        objectName: "visualizer.box"
        width: visualizer.baseWidth
        height: visualizer.baseHeight
        anchors.centerIn: parent
        scale: visualizer.scale * root.arrivalScale
        transformOrigin: Item.Center

        ComboGlyphItem {
            objectName: "visualizer.combo"
            anchors.centerIn: parent
            visible: visualizer.mode === "combo"
            // Drawn only while shown: another visual's keys would redraw it unseen.
            count: visible ? visualizer.combo : 0
            color: visualizer.comboColor
            glyphSize: 80
            renderScale: visualizer.scale
            Accessible.role: Accessible.StaticText
            Accessible.name: "Combo " + visualizer.combo
        }

        KeystrokeBadgesItem {
            id: badges
            objectName: "visualizer.keystrokes"
            anchors.centerIn: parent
            visible: visualizer.mode === "keystrokes"
            model: visualizer
            resources: root.state.resources
            renderScale: visualizer.scale
            Accessible.role: Accessible.StaticText
            Accessible.name: badges.spoken
        }

        KeyboardVisual {
            objectName: "visualizer.keyboard"
            anchors.centerIn: parent
            visible: visualizer.mode === "keyboard"
            theme: visualizer.theme
            held: visible ? root.state.held : []
            resources: root.state.resources
            renderScale: visualizer.scale
        }
    }
}
