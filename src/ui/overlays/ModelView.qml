// The 3-D keyboard switch: the model's parts in a fixed camera and light, the stem in the profile's
// colour, dipping once for each new pulse. Where Qt Quick draws in software, which has no 3-D, a
// still picture of the same switch stands in, its stem in the same colour and dipping by whole pixels.
import QtQuick
import Plinkhaven.Ui

Item {
    id: root

    /// The resource folder holding the model file.
    required property url resources
    /// The model kind; a change reloads the model.
    required property string kind
    required property string profileID
    /// Each new value presses the stem once.
    required property double pulse
    /// Accepted for the embedding views' sake: Qt Quick already draws at the display's own rate.
    required property bool highRefresh

    readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software
    // Unknown until the item is in a window; nothing is built before that.
    readonly property bool in3D: !software && GraphicsInfo.api !== GraphicsInfo.Unknown
    /// 0 at rest, 1 at the bottom of a press.
    property real depth: 0
    property bool pressesStem: true

    Accessible.ignored: true

    readonly property ModelScene switchScene: ModelScene {
        active: root.in3D
        picture: root.software
        resources: root.resources
        kind: root.kind
        profileID: root.profileID
        pulse: root.pulse
        reducedMotion: MotionPreference.reduced
        viewSize: Qt.size(root.width, root.height)
        onPressed: (stem) => {
            // The picture dips its stem itself, by whole pixels: a running animation here would
            // keep the window drawing every frame of the dip.
            if (root.software) {
                (picture.item as SwitchPictureItem)?.press();
                return;
            }
            press.stop();
            root.depth = 0;
            root.pressesStem = stem;
            press.start();
        }
    }

    SequentialAnimation {
        id: press
        objectName: "modelView.press"
        NumberAnimation { target: root; property: "depth"; to: 1; duration: 55 }
        NumberAnimation { target: root; property: "depth"; to: 0; duration: 120 }
    }

    // The linter of Qt 6.4 does not see this file's ids inside components.
    // qmllint disable unqualified
    Loader {
        id: picture
        objectName: "modelView.picture"
        anchors.fill: parent
        active: root.software
        sourceComponent: SwitchPictureItem {
            resources: root.resources
            stemColor: root.switchScene.stemColor
        }
    }

    // Quick 3D is loaded only here, once a view draws the switch in 3-D: the program starts
    // without it, and software drawing never loads it.
    Loader {
        objectName: "modelView.scene"
        anchors.fill: parent
        active: root.in3D
        Component.onCompleted: setSource(Qt.resolvedUrl("ModelView3D.qml"), { view: root })
    }
    // qmllint enable unqualified
}
