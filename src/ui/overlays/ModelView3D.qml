// The 3-D switch of a ModelView: its model's parts in a fixed camera and light. Loaded by the view
// only where Qt Quick draws in 3-D, so that Quick 3D and the switch's geometry load with it.
import QtQuick
import QtQuick3D
import Plinkhaven.Ui
import Plinkhaven.Switch3D

View3D {
    id: scene

    required property ModelView view

    camera: camera
    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Transparent
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.High
    }

    PerspectiveCamera {
        id: camera
        position: scene.view.switchScene.cameraPosition
        rotation: scene.view.switchScene.cameraRotation
        clipNear: 0.01
        clipFar: 100
        fieldOfView: 32
        fieldOfViewOrientation: PerspectiveCamera.Vertical
    }

    DirectionalLight {
        position: scene.view.switchScene.lightPosition
        rotation: scene.view.switchScene.lightRotation
        brightness: 0.4
        ambientColor: Qt.rgba(0.6, 0.6, 0.6, 1)
    }

    Node {
        rotation: scene.view.switchScene.pivotRotation

        Node {
            scale: Qt.vector3d(scene.view.switchScene.modelScale, scene.view.switchScene.modelScale,
                               scene.view.switchScene.modelScale)
            position: scene.view.pressesStem ? scene.view.switchScene.modelPosition
                                             : scene.view.switchScene.modelPosition.plus(Qt.vector3d(0, -0.08 * scene.view.depth, 0))

            // The linter of Qt 6.4 does not see this file's ids inside components.
            // qmllint disable unqualified
            Repeater3D {
                model: scene.view.switchScene.parts
                delegate: Model {
                    id: part
                    required property var mesh
                    required property color color
                    required property bool moves

                    position: part.moves && scene.view.pressesStem ? scene.view.switchScene.stemPress.times(scene.view.depth)
                                                                   : Qt.vector3d(0, 0, 0)
                    geometry: SwitchGeometry { mesh: part.mesh }
                    // A see-through part blends over what is behind it.
                    materials: DefaultMaterial {
                        diffuseColor: Qt.rgba(part.color.r, part.color.g, part.color.b, 1)
                        opacity: part.color.a
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
