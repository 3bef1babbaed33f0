// The 3-D keyboard switch: the model's parts in a fixed camera and light, the stem in the profile's
// colour, dipping once for each new pulse. Where Qt Quick draws in software, which has no 3-D, a
// still picture of the same switch stands in, its stem in the same colour and dipping the same way.
import QtQuick
import QtQuick3D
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
        objectName: "modelView.picture"
        anchors.fill: parent
        active: root.software
        sourceComponent: SwitchPictureItem {
            resources: root.resources
            stemColor: root.switchScene.stemColor
            depth: root.depth
        }
    }

    Loader {
        objectName: "modelView.scene"
        anchors.fill: parent
        active: root.in3D
        sourceComponent: View3D {
            camera: camera
            environment: SceneEnvironment {
                backgroundMode: SceneEnvironment.Transparent
                antialiasingMode: SceneEnvironment.MSAA
                antialiasingQuality: SceneEnvironment.High
            }

            PerspectiveCamera {
                id: camera
                position: root.switchScene.cameraPosition
                rotation: root.switchScene.cameraRotation
                clipNear: 0.01
                clipFar: 100
                fieldOfView: 32
                fieldOfViewOrientation: PerspectiveCamera.Vertical
            }

            DirectionalLight {
                position: root.switchScene.lightPosition
                rotation: root.switchScene.lightRotation
                brightness: 0.4
                ambientColor: Qt.rgba(0.6, 0.6, 0.6, 1)
            }

            Node {
                rotation: root.switchScene.pivotRotation

                Node {
                    scale: Qt.vector3d(root.switchScene.modelScale, root.switchScene.modelScale, root.switchScene.modelScale)
                    position: root.pressesStem ? root.switchScene.modelPosition
                                               : root.switchScene.modelPosition.plus(Qt.vector3d(0, -0.08 * root.depth, 0))

                    Repeater3D {
                        model: root.switchScene.parts
                        delegate: Model {
                            id: part
                            required property var mesh
                            required property color color
                            required property bool moves

                            position: part.moves && root.pressesStem ? root.switchScene.stemPress.times(root.depth)
                                                                     : Qt.vector3d(0, 0, 0)
                            geometry: SwitchGeometry { mesh: part.mesh }
                            // A see-through part blends over what is behind it.
                            materials: DefaultMaterial {
                                diffuseColor: Qt.rgba(part.color.r, part.color.g, part.color.b, 1)
                                opacity: part.color.a
                            }
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
